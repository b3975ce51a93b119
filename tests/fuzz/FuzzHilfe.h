// What the fuzz targets share: a rule that ends the run when it is broken
// (as libFuzzer expects, and the corpus tests too), the input cut into
// parts, and a reader of the CSV files the program writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Ends the run with the rule's text when it does not hold; unlike assert,
// also in a build with NDEBUG.
#define FUZZ_PRUEFEN(bedingung)                                                                    \
    do {                                                                                           \
        if (!(bedingung)) {                                                                        \
            std::fprintf(stderr, "%s:%d: Regel verletzt: %s\n", __FILE__, __LINE__, #bedingung);   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// A folder of this process's own in the temporary folder ($TMPDIR, else
// /tmp), removed when the process ends normally.
inline std::string EigenerOrdner(const char *name)
{
    static std::vector<std::string> ordner;
    std::string muster =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    FUZZ_PRUEFEN(::mkdtemp(muster.data()) != nullptr);
    if (ordner.empty()) {
        std::atexit([] {
            for (const std::string &pfad : ordner) {
                std::error_code egal;
                std::filesystem::remove_all(pfad, egal);
            }
        });
    }
    ordner.push_back(muster);
    return muster;
}

// The separator of the parts of an input that holds several texts.
inline constexpr std::string_view Trenner = "\n%%\n";

inline std::string_view Eingabe(const uint8_t *daten, std::size_t groesse)
{
    return {reinterpret_cast<const char *>(daten), groesse};
}

// The input cut at every Trenner; always `anzahl` parts, the missing ones
// empty, the last one holding the rest.
inline std::vector<std::string> Teile(std::string_view eingabe, std::size_t anzahl)
{
    std::vector<std::string> teile;
    while (teile.size() + 1 < anzahl) {
        const std::size_t bei = eingabe.find(Trenner);
        if (bei == std::string_view::npos) {
            break;
        }
        teile.emplace_back(eingabe.substr(0, bei));
        eingabe.remove_prefix(bei + Trenner.size());
    }
    teile.emplace_back(eingabe);
    teile.resize(anzahl);
    return teile;
}

// Takes numbers from the front of an input; 0 once it is used up.
class TZahlen
{
public:
    explicit TZahlen(std::string_view eingabe)
        : rest(eingabe)
    {
    }
    // A number's bytes as they come (no bool: not every byte is one).
    template<typename T>
    T Nimm()
    {
        static_assert(!std::is_same_v<T, bool>);
        T wert {};
        auto *ziel = reinterpret_cast<unsigned char *>(&wert);
        for (std::size_t i = 0; i < sizeof(T) && !rest.empty(); ++i) {
            ziel[i] = static_cast<unsigned char>(rest.front());
            rest.remove_prefix(1);
        }
        return wert;
    }
    std::string_view Rest() const { return rest; }

private:
    std::string_view rest;
};

// Whether a text is valid UTF-8 (no overlong forms, no surrogates). Written
// here on purpose beside the program's own reading of bytes: a rule checked
// by the code it checks would hold whatever that code did.
inline bool IstUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t folge = 0;
        uint32_t wert = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
            wert = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            wert = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            wert = c & 0x07u;
        } else {
            return false;
        }
        if (i + folge >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80) {
                return false;
            }
            wert = (wert << 6) | (f & 0x3Fu);
        }
        if ((folge == 2 && wert < 0x800) || (folge == 3 && wert < 0x10000) || wert > 0x10FFFF
            || (wert >= 0xD800 && wert <= 0xDFFF)) {
            return false;
        }
        i += folge + 1;
    }
    return true;
}

// A CSV as the program writes it (";" between fields, a field in double
// quotes with its quotes doubled, rows ending in LF or CR LF): its rows of
// fields, or none when the text breaks the format.
inline std::optional<std::vector<std::vector<std::string>>> CsvLesen(std::string_view text)
{
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::string> zeile;
    std::string feld;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    return std::nullopt; // a quote never closed
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        feld += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                feld += text[i++];
            }
            if (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '\r') {
                return std::nullopt; // text after the closing quote
            }
        } else {
            while (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '\r') {
                if (text[i] == '"') {
                    return std::nullopt; // a quote inside an unquoted field
                }
                feld += text[i++];
            }
        }
        zeile.push_back(std::move(feld));
        feld.clear();
        if (i == text.size()) {
            return std::nullopt; // the last row has no line end
        }
        if (text[i] == ';') {
            ++i;
            continue;
        }
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') {
                return std::nullopt;
            }
            ++i;
        }
        ++i;
        zeilen.push_back(std::move(zeile));
        zeile.clear();
    }
    return zeilen;
}

// A whole number or a decimal with a comma, as the CSV writes its figures:
// "12", "-3", "4,25".
inline bool IstCsvZahl(std::string_view feld)
{
    if (feld.starts_with('-')) {
        feld.remove_prefix(1);
    }
    const auto ziffern = [](std::string_view teil) {
        if (teil.empty()) {
            return false;
        }
        for (const char zeichen : teil) {
            if (zeichen < '0' || zeichen > '9') {
                return false;
            }
        }
        return true;
    };
    const std::size_t komma = feld.find(',');
    return komma == std::string_view::npos
        ? ziffern(feld)
        : ziffern(feld.substr(0, komma)) && ziffern(feld.substr(komma + 1));
}

// Whether a spreadsheet would run a field read back as a formula: its first
// character (after blanks) "=", "+", "-" or "@", or a tab or carriage
// return in front; a number is a number.
inline bool WaereFormel(std::string_view feld)
{
    if (feld.starts_with('\t') || feld.starts_with('\r')) {
        return true;
    }
    const std::size_t erstes = feld.find_first_not_of(' ');
    if (erstes == std::string_view::npos) {
        return false;
    }
    return std::string_view("=+-@").find(feld[erstes]) != std::string_view::npos
        && !IstCsvZahl(feld);
}

} // namespace fuzz
