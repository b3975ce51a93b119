// The machine's record file as the school server's outbox: what waits is
// read in batches, in the order recorded, and is gone once marked.

#include "Lernstand.h"
#include "LernstandHilfen.h"
#include "LernstandPostausgang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(Postausgang, StapelInDerReihenfolgeUndVermerktIstFort)
{
    QTemporaryDir ordner;
    std::string datei;
    {
        TLernstand lernstand(ordner.path().toStdString(), "kim");
        for (int spiel = 0; spiel < 2; ++spiel) {
            lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
            for (int zug = 0; zug < 3; ++zug) {
                lernstand.ZugBeendet(
                    RichtigerZug(std::to_string(spiel) + "." + std::to_string(zug)));
            }
            lernstand.SpielBeendet(spiel == 0 ? "Kim" : "");
        }
        lernstand.Beenden();
        datei = lernstand.Datei();
    }
    TPostausgang ausgang(datei);
    // Six turns and two matches, each with its start and its end: ten rows
    // to send, each counted.
    EXPECT_EQ(ausgang.Ungesendet(), 10);
    std::string fehler;
    TSendeStapel stapel;
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 4, fehler)) << fehler;
    ASSERT_EQ(stapel.Spiele.size(), 2u);
    ASSERT_EQ(stapel.Enden.size(), 2u);
    ASSERT_EQ(stapel.Zuege.size(), 4u);
    EXPECT_EQ(stapel.Zuege[0].Zug.Aufgabe, "0.0");
    EXPECT_EQ(stapel.Zuege[3].Zug.Aufgabe, "1.0");
    EXPECT_EQ(stapel.Zuege[0].Spiel, stapel.Spiele[0].Uuid);
    EXPECT_EQ(stapel.Zuege[3].Spiel, stapel.Spiele[1].Uuid);
    EXPECT_EQ(stapel.Enden[0].Spiel, stapel.Spiele[0].Uuid);
    EXPECT_EQ(stapel.Enden[0].Sieger, std::optional<std::string>("Kim"));
    EXPECT_EQ(stapel.Enden[1].Sieger, std::nullopt) << "left unfinished";
    EXPECT_EQ(stapel.Zuege[1].Zug.Login, "kim");
    EXPECT_NE(stapel.Zuege[0].Uuid, stapel.Zuege[1].Uuid);

    // Not marked: read again the same.
    TSendeStapel nochmal;
    ASSERT_TRUE(ausgang.StapelLesen(nochmal, 4, fehler)) << fehler;
    EXPECT_EQ(nochmal.Zuege[2].Uuid, stapel.Zuege[2].Uuid);

    ASSERT_TRUE(ausgang.Vermerken(stapel, fehler)) << fehler;
    EXPECT_EQ(ausgang.Ungesendet(), 2);
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 4, fehler)) << fehler;
    EXPECT_TRUE(stapel.Spiele.empty());
    EXPECT_TRUE(stapel.Enden.empty());
    ASSERT_EQ(stapel.Zuege.size(), 2u);
    EXPECT_EQ(stapel.Zuege[0].Zug.Aufgabe, "1.1");
    ASSERT_TRUE(ausgang.Vermerken(stapel, fehler)) << fehler;
    EXPECT_EQ(ausgang.Ungesendet(), 0);
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 4, fehler)) << fehler;
    EXPECT_TRUE(stapel.Leer());
}

