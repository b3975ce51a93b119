/*
 * Tests the special tasks: sums with a convenient pair of addends, mixed terms with and without
 * brackets, and the splitting of one number into a bracket. Each generated text is evaluated again
 * by TermWert and compared as an exact fraction with the stated result, then taken apart to check
 * its structure. Level is a global that has to be set before drawing, and fixed seeds make the
 * runs repeatable.
 */
#include "Spezialaufgaben.h"
#include "Aufgabenarten.h"
#include "TermRechner.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

namespace {

constexpr int Ziehungen = 4000;

class SpezialaufgabenTest : public testing::Test
{
protected:
    void TearDown() override { Level = 1; }
};

// Splits "3,7 + 1,2 + 6,3 = " into its three addends. The ending is cut off by length alone, so
// the caller first asserts that the text ends in " = ".
std::vector<std::string> Summanden(const std::string &text)
{
    std::vector<std::string> teile;
    std::string rest = text.substr(0, text.size() - 3); // without " = "
    std::size_t pos = 0;
    while ((pos = rest.find(" + ")) != std::string::npos) {
        teile.push_back(rest.substr(0, pos));
        rest.erase(0, pos + 3);
    }
    teile.push_back(rest);
    return teile;
}

TEST_F(SpezialaufgabenTest, AddiereGeschicktHatRundePaare)
{
    for (int32_t level = 1; level <= 4; ++level) {
        Level = level;
        Zufall::seed(500 + level);
        for (int i = 0; i < Ziehungen; ++i) {
            const TSpezialaufgabe a = SummenAufgabe();
            SCOPED_TRACE(a.Text + a.Wert.Text);
            ASSERT_TRUE(a.Text.ends_with(" = "));
            const std::vector<std::string> summanden = Summanden(a.Text);
            EXPECT_TRUE(summanden.size() == 3 || summanden.size() == 4);

            const auto summe = TermWert(a.Text);
            ASSERT_TRUE(summe.has_value());
            EXPECT_EQ(*summe, *ZahlLesen(a.Wert.Text));
            EXPECT_GE(Nachkommastellen(a.Wert.Text), 1);

            // All addends are multiples of one unit 10^-f, f from 1 to Level;
            // two of them make whole hundreds of that unit.
            int32_t f = -a.Wert.Exponent;
            EXPECT_GE(f, 1);
            EXPECT_LE(f, level);
            std::vector<int64_t> einheiten;
            for (const std::string &s : summanden) {
                const auto wert = ZahlLesen(s);
                ASSERT_TRUE(wert.has_value()) << s;
                EXPECT_GT(wert->zaehler, 0) << s;
                EXPECT_LE(Nachkommastellen(s), f) << s;
                int64_t skala = 1;
                for (int k = 0; k < f; ++k) {
                    skala *= 10;
                }
                // The unit must be fine enough for the reduced fraction, otherwise the division
                // below would drop a remainder.
                ASSERT_EQ(skala % wert->nenner, 0) << s;
                // ZahlLesen returns reduced fractions, so they are scaled back to units: with f =
                // 2, 1,25 arrives as 5/4 and becomes 5 x (100 / 4) = 125.
                einheiten.push_back(wert->zaehler * (skala / wert->nenner));
            }
            bool rundesPaar = false;
            for (std::size_t x = 0; x < einheiten.size(); ++x) {
                for (std::size_t y = x + 1; y < einheiten.size(); ++y) {
                    // For f = 1, 3,7 and 6,3 are 37 and 63 units, together 100, so the pair adds
                    // up to 10.
                    rundesPaar |= (einheiten[x] + einheiten[y]) % 100 == 0;
                }
            }
            EXPECT_TRUE(rundesPaar);
            if (level == 1) {
                for (const std::string &s : summanden) {
                    EXPECT_EQ(Nachkommastellen(s), 1) << s;
                }
            }
        }
    }
}

struct TermZaehler
{
    int dreier = 0;
    int vierer = 0;
    int ohneKlammern = 0;
};

TEST_F(SpezialaufgabenTest, TermeRechnenWieAngeschrieben)
{
    // Brackets, when a term has them, hold a number next to "x" or ":".
    const std::regex klammerAmPunkt(R"(\([^)]*\) [x:]|[x:] \([^)]*\))");
    // Matches a minus directly before a digit, so a subtraction with its blanks (" - ") does not
    // count as a negative number.
    const std::regex negativeZahl(R"(-\d)");
    for (bool klammern : {false, true}) {
        for (int32_t level = 1; level <= 4; ++level) {
            Level = level;
            Zufall::seed(600 + level + (klammern ? 10 : 0));
            TermZaehler zaehler;
            for (int i = 0; i < Ziehungen; ++i) {
                const TSpezialaufgabe t = TermAufgabe(klammern);
                SCOPED_TRACE(t.Text + " = " + t.Wert.Text);
                const auto wert = TermWert(t.Text);
                ASSERT_TRUE(wert.has_value());
                EXPECT_EQ(*wert, *ZahlLesen(t.Wert.Text));
                EXPECT_GE(t.Wert.Wert, 0);
                EXPECT_LE(t.Text.size(), 80u);
                EXPECT_FALSE(std::regex_search(t.Text, negativeZahl));

                std::istringstream woerter(t.Text);
                int operatoren = 0;
                // Operators are words of their own between blanks, so splitting at blanks is
                // enough to count them.
                for (std::string w; woerter >> w;) {
                    operatoren += (w == "x" || w == ":" || w == "+" || w == "-");
                }
                const bool hatKlammer = t.Text.find('(') != std::string::npos;
                // A bracket stands for one number written as two, so its inner operator is taken
                // off again: "(1,5 + 0,5) x 3 + 2" has three operators and counts as three
                // numbers.
                const int zahlen = operatoren + 1 - (hatKlammer ? 1 : 0);
                EXPECT_TRUE(zahlen == 3 || zahlen == 4);
                if (!klammern) {
                    EXPECT_FALSE(hatKlammer);
                } else if (zahlen == 3) {
                    EXPECT_TRUE(std::regex_search(t.Text, klammerAmPunkt));
                }
                zaehler.dreier += zahlen == 3;
                zaehler.vierer += zahlen == 4;
                zaehler.ohneKlammern += zahlen == 4 && !hatKlammer;
            }
            // Each length must make up more than a third of the draws, at least 1334 of 4000.
            EXPECT_GT(zaehler.dreier, Ziehungen / 3);
            EXPECT_GT(zaehler.vierer, Ziehungen / 3);
            if (klammern) {
                // A four-number term of kind 512 stays without brackets a quarter of the time.
                EXPECT_NEAR(zaehler.ohneKlammern, zaehler.vierer / 4, zaehler.vierer / 12);
            }
        }
    }
}

TEST(KlammerZerlegung, SummeOderDifferenzMitGleichemExponenten)
{
    Zufall::seed(9);
    // The groups capture first number, operator and second number; neither number may contain a
    // blank.
    const std::regex form(R"(\((\S+) ([+-]) (\S+)\))");
    for (int i = 0; i < Ziehungen; ++i) {
        const TDezZahl zahl = Dez(Zufall::random(12), -Zufall::random(3));
        const std::string text = KlammerZerlegung(zahl);
        SCOPED_TRACE(zahl.Text + " -> " + text);
        std::smatch teile;
        ASSERT_TRUE(std::regex_match(text, teile, form));
        EXPECT_EQ(*TermWert(text), *ZahlLesen(zahl.Text));
        // Up to four units the bracket must be a difference, whatever the exponent.
        if (zahl.Wert <= 4) {
            EXPECT_EQ(teile[2], "-");
        }
    }
    // Splitting 0,1 must give two numbers with exactly one decimal place each, in the manner of
    // "(0,8 - 0,7)".
    Zufall::seed(3);
    const std::regex zehntel(R"(\((\d+),(\d) - (\d+),(\d)\))");
    EXPECT_TRUE(std::regex_match(KlammerZerlegung(Dez(1, -1)), zehntel));
}

} // namespace
