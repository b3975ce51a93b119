// Zifferlix: the main routine. For now it sets up one match of simple
// addition at the beginners' level and shows the game window; the title
// window, which chooses the kind and the level, comes later.

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "BingoSpiel.h"
#include "MyButtons.h"
#include "Plattform.h"
#include "Schrift.h"
#include "Spielstand.h"
#include "Zufall.h"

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

// ZIFFERLIX_VORSCHAU=1 shows a match in progress: one covered cell on each
// board. It lets the window be looked at, and pictured in tests, before a
// move can be made.
void VorschauZeigen()
{
    for (TKnopf *knopf : {&FeldLinks(1, 1), &FeldRechts(2, 2)}) {
        knopf->Modus = 2;
        knopf->Erhaben = false;
    }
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

    TBingoForm BingoForm;

    Aufgabenart = 101;
    Level = 1;
    BingoForm.setWindowTitle(QString::fromStdString(FensterTitel(Aufgabenart, Level)));
    Zufall::randomize();
    SpielfelderAufbauen(ZellenTextBreite);
    if (qEnvironmentVariable("ZIFFERLIX_VORSCHAU") == QStringLiteral("1")) {
        VorschauZeigen();
    }

    BingoForm.show();
    return QApplication::exec();
}
