#include "TitelBild.h"

#include "Arbeitsblaetter.h"
#include "Aufgabenarten.h"
#include "BildKnopf.h"
#include "BingoSpiel.h"
#include "Buchstaben.h"
#include "Einstellungen.h"
#include "FensterHilfen.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "StatusZeile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

const QStringList OhneArgumente {QStringLiteral("zifferlix")};

// The title window with its game window and a settings dialog that records
// how often it was shown and closes itself, on a 1024 x 768 screen, in a
// working folder of its own, whose configuration file is the only one.
class TitelFenster : public testing::Test
{
protected:
    void SetUp() override
    {
        SpielstandZuruecksetzen();
        ::unsetenv("LOGINNAME");
        std::string muster = (fs::temp_directory_path() / "zifferlix-titel-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner = muster;
        vorher = fs::current_path();
        fs::current_path(ordner);
        ::setenv("XDG_CONFIG_HOME", ordner.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", ordner.c_str(), 1);
    }

    void TearDown() override
    {
        fs::current_path(vorher);
        fs::remove_all(ordner);
        ::unsetenv("LOGINNAME");
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_DIRS");
        SpielstandZuruecksetzen();
    }

    static void Datei(const std::string &name, const std::string &inhalt)
    {
        std::ofstream(name, std::ios::binary) << inhalt;
    }

    // Plays StartIt through the menu item of `code` and closes the game
    // window as soon as it is up; `imSpiel` looks at it before. The window
    // is closed whatever `imSpiel` finds, so that a fault fails the test
    // instead of leaving the modal game window open.
    void SpielStarten(TTitelBild &titel, int32_t code, const std::function<void()> &imSpiel = {})
    {
        QAction *punkt = titel.AufgabenPunkt(code);
        ASSERT_NE(punkt, nullptr) << code;
        bool titelVersteckt = false;
        QTimer schliessen;
        schliessen.setInterval(1);
        QObject::connect(&schliessen, &QTimer::timeout, [&] {
            if (spielfenster.isVisible()) {
                schliessen.stop();
                titelVersteckt = !titel.isVisible();
                if (imSpiel) {
                    imSpiel();
                }
                spielfenster.close();
            }
        });
        schliessen.start();
        punkt->trigger();
        EXPECT_TRUE(titelVersteckt) << "the title window hides while the game window is up";
    }

    fs::path ordner;
    fs::path vorher;
    TPlattformAttrappe plattform;
    TBingoForm spielfenster;
    TDialogAttrappe einstell; // the settings dialog, cancelled at once
};

TEST_F(TitelFenster, ErstelltMitStandardwerten)
{
    TTitelBild titel(OhneArgumente);
    const passwd *benutzer = ::getpwuid(::getuid());
    ASSERT_NE(benutzer, nullptr);
    EXPECT_EQ(titel.windowTitle().toStdString(), std::string("Zifferlix v1.0 ") + benutzer->pw_name)
        << "without LOGINNAME the system's login";
    EXPECT_EQ(SpielerLinks, "Mensch");
    EXPECT_EQ(SpielerRechts, "PC");
    EXPECT_EQ(Level, 1);
    EXPECT_FALSE(NegativeZahlen);
    EXPECT_TRUE(titel.LevelPunkte[0]->isChecked());
    EXPECT_FALSE(titel.negativeZahlenzulassen->isChecked());
    EXPECT_EQ(titel.Status->text().toStdString(),
        "linker Spieler: Mensch      rechter Spieler: PC      Level: Anfänger");
    // Outer size 406 x 360, centred 40 pixels above the screen's centre.
    EXPECT_EQ(titel.Width(), 406);
    EXPECT_EQ(titel.Height(), 360);
    EXPECT_EQ(titel.Left(), 309);
    EXPECT_EQ(titel.Top(), 164);
    EXPECT_EQ(titel.PopupPunkt(), QPoint(309 + 203, 164 + 180));
    ASSERT_NE(titel.Image1->pixmap().isNull(), true) << "the title picture";
    EXPECT_EQ(titel.Image1->pixmap().size(), QSize(400, 300));
    EXPECT_FALSE(titel.windowIcon().isNull());

    // The first paint puts the current game into the status line.
    Zeigen(titel);
    EXPECT_EQ(titel.Status->text().toStdString(),
        "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level");
}

struct LoginFall
{
    std::string liste;
    std::string links;
};

TEST_F(TitelFenster, LoginNameImTitelUndNameAusDerBenutzerliste)
{
    ::setenv("LOGINNAME", "kind", 1);
    Datei("wumpel.cfg", "UserFile=benutzer.txt\n");
    const LoginFall faelle[] = {
        {"kind\tanna\n", "Anna"},
        {"kind\tülrich\n", "ülrich"},
        {"kind\t" + std::string(100, 'b') + "\n", "B" + std::string(79, 'b')},
        {"anderes\tBert\n", "Mensch"},
    };
    for (const LoginFall &f : faelle) {
        SCOPED_TRACE(f.liste);
        Datei("benutzer.txt", f.liste);
        TTitelBild titel(OhneArgumente);
        EXPECT_EQ(titel.windowTitle(), QStringLiteral("Zifferlix v1.0 kind"));
        EXPECT_EQ(LoginName, "kind");
        EXPECT_EQ(SpielerLinks, f.links);
        EXPECT_EQ(SpielerRechts, "PC");
    }
}

struct MmFall
{
    QStringList argumente;
    bool negativ;
};

TEST_F(TitelFenster, MinusMmInJederSchreibweise)
{
    const MmFall faelle[] = {
        {{"zifferlix", "-mm"}, true},
        {{"zifferlix", "-MM"}, true},
        {{"zifferlix", "test", "-Mm"}, true},
        {{"-mm"}, true}, // the program's own path is looked at too
        {{"zifferlix", "-mmx"}, false},
        {{"zifferlix", "mm"}, false},
    };
    for (const MmFall &f : faelle) {
        SCOPED_TRACE(f.argumente.join(QLatin1Char(' ')).toStdString());
        TTitelBild titel(f.argumente);
        EXPECT_EQ(NegativeZahlen, f.negativ);
        EXPECT_EQ(titel.negativeZahlenzulassen->isChecked(), f.negativ);
    }
    TTitelBild titel(OhneArgumente);
    titel.negativeZahlenzulassen->trigger();
    EXPECT_TRUE(NegativeZahlen);
    EXPECT_TRUE(titel.negativeZahlenzulassen->isChecked());
    titel.negativeZahlenzulassen->trigger();
    EXPECT_FALSE(NegativeZahlen);
}

TEST_F(TitelFenster, LevelHakenStatusUndNaechsterSpieltitel)
{
    TTitelBild titel(OhneArgumente);
    titel.Verbinden(&spielfenster, &einstell);
    SpielerLinks = "Anna";
    titel.LevelPunkte[2]->trigger();
    EXPECT_EQ(Level, 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(titel.LevelPunkte[i]->isChecked(), i == 2) << i;
    }
    EXPECT_EQ(titel.Status->text().toStdString(),
        "Aktuelles Spiel:        Anna gegen PC       Profi-Level");
    SpielStarten(titel, 101);
    EXPECT_EQ(spielfenster.windowTitle(), QStringLiteral("einfache Plus-Aufgaben - Profi-Level"));

    titel.LevelPunkte[1]->trigger();
    EXPECT_TRUE(titel.LevelPunkte[1]->isChecked());
    EXPECT_FALSE(titel.LevelPunkte[2]->isChecked());
    EXPECT_EQ(Level, 2);
}

TEST_F(TitelFenster, JederMenuepunktStartetSeineArt)
{
    TTitelBild titel(OhneArgumente);
    titel.Verbinden(&spielfenster, &einstell);
    Zeigen(titel);
    SpielerLinks = "Anna";
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        SCOPED_TRACE(art.Code);
        EXPECT_EQ(titel.AufgabenPunkt(art.Code)->text().toStdString(), art.MenueText);
        bool gesehen = false;
        SpielStarten(titel, art.Code, [&] {
            gesehen = true;
            EXPECT_EQ(Aufgabenart, art.Code);
            EXPECT_EQ(spielfenster.windowTitle().toStdString(),
                std::string(art.FensterText) + " - Anfänger-Level");
            EXPECT_EQ(spielfenster.PassButtonText(), "Ich &passe");
            EXPECT_FALSE(titel.isVisible());
        });
        EXPECT_TRUE(gesehen);
        EXPECT_TRUE(titel.isVisible()) << "back after the game window closed";
    }
    EXPECT_EQ(einstell.gezeigt, 0) << "no player is called Mensch";
    // 501 and 502: the same caption, two kinds.
    EXPECT_STREQ(AufgabenartZu(501)->FensterText, AufgabenartZu(502)->FensterText);
}

// The title window comes back only when the game window's modal loop has
// returned: closing the game window from inside a loop of the match (the
// computer's glide processes messages) leaves it hidden until the match is
// left, and no second match can start meanwhile.
// The game window, the settings dialog and the record are made once the
// title window is painted; a child who chooses a match sooner gets them at
// once, with Vollbild as the menu says ("--vollbild" ticks it).
TEST_F(TitelFenster, EinSpielVorDemErstenBildWirdVorbereitet)
{
    TTitelBild titel({QStringLiteral("zifferlix"), QStringLiteral("--vollbild")});
    EXPECT_TRUE(titel.VollbildPunkt->isChecked());
    int vorbereitet = 0;
    titel.SpielVorbereiten = [&] {
        ++vorbereitet;
        titel.Verbinden(&spielfenster, &einstell);
    };
    SpielStarten(titel, 101, [&] { EXPECT_TRUE(spielfenster.Vollbild()); });
    EXPECT_EQ(vorbereitet, 1);
    EXPECT_TRUE(spielfenster.VollbildGewuenscht());
    // Once made, never again.
    SpielStarten(titel, 101);
    titel.VollbildPunkt->trigger();
    EXPECT_EQ(vorbereitet, 1);
    EXPECT_FALSE(spielfenster.VollbildGewuenscht());
}

TEST_F(TitelFenster, KommtErstNachDerSchleifeDesSpielsZurueck)
{
    TTitelBild titel(OhneArgumente);
    titel.Verbinden(&spielfenster, &einstell);
    Zeigen(titel);
    SpielerLinks = "PC";
    bool gesehen = false;
    SpielStarten(titel, 101, [&] {
        gesehen = true;
        titel.StartIt("einfache Minus-Aufgaben", 201);
        EXPECT_EQ(Aufgabenart, 101) << "no second match while one runs";
        spielfenster.close();
        Abarbeiten();
        EXPECT_FALSE(titel.isVisible()) << "back while the match's loop still runs";
    });
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(titel.isVisible());
}

// Turns of the learning record that wait are noted quietly at the end of the
// status line, until they are written; a newer program's file is noted for good.
TEST_F(TitelFenster, PausierterLernstandStehtInDerStatuszeileBisErWiederSchreibt)
{
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    const QString vorher = titel.Status->text();
    EXPECT_FALSE(vorher.contains(QStringLiteral("Lernstand")));
    titel.LernstandPausiert();
    EXPECT_EQ(titel.Status->text(), vorher + QStringLiteral("      (Lernstand pausiert)"));
    titel.LevelWaehlen(2);
    EXPECT_TRUE(titel.Status->text().endsWith(QStringLiteral("(Lernstand pausiert)")));
    titel.LernstandGeschrieben();
    EXPECT_FALSE(titel.Status->text().contains(QStringLiteral("Lernstand")))
        << titel.Status->text().toStdString();
    titel.LernstandAbgeschaltet();
    EXPECT_TRUE(titel.Status->text().endsWith(
        QStringLiteral("(kein Lernstand: Datei einer neueren Version)")));
}

TEST_F(TitelFenster, EinstellungenVorDemSpielWennEinSpielerMenschHeisst)
{
    TTitelBild titel(OhneArgumente);
    titel.Verbinden(&spielfenster, &einstell);
    SpielerLinks = "Mensch";
    bool gespielt = false;
    SpielStarten(titel, 102, [&] { gespielt = true; });
    EXPECT_EQ(einstell.gezeigt, 1);
    EXPECT_TRUE(gespielt) << "the match starts after \"&Abbruch\"";

    SpielerLinks = "mensch";
    SpielStarten(titel, 102);
    EXPECT_EQ(einstell.gezeigt, 1) << "a small m is not \"Mensch\"";

    SpielerLinks = "PC";
    SpielerRechts = "Mensch";
    SpielStarten(titel, 102);
    EXPECT_EQ(einstell.gezeigt, 2);
}

// "Ein&stellungen" from the menu: the status line names the players the
// dialog stored as soon as it closes, also where closing it paints nothing
// (a compositing desktop, the offscreen platform).
TEST_F(TitelFenster, StatuszeileNachDenEinstellungen)
{
    const struct
    {
        const char *was;
        std::function<void(TEinstell &)> imDialog;
        const char *status;
    } faelle[] = {
        {"a name, Ok",
            [](TEinstell &d) {
                d.Edit1->setText(QStringLiteral("Anna"));
                d.OkButton->click();
            },
            "Aktuelles Spiel:        Anna gegen PC       Anfänger-Level"},
        {"computer against person, Ok",
            [](TEinstell &d) {
                d.SpielArt->button(2)->click();
                d.Edit2->setText(QStringLiteral("Bert"));
                d.OkButton->click();
            },
            "Aktuelles Spiel:        PC gegen Bert       Anfänger-Level"},
        {"a name, Abbruch",
            [](TEinstell &d) {
                d.Edit1->setText(QStringLiteral("Carla"));
                d.EscButton->click();
            },
            "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.was);
        SpielstandZuruecksetzen();
        TTitelBild titel(OhneArgumente);
        TEinstell dialog;
        titel.Verbinden(&spielfenster, &dialog);
        Zeigen(titel);
        ASSERT_EQ(titel.Status->text().toStdString(),
            "Aktuelles Spiel:        Mensch gegen PC       Anfänger-Level");
        bool gezeigt = false;
        QTimer::singleShot(0, &dialog, [&] {
            gezeigt = dialog.isVisible();
            fall.imDialog(dialog);
            // Closed whatever happened, so that a fault fails the test
            // instead of leaving the dialog open.
            dialog.reject();
        });
        titel.MainMenu1->actions()[5]->menu()->actions()[1]->trigger();
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(titel.Status->text().toStdString(), fall.status);
    }
}

TEST_F(TitelFenster, MenueleisteUndProgrammMenue)
{
    TTitelBild titel(OhneArgumente);
    QStringList leiste;
    for (QAction *menue : titel.MainMenu1->actions()) {
        leiste << menue->text();
    }
    EXPECT_EQ(leiste,
        QStringList({"&Plus", "&Minus", "M&al", "&Geteilt", "&Spezial", "Pr&ogramm", "&Ende"}));
    QStringList spezial;
    QStringList programm;
    for (QAction *punkt : titel.MainMenu1->actions()[4]->menu()->actions()) {
        spezial << (punkt->isSeparator() ? QStringLiteral("-") : punkt->text());
    }
    for (QAction *punkt : titel.MainMenu1->actions()[5]->menu()->actions()) {
        programm << (punkt->isSeparator() ? QStringLiteral("-") : punkt->text());
    }
    EXPECT_EQ(spezial,
        QStringList({"&gemischte Aufgaben", "gemischte Aufgaben mit &Lücke", "&Addiere geschickt",
            "-", "&Punkt- vor Strichrechnung", "&Rechnen mit Klammern"}));
    EXPECT_EQ(programm,
        QStringList({"&negative Zahlen zulassen", "Ein&stellungen", "&Aufgaben-Level", "&Vollbild",
            "-", "Arbeits&blätter und Bingo-Karten …", "&Klassenbingo mitspielen …", "-", "&Info",
            "&Tipps zum Üben", "&Lernstand …", "&Ende"}));
}

// Alt with a letter, or the letter in an open menu, chooses one item, never
// only moves between two: in the menu bar, in every menu and sub-menu, in
// the level popup and in the menus the picture buttons open, no two items
// that can be chosen share their underlined letter.
TEST_F(TitelFenster, KeinBuchstabeZweimalInEinemMenue)
{
    // The letter after a single "&", in either case the same; "&&" shows an "&".
    ASSERT_EQ(GleicheBuchstaben({QStringLiteral("Q && &A"), QStringLiteral("&a")}).size(), 1);
    ASSERT_TRUE(GleicheBuchstaben({QStringLiteral("Q && A"), QStringLiteral("&Q")}).isEmpty());

    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    QApplication::setActiveWindow(&titel);
    Abarbeiten();
    std::vector<QWidget *> menues {titel.MainMenu1};
    for (QMenu *menue : titel.findChildren<QMenu *>()) {
        menues.push_back(menue);
    }
    for (TBildKnopf *knopf : titel.BildKnoepfe) {
        knopf->click();
        Abarbeiten();
        QWidget *offen = QApplication::activePopupWidget();
        ASSERT_NE(qobject_cast<QMenu *>(offen), nullptr) << knopf->accessibleName().toStdString();
        menues.push_back(offen);
        offen->close();
        Abarbeiten();
    }
    int mitBuchstabe = 0;
    for (const QWidget *menue : menues) {
        const auto *untermenue = qobject_cast<const QMenu *>(menue);
        SCOPED_TRACE(untermenue != nullptr ? untermenue->title().toStdString() : "menu bar");
        QStringList texte;
        for (const QAction *punkt : menue->actions()) {
            if (!punkt->isSeparator() && punkt->isVisible() && punkt->isEnabled()
                && !QKeySequence::mnemonic(punkt->text()).isEmpty()) {
                texte << punkt->text();
            }
        }
        mitBuchstabe += static_cast<int>(texte.size());
        const QStringList doppelt = GleicheBuchstaben(texte);
        EXPECT_TRUE(doppelt.isEmpty()) << doppelt.join(QStringLiteral("; ")).toStdString();
    }
    EXPECT_GE(mitBuchstabe, 7 + 17 + 8) << "the menu bar, the task kinds and Programm";
}

// The worksheet dialog, modal over the title window, starts with the title
// window's kind, level and switch and keeps its choices when shown again.
TEST_F(TitelFenster, ArbeitsblaetterModalMitDenWahlenDesTitelfensters)
{
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    Aufgabenart = 303;
    titel.LevelWaehlen(2);
    NegativeZahlen = true;
    QAction *punkt = titel.findChild<QAction *>(QStringLiteral("Arbeitsblaetter"));
    ASSERT_NE(punkt, nullptr);

    int gezeigt = 0;
    QTimer schliessen;
    schliessen.setInterval(1);
    std::function<void(TArbeitsblaetter &)> imDialog;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        auto *dialog = titel.Arbeitsblaetter;
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        ++gezeigt;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Arbeitsblätter und Bingo-Karten"));
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        EXPECT_EQ(dialog->parentWidget(), &titel);
        imDialog(*dialog);
        dialog->SchliessenKnopf->click();
    });
    schliessen.start();