// A refused row is set aside with its reason: no longer waiting, never read
// again, listed; the others are sent as before.
TEST(Postausgang, BeiseitegelegteZeilenWartenNichtMehr)
{
    QTemporaryDir ordner;
    std::string datei;
    {
        TLernstand lernstand(ordner.path().toStdString(), "kim");
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        for (const char *aufgabe : {"1 + 1", "2 + 2", "3 + 3"}) {
            lernstand.ZugBeendet(RichtigerZug(aufgabe));
        }
        lernstand.Beenden();
        datei = lernstand.Datei();
    }
    TPostausgang ausgang(datei);
    std::string fehler;
    std::vector<TBeiseite> beiseite;
    ASSERT_TRUE(ausgang.Beiseite(beiseite, fehler)) << fehler;
    EXPECT_TRUE(beiseite.empty()) << "nothing refused yet";
    TSendeStapel stapel;
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 10, fehler)) << fehler;
    ASSERT_EQ(stapel.Zuege.size(), 3u);
    TSendeStapel einer;
    einer.Zuege.push_back(stapel.Zuege[1]);
    ASSERT_TRUE(ausgang.Beiseitelegen(einer, "Der Schulserver lehnt ab (check)", fehler)) << fehler;
    EXPECT_EQ(ausgang.Ungesendet(), 3) << "the match's start and two turns";
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 10, fehler)) << fehler;
    ASSERT_EQ(stapel.Zuege.size(), 2u);
    EXPECT_EQ(stapel.Zuege[0].Zug.Aufgabe, "1 + 1");
    EXPECT_EQ(stapel.Zuege[1].Zug.Aufgabe, "3 + 3");
    ASSERT_TRUE(ausgang.Beiseite(beiseite, fehler)) << fehler;
    ASSERT_EQ(beiseite.size(), 1u);
    EXPECT_EQ(beiseite[0].Art, "Zug");
    EXPECT_EQ(beiseite[0].Uuid, einer.Zuege[0].Uuid);
    EXPECT_EQ(beiseite[0].Grund, "Der Schulserver lehnt ab (check)");
}

// The record sets a damaged file aside and begins a new one at its path:
// the outbox lets go of the old file and reads the new one.
TEST(Postausgang, FolgtDerDateiAnIhrenNeuenPlatz)
{
    QTemporaryDir ordner;
    const std::string login = "kim";
    std::string datei;
    {
        TLernstand lernstand(ordner.path().toStdString(), login);
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(RichtigerZug("alt"));
        lernstand.Beenden();
        datei = lernstand.Datei();
    }
    TPostausgang ausgang(datei);
    EXPECT_EQ(ausgang.Ungesendet(), 2);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(datei),
        QString::fromStdString(datei) + QStringLiteral(".beschaedigt-1")));
    {
        TLernstand lernstand(ordner.path().toStdString(), login);
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        for (const char *aufgabe : {"neu 1", "neu 2", "neu 3"}) {
            lernstand.ZugBeendet(RichtigerZug(aufgabe));
        }
        lernstand.Beenden();
        ASSERT_EQ(lernstand.Datei(), datei);
    }
    EXPECT_EQ(ausgang.Ungesendet(), 4);
    std::string fehler;
    TSendeStapel stapel;
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 10, fehler)) << fehler;
    ASSERT_EQ(stapel.Zuege.size(), 3u);
    EXPECT_EQ(stapel.Zuege[0].Zug.Aufgabe, "neu 1");
}

TEST(Postausgang, KeineOderFremdeDateiSagtEsAufDeutsch)
{
    QTemporaryDir ordner;
    const QString fehlt = QDir(ordner.path()).filePath(QStringLiteral("fehlt.sqlite"));
    {
        TPostausgang ausgang(fehlt.toStdString());
        std::string fehler;
        EXPECT_FALSE(ausgang.Oeffnen(fehler));
        EXPECT_EQ(ausgang.Ungesendet(), -1);
    }
    EXPECT_FALSE(QFileInfo::exists(fehlt)) << "the outbox makes no file";

    const std::string zettel =
        QDir(ordner.path()).filePath(QStringLiteral("zettel.sqlite")).toStdString();
    std::ofstream(zettel) << "Das ist kein Lernstand, sondern ein Einkaufszettel.";
    TPostausgang ausgang(zettel);
    EXPECT_EQ(ausgang.Ungesendet(), -1);
    TSendeStapel stapel;
    std::string fehler;
    EXPECT_FALSE(ausgang.StapelLesen(stapel, 10, fehler));
    EXPECT_EQ(fehler.rfind("Die Datei ist kein Lernstand von Zifferlix", 0), 0u) << fehler;
}
