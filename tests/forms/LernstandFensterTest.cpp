// The child's "Lernstand" window on records written through the real
// database: on a login that two children share, only the figures of the
// child named; every outcome and the usual time per kind; the charts on one
// scale; what to practise or praise; Return and a double click play a kind;
// a record that is paused, cannot be read or is switched off is said so.
#include "LernstandFenster.h"

#include "FensterHilfen.h"
#include "Lernstand.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

namespace {

enum Spalte { Art, Aufgaben, Richtig, Falsch, Gepasst, ZeitAbgelaufen, Zeit };

class LernstandFenster : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        lernstand.Jetzt = [this] {
            return jetzt;
        };
        ASSERT_TRUE(lernstand.Oeffnen());
    }

    // One match of `art` in which `wer` ends one turn with each result
    // given, taking `sekunden` each.
    void Spielen(const std::string &wer, int32_t art, const std::vector<TZugErgebnis> &zuege,
        double sekunden = 4)
    {
        lernstand.SpielBegonnen(wer, "PC", art, 1, false);
        for (const TZugErgebnis ergebnis : zuege) {
            TZug zug;
            zug.Spieler = wer;
            zug.Art = art;
            zug.Aufgabe = "1,5 + 2,5 =";
            zug.Loesung = "4";
            zug.Ergebnis = ergebnis;
            zug.Geklickt = ergebnis == TZugErgebnis::Falsch ? "3,5" : "";
            zug.LoesungAufBrett = ergebnis == TZugErgebnis::Gepasst;
            zug.Sekunden = sekunden;
            lernstand.ZugBeendet(zug);
        }
        lernstand.SpielBeendet("PC");
    }

    static std::vector<TZugErgebnis> Mal(int anzahl, TZugErgebnis ergebnis)
    {
        return std::vector<TZugErgebnis>(static_cast<std::size_t>(anzahl), ergebnis);
    }

    // The row's texts from the kind to the usual time, joined by " | ".
    static QString Zeile(const TLernstandFenster &fenster, int zeile)
    {
        QStringList texte;
        for (int spalte = Art; spalte <= Zeit; ++spalte) {
            const QTableWidgetItem *eintrag = fenster.Tabelle->item(zeile, spalte);
            texte << (eintrag != nullptr ? eintrag->text() : QString());
        }
        return texte.join(QStringLiteral(" | "));
    }

    static QStringList Zeilen(const TLernstandFenster &fenster)
    {
        QStringList zeilen;
        for (int zeile = 0; zeile < fenster.Tabelle->rowCount(); ++zeile) {
            zeilen << Zeile(fenster, zeile);
        }
        return zeilen;
    }

    QTemporaryDir ordner;
    QDateTime jetzt = QDateTime::currentDateTime();
    TLernstand lernstand {ordner.path().toStdString(), "kim"};
};

// Kim got 10 of 10 right; Lea played 30 more turns on the same login, all
// wrong: Kim is shown her 10 at 100 % and praised.
TEST_F(LernstandFenster, ZeigtNurDieZuegeDesKindesDessenNameDortSteht)
{
    Spielen("Kim", 301, Mal(10, TZugErgebnis::Richtig));
    Spielen("Lea", 301, Mal(25, TZugErgebnis::Falsch));
    Spielen("Lea", 201, Mal(5, TZugErgebnis::Falsch));

    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
    EXPECT_EQ(fenster.Kopf->text(), QStringLiteral("Das hat Kim geübt:"));
    EXPECT_EQ(Zeilen(fenster),
        QStringList {QStringLiteral("kleines 1 x 1 | 10 | 10 (100 %) | 0 | 0 | 0 | 4,0 s")});
    EXPECT_EQ(fenster.Ueben->text(), QStringLiteral("Super, weiter so!"));

    fenster.Laden(lernstand.Datei(), "Lea", jetzt.date());
    EXPECT_EQ(fenster.Kopf->text(), QStringLiteral("Das hat Lea geübt:"));
    EXPECT_EQ(Zeilen(fenster),
        (QStringList {QStringLiteral("einfache Minus-Aufgaben | 5 | 0 (0 %) | 5 | 0 | 0 | 4,0 s"),
            QStringLiteral("kleines 1 x 1 | 25 | 0 (0 %) | 25 | 0 | 0 | 4,0 s")}));
    EXPECT_EQ(fenster.Ueben->text(), QStringLiteral("Das solltest du üben: kleines 1 x 1."))
        << "fewer than 10 minus tasks";

    fenster.Laden(lernstand.Datei(), "Max", jetzt.date());
    EXPECT_EQ(fenster.Tabelle->rowCount(), 0);
    EXPECT_EQ(fenster.Kopf->text(),
        QStringLiteral("Hier steht, was Max geübt hat, sobald du eine Partie gespielt hast."));
}

