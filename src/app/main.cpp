// Zifferlix: the main routine.
//
//   zifferlix [-bkg] [-mm] [--vollbild] ...      or      zifferlix test ...
//
// "-bkg" (anywhere) covers the desktop with a backdrop; "-mm" (any letter
// case, anywhere) starts with negative numbers allowed; "--vollbild" plays
// every match enlarged to fill the screen; "test" as the first
// argument plays every match with 10 seconds of think time and a fast
// pointer for the computer. "--help" and "--version" (anywhere) print and
// end the program before anything else, without a display.

#include "BingoSpiel.h"
#include "Einstellungen.h"
#include "Konfiguration.h"
#include "Lernstand.h"
#include "LernstandBote.h"
#include "LernstandOrt.h"
#include "NichtDoppelt.h"
#include "Plattform.h"
#include "Programmstart.h"
#include "QtMeldungen.h"
#include "Schrift.h"
#include "TitelBild.h"
#include "bkg.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Hilfe()
{
    std::fputs("Aufruf: zifferlix [-bkg] [-mm] [--vollbild]\n"
               "        zifferlix test [-bkg] [-mm] [--vollbild]\n"
               "        zifferlix --help | --version\n"
               "\n"
               "Zifferlix ist ein Lernspiel für Schulkinder: Rechen-Bingo mit Kommazahlen auf\n"
               "zwei Brettern, für ein Kind gegen den Computer (\"PC\") oder zwei Kinder.\n"
               "Das Spiel öffnet sein Titelfenster; es braucht einen Bildschirm.\n"
               "\n"
               "  -bkg        eine Fläche in der Farbe des Desktops deckt den ganzen\n"
               "              Bildschirm hinter dem Spiel ab\n"
               "  -mm         negative Zahlen sind von Anfang an zugelassen (auch -MM)\n"
               "  --vollbild  jede Partie füllt den ganzen Bildschirm (im Spiel: F11,\n"
               "              zurück mit F11 oder Esc)\n"
               "  test        nur als erstes Argument: jede Partie mit 10 Sekunden\n"
               "              Bedenkzeit und schnellem Mauszeiger des Computers\n"
               "  --help      diese Hilfe\n"
               "  --version   die Version\n"
               "\n"
               "Die Einstellungsdatei wumpel.cfg wird im Arbeitsordner gesucht, dann in\n"
               "~/.config/zifferlix und in /etc/xdg/zifferlix (XDG_CONFIG_HOME,\n"
               "XDG_CONFIG_DIRS); die erste gilt. Sie kann BingoZeit=JA und UserFile=DATEI\n"
               "enthalten (ein relativer Pfad gilt von ihrem Ordner aus); die Benutzerliste\n"
               "ordnet dem Anmeldenamen den Namen des linken Spielers zu. Der Anmeldename\n"
               "ist der des Systems; die Variable LOGINNAME, wenn gesetzt, geht vor.\n"
               "ZIFFERLIX_HAND=1 zeigt die Züge des Computers mit einer gezeichneten Hand,\n"
               "ZIFFERLIX_PROTOKOLL=1 schreibt jeden Zug auf die Standardfehlerausgabe.\n"
               "Mehr in: man 6 zifferlix\n",
        stdout);
}

