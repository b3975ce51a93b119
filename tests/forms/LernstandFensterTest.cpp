// The child's "Lernstand" window on a record written through the real
// database: the figures per kind, the two kinds to practise, a double click
// that chooses a kind, and a record that is switched off.
#include "LernstandFenster.h"

#include "Lernstand.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

namespace {

// Writes one match of `art` with `richtig` right and `falsch` wrong turns.
void Ueben(TLernstand &lernstand, int32_t art, int richtig, int falsch)
{
    lernstand.SpielBegonnen("Kim", "PC", art, 1, false);
    for (int i = 0; i < richtig + falsch; ++i) {
        TZug zug;
        zug.Spieler = "Kim";
        zug.Art = art;
        zug.Aufgabe = "1,5 + 2,5 =";
        zug.Loesung = "4";
        zug.Ergebnis = i < richtig ? TZugErgebnis::Richtig : TZugErgebnis::Falsch;
        zug.Geklickt = i < richtig ? "" : "3,5";
        zug.Sekunden = 4;
        lernstand.ZugBeendet(zug);
    }
    lernstand.SpielBeendet("PC");
}

QString Zelle(const TLernstandFenster &fenster, int zeile, int spalte)
{
    const QTableWidgetItem *eintrag = fenster.Tabelle->item(zeile, spalte);
    return eintrag != nullptr ? eintrag->text() : QString();
}

TEST(LernstandFenster, ZeigtJeArtDieZahlenUndWasZuUebenIst)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TLernstand lernstand(ordner.path().toStdString(), "kim");
    const QDateTime heute = QDateTime::currentDateTime();
    lernstand.Jetzt = [heute] {
        return heute;
    };
    ASSERT_TRUE(lernstand.Oeffnen());
    Ueben(lernstand, 101, 18, 2); // 90 %
    Ueben(lernstand, 201, 6, 6); // 50 %
    Ueben(lernstand, 301, 3, 9); // 25 %
    Ueben(lernstand, 401, 1, 4); // too few tasks to be named

    TLernstandFenster fenster;
    fenster.Laden(lernstand.Datei(), "Kim", heute.date());
    ASSERT_EQ(fenster.Tabelle->rowCount(), 4);
    QStringList zeilen;
    for (int zeile = 0; zeile < 4; ++zeile) {
        zeilen << Zelle(fenster, zeile, 0) + " | " + Zelle(fenster, zeile, 1) + " | "
                + Zelle(fenster, zeile, 2);
    }
    EXPECT_TRUE(zeilen.contains(QStringLiteral("einfache Plus-Aufgaben | 20 | 90 %")))
        << zeilen.join("; ").toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("einfache Minus-Aufgaben | 12 | 50 %")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("kleines 1 x 1 | 12 | 25 %")));
    const QString ueben = fenster.Ueben->text();
    EXPECT_TRUE(ueben.startsWith(QStringLiteral("Das solltest du üben:"))) << ueben.toStdString();
    EXPECT_TRUE(ueben.contains(QStringLiteral("1 x 1")));
    EXPECT_TRUE(ueben.contains(QStringLiteral("Minus")));
    EXPECT_FALSE(ueben.contains(QStringLiteral("Plus")));
    EXPECT_FALSE(ueben.contains(QStringLiteral("Geteilt"))) << "fewer than 10 tasks";

    // A double click on a kind chooses it and closes the window.
    int zeile301 = -1;
    for (int zeile = 0; zeile < 4; ++zeile) {
        zeile301 = Zelle(fenster, zeile, 1) == QStringLiteral("12")
                && Zelle(fenster, zeile, 2) == QStringLiteral("25 %")
            ? zeile
            : zeile301;
    }
    ASSERT_GE(zeile301, 0);
    emit fenster.Tabelle->cellDoubleClicked(zeile301, 0);
    EXPECT_EQ(fenster.GewaehlteArt(), 301);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
}

TEST(LernstandFenster, AbgeschaltetSagtEsUndZeigtNichts)
{
    TLernstandFenster fenster;
    fenster.Laden("", "Kim", QDate::currentDate());
    EXPECT_EQ(fenster.Tabelle->rowCount(), 0);
    EXPECT_TRUE(fenster.Kopf->text().contains(QStringLiteral("Lernstand=nein")));
    EXPECT_EQ(fenster.GewaehlteArt(), 0);
}

} // namespace