// Every outcome has its column, the usual time is the median, and every
// kind's chart has the same scale: the busiest day of any kind fills it.
TEST_F(LernstandFenster, AusgaengeZeitUndBalkenAufEinerSkala)
{
    Spielen("Kim", 101, Mal(14, TZugErgebnis::Richtig), 3); // today: the busiest day
    jetzt = jetzt.addDays(-1);
    Spielen("Kim", 301,
        {TZugErgebnis::Richtig, TZugErgebnis::Richtig, TZugErgebnis::Falsch, TZugErgebnis::Gepasst,
            TZugErgebnis::ZeitAbgelaufen},
        10);
    Spielen("Kim", 301, Mal(2, TZugErgebnis::Richtig), 5);
    jetzt = jetzt.addDays(1);

    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
    Zeigen(fenster);
    ASSERT_EQ(Zeilen(fenster),
        (QStringList {
            QStringLiteral("einfache Plus-Aufgaben | 14 | 14 (100 %) | 0 | 0 | 0 | 3,0 s"),
            QStringLiteral("kleines 1 x 1 | 7 | 4 (57 %) | 1 | 1 | 1 | 10,0 s")}));

    const TTageBalken *plus = fenster.Balken(0);
    const TTageBalken *mal = fenster.Balken(1);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(mal, nullptr);
    ASSERT_EQ(plus->height(), mal->height());
    const auto hoehe = [](const std::array<int, AusgangAnzahl> &stapel) {
        return stapel[0] + stapel[1] + stapel[2] + stapel[3];
    };
    const int ganz = hoehe(plus->Stapel(ChartTage - 1));
    EXPECT_GE(ganz, 20) << "14 tasks today fill the chart";
    EXPECT_EQ(plus->Stapel(ChartTage - 1)[0], ganz) << "all right: all green";
    EXPECT_EQ(hoehe(mal->Stapel(ChartTage - 1)), 0) << "no 1 x 1 today";
    const std::array<int, AusgangAnzahl> gestern = mal->Stapel(ChartTage - 2);
    EXPECT_NEAR(hoehe(gestern), ganz * 7 / 14.0, 0.5) << "7 tasks: half as high as 14";
    EXPECT_NEAR(gestern[0], ganz * 4 / 14.0, 1) << "right";
    for (std::size_t nr = 1; nr < gestern.size(); ++nr) {
        EXPECT_NEAR(gestern[nr], ganz / 14.0, 1) << "one each wrong, passed, timed out";
    }
    EXPECT_TRUE(fenster.Legende->text().contains(QStringLiteral("14 Aufgaben")))
        << fenster.Legende->text().toStdString();
    for (const char *ausgang : {"richtig", "falsch", "gepasst", "Zeit abgelaufen"}) {
        EXPECT_TRUE(fenster.Legende->text().contains(QString::fromUtf8(ausgang))) << ausgang;
    }
    EXPECT_TRUE(mal->toolTip().contains(QStringLiteral("gestern: 7 Aufgaben, 4 richtig")))
        << mal->toolTip().toStdString();
    EXPECT_EQ(fenster.Ueben->text(), QStringLiteral("Super, weiter so!"))
        << "1 x 1 has fewer than 10 tasks";
}