    imDialog = [](TArbeitsblaetter &dialog) {
        const TBlattWahl wahl = dialog.Wahl();
        EXPECT_EQ(wahl.Art, 303);
        EXPECT_EQ(wahl.Level, 2);
        EXPECT_TRUE(wahl.Negativ);
        dialog.LevelWahl->setCurrentIndex(3);
    };
    punkt->trigger();
    EXPECT_EQ(gezeigt, 1);

    // The title window changes; the dialog keeps what was chosen in it.
    titel.LevelWaehlen(1);
    imDialog = [](TArbeitsblaetter &dialog) {
        EXPECT_EQ(dialog.Wahl().Art, 303);
        EXPECT_EQ(dialog.Wahl().Level, 4);
    };
    punkt->trigger();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(Level, 1) << "the dialog's level is not the title window's";
}

TEST_F(TitelFenster, InfoUndTippsOben50Links50)
{
    TTitelBild titel(OhneArgumente);
    QMenu *programm = titel.MainMenu1->actions()[5]->menu();
    for (const QString &text : {QStringLiteral("&Info"), QStringLiteral("&Tipps zum Üben")}) {
        for (QAction *punkt : programm->actions()) {
            if (punkt->text() == text) {
                punkt->trigger();
            }
        }
    }
    ASSERT_EQ(plattform.Meldungen.size(), 2u);
    for (const TMeldung &meldung : plattform.Meldungen) {
        EXPECT_EQ(meldung.Ecke, (TPunkt {50, 50}));
        EXPECT_EQ(meldung.Symbol, TMeldungsSymbol::Information);
    }
    const std::string &info = plattform.Meldungen[0].Text;
    EXPECT_EQ(info.rfind("Zifferlix     Version 1.0\r", 0), 0u);
    EXPECT_TRUE(info.ends_with("\r\rViel Spaß beim Üben!"));
    const std::string &tipps = plattform.Meldungen[1].Text;
    EXPECT_EQ(tipps.rfind("Wie du mit diesem Lernprogramm üben kannst!\r\r\r", 0), 0u);
    EXPECT_NE(tipps.find("30 Minuten"), std::string::npos);
}