// "--help" or "--version" anywhere: prints what is asked for and tells the
// caller to end; no other argument counts then.
bool NurAuskunft(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            Hilfe();
            return true;
        }
        if (arg == "--version") {
            std::fputs("zifferlix " ZIFFERLIX_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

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
    QtMeldungenLeise();
    if (NurAuskunft(argc, argv)) {
        return 0;
    }
    if (!BildschirmDa()) {
        std::fputs("zifferlix: Kein Bildschirm gefunden (DISPLAY ist leer). Starte das Spiel auf "
                   "einem Desktop oder mit: xvfb-run -a zifferlix\n",
            stderr);
        return 1;
    }

    // The match state's defaults (CursorTempo 1, MaxBedenkzeit 30) are set
    // before main runs. The message of a second start needs the application
    // object, so it comes first.
    QApplication app(argc, argv);
    FensterprogrammEinrichten(QStringLiteral("de.zifferlix.zifferlix"));

    TNichtDoppelt einmal(QCoreApplication::applicationFilePath().toStdString());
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
    if (BackGr) {
        // A window minimised in front of the backdrop could not be found again.
        TitelBild.MinimierenErlauben(false);
        BackGr->TitelBild = &TitelBild;
        BackGr->show();
    } else {
        TitelBild.show();
    }
    // The title window is the main window: the program ends when it closes.
    EndetMitHauptfenster(TitelBild);

    // What the first window does not need is made once it has been painted,
    // so the child sees it at once: the learning record, the game window
    // and the settings dialog, and the bote that takes the turns to the
    // school's server. The record outlives the game window that reports to it.
    const std::string konfig = KonfigDatei();
    std::unique_ptr<TLernstand> lernstand;
    std::unique_ptr<TLernstandBote> bote;
    std::unique_ptr<TBingoForm> BingoForm;
    std::unique_ptr<TEinstell> Einstell;
    TitelBild.SpielVorbereiten = [&] {
        if (BingoForm) {
            return;
        }
        if (const auto ordner = LernstandOrdner(konfig)) {
            lernstand = std::make_unique<TLernstand>(
                *ordner, LernstandLogin(LoginName), LernstandWartendOrdner());
            lernstand->Pausiert = [&TitelBild](const std::string &) {
                TitelBild.LernstandPausiert();
            };
            lernstand->Fortgesetzt = [&TitelBild] {
                TitelBild.LernstandGeschrieben();
            };
            lernstand->Abgeschaltet = [&TitelBild](const std::string &) {
                TitelBild.LernstandAbgeschaltet();
            };
            TitelBild.LernstandDatei = lernstand->Datei();
            // Turns that waited in a side file when the program last ended.
            if (lernstand->Wartend() > 0) {
                lernstand->Nachtragen();
            }
        }
        // With a school server the machine's record is the outbox: a bote
        // takes its turns there in the background.
        const auto server = LernstandServer(konfig);
        if (lernstand && server) {
            // An older file gets its turns' ids now, so that they can be sent.
            lernstand->Oeffnen();
            bote = std::make_unique<TLernstandBote>(lernstand->Datei(), *server);
            QObject::connect(bote.get(), &TLernstandBote::Wartet, &TitelBild,
                [&TitelBild](const QString &) { TitelBild.LernstandSpaeter(true); });
            QObject::connect(bote.get(), &TLernstandBote::Uebertragen, &TitelBild,
                [&TitelBild] { TitelBild.LernstandSpaeter(false); });
            lernstand->SpielGeschrieben = [&bote] {
                bote->Anstossen();
            };
            bote->Starten();
            // The child's window shows what the server has of this login,
            // from every machine of the school, and what waits here to be sent.
            TitelBild.LernstandSchulserver = *server;
        }
        BingoForm = std::make_unique<TBingoForm>();
        BingoForm->Spiel.Aufzeichnung = lernstand.get();
        BingoForm->Spiel.TestModus = argumente.value(1) == QStringLiteral("test");
        if (BackGr) {
            // A window minimised in front of the backdrop could not be found again.
            BingoForm->MinimierenErlauben(false);
            BingoForm->BackdropZeigen = [&BackGr] {
                BackGr->Einpassen();
                BackGr->show();
            };
        }
        Einstell = std::make_unique<TEinstell>();
        TitelBild.Verbinden(BingoForm.get(), Einstell.get());
    };
    NachDemErstenBild(BackGr ? static_cast<QWidget &>(*BackGr) : TitelBild,
        [&TitelBild] { TitelBild.SpielVorbereiten(); });
    const int ergebnis = QApplication::exec();
    // Quitting: a new start may come at once, and the bote gets a moment
    // for what it is sending. A server that does not answer does not hold
    // the end: what was not sent waits in the record for the next start.
    einmal.Freigeben();
    if (bote && !bote->Beenden(BoteEndeMillisekunden)) {
        BingoForm->Spiel.Aufzeichnung = nullptr;
        lernstand.reset();
        std::fflush(nullptr);
        std::_Exit(ergebnis);
    }
    return ergebnis;
}