// A screen reader reads the table by its name, each chart by its cell's
// words (the days added up, "1 Aufgabe" for one) and the legend's squares by
// their colours.
TEST_F(LernstandFenster, BalkenUndLegendeInWortenFuerDenBildschirmleser)
{
    Spielen("Kim", 101, {TZugErgebnis::Richtig});
    jetzt = jetzt.addDays(-3);
    Spielen("Kim", 301,
        {TZugErgebnis::Richtig, TZugErgebnis::Falsch, TZugErgebnis::Falsch,
            TZugErgebnis::ZeitAbgelaufen});
    jetzt = jetzt.addDays(-1);
    Spielen("Kim", 301, Mal(5, TZugErgebnis::Richtig));
    Spielen("Kim", 401, Mal(2, TZugErgebnis::Gepasst));
    // Out of the chart's days: counted in the row, not in the chart.
    jetzt = jetzt.addDays(-ChartTage);
    Spielen("Kim", 401, Mal(3, TZugErgebnis::Richtig));
    jetzt = jetzt.addDays(ChartTage + 4);

    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
    Zeigen(fenster);
    QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(fenster.Tabelle);
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->text(QAccessible::Name), QStringLiteral("Lernstand nach Aufgabenart"));
    QAccessibleTableInterface *zellen = tabelle->tableInterface();
    ASSERT_NE(zellen, nullptr);

    const struct
    {
        int32_t art;
        const char *chart;
    } zeilen[] = {
        {101, "letzte 10 Tage: 1 Aufgabe, 1 richtig"},
        {301, "letzte 10 Tage: 9 Aufgaben, 6 richtig, 2 falsch, 1 Zeit abgelaufen"},
        {401, "letzte 10 Tage: 2 Aufgaben, 2 gepasst"},
    };
    ASSERT_EQ(fenster.Tabelle->rowCount(), static_cast<int>(std::size(zeilen)));
    const int chartSpalte = fenster.Tabelle->columnCount() - 1;
    for (int zeile = 0; zeile < fenster.Tabelle->rowCount(); ++zeile) {
        SCOPED_TRACE(zeilen[zeile].art);
        QAccessibleInterface *zelle = zellen->cellAt(zeile, chartSpalte);
        ASSERT_NE(zelle, nullptr);
        EXPECT_EQ(zelle->text(QAccessible::Name), QString::fromUtf8(zeilen[zeile].chart));
        // Day by day in the description, as the chart's tooltip says it.
        EXPECT_EQ(zelle->text(QAccessible::Description), fenster.Balken(zeile)->toolTip());
    }
    EXPECT_TRUE(
        zellen->cellAt(1, chartSpalte)
            ->text(QAccessible::Description)
            .startsWith(QStringLiteral("vor 4 Tagen: 5 Aufgaben, 5 richtig; vor 3 Tagen: ")));
    EXPECT_EQ(fenster.Tabelle->item(2, Aufgaben)->text(), QStringLiteral("5"))
        << "the row counts every day";

    const QString legende =
        QAccessible::queryAccessibleInterface(fenster.Legende)->text(QAccessible::Name);
    for (const char *farbe :
        {"grün: richtig", "rot: falsch", "orange: gepasst, obwohl die Lösung auf dem Brett war",
            "blau: Zeit abgelaufen", "Ein ganzer Balken sind 5 Aufgaben an einem Tag"}) {
        EXPECT_TRUE(legende.contains(QString::fromUtf8(farbe)))
            << farbe << " in " << legende.toStdString();
    }
    EXPECT_FALSE(legende.contains(QChar(0x25A0))) << "no squares read out";
}

// Return plays the kind selected, as a double click does: at first the kind
// to practise, after the arrow key the one below.
TEST_F(LernstandFenster, EingabetasteUndDoppelklickSpielenDieArt)
{
    Spielen("Kim", 101, Mal(12, TZugErgebnis::Richtig));
    Spielen("Kim", 201, Mal(10, TZugErgebnis::Falsch));
    Spielen("Kim", 301, Mal(12, TZugErgebnis::Richtig));
    const auto taste = [](QWidget *ziel, int taste) {
        QKeyEvent druecken(QEvent::KeyPress, taste, Qt::NoModifier);
        QApplication::sendEvent(ziel, &druecken);
    };
    {
        TLernstandFenster fenster;
        fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
        Zeigen(fenster);
        ASSERT_EQ(fenster.Ueben->text(),
            QStringLiteral("Das solltest du üben: einfache Minus-Aufgaben."));
        taste(fenster.Tabelle, Qt::Key_Return);
        EXPECT_EQ(fenster.GewaehlteArt(), 201);
        EXPECT_EQ(fenster.result(), QDialog::Accepted);
        EXPECT_FALSE(fenster.isVisible());
    }
    {
        TLernstandFenster fenster;
        fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
        Zeigen(fenster);
        taste(fenster.Tabelle, Qt::Key_Down);
        taste(fenster.Tabelle, Qt::Key_Return);
        EXPECT_EQ(fenster.GewaehlteArt(), 301);
    }
    {
        TLernstandFenster fenster;
        fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
        Zeigen(fenster);
        emit fenster.Tabelle->cellDoubleClicked(0, 0);
        EXPECT_EQ(fenster.GewaehlteArt(), 101);
        EXPECT_EQ(fenster.result(), QDialog::Accepted);
    }
    {
        // Nothing to play: Return chooses nothing.
        TLernstandFenster fenster;
        fenster.Laden(lernstand.Datei(), "Max", jetzt.date());
        Zeigen(fenster);
        EXPECT_FALSE(fenster.Spielen->isEnabled());
        taste(fenster.Tabelle, Qt::Key_Return);
        EXPECT_EQ(fenster.GewaehlteArt(), 0);
    }
}

