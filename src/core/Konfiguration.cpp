#include "Konfiguration.h"

#include "MyTools.h"
#include "Textdatei.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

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

// One line on standard error, for whoever sets up the room; the same line
// only once per run, however often the file is looked at.
void Melden(const std::string &zeile)
{
    static std::set<std::string> gemeldet;
    if (gemeldet.insert(zeile).second) {
        std::fprintf(stderr, "Zifferlix: %s\n", zeile.c_str());
    }
}

// The lines of a configuration file or user list (`was` names it for the
// message); a file too large to be one is said so and not read.
std::vector<std::string> DateiZeilen(
    const std::string &pfad, const std::string &was, TLeseFehler &fehler)
{
    std::vector<std::string> zeilen = LiesZeilen(pfad, &fehler);
    if (fehler == TLeseFehler::ZuGross) {
        Melden(was + " \"" + pfad + "\" ist größer als 1 MiB und wird nicht gelesen.");
    }
    return zeilen;
}

// The folder that holds the configuration file in a base folder of the
// desktop's configuration (XDG).
const std::string KonfigUnterordner = "zifferlix";

// What the base folders are when the environment names none.
const std::string KonfigHeimStandard = ".config";
const std::string KonfigOrdnerStandard = "/etc/xdg";

bool IstAbsolut(const std::string &pfad)
{
    return !pfad.empty() && pfad.front() == '/';
}

// `name` in `ordner`; a name that begins with "/", or any name beside a
// folder of "", stays as it is.
std::string ImOrdner(const std::string &ordner, const std::string &name)
{
    if (ordner.empty() || name.empty() || IstAbsolut(name)) {
        return name;
    }
    return ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

// The folder of a file's path: "" for a name without one.
std::string OrdnerVon(const std::string &datei)
{
    const std::size_t schraegstrich = datei.rfind('/');
    if (schraegstrich == std::string::npos) {
        return {};
    }
    return datei.substr(0, schraegstrich == 0 ? 1 : schraegstrich);
}

// A path from the environment, as its bytes; "" when unset.
std::string UmgebungsPfad(const char *name)
{
    const char *wert = std::getenv(name);
    return wert != nullptr ? wert : "";
}

// $XDG_CONFIG_HOME, else .config in $HOME (else in the home folder that the
// user database names); "" when there is no absolute one.
std::string KonfigHeim()
{
    const std::string heim = UmgebungsPfad("XDG_CONFIG_HOME");
    if (IstAbsolut(heim)) {
        return heim;
    }
    std::string benutzer = UmgebungsPfad("HOME");
    if (benutzer.empty()) {
        const passwd *eintrag = ::getpwuid(::getuid());
        if (eintrag != nullptr && eintrag->pw_dir != nullptr) {
            benutzer = eintrag->pw_dir;
        }
    }
    return IstAbsolut(benutzer) ? ImOrdner(benutzer, KonfigHeimStandard) : std::string();
}

// A value of the environment or the user database as the program uses it:
// UTF-8, and "" from 1024 bytes on (a cut login name could match another
// user's entry).
std::string Begrenzt(std::string_view text)
{
    constexpr std::size_t Puffer = 1024;
    if (text.size() >= Puffer) {
        return {};
    }
    return NachUtf8(text);
}

} // namespace

