// Zifferlix: the main routine.
//
//   zifferlix [-bkg] [-mm] ...      or      zifferlix test ...
//
// "-bkg" (anywhere) covers the desktop with a backdrop; "-mm" (any letter
// case, anywhere) starts with negative numbers allowed; "test" as the first
// argument plays every match with 10 seconds of think time and a fast
// pointer for the computer.

#include "Aussehen.h"
#include "BingoSpiel.h"
#include "Einstellungen.h"
#include "JpegBild.h"
#include "NichtDoppelt.h"
#include "Plattform.h"
#include "Schrift.h"
#include "TitelBild.h"
#include "bkg.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void Melden(const std::string &text, TMeldungsSymbol symbol)
{
    TMeldung meldung;
    meldung.Text = text;
    meldung.Titel = "Zifferlix";
    meldung.Symbol = symbol;
    MeldungZeigen(meldung);
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display Qt would end with a screenful of warnings.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("zifferlix: Kein Bildschirm gefunden (DISPLAY ist leer). Starte das Spiel auf "
                   "einem Desktop oder mit: xvfb-run -a zifferlix\n",
            stderr);
        return 1;
    }

    // The match state's defaults (CursorTempo 1, MaxBedenkzeit 30) are set
    // before main runs. The message of a second start needs the application
    // object, so it comes first.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zifferlix"));
    // Every window of the program carries its icon.
    QApplication::setWindowIcon(FensterSymbol());
    KlassischesAussehen();

    const TNichtDoppelt einmal(QCoreApplication::applicationFilePath().toStdString());
    if (einmal.LaeuftBereits()) {
        Melden(LaeuftBereitsText, TMeldungsSymbol::Keins);
        return 0;
    }

    std::string fehler;
    if (!ZellenSchriftLaden(&fehler)) {
        Melden(fehler, TMeldungsSymbol::Fehler);
        return 1;
    }

    const QStringList argumente = QCoreApplication::arguments();
    // The first window created is the main window: the backdrop, if any.
    std::unique_ptr<TBackGr> BackGr;
    if (argumente.contains(QStringLiteral("-bkg"))) {
        BackGr = std::make_unique<TBackGr>();
    }
    TTitelBild TitelBild(argumente);
    TBingoForm BingoForm;
    BingoForm.Spiel.TestModus = argumente.value(1) == QStringLiteral("test");
    if (BackGr) {
        // A window minimised in front of the backdrop could not be found again.
        TitelBild.MinimierenErlauben(false);
        BingoForm.MinimierenErlauben(false);
        BingoForm.BackdropZeigen = [&BackGr] {
            BackGr->Einpassen();
            BackGr->show();
        };
    }
    TEinstell Einstell;
    TitelBild.Verbinden(&BingoForm, &Einstell);

    if (BackGr) {
        BackGr->TitelBild = &TitelBild;
        BackGr->show();
    } else {
        TitelBild.show();
    }
    return QApplication::exec();
}
