/*
 * Checks the tasks drawn for worksheets and bingo cards: how a task is split at its box, whether
 * it works out with its answer, and whether pages, pools and cards keep their answers apart.
 * Drawing depends on the global Level and NegativeZahlen and on the random generator, so the tests
 * set the level and the seed before they draw. The fixture resets the two globals afterwards, but
 * not the seed.
 */
#include "Arbeitsblatt.h"
#include "Aufgabenarten.h"
#include "Schrift.h"
#include "TermRechner.h"
#include "Zufall.h"
#include "decimals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

class ArbeitsblattTest : public testing::Test
{
protected:
    // Both globals outlive a test: without this, level 4 with negative numbers from the pool test
    // could carry over into the next one.
    void TearDown() override
    {
        Level = 1;
        NegativeZahlen = false;
    }
};

// The task with its answer in the box: a true equation.
bool Richtig(const TBlattAufgabe &aufgabe)
{
    std::string text = aufgabe.Aufgabe;
    const std::size_t luecke = text.find("??");
    if (luecke == std::string::npos) {
        text += " " + aufgabe.Loesung;
    } else {
        text.replace(luecke, 2, aufgabe.Loesung);
    }
    // Without " = " the position is npos: the left side is then the whole text and gleich + 3
    // wraps round to 2. The return line tests for npos, so the result is still false.
    const std::size_t gleich = text.find(" = ");
    const auto links = TermWert(text.substr(0, gleich));
    const auto rechts = ZahlLesen(text.substr(gleich + 3));
    return gleich != std::string::npos && links && rechts && *links == *rechts;
}

TEST_F(ArbeitsblattTest, AufgabeWirdAmKastenGeteilt)
{
    const struct
    {
        const char *aufgabe, *vor, *nach;
    } faelle[] = {
        {"1,8 + 2,3 =", "1,8 + 2,3 =", ""},
        {"?? + 2,3 = 4,1", "", "+ 2,3 = 4,1"},
        {"2,3 x ?? = 4,6", "2,3 x", "= 4,6"},
        {"(1 + 2) x 3 = ", "(1 + 2) x 3 =", ""},
    };
    // The box itself belongs to neither part, and blanks beside it or at the end of the task are
    // dropped.
    for (const auto &fall : faelle) {
        const TAufgabenTeile teile = AufgabeTeilen(fall.aufgabe);
        EXPECT_EQ(teile.Vor, fall.vor) << fall.aufgabe;
        EXPECT_EQ(teile.Nach, fall.nach) << fall.aufgabe;
    }
    EXPECT_EQ(BlattUeberschrift(101, 1), "einfache Plus-Aufgaben - Anfänger-Level");
    EXPECT_EQ(BlattUeberschrift(512, 2), "Rechnen mit Klammern - Fortgeschrittenen-Level");
}

// Each page is drawn like a board: its answers differ, they fit a cell and
// every task has its answer.
TEST_F(ArbeitsblattTest, JedeSeiteWieEinBrett)
{
    Level = 2;
    Zufall::seed(3);
    const std::vector<TBlattAufgabe> blatt = BlattAufgabenZiehen(103, 60, 24, ZellenTextBreite);
    ASSERT_EQ(blatt.size(), 60u);
    // 60 tasks at 24 to a page make pages of 24, 24 and 12. The set starts anew for each page, so
    // an answer may come again on another page; the minimum ends the last page at 60.
    for (std::size_t erste = 0; erste < blatt.size(); erste += 24) {
        std::set<std::string> seite;
        for (std::size_t i = erste; i < std::min<std::size_t>(erste + 24, blatt.size()); ++i) {
            EXPECT_TRUE(seite.insert(blatt[i].Loesung).second) << i << ": " << blatt[i].Loesung;
            EXPECT_TRUE(Richtig(blatt[i])) << blatt[i].Aufgabe << " | " << blatt[i].Loesung;
            EXPECT_LE(ZellenTextBreite(blatt[i].Loesung), ZellTextMaxBreite);
            EXPECT_LE(Nachkommastellen(blatt[i].Loesung), 2);
        }
    }
}