// A record that cannot be read is said so, with the reader's reason, and
// not shown as a record with nothing in it; a paused one says that turns
// are missing.
TEST_F(LernstandFenster, UnlesbarOderPausiertSagtEsImFenster)
{
    Spielen("Kim", 101, Mal(3, TZugErgebnis::Richtig));
    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date(), true);
    EXPECT_FALSE(fenster.Hinweis->isHidden());
    EXPECT_TRUE(fenster.Hinweis->text().contains(QStringLiteral("pausiert")));
    EXPECT_EQ(fenster.Tabelle->rowCount(), 1) << "what is written is still shown";

    const std::string kaputt = ordner.filePath(QStringLiteral("lea.sqlite")).toStdString();
    std::ofstream(kaputt) << "Das ist kein Lernstand, sondern ein Einkaufszettel.";
    fenster.Laden(kaputt, "Lea", jetzt.date());
    EXPECT_EQ(fenster.Kopf->text(),
        QStringLiteral("Der Lernstand von Lea kann gerade nicht gelesen werden."));
    EXPECT_FALSE(fenster.Hinweis->isHidden());
    EXPECT_FALSE(fenster.Hinweis->text().isEmpty());
    EXPECT_TRUE(fenster.Tabelle->isHidden());
    EXPECT_TRUE(fenster.Ueben->text().isEmpty()) << "nothing to practise from an unread record";

    // Another program holds the file with a write lock for longer than the
    // reader waits.
    {
        QSqlDatabase sperre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "sperre");
        sperre.setDatabaseName(QString::fromStdString(lernstand.Datei()));
        ASSERT_TRUE(sperre.open());
        QSqlQuery(sperre).exec(QStringLiteral("BEGIN EXCLUSIVE"));
        fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
        QSqlQuery(sperre).exec(QStringLiteral("ROLLBACK"));
        sperre.close();
    }
    QSqlDatabase::removeDatabase("sperre");
    EXPECT_EQ(fenster.Kopf->text(),
        QStringLiteral("Der Lernstand von Kim kann gerade nicht gelesen werden."));
    EXPECT_FALSE(fenster.Hinweis->isHidden());
    EXPECT_TRUE(fenster.Tabelle->isHidden());

    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
    EXPECT_TRUE(fenster.Hinweis->isHidden());
    EXPECT_FALSE(fenster.Tabelle->isHidden());
    EXPECT_EQ(fenster.Tabelle->rowCount(), 1);
}

// With the school's server away, the window shows what this machine has and
// says why the rest is missing.
TEST_F(LernstandFenster, OhneSchulserverZeigtEsDieZuegeDiesesRechnersMitDemGrund)
{
    Spielen("Kim", 101, Mal(3, TZugErgebnis::Richtig));
    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date(), false, {},
        "postgresql://kim@/zifferlix?host=/nirgends");
    EXPECT_EQ(fenster.Kopf->text(), QStringLiteral("Das hat Kim geübt:"));
    EXPECT_FALSE(fenster.Tabelle->isHidden());
    ASSERT_EQ(fenster.Tabelle->rowCount(), 1);
    EXPECT_FALSE(fenster.Hinweis->isHidden());
    EXPECT_TRUE(fenster.Hinweis->text().startsWith(
        QStringLiteral("Der Schulserver kann gerade nicht gelesen werden: Hier steht nur, was "
                       "auf diesem Rechner geübt wurde.")))
        << fenster.Hinweis->text().toStdString();
    EXPECT_TRUE(fenster.Hinweis->text().contains(QStringLiteral("nicht erreichbar")));

    // Read again without the server, the note goes.
    fenster.Laden(lernstand.Datei(), "Kim", jetzt.date());
    EXPECT_TRUE(fenster.Hinweis->isHidden());
    EXPECT_TRUE(fenster.Hinweis->toolTip().isEmpty());
}

TEST_F(LernstandFenster, AbgeschaltetSagtEsUndZeigtNichts)
{
    TLernstandFenster fenster;
    fenster.Laden("", "Kim", QDate::currentDate());
    EXPECT_EQ(fenster.Tabelle->rowCount(), 0);
    EXPECT_TRUE(fenster.Kopf->text().contains(QStringLiteral("Lernstand=nein")));
    EXPECT_EQ(fenster.GewaehlteArt(), 0);
}

} // namespace
