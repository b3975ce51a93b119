/*
 * Runs the small helpers for number texts, character sets, shortening and random swapping against
 * fixed expectations. Most tests walk a table of inputs and expected results and name the failing
 * input in the message. The swap test draws from the generator in Zufall, so it seeds that first
 * to get the same count on every run.
 */
#include "MyTools.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct Bereinigung
{
    const char *eingabe;
    const char *ergebnis;
};

TEST(MyTools, ZahlTextBereinigenNormalisiert)
{
    // Leading zeros go while a digit follows: "007bond" gives "7bond", "00" keeps one 0. Trailing
    // zeros go only behind a comma, so "100" stays. The ending is stripped once: "0,00,0" loses
    // ",0" and remains "0,00".
    const Bereinigung faelle[] = {Bereinigung {"007", "7"}, Bereinigung {"0", "0"},
        Bereinigung {"00", "0"}, Bereinigung {"0,50", "0,5"}, Bereinigung {"00,50", "0,5"},
        Bereinigung {"1,000", "1"}, Bereinigung {"0,0", "0"}, Bereinigung {"(1,0)", "1"},
        Bereinigung {" 12 ", "12"}, Bereinigung {",", ""}, Bereinigung {"Name0", "Name0"},
        Bereinigung {"", ""}, Bereinigung {"007bond", "7bond"}, Bereinigung {"100", "100"},
        Bereinigung {"0,00,0", "0,00"}};
    for (const Bereinigung &f : faelle) {
        EXPECT_EQ(ZahlTextBereinigen(f.eingabe), f.ergebnis) << f.eingabe;
    }
}

TEST(MyTools, GleicherZahlwertVergleichtWerteNichtSchreibweisen)
{
    // Grouping blanks do not count on either side of the comma. Only trailing zeros are without
    // value, so 1,05 and 1,5 differ.
    const std::tuple<const char *, const char *, bool> faelle[] = {
        {"4", "4,0", true},
        {"4,0", "4", true},
        {"0,5", "0,50", true},
        {"1 234,5", "1234,5", true},
        {"0,123 4", "0,1234", true},
        {"-0,6", "-0,60", true},
        {"0", "0,0", true},
        {"4", "40", false},
        {"4", "0,4", false},
        {"-4", "4", false},
        {"1,05", "1,5", false},
        {"#", "4", false},
    };
    for (const auto &[a, b, gleich] : faelle) {
        EXPECT_EQ(GleicherZahlwert(a, b), gleich) << a << " ~ " << b;
    }
}

TEST(MyTools, LoescheZeichenEntferntNurDieMenge)
{
    // The second text is a set, not a substring: " ," takes out blanks and commas wherever they
    // stand.
    const std::tuple<const char *, const char *, const char *> faelle[] = {
        {"-1 234,5", " ,", "-12345"},
        {"-1 234,5", "", "-1 234,5"},
        {"äb c", " ", "äbc"},
        // Whole characters: "ä" and "ü" share their first byte.
        {"ä ü,x", "ä,", " üx"},
        {"Lösung ß", "öß", "Lsung "},
        {"€5 ä", "€", "5 ä"},
        {"", "ä", ""},
    };
    for (const auto &[text, zeichen, ergebnis] : faelle) {
        EXPECT_EQ(LoescheZeichen(text, zeichen), ergebnis) << text << " without " << zeichen;
    }
}

TEST(MyTools, KleineHelfer)
{
    EXPECT_FALSE(HatKomma(""));
    EXPECT_TRUE(HatKomma("1,5"));
    EXPECT_EQ(Max(-3, 2), 2);
    EXPECT_EQ(Min(-3, 2), -3);
    EXPECT_EQ(GrossAZ("bingozeit=ja äö"), "BINGOZEIT=JA äö");
}

TEST(MyTools, KurzTextZaehltZeichenUndTeiltKeines)
{
    const std::string umlaute(100 * 2, 'x');
    std::string lang;
    for (int i = 0; i < 100; ++i) {
        // "ü" takes two bytes in UTF-8, so the 80 characters kept make 160 bytes.
        lang += "ü";
    }
    const std::string kurz = KurzText(lang);
    EXPECT_EQ(ZeichenAnzahl(kurz), 80u);
    EXPECT_EQ(kurz.size(), 160u);
    EXPECT_EQ(KurzText("Mensch"), "Mensch");
    EXPECT_EQ(KurzText(umlaute).size(), 80u);
}

TEST(MyTools, ZufallsTauschTauschtEtwaJedesZweiteMal)
{
    Zufall::seed(7);
    int getauscht = 0;
    for (int i = 0; i < 10000; ++i) {
        // A fresh pair each round, so a == 2 means swapped in this very round.
        int32_t a = 1, b = 2;
        ZufallsTausch(a, b);
        ASSERT_EQ(a + b, 3);
        getauscht += (a == 2);
    }
    // The standard deviation of 10000 even draws is 50, so 300 is six of them.
    EXPECT_NEAR(getauscht, 5000, 300);
}

} // namespace