// The pool holds 40 tasks where the kind allows, else all the answers it has,
// and never the same value twice, not even as "2" and "2,0" (kind 402 writes
// both).
TEST_F(ArbeitsblattTest, VorratHatVerschiedeneLoesungenSovieleEsGibt)
{
    const struct
    {
        int32_t art, level;
        bool negativ;
        std::size_t groesse;
    } faelle[] = {
        {101, 1, false, 40},
        {402, 1, false, 40},
        {512, 4, true, 40},
        {302, 1, false, 22},
        {302, 2, false, 25},
        {401, 1, false, 22},
        {401, 2, false, 25},
        {401, 3, false, 27},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.art) + " L" + std::to_string(fall.level));
        Level = fall.level;
        NegativeZahlen = fall.negativ;
        // Each row gets a seed of its own, 1011 for kind 101 at level 1, so its pool does not
        // depend on the rows before it.
        Zufall::seed(fall.art * 10 + fall.level);
        const std::vector<TBlattAufgabe> vorrat =
            BingoVorratZiehen(fall.art, VorratZiel, ZellenTextBreite);
        EXPECT_EQ(vorrat.size(), fall.groesse);
        std::vector<Bruch> werte;
        for (const TBlattAufgabe &aufgabe : vorrat) {
            EXPECT_TRUE(Richtig(aufgabe)) << aufgabe.Aufgabe << " | " << aufgabe.Loesung;
            EXPECT_LE(ZellenTextBreite(aufgabe.Loesung), ZellTextMaxBreite);
            const Bruch wert = *ZahlLesen(aufgabe.Loesung);
            // Compared as fractions, not as texts: a set of strings would let "2" and "2,0" pass
            // as two answers.
            EXPECT_EQ(std::count(werte.begin(), werte.end(), wert), 0) << aufgabe.Loesung;
            werte.push_back(wert);
        }
    }
}

// Every card: 25 different answers of the pool; no two cards alike, even
// when the pool has just 25 answers; every answer of the pool comes up.
TEST_F(ArbeitsblattTest, KartenAusDemVorrat)
{
    // The two kinds are the two extremes: the table above expects 40 tasks for 101 at level 1, but
    // just 25 for 401 at level 2, where each card must hold the whole pool.
    for (int32_t art : {101, 401}) {
        Level = 2;
        Zufall::seed(8);
        const std::vector<TBlattAufgabe> vorrat =
            BingoVorratZiehen(art, VorratZiel, ZellenTextBreite);
        std::set<std::string> imVorrat;
        for (const TBlattAufgabe &aufgabe : vorrat) {
            imVorrat.insert(aufgabe.Loesung);
        }
        const auto karten = BingoKartenZiehen(vorrat, 200);
        ASSERT_EQ(karten.size(), 200u);
        // The cards are compared as sequences, so the same 25 answers in another order make a
        // different card. With a pool of 25 that is the only way to get 200 of them.
        EXPECT_EQ(std::set<std::vector<std::string>>(karten.begin(), karten.end()).size(), 200u);
        std::set<std::string> aufKarten;
        std::set<std::string> ersteFelder;
        for (const auto &karte : karten) {
            ASSERT_EQ(karte.size(), 25u);
            EXPECT_EQ(std::set<std::string>(karte.begin(), karte.end()).size(), 25u);
            for (const std::string &antwort : karte) {
                EXPECT_EQ(imVorrat.count(antwort), 1u) << antwort;
                aufKarten.insert(antwort);
            }
            ersteFelder.insert(karte[0]);
        }
        // Equal sets show both that no card has a foreign answer and that no answer of the pool is
        // left out over the 200 cards.
        EXPECT_EQ(aufKarten, imVorrat) << art;
        // The first field must vary too: cards that differed only in their later fields would pass
        // the checks above.
        EXPECT_GT(ersteFelder.size(), 10u) << art;
    }
    // One task fewer than the 25 fields of a card: the result is no cards at all, not shorter
    // ones.
    const std::vector<TBlattAufgabe> zuKlein(24, TBlattAufgabe {"1 + 1 =", "2"});
    EXPECT_TRUE(BingoKartenZiehen(zuKlein, 3).empty());
}

} // namespace
