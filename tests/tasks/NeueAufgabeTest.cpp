#include "NeueAufgabe.h"
#include "Aufgabenarten.h"
#include "Schrift.h"
#include "TermRechner.h"
#include "Zufall.h"
#include "decimals.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <vector>

namespace {

constexpr int Felder = 25;

// Fills both boards of a match the way the set-up does: every answer starts
// as "#", then the cells are filled one by one, left board then right.
struct Match
{
    std::vector<std::string> links = std::vector<std::string>(Felder, "#");
    std::vector<std::string> rechts = std::vector<std::string>(Felder, "#");
    std::vector<std::string> aufgabenLinks = std::vector<std::string>(Felder);
    std::vector<std::string> aufgabenRechts = std::vector<std::string>(Felder);
};

Match Fuellen(int32_t art, const TextBreite &breite = ZellenTextBreite)
{
    Match m;
    for (int i = 0; i < Felder; ++i) {
        NeueAufgabe(art, m.links, breite, m.links[i], m.aufgabenLinks[i]);
        NeueAufgabe(art, m.rechts, breite, m.rechts[i], m.aufgabenRechts[i]);
    }
    return m;
}

// Different values on a board: "4" and "4,0" are one answer.
std::size_t Verschiedene(const std::vector<std::string> &brett)
{
    std::set<std::pair<int64_t, int64_t>> werte;
    for (const std::string &zelle : brett) {
        const auto wert = ZahlLesen(zelle);
        werte.insert(wert ? std::pair {wert->zaehler, wert->nenner} : std::pair {0L, 0L});
    }
    return werte.size();
}

class NeueAufgabeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        Level = 1;
        NegativeZahlen = false;
    }
};

// Every kind, level and switch fills both boards, and every cell keeps the
// rules: the answer fits the cell, the task fits the window, the task has
// the answer, and a board repeats an answer only where the kind allows it.
TEST_F(NeueAufgabeTest, JedeArtFuelltBeideFelderNachDenRegeln)
{
    const std::regex negativeZahl(R"(-\d)");
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        for (int32_t level = 1; level <= 4; ++level) {
            for (bool negativ : {false, true}) {
                Level = level;
                NegativeZahlen = negativ;
                for (uint64_t seed = 1; seed <= 6; ++seed) {
                    Zufall::seed(seed * 1000 + art.Code * 10 + level);
                    const Match m = Fuellen(art.Code);
                    for (const auto *brett : {&m.links, &m.rechts}) {
                        const auto &aufgaben =
                            brett == &m.links ? m.aufgabenLinks : m.aufgabenRechts;
                        const bool kannWiederholen = art.Code / 100 == 4 || art.Code == 502
                            || art.Code == 501 || (art.Code == 302 && level == 1 && !negativ);
                        if (!kannWiederholen) {
                            EXPECT_EQ(Verschiedene(*brett), 25u)
                                << art.Code << " Level " << level << " negativ " << negativ;
                        }
                        for (int i = 0; i < Felder; ++i) {
                            const std::string &zelle = (*brett)[i];
                            const std::string &aufgabe = aufgaben[i];
                            SCOPED_TRACE(std::to_string(art.Code) + " L" + std::to_string(level)
                                + ": " + aufgabe + " | " + zelle);
                            EXPECT_LE(Nachkommastellen(zelle), level);
                            EXPECT_LE(ZellenTextBreite(zelle), ZellTextMaxBreite);
                            EXPECT_LT(ZellenTextBreite(aufgabe), AufgabenTextGrenze);
                            const auto antwort = ZahlLesen(zelle);
                            ASSERT_TRUE(antwort.has_value());
                            if (aufgabe.find("??") == std::string::npos) {
                                const auto wert = TermWert(aufgabe);
                                ASSERT_TRUE(wert.has_value());
                                EXPECT_EQ(*wert, *antwort);
                            }
                            if (art.Code >= 503) {
                                // Never negative, whatever the switch says.
                                EXPECT_GT(antwort->zaehler, 0);
                                EXPECT_FALSE(std::regex_search(aufgabe, negativeZahl));
                            }
                            if (!negativ) {
                                EXPECT_EQ(zelle.find('-'), std::string::npos);
                            }
                        }
                    }
                }
            }
        }
    }
}

