#include "Plattform.h"
#include "PlattformAttrappe.h"
#include "Protokoll.h"
#include "QtMeldungen.h"
#include "Takt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(Plattform, KlassischeTicksZaehlenInSchrittenVon15Komma625Ms)
{
    const std::pair<uint64_t, uint32_t> faelle[] = {
        {0, 0},
        {15, 0},
        {16, 15},
        {31, 15},
        {32, 31},
        {47, 46},
        {1000, 1000},
        {4294967296ull, 4294967281u},
        {4294967312ull, 0}, // the counter wraps at 2^32
        {4294968296ull, 985},
    };
    for (const auto &[ms, ticks] : faelle) {
        EXPECT_EQ(KlassischeTicks(ms), ticks) << ms << " ms";
    }
}

// Under the stand-in a window's tick comes only when the test gives it, and
// only while the tick runs; on the real desktop the toolkit's timer gives it.
TEST(Plattform, TaktKommtVonDerAttrappeNurAufZuruf)
{
    int takte = 0;
    {
        TPlattformAttrappe attrappe;
        TTakt takt(1, [&] { ++takte; });
        takt.start();
        EXPECT_TRUE(takt.isActive());
        EXPECT_EQ(takt.interval(), 1);
        const QDeadlineTimer frist(50);
        while (!frist.hasExpired()) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(takte, 0) << "no tick of its own";
        takt.Ticken();
        takt.Ticken();
        EXPECT_EQ(takte, 2);
        takt.stop();
        takt.Ticken();
        EXPECT_EQ(takte, 2) << "a stopped tick gives nothing";
    }
    TTakt echt(1, [&] { ++takte; });
    echt.start();
    const QDeadlineTimer frist(20000);
    while (takte < 5 && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_GE(takte, 5) << "the real desktop ticks by itself";
}

TEST(Plattform, AttrappeWirdEingesetztUndWiederEntfernt)
{
    TPlattform *echt = &Plattform();
    {
        TPlattformAttrappe attrappe;
        EXPECT_EQ(&Plattform(), &attrappe);
        {
            TPlattformAttrappe innen;
            EXPECT_EQ(&Plattform(), &innen);
        }
        EXPECT_EQ(&Plattform(), &attrappe);
    }
    EXPECT_EQ(&Plattform(), echt);
}

TEST(Plattform, MeldungKommtWiederBisSieMitOkGeschlossenWird)
{
    TPlattformAttrappe attrappe;
    attrappe.Antworten = {TMeldungsAntwort::Geschlossen, TMeldungsAntwort::Geschlossen};
    TMeldung meldung;
    meldung.Text = "Das ist die Lösung!";
    meldung.Titel = "Fehler";
    meldung.Symbol = TMeldungsSymbol::Fehler;
    meldung.Ecke = TPunkt {330, 45};
    MeldungZeigen(meldung);
    ASSERT_EQ(attrappe.Meldungen.size(), 3u);
    for (const TMeldung &gezeigt : attrappe.Meldungen) {
        EXPECT_EQ(gezeigt.Text, meldung.Text);
        EXPECT_EQ(gezeigt.Ecke, meldung.Ecke);
    }
}

// Answers the first real message box from the box's own loop as soon as it
// is up: `ansehen` notes what it shows and closes it whatever it holds, and
// only then is anything checked, so that a wrong box fails a test, not hangs
// it.
class TBoxAntwort
{
public:
    explicit TBoxAntwort(std::function<void(QMessageBox &)> ansehen)
    {
        warten.setInterval(0);
        QObject::connect(&warten, &QTimer::timeout, [this, ansehen = std::move(ansehen)] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box != nullptr) {
                warten.stop();
                ansehen(*box);
            }
        });
        warten.start();
    }

private:
    QTimer warten;
};

TEST(Plattform, EchteMeldungStehtAmPunktMitZeilenumbruch)
{
    QString titel;
    QString text;
    QPoint ecke;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    int knoepfe = 0;
    bool mitOk = false;
    const TBoxAntwort antwort([&](QMessageBox &box) {
        titel = box.windowTitle();
        text = box.text();
        ecke = box.frameGeometry().topLeft();
        symbol = box.icon();
        knoepfe = static_cast<int>(box.buttons().size());
        mitOk = box.button(QMessageBox::Ok) != nullptr;
        if (mitOk) {
            box.button(QMessageBox::Ok)->click();
        } else {
            box.reject();
        }
    });
    TMeldung meldung;
    meldung.Text = "Schade! Das war leider falsch!\r1,5 + 2,5 = 4,0";
    meldung.Titel = "Fehler";
    meldung.Symbol = TMeldungsSymbol::Fehler;
    meldung.Ecke = TPunkt {327, 230};
    EXPECT_EQ(Plattform().MessageBox(meldung), TMeldungsAntwort::Ok);
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_EQ(text, QStringLiteral("Schade! Das war leider falsch!\n1,5 + 2,5 = 4,0"));
    EXPECT_EQ(ecke, QPoint(327, 230));
    EXPECT_EQ(symbol, QMessageBox::Critical);
    EXPECT_EQ(knoepfe, 1);
    EXPECT_TRUE(mitOk);
}

