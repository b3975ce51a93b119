/*
 * Reads a small text file whole and hands it back as UTF-8 lines. LiesZeilen checks kind and size
 * first, then repeats EinmalLesen until one attempt reaches the end of the file under a shared
 * lock. The bytes then pass the byte-order mark check, NachUtf8 and InZeilen, in that order. An
 * empty file gives no lines either, but with the reason Keiner.
 */
#include "Textdatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes map to the C1 control
// characters of the same number, as Windows does.
constexpr char32_t Cp1252Oben[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Writes at most three bytes, so c must stay below 0x10000; the table and single bytes do. 0x20AC
// becomes E2 82 AC.
void Anhaengen(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IstUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t folge = 0;
        char32_t wert = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
            wert = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            wert = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            wert = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + folge, so equality already means that the sequence is cut
        // off.
        if (i + folge >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) {
                return false;
            }
            wert = (wert << 6) | (f & 0x3F);
        }
        // Refuses values written with more bytes than they need: E0 80 80 decodes to 0 and fails
        // here. Two-byte forms need no such test, because C0 and C1 are not accepted as first
        // bytes. Surrogates and values above 0x10FFFF are no characters either.
        const bool zuKurz = (folge == 2 && wert < 0x800) || (folge == 3 && wert < 0x10000);
        if (zuKurz || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
            return false;
        }
        i += folge + 1;
    }
    return true;
}

} // namespace

std::string NachUtf8(std::string_view bytes)
{
    // Cut before the UTF-8 test, so bytes behind the NUL cannot turn a valid text into a
    // Windows-1252 one.
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
    }
    if (IstUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string s;
    s.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x80 && c < 0xA0) {
            Anhaengen(s, Cp1252Oben[c - 0x80]);
        } else {
            // Outside 0x80 to 0x9F, Windows-1252 and Unicode use the same numbers: the byte FC is
            // ü and becomes C3 BC.
            Anhaengen(s, c);
        }
    }
    return s;
}

std::vector<std::string> InZeilen(std::string_view text)
{
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            zeilen.emplace_back(text.substr(anfang, i - anfang));
            // Steps over the LF of a CR LF pair, which would otherwise count as an extra empty
            // line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            anfang = i + 1;
        }
        ++i;
    }
    if (anfang < text.size()) {
        zeilen.emplace_back(text.substr(anfang));
    }
    return zeilen;
}

namespace {

constexpr int Versuche = 20000;

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// One attempt: open, take a shared lock without waiting, read everything.
// A file that grows beyond the largest size while it is read ends the
// attempt with `zuGross`.
bool EinmalLesen(const std::string &pfad, std::string &inhalt, bool &zuGross)
{
    // O_NONBLOCK keeps the open from hanging if the path has meanwhile become a pipe; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    bool gelesen = false;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        inhalt.clear();
        char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, puffer, sizeof puffer);
            if (n > 0) {
                inhalt.append(puffer, static_cast<std::size_t>(n));
                // The size was checked before the file was opened and may have grown since.
                if (inhalt.size() > MaxDateiGroesse) {
                    zuGross = true;
                    break;
                }
            } else {
                // Only a read of 0 bytes, the end of the file, counts as success; a read error
                // leaves the attempt failed and LiesZeilen tries again.
                gelesen = (n == 0);
                break;
            }
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return gelesen;
}

} // namespace

namespace {

// The size of the regular file `pfad`; none for anything else.
std::optional<std::uintmax_t> DateiGroesse(const std::string &pfad)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file counts as one.
    if (pfad.empty() || ::stat(pfad.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

} // namespace

bool IstDatei(const std::string &pfad)
{
    return DateiGroesse(pfad).has_value();
}

std::vector<std::string> LiesZeilen(const std::string &pfad, TLeseFehler *fehler)
{
    TLeseFehler ohne = TLeseFehler::Keiner;
    // Lets the code below set a reason without asking each time whether the caller wants it.
    TLeseFehler &grund = fehler != nullptr ? *fehler : ohne;
    grund = TLeseFehler::Keiner;
    const std::optional<std::uintmax_t> groesse = DateiGroesse(pfad);
    if (!groesse) {
        grund = TLeseFehler::Fehlt;
        return {};
    }
    if (*groesse > MaxDateiGroesse) {
        grund = TLeseFehler::ZuGross;
        return {};
    }
    std::string inhalt;
    for (int versuch = 0; versuch < Versuche; ++versuch) {
        bool zuGross = false;
        if (EinmalLesen(pfad, inhalt, zuGross)) {
            std::string_view text(inhalt);
            // Removed before the conversion, which would keep the mark as a character at the start
            // of the first line.
            if (text.starts_with(Bom)) {
                text.remove_prefix(Bom.size());
            }
            return InZeilen(NachUtf8(text));
        }
        if (zuGross) {
            grund = TLeseFehler::ZuGross;
            return {};
        }
    }
    grund = TLeseFehler::Unlesbar;
    return {};
}
