// The configuration file and the user list it names, as the program reads
// them at its start: the input is the configuration (after a first line
// that names the user list, which the input may name again), the user
// list, the login and a key, cut at "\n%%\n".
#include "FuzzHilfe.h"

#include "Konfiguration.h"
#include "MyTools.h"
#include "Textdatei.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// A folder of this process's own; the configuration is found there as the
// desktop's configuration folder holds it.
const std::string &Ordner()
{
    static const std::string ordner = [] {
        const std::string muster = fuzz::EigenerOrdner("zifferlix-fuzz-cfg");
        FUZZ_PRUEFEN(::mkdir((muster + "/zifferlix").c_str(), 0700) == 0);
        ::setenv("XDG_CONFIG_HOME", muster.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", muster.c_str(), 1);
        return muster;
    }();
    return ordner;
}

void Schreiben(const std::string &pfad, const std::string &inhalt)
{
    std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

bool OhneZeichen(const std::string &text, std::string_view zeichen)
{
    return text.find_first_of(zeichen) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    const auto teile = fuzz::Teile(fuzz::Eingabe(daten, groesse), 4);
    const std::string &login = teile[2];
    const std::string &schluessel = teile[3];
    const std::string cfg = Ordner() + "/zifferlix/wumpel.cfg";
    Schreiben(cfg, "UserFile=users.txt\n" + teile[0]);
    Schreiben(Ordner() + "/zifferlix/users.txt", teile[1]);

    // Bytes become UTF-8 once and for all; lines hold no line end.
    const std::string utf8 = NachUtf8(teile[0]);
    FUZZ_PRUEFEN(fuzz::IstUtf8(utf8));
    FUZZ_PRUEFEN(NachUtf8(utf8) == utf8);
    for (const std::string &zeile : InZeilen(utf8)) {
        FUZZ_PRUEFEN(OhneZeichen(zeile, "\r\n"));
    }
    for (const std::string &zeile : LiesZeilen(cfg)) {
        FUZZ_PRUEFEN(fuzz::IstUtf8(zeile) && OhneZeichen(zeile, std::string_view("\r\n\0", 3)));
    }

    // A value is cleaned: no blanks, no brackets.
    const std::string wert = LiesCfg(cfg, schluessel);
    FUZZ_PRUEFEN(fuzz::IstUtf8(wert) && OhneZeichen(wert, " ()"));
    const TCfgWert roh = LiesCfgWert(cfg, schluessel);
    FUZZ_PRUEFEN(roh.Bereinigt == wert);
    FUZZ_PRUEFEN(roh.Geschrieben.empty()
        || (roh.Geschrieben.front() != ' ' && roh.Geschrieben.back() != ' '));

    // A player's name has no blank at its end; the left player is named,
    // in at most 80 characters, never with a small first letter.
    const std::string name = LiesBenutzerCfg(cfg, login);
    FUZZ_PRUEFEN(fuzz::IstUtf8(name) && (name.empty() || name.back() != ' '));
    const std::string links = LinkerSpielerName(login);
    FUZZ_PRUEFEN(!links.empty() && ZeichenAnzahl(links) <= KurzTextLaenge);
    FUZZ_PRUEFEN(!(links.front() >= 'a' && links.front() <= 'z'));
    return 0;
}