// A short text under a longer title: the box is as wide as the title needs,
// in the title bar's font and in the box's, bold as many window managers draw
// it, with room beside it for the window manager's buttons, so no title bar
// shows the title cut.
TEST(Plattform, EchteMeldungIstSoBreitWieIhrTitel)
{
    // Beside the title: the window manager's buttons, icon and edges.
    constexpr int Rand = 120;
    int breite = 0;
    int titel = 0;
    bool gesehen = false;
    const TBoxAntwort antwort([&](QMessageBox &box) {
        gesehen = true;
        breite = box.width();
        for (QFont schrift : {QApplication::font("QMdiSubWindowTitleBar"), box.font()}) {
            schrift.setBold(true);
            titel =
                std::max(titel, QFontMetrics(schrift, &box).horizontalAdvance(box.windowTitle()));
        }
        box.button(QMessageBox::Ok)->click();
    });
    TMeldung meldung;
    meldung.Text = "Tim hat gewonnen!";
    meldung.Titel = "Gratulation!";
    meldung.Symbol = TMeldungsSymbol::Warnung;
    EXPECT_EQ(Plattform().MessageBox(meldung), TMeldungsAntwort::Ok);
    ASSERT_TRUE(gesehen);
    EXPECT_GT(titel, 0);
    EXPECT_GE(breite, titel + Rand);
}

TEST(Plattform, EchterCursorWirdZurHandUndZurueck)
{
    TPlattform &echt = Plattform();
    echt.SetScreenCursor(crHandPoint);
    EXPECT_EQ(echt.ScreenCursor(), crHandPoint);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    echt.SetScreenCursor(crHandPoint);
    echt.SetScreenCursor(crDefault);
    EXPECT_EQ(echt.ScreenCursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Plattform, EchtesProcessMessagesArbeitetWartendeNachrichtenAb)
{
    bool gelaufen = false;
    QMetaObject::invokeMethod(
        qApp, [&] { gelaufen = true; }, Qt::QueuedConnection);
    Plattform().ProcessMessages();
    EXPECT_TRUE(gelaufen);
}

} // namespace

namespace {

TEST(Protokoll, EineZeileJeEreignisNurWennEingeschaltet)
{
    TPlattformAttrappe attrappe;
    ::unsetenv("ZIFFERLIX_PROTOKOLL");
    testing::internal::CaptureStderr();
    Protokollieren({"Zug", "Mensch", "2,5 + 3,2 ="});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ::setenv("ZIFFERLIX_PROTOKOLL", "1", 1);
    testing::internal::CaptureStderr();
    Protokollieren({"Zug", "Mensch", "2,5 + 3,2 =", "5,7", "[2, 4]"});
    TMeldung meldung;
    meldung.Titel = "Fehler";
    meldung.Text = "Schade! Das war leider falsch!\r2,5 + 3,2 =5,7";
    MeldungZeigen(meldung);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Zug\tMensch\t2,5 + 3,2 =\t5,7\t[2, 4]\n"
        "Meldung\tFehler\tSchade! Das war leider falsch! / 2,5 + 3,2 =5,7\n");

    // Redirected, the lines reach the program instead, without their
    // line break; switched off, nowhere.
    std::vector<std::string> zeilen;
    ProtokollUmleiten([&](const std::string &zeile) { zeilen.push_back(zeile); });
    testing::internal::CaptureStderr();
    Protokollieren({"Zug", "Tom", "1\r2", "3", "keine"});
    ::setenv("ZIFFERLIX_PROTOKOLL", "0", 1);
    Protokollieren({"Zug"});
    ProtokollUmleiten(nullptr);
    Protokollieren({"Zug"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(zeilen, std::vector<std::string> {"Zug\tTom\t1 / 2\t3\tkeine"});
    ::unsetenv("ZIFFERLIX_PROTOKOLL");
}

} // namespace

// Qt's own warnings stay off a user's terminal unless asked for; a fatal
// message would still be written.
TEST(QtMeldungen, WarnungenNurWennGewuenscht)
{
    const auto warnen = [] {
        testing::internal::CaptureStderr();
        qWarning("QSqlDatabasePrivate::removeDatabase: connection 'x' is still in use");
        qCritical("kritisch");
        return testing::internal::GetCapturedStderr();
    };
    qputenv("ZIFFERLIX_QT_MELDUNGEN", "1");
    QtMeldungenLeise();
    EXPECT_NE(warnen().find("removeDatabase"), std::string::npos) << "asked for: written";
    qunsetenv("ZIFFERLIX_QT_MELDUNGEN");
    QtMeldungenLeise();
    EXPECT_EQ(warnen(), "");
    qInstallMessageHandler(nullptr);
}