std::vector<std::string> KonfigOrte()
{
    std::vector<std::string> orte {KonfigName};
    const auto dazu = [&orte](const std::string &basis) {
        if (IstAbsolut(basis)) {
            orte.push_back(ImOrdner(ImOrdner(basis, KonfigUnterordner), KonfigName));
        }
    };
    dazu(KonfigHeim());
    std::string liste = UmgebungsPfad("XDG_CONFIG_DIRS");
    if (liste.empty()) {
        liste = KonfigOrdnerStandard;
    }
    for (std::size_t anfang = 0; anfang <= liste.size();) {
        const std::size_t ende = std::min(liste.find(':', anfang), liste.size());
        dazu(liste.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return orte;
}

std::string KonfigDatei()
{
    for (const std::string &ort : KonfigOrte()) {
        if (IstDatei(ort)) {
            return ort;
        }
    }
    return KonfigName;
}

std::string TCfgWert::Pfad(const std::function<bool(const std::string &)> &gibtEs) const
{
    const std::string bereinigt = ImOrdner(Ordner, Bereinigt);
    const std::string geschrieben = ImOrdner(Ordner, Geschrieben);
    return gibtEs(bereinigt) || !gibtEs(geschrieben) ? bereinigt : geschrieben;
}

TCfgWert LiesCfgWert(const std::string &datei, const std::string &schluessel)
{
    TCfgWert ergebnis;
    ergebnis.Ordner = OrdnerVon(datei);
    std::string geschrieben;
    const std::string gesucht = GrossAZ(schluessel);
    TLeseFehler fehler = TLeseFehler::Keiner;
    for (const std::string &zeile : DateiZeilen(datei, "Die Konfigurationsdatei", fehler)) {
        if (!zeile.empty() && zeile.front() != ';') {
            const Feld feld = Teilen(zeile, '=', true);
            if (GrossAZ(ZahlTextBereinigen(feld.name)) == gesucht) {
                ergebnis.Bereinigt = feld.wert;
                geschrieben = feld.wert;
            }
        }
        // Cleaned after every line, as the lookup always did; cleaning twice
        // is not always the same as cleaning once ("0,00,0").
        ergebnis.Bereinigt = ZahlTextBereinigen(ergebnis.Bereinigt);
    }
    // As written, without the blanks around it.
    const std::size_t anfang = geschrieben.find_first_not_of(' ');
    if (anfang != std::string::npos) {
        ergebnis.Geschrieben =
            geschrieben.substr(anfang, geschrieben.find_last_not_of(' ') - anfang + 1);
    }
    return ergebnis;
}

std::string LiesCfg(const std::string &datei, const std::string &schluessel)
{
    return LiesCfgWert(datei, schluessel).Bereinigt;
}

std::string LiesBenutzerCfg(const std::string &datei, const std::string &loginName)
{
    const TCfgWert wert = LiesCfgWert(datei, "UserFile");
    // The cleaned name first, as lists have always been found; a path with
    // blanks or brackets is found as it is written.
    const std::string &geschrieben = wert.Geschrieben;
    const std::string liste = wert.Pfad(IstDatei);
    if (liste.empty() && geschrieben.empty()) {
        return {};
    }
    TLeseFehler fehler = TLeseFehler::Keiner;
    const std::vector<std::string> zeilen = DateiZeilen(liste, "Die Benutzerliste", fehler);
    if (fehler == TLeseFehler::Fehlt || fehler == TLeseFehler::Unlesbar) {
        const std::string genannt =
            fehler == TLeseFehler::Fehlt ? ImOrdner(wert.Ordner, geschrieben) : liste;
        Melden("Die Benutzerliste \"" + genannt + "\" (UserFile in " + datei
            + ") kann nicht gelesen werden; der linke Spieler heißt \"Mensch\".");
    }
    const std::string gesucht = GrossAZ(loginName);
    std::string ergebnis;
    for (const std::string &zeile : zeilen) {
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
    const char *wert = std::getenv(name.c_str());
    return wert != nullptr ? Begrenzt(wert) : std::string();
}

std::string SystemLoginName()
{
    // The real user: a set-user-ID program still names who started it.
    const passwd *benutzer = ::getpwuid(::getuid());
    return benutzer != nullptr && benutzer->pw_name != nullptr ? Begrenzt(benutzer->pw_name)
                                                               : std::string();
}

std::string LiesLoginName()
{
    const char *gesetzt = std::getenv("LOGINNAME");
    return gesetzt != nullptr && *gesetzt != '\0' ? LiesUmgebung("LOGINNAME") : SystemLoginName();
}

std::string LinkerSpielerName(const std::string &loginName)
{
    std::string name;
    if (!loginName.empty()) {
        name = KurzText(LiesBenutzerCfg(KonfigDatei(), loginName));
    }
    if (name.empty()) {
        name = "Mensch";
    }
    return GrossAZ(name.substr(0, 1)) + name.substr(1);
}
