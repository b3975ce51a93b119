// Zifferlix: the main routine. For now it plays matches of simple addition at
// the beginners' level in the game window; the title window, which chooses
// the kind and the level, comes later.
//
//   zifferlix [test]
//
// "test" as the first argument plays every match with a think time of 10
// seconds and a fast pointer for the computer. The left player's name comes
// from the user list for the login name in LOGINNAME (see wumpel.cfg);
// a left player named "PC" lets the computer play both sides.

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "BingoSpiel.h"
#include "Konfiguration.h"
#include "Plattform.h"
#include "Schrift.h"
#include "Spielstand.h"

#include <QApplication>
#include <QString>

#include <string>

namespace {

// The game window's caption as the title window gives it: the kind's text,
// " - ", the level's name and "-Level".
std::string FensterTitel(int32_t art, int32_t level)
{
    const TAufgabenartInfo *info = AufgabenartZu(art);
    return std::string(info != nullptr ? info->FensterText : "") + " - " + LevelNamen[level - 1]
        + "-Level";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zifferlix"));
    KlassischesAussehen();

    std::string fehler;
    if (!ZellenSchriftLaden(&fehler)) {
        TMeldung meldung;
        meldung.Text = fehler;
        meldung.Titel = "Zifferlix";
        meldung.Symbol = TMeldungsSymbol::Fehler;
        MeldungZeigen(meldung);
        return 1;
    }

    SpielerLinks = LinkerSpielerName(LiesLoginName());
    SpielerRechts = "PC";

    TBingoForm BingoForm;
    // Exact case, first argument only.
    BingoForm.Spiel.TestModus = argc > 1 && std::string(argv[1]) == "test";

    Aufgabenart = 101;
    Level = 1;
    BingoForm.setWindowTitle(QString::fromStdString(FensterTitel(Aufgabenart, Level)));
    BingoForm.Spiel.Init();
    // Shown modally, as the title window will show it; closing it ends the program.
    BingoForm.exec();
    return 0;
}
