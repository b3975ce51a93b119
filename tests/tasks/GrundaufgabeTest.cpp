/*
 * Draws thousands of basic tasks for each operation at levels 1 to 4, with negative numbers off
 * and on, and checks number ranges, decimal places and signs. Level and NegativeZahlen are globals
 * that steer the draw, so each block sets them and the seed before its first draw. The arithmetic
 * is recomputed from the displayed texts with TermWert and ZahlLesen, which makes a wrong text
 * fail as well as a wrong number. The last test feeds fixed tasks to the formatter instead.
 */
#include "Grundaufgabe.h"
#include "TermRechner.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int Ziehungen = 4000;

// Sets level and switch for one block of draws and restores the defaults.
class GrundaufgabeTest : public testing::Test
{
protected:
    // The globals outlive a test, and gtest runs this even after a fatal failure, so the next test
    // in the process starts from the defaults.
    void TearDown() override
    {
        Level = 1;
        NegativeZahlen = false;
    }
    static void Einstellen(int32_t level, bool negativ, uint64_t seed)
    {
        Level = level;
        NegativeZahlen = negativ;
        Zufall::seed(seed);
    }
};

bool Negativ(const TDezZahl &z)
{
    return z.Wert < 0;
}

// a op b = c holds exactly, read back from the shown texts.
void PruefeRechnung(const TGrundaufgabe &t)
{
    // The operator text brings its own blanks (" x "), which TermWert needs to tell an operator
    // from a sign.
    const std::string term = t.a.Text + t.Operator + t.b.Text;
    const auto links = TermWert(term);
    const auto rechts = ZahlLesen(t.c.Text);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(links && rechts) << term;
    EXPECT_EQ(*links, *rechts) << term << " = " << t.c.Text;
}

TEST_F(GrundaufgabeTest, PlusUndMinusMitEinerBisLevelStellen)
{
    for (int32_t level = 1; level <= 4; ++level) {
        for (bool negativ : {false, true}) {
            // The seed depends on the level alone, so both switch settings start from the same
            // random state and a failure can be repeated.
            Einstellen(level, negativ, 100 + level);
            int negative = 0;
            for (int i = 0; i < Ziehungen; ++i) {
                for (TRechenart art : {TRechenart::Plus, TRechenart::Minus}) {
                    const TGrundaufgabe t = ZieheGrundaufgabe(art);
                    SCOPED_TRACE(t.a.Text + t.Operator + t.b.Text + " = " + t.c.Text);
                    PruefeRechnung(t);
                    // The two drawn numbers: a and b for a sum, c and b for a difference.
                    const TDezZahl &gezogen = art == TRechenart::Plus ? t.a : t.c;
                    for (const TDezZahl *z : {&gezogen, &t.b}) {
                        EXPECT_GE(Nachkommastellen(z->Text), 1);
                        // The exponent counts decimal places downwards: Wert 18 with exponent -1
                        // is 1,8. Level 2 therefore allows exponents down to -2.
                        EXPECT_LE(-z->Exponent, level);
                        EXPECT_GE(std::abs(z->Wert), 1);
                        EXPECT_LE(std::abs(z->Wert), 100);
                        negative += Negativ(*z);
                    }
                    EXPECT_GE(Nachkommastellen(t.c.Text), 1);
                    if (!negativ) {
                        EXPECT_FALSE(Negativ(t.a) || Negativ(t.b) || Negativ(t.c));
                        if (art == TRechenart::Minus) {
                            // With negatives off, the difference c is drawn with at least one
                            // unit, so a must be strictly greater than b; equality would mean c =
                            // 0.
                            EXPECT_EQ(DezVergleich(t.a, t.b), 1);
                        }
                    }
                }
            }
            if (negativ) {
                // Two operations with two drawn numbers each give 4 x 4000 = 16000 numbers. About
                // half should be negative: 8000, give or take 800.
                EXPECT_NEAR(negative, 2 * 2 * Ziehungen / 2, 2 * 2 * Ziehungen / 20);
            }
        }
    }
}

