#include "Konfiguration.h"

#include "MyTools.h"
#include "Textdatei.h"

#include <cstdlib>

namespace {

// Splits a line at the first `trenner` found from the second character on.
// Without one, the name field of a configuration line loses the line's last
// character, as the file format has it, while a user-list name keeps it.
struct Feld
{
    std::string name;
    std::string wert;
};

std::size_t ErstesZeichenEnde(const std::string &zeile)
{
    std::size_t ende = 1;
    while (ende < zeile.size() && (static_cast<unsigned char>(zeile[ende]) & 0xC0) == 0x80) {
        ++ende;
    }
    return ende;
}

Feld Teilen(const std::string &zeile, char trenner, bool ohneTrennerLetztesWeg)
{
    if (zeile.empty()) {
        return {};
    }
    const std::size_t pos = zeile.find(trenner, ErstesZeichenEnde(zeile));
    if (pos != std::string::npos) {
        return {zeile.substr(0, pos), zeile.substr(pos + 1)};
    }
    if (ohneTrennerLetztesWeg && ZeichenAnzahl(zeile) > 1) {
        return {ErsteZeichen(zeile, ZeichenAnzahl(zeile) - 1), {}};
    }
    return {zeile, {}};
}

} // namespace

std::string LiesCfg(const std::string &datei, const std::string &schluessel)
{
    std::string ergebnis;
    const std::string gesucht = GrossAZ(schluessel);
    for (const std::string &zeile : LiesZeilen(datei)) {
        if (!zeile.empty() && zeile.front() != ';') {
            const Feld feld = Teilen(zeile, '=', true);
            if (GrossAZ(ZahlTextBereinigen(feld.name)) == gesucht) {
                ergebnis = feld.wert;
            }
        }
        // Cleaned after every line, as the lookup always did; cleaning twice
        // is not always the same as cleaning once ("0,00,0").
        ergebnis = ZahlTextBereinigen(ergebnis);
    }
    return ergebnis;
}

std::string LiesBenutzerCfg(const std::string &datei, const std::string &loginName)
{
    const std::string liste = LiesCfg(datei, "UserFile");
    if (liste.empty()) {
        return {};
    }
    const std::string gesucht = GrossAZ(loginName);
    std::string ergebnis;
    for (const std::string &zeile : LiesZeilen(liste)) {
        const Feld feld = Teilen(zeile, '\t', false);
        if (!zeile.empty() && GrossAZ(feld.name) == gesucht) {
            ergebnis = feld.wert;
        }
        if (!ergebnis.empty()) {
            break;
        }
    }
    while (!ergebnis.empty() && ergebnis.back() == ' ') {
        ergebnis.pop_back();
    }
    return ergebnis;
}

std::string LiesUmgebung(const std::string &name)
{
    constexpr std::size_t Puffer = 1024;
    const char *wert = std::getenv(name.c_str());
    if (wert == nullptr) {
        return {};
    }
    const std::string_view text(wert);
    if (text.size() >= Puffer) {
        return {};
    }
    return NachUtf8(text);
}

std::string LiesLoginName()
{
    return LiesUmgebung("LOGINNAME");
}

std::string LinkerSpielerName(const std::string &loginName)
{
    std::string name;
    if (!loginName.empty()) {
        name = KurzText(LiesBenutzerCfg(KonfigDatei, loginName));
    }
    if (name.empty()) {
        name = "Mensch";
    }
    return GrossAZ(name.substr(0, 1)) + name.substr(1);
}
