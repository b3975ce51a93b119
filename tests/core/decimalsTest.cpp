/*
 * Checks decimal numbers kept as a whole value and a power of ten, so 15 with exponent -1 is 1,5.
 * Dez builds such a number together with its German text, and the operations return numbers of the
 * same kind. The tests go from the text through comparison and arithmetic to the limits of
 * int32_t.
 */
#include "decimals.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Darstellung
{
    int32_t wert;
    int32_t exponent;
    const char *text;
    const char *klammerText;
};

TEST(Dezimal, SchreibtDeutsch)
{
    // With a negative exponent, trailing zeros fall away but one digit stays behind the comma: 150
    // with -2 reads "1,5", 100000 with -5 reads "1,0". Blanks group the decimals in threes, while
    // whole digits stay together, as in "1000". Only negative numbers get brackets in the second
    // text.
    const Darstellung faelle[] = {Darstellung {0, 0, "0", "0"}, Darstellung {0, -2, "0,0", "0,0"},
        Darstellung {5, -3, "0,005", "0,005"}, Darstellung {10, -1, "1,0", "1,0"},
        Darstellung {150, -2, "1,5", "1,5"}, Darstellung {7, -1, "0,7", "0,7"},
        Darstellung {1000, 0, "1000", "1000"}, Darstellung {123456, -3, "123,456", "123,456"},
        Darstellung {1234, -4, "0,123 4", "0,123 4"},
        Darstellung {12345, -5, "0,123 45", "0,123 45"},
        Darstellung {123456, -6, "0,123 456", "0,123 456"},
        Darstellung {1234567, -7, "0,123 456 7", "0,123 456 7"},
        Darstellung {1, -4, "0,000 1", "0,000 1"}, Darstellung {5, 2, "500", "500"},
        Darstellung {100000, -5, "1,0", "1,0"}, Darstellung {-15, -1, "-1,5", "(-1,5)"},
        Darstellung {-1, -4, "-0,000 1", "(-0,000 1)"}, Darstellung {-7, 0, "-7", "(-7)"}};
    for (const Darstellung &f : faelle) {
        const TDezZahl z = Dez(f.wert, f.exponent);
        EXPECT_EQ(z.Text, f.text);
        EXPECT_EQ(z.KlammerText, f.klammerText);
    }
}

TEST(Dezimal, Nachkommastellen)
{
    // The grouping blank is not counted as a place.
    EXPECT_EQ(Nachkommastellen("0,123 4"), 4);
    EXPECT_EQ(Nachkommastellen("12"), 0);
    EXPECT_EQ(Nachkommastellen("1,0"), 1);
    EXPECT_EQ(Nachkommastellen("-2,25"), 2);
    EXPECT_EQ(Nachkommastellen(""), 0);
}

struct Vergleich
{
    TDezZahl a;
    TDezZahl b;
    int32_t ergebnis;
};

TEST(Dezimal, VergleichMitGemischtenExponenten)
{
    // Equal values may differ in both fields: 5 with -1 and 50 with -2 are both 0,5. In the last
    // two rows the exponents lie 40 apart, and a factor of 10^40 fits no 64-bit integer.
    const Vergleich faelle[] = {
        {Dez(-1, 0), Dez(0, 0), -1},
        {Dez(5, -1), Dez(50, -2), 0},
        {Dez(3, 0), Dez(29, -1), 1},
        {Dez(-2, 0), Dez(-15, -1), -1},
        {Dez(0, -3), Dez(0, 0), 0},
        {Dez(1, -6), Dez(0, 0), 1},
        {Dez(29, -1), Dez(3, 0), -1},
        {Dez(-15, -1), Dez(-2, 0), 1},
        {Dez(1, 0), Dez(1, -40), 1},
        {Dez(-1, 40), Dez(-1, 0), -1},
    };
    for (const Vergleich &f : faelle) {
        EXPECT_EQ(DezVergleich(f.a, f.b), f.ergebnis) << f.a.Text << " mit " << f.b.Text;
    }
}

struct Rechnung
{
    // Worked out while the table is built, before the loop checks anything.
    TDezZahl ergebnis;
    int32_t wert;
    int32_t exponent;
    const char *text;
};

