/*
 * Reads the server address and the class for the bingo window from the command line, takes the
 * server from the configuration when none was named, and runs the window until it is closed.
 * Arguments, server and display are checked in this order before QApplication is created.
 */
#include "KlassenbingoStart.h"

#include "KlassenbingoFenster.h"
#include "Konfiguration.h"
#include "LernstandOrt.h"
#include "Programmstart.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace {

int Falsch(const std::string &meldung)
{
    std::fprintf(stderr,
        "zifferlix-lernstand: %s\n"
        "Aufruf: zifferlix-lernstand --klassenbingo [--server ADRESSE] [--klasse KLASSE]\n",
        meldung.c_str());
    return 2;
}

} // namespace

int KlassenbingoStarten(int argc, char *argv[])
{
    std::optional<std::string> server;
    std::string klasse;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--klassenbingo") {
            continue;
        }
        if (arg == "--server") {
            // The bound is tested first, so argv is not read past its end when --server stands
            // last.
            if (i + 1 >= argc || !IstServerAdresse(argv[i + 1])) {
                return Falsch("--server braucht eine Adresse postgresql://….");
            }
            server = argv[++i];
        } else if (arg == "--klasse") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                return Falsch("--klasse braucht den Namen einer Klasse.");
            }
            klasse = argv[++i];
        } else {
            return Falsch(
                "Mit --klassenbingo geht nur --server ADRESSE und --klasse KLASSE, nicht \"" + arg
                + "\".");
        }
    }
    // The command line wins: the configuration is asked only when no server was named there.
    if (!server) {
        server = LernstandServer(KonfigDatei());
    }
    if (!server) {
        std::fputs("zifferlix-lernstand: Klassenbingo braucht den Schulserver: --server "
                   "postgresql://… oder Lernstand=postgresql://… in wumpel.cfg.\n",
            stderr);
        return 1;
    }
    // QApplication ends the whole process when it finds no display, so this has to be known before
    // it is created.
    if (!BildschirmDa()) {
        std::fputs("zifferlix-lernstand: Kein Bildschirm gefunden (DISPLAY ist leer); "
                   "Klassenbingo braucht ein Fenster.\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    FensterprogrammEinrichten(QStringLiteral("de.zifferlix.zifferlix-lernstand"));
    // klasse is empty here when --klasse was not given.
    TKlassenbingoFenster fenster(*server, klasse);
    fenster.show();
    return QApplication::exec();
}