// A gap task "?? op b = c" or "a op ?? = c" has the cell text in the gap.
TEST_F(NeueAufgabeTest, LueckeWirdMitDerZelleRichtig)
{
    Level = 2;
    Zufall::seed(77);
    for (int32_t art : {102, 202, 302, 402}) {
        const Match m = Fuellen(art);
        for (int i = 0; i < Felder; ++i) {
            std::string aufgabe = m.aufgabenLinks[i];
            const std::size_t luecke = aufgabe.find("??");
            ASSERT_NE(luecke, std::string::npos) << aufgabe;
            aufgabe.replace(luecke, 2, m.links[i]);
            const std::size_t gleich = aufgabe.find(" = ");
            EXPECT_EQ(*TermWert(aufgabe.substr(0, gleich)), *ZahlLesen(aufgabe.substr(gleich + 3)))
                << aufgabe;
        }
    }
}

TEST_F(NeueAufgabeTest, GemischteArtenMischenFormenUndRechenarten)
{
    Zufall::seed(11);
    const Match plus = Fuellen(103);
    int luecken = 0;
    for (const std::string &a : plus.aufgabenLinks) {
        luecken += a.find("??") != std::string::npos;
    }
    EXPECT_GT(luecken, 0);
    EXPECT_LT(luecken, Felder);

    const Match gemischt = Fuellen(501);
    std::set<std::string> operatoren;
    for (const std::string &a : gemischt.aufgabenLinks) {
        for (const char *op : {" + ", " - ", " x ", " : "}) {
            if (a.find(op) != std::string::npos) {
                operatoren.insert(op);
            }
        }
        EXPECT_EQ(a.find("??"), std::string::npos) << a;
    }
    EXPECT_EQ(operatoren.size(), 4u);
}

TEST_F(NeueAufgabeTest, GleicheAntwortDarfAufBeidenFeldernStehen)
{
    Level = 1;
    bool geteiltWiederholt = false;
    bool aufBeiden = false;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Zufall::seed(seed);
        const Match geteilt = Fuellen(401);
        geteiltWiederholt |= Verschiedene(geteilt.links) < 25;
        const Match plus = Fuellen(101);
        const std::set<std::string> links(plus.links.begin(), plus.links.end());
        for (const std::string &z : plus.rechts) {
            aufBeiden |= links.count(z) > 0;
        }
    }
    EXPECT_TRUE(geteiltWiederholt);
    EXPECT_TRUE(aufBeiden);
}

// Kind 302 at level 1 knows only 22 answers (2 to 12 and 0,1 to 1,1) for 25
// cells; at level 2 exactly 25. Both boards must still fill, using every
// answer there is before one repeats, and a replacement task for a full
// board must come back too.
TEST_F(NeueAufgabeTest, KnappeUndUnmoeglicheBretterEndenTrotzdem)
{
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        Zufall::seed(seed);
        Level = 1;
        const Match eng = Fuellen(302);
        EXPECT_EQ(Verschiedene(eng.links), 22u);
        EXPECT_EQ(Verschiedene(eng.rechts), 22u);

        Level = 2;
        const Match knapp = Fuellen(302);
        EXPECT_EQ(Verschiedene(knapp.links), 25u);
        std::string zelle;
        std::string aufgabe;
        NeueAufgabe(302, knapp.links, ZellenTextBreite, zelle, aufgabe);
        EXPECT_NE(std::find(knapp.links.begin(), knapp.links.end(), zelle), knapp.links.end());
    }
}

// The width rules with a width function that makes them bite: answers of
// more than three characters do not fit, gap tasks are too wide.
TEST_F(NeueAufgabeTest, BreitenregelnWerdenEingehalten)
{
    Level = 2;
    Zufall::seed(5);
    const TextBreite breite = [](std::string_view text) {
        if (text.find("??") != std::string_view::npos) {
            return AufgabenTextGrenze;
        }
        return text.size() > 3 ? ZellTextMaxBreite + 1 : ZellTextMaxBreite;
    };
    std::vector<std::string> brett(Felder, "#");
    for (int i = 0; i < 10; ++i) {
        std::string aufgabe;
        NeueAufgabe(103, brett, breite, brett[i], aufgabe);
        EXPECT_LE(brett[i].size(), 3u) << brett[i];
        EXPECT_EQ(aufgabe.find("??"), std::string::npos) << aufgabe;
    }
}

} // namespace