TEST(Dezimal, RechnetExakt)
{
    // A sum takes the smaller exponent, but at most -1: 2 + 3 gives 50 with -1, "5,0". A product
    // adds the exponents, so 25 and 3, both with -1, give 75 with -2. Value and exponent are
    // checked besides the text because 10000 with -4 and 10 with -1 both read "1,0".
    const Rechnung faelle[] = {
        {DezAdd(Dez(5, 2), Dez(25, -2)), 50025, -2, "500,25"},
        {DezAdd(Dez(1, -4), Dez(9999, -4)), 10000, -4, "1,0"},
        {DezAdd(Dez(2, 0), Dez(3, 0)), 50, -1, "5,0"},
        {DezAdd(Dez(15, -1), Dez(25, -1)), 40, -1, "4,0"},
        {DezAdd(Dez(5, -1), Dez(-5, -1)), 0, -1, "0,0"},
        {DezAdd(Dez(100, -2), Dez(25, -2)), 125, -2, "1,25"},
        {DezAdd(Dez(18, -1), Dez(23, -1)), 41, -1, "4,1"},
        {DezAdd(Dez(15, -1), Dez(-23, -1)), -8, -1, "-0,8"},
        {DezSub(Dez(7, -1), Dez(5, -1)), 2, -1, "0,2"},
        {DezSub(Dez(5, -1), Dez(75, -2)), -25, -2, "-0,25"},
        {DezSub(Dez(-5, -1), Dez(-75, -2)), 25, -2, "0,25"},
        {DezMul(Dez(5, -1), Dez(2, 0)), 10, -1, "1,0"},
        {DezMul(Dez(25, -1), Dez(3, -1)), 75, -2, "0,75"},
        {DezMul(Dez(3, 0), Dez(4, 0)), 12, 0, "12"},
        {DezMul(Dez(-12, -1), Dez(3, -2)), -36, -3, "-0,036"},
    };
    for (const Rechnung &f : faelle) {
        EXPECT_EQ(f.ergebnis.Wert, f.wert) << f.text;
        EXPECT_EQ(f.ergebnis.Exponent, f.exponent) << f.text;
        EXPECT_EQ(f.ergebnis.Text, f.text);
    }
}

TEST(Dezimal, ErgebnisDarfInEinenOperandenGeschriebenWerden)
{
    TDezZahl r = Dez(12, -1);
    // r is both operands and the target: 1,2 + 1,2 = 2,4, then 2,4 * 2,4 = 5,76.
    r = DezAdd(r, r);
    EXPECT_EQ(r.Text, "2,4");
    r = DezMul(r, r);
    EXPECT_EQ(r.Text, "5,76");
    r = DezSub(r, r);
    EXPECT_EQ(r.Text, "0,0");
}

// Far outside the range the generators use, results need not mean anything,
// but nothing may crash or be undefined (the sanitizer build checks this).
TEST(Dezimal, RandwerteBleibenDefiniert)
{
    // INT_MIN has no positive counterpart in int32_t, so its digits cannot come from a plain
    // change of sign.
    const TDezZahl klein = Dez(INT_MIN, 0);
    EXPECT_EQ(klein.Text, "-2147483648");
    const TDezZahl produkt = DezMul(Dez(INT_MAX, INT_MAX), Dez(INT_MAX, INT_MAX));
    // The sum of the two exponents does not fit and is held at INT_MAX.
    EXPECT_EQ(produkt.Exponent, INT_MAX);
    EXPECT_FALSE(produkt.Text.empty());
    const TDezZahl summe = DezAdd(Dez(INT_MAX, 5), Dez(INT_MIN, -9));
    EXPECT_FALSE(summe.Text.empty());
    EXPECT_EQ(DezVergleich(Dez(INT_MAX, INT_MAX), Dez(INT_MIN, INT_MIN)), 1);
    // Both are positive, so the exponents decide, though their difference exceeds int32_t.
    EXPECT_EQ(DezVergleich(Dez(5, INT_MIN), Dez(6, INT_MAX)), -1);
    // A number not built by Dez counts as zero in a sum.
    TDezZahl neu;
    EXPECT_EQ(DezAdd(neu, Dez(5, -1)).Text, "0,5");
}

} // namespace