TEST_F(GrundaufgabeTest, MalMitFaktorbereichenUndKommaImProdukt)
{
    for (int32_t level = 1; level <= 4; ++level) {
        for (bool negativ : {false, true}) {
            Einstellen(level, negativ, 200 + level);
            int negative = 0;
            for (int i = 0; i < Ziehungen; ++i) {
                const TGrundaufgabe t = ZieheGrundaufgabe(TRechenart::Mal);
                SCOPED_TRACE(t.a.Text + t.Operator + t.b.Text + " = " + t.c.Text);
                PruefeRechnung(t);
                EXPECT_EQ(t.Operator, " x ");
                EXPECT_GE(Nachkommastellen(t.c.Text), 1);
                const int32_t a = std::abs(t.a.Wert);
                const int32_t b = std::abs(t.b.Wert);
                // The first factor's range grows with the level, from 2 to 12 at level 1 up to 2
                // to 15 at level 4. A 1 is accepted besides, as the digit of the special factor
                // 0,1.
                EXPECT_TRUE((a >= 2 && a <= level + 11) || a == 1) << a;
                EXPECT_TRUE((b >= 2 && b <= 11) || b == 1) << b;
                // Levels 1 and 2 allow one decimal place per factor, level 3 two and level 4
                // three.
                EXPECT_GE(t.a.Exponent, -std::max(1, level - 1));
                EXPECT_GE(t.b.Exponent, -std::max(1, level - 1));
                if (level == 1) {
                    // k is always 1: an integer times one decimal, or times 0,1.
                    EXPECT_EQ(t.a.Exponent, 0);
                    EXPECT_EQ(t.b.Exponent, -1);
                    EXPECT_TRUE(b >= 2 || t.b.Text == "0,1") << t.b.Text;
                }
                if (t.b.Text == "0,1" || t.a.Text == "0,1") {
                    // The value the special patterns set is never negated.
                    EXPECT_FALSE(t.b.Text == "-0,1" || t.a.Text == "-0,1");
                }
                negative += Negativ(t.a) + Negativ(t.b);
                if (!negativ) {
                    EXPECT_FALSE(Negativ(t.a) || Negativ(t.b));
                }
            }
            if (negativ) {
                // Two factors in 4000 draws make 8000 signs, and between 40 and 60 percent of
                // them, 3200 to 4800, must be negative.
                EXPECT_GT(negative, 2 * Ziehungen * 4 / 10);
                EXPECT_LT(negative, 2 * Ziehungen * 6 / 10);
            }
        }
    }
}

TEST_F(GrundaufgabeTest, GeteiltRueckwaertsAusDemProdukt)
{
    for (int32_t level = 1; level <= 4; ++level) {
        for (bool negativ : {false, true}) {
            Einstellen(level, negativ, 300 + level);
            for (int i = 0; i < Ziehungen; ++i) {
                const TGrundaufgabe t = ZieheGrundaufgabe(TRechenart::Geteilt);
                SCOPED_TRACE(t.a.Text + t.Operator + t.b.Text + " = " + t.c.Text);
                PruefeRechnung(t);
                EXPECT_NE(DezVergleich(t.c, t.b), 0);
                const int32_t c = std::abs(t.c.Wert);
                const int32_t b = std::abs(t.b.Wert);
                // Quotient and divisor keep the ranges that the multiplication test sets for its
                // first and second factor, because the dividend is their product.
                EXPECT_TRUE((c >= 2 && c <= level + 11) || c == 1) << c;
                EXPECT_TRUE((b >= 2 && b <= 11) || b == 1) << b;
                if (level == 1) {
                    // Level 1 has just two patterns: a whole divisor with a quotient in tenths, as
                    // in 2,4 : 3 = 0,8, or the divisor 0,1 with a whole quotient, as in 0,7 : 0,1
                    // = 7.
                    const bool ganzerTeiler = t.b.Exponent == 0 && b >= 2 && t.c.Exponent == -1;
                    const bool teilerZehntel = t.b.Text == "0,1" && t.c.Exponent == 0;
                    EXPECT_TRUE(ganzerTeiler || teilerZehntel);
                }
                if (!negativ) {
                    EXPECT_FALSE(Negativ(t.a) || Negativ(t.b) || Negativ(t.c));
                }
            }
        }
    }
}

TEST(GrundaufgabeText, DreiFormenWieEinSchuelerSchreibt)
{
    const TGrundaufgabe plus {Dez(18, -1), Dez(23, -1), Dez(41, -1), " + "};
    struct Fall
    {
        TAufgabenform form;
        const char *aufgabe;
        const char *zelle;
    };
    const Fall faelle[] = {
        {TAufgabenform::Einfach, "1,8 + 2,3 =", "4,1"},
        {TAufgabenform::LueckeLinks, "?? + 2,3 = 4,1", "1,8"},
        {TAufgabenform::LueckeRechts, "1,8 + ?? = 4,1", "2,3"},
    };
    for (const Fall &f : faelle) {
        const TAufgabenTexte texte = GrundaufgabeText(plus, f.form);
        EXPECT_EQ(texte.Aufgabe, f.aufgabe);
        EXPECT_EQ(texte.Zelle, f.zelle);
    }
    // A negative second operand is written without brackets, its minus directly before the digits.
    const TGrundaufgabe negativ {Dez(15, -1), Dez(-23, -1), Dez(-8, -1), " + "};
    EXPECT_EQ(GrundaufgabeText(negativ, TAufgabenform::Einfach).Aufgabe, "1,5 + -2,3 =");
}

} // namespace