TEST_F(TitelFenster, EndeSchliesstUndAppDeaktivierungHaeltDieUhrAn)
{
    TTitelBild titel(OhneArgumente);
    titel.Verbinden(&spielfenster, &einstell);
    // The application loses the focus to another program.
    spielfenster.Timer1->start();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(spielfenster.Timer1->isActive());
    spielfenster.Timer1->start();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(spielfenster.Timer1->isActive()) << "coming back starts nothing, stops nothing";

    Zeigen(titel);
    titel.MainMenu1->actions().last()->trigger();
    EXPECT_FALSE(titel.isVisible());
}

// The status line's text stays inside its frame however long it is: the
// ink of the letters keeps clear of both ends, at any scale (the test runs
// at QT_SCALE_FACTOR 1 and 2). The usual line with the record's note is
// shown whole, only in a smaller font; a line with very long names is cut
// at its end with "…".
TEST_F(TitelFenster, StatuszeilePasstInIhreBreite)
{
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    titel.LernstandPausiert();
    struct Fall
    {
        std::string links;
        std::string rechts;
        int32_t level;
        bool ganz;
    };
    const Fall faelle[] = {
        {"Kim", "PC", 4, true},
        {"Mensch", "Mensch", 2, true},
        {"Marie-Charlotte Sonnenschein", "Maximilian Alexander", 2, false},
    };
    for (const Fall &fall : faelle) {
        SpielerLinks = fall.links;
        SpielerRechts = fall.rechts;
        titel.LevelWaehlen(fall.level);
        Abarbeiten();
        const QImage bild = titel.Status->grab().toImage();
        const double dpr = bild.devicePixelRatio();
        // Inside the frame, a few pixels clear of it.
        const QRect innen = titel.Status->contentsRect().adjusted(2, 2, -2, -2);
        int links = bild.width();
        int rechts = -1;
        for (int y = static_cast<int>(innen.top() * dpr); y < innen.bottom() * dpr; ++y) {
            for (int x = static_cast<int>(innen.left() * dpr); x < innen.right() * dpr; ++x) {
                if (QColor(bild.pixel(x, y)).lightness() < 100) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
            }
        }
        const std::string text = titel.Status->text().toStdString();
        ASSERT_GE(rechts, 0) << "no text drawn: " << text;
        EXPECT_GT(links, innen.left() * dpr + 1) << "cut at the left: " << text;
        EXPECT_LT(rechts, innen.right() * dpr - 1) << "cut at the right: " << text;
        EXPECT_TRUE(titel.Status->text().endsWith(QStringLiteral("(Lernstand pausiert)")))
            << "the label keeps its whole text for screen readers";
        const auto *zeile = dynamic_cast<const TStatusZeile *>(titel.Status);
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(!zeile->Gezeigt().Gekuerzt, fall.ganz) << text;
        EXPECT_EQ(zeile->toolTip().isEmpty(), fall.ganz) << "a cut line has its text as tooltip";
    }
}

} // namespace
