/*
 * Checks the global match state as the program starts with it and after SpielfelderAufbauen has
 * filled both boards. The fixture sets kind, level and sign before each of its tests; the test
 * then builds through Aufbauen, or seeds and builds itself to pass its own measuring function.
 * Boards and flags are globals, so a second build meets the cells of the first.
 */
#include "Spielstand.h"
#include "Aufgabenarten.h"
#include "Schrift.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Spielstand, WerteBeimProgrammstart)
{
    EXPECT_EQ(SpielerLinks, "Mensch");
    EXPECT_EQ(SpielerRechts, "PC");
    EXPECT_EQ(MaxBedenkzeit, 30);
    EXPECT_EQ(CursorTempo, 1);
    EXPECT_FALSE(LinksAmZug);
    EXPECT_FALSE(SpielVorbei);
    EXPECT_FALSE(MeldungAktiv);
    EXPECT_EQ(AktAufgabe, "");
    EXPECT_EQ(AktLoesung, "");
}

// A match of simple additions at the beginners' level, from a fixed seed.
class Aufbau : public testing::Test
{
protected:
    void SetUp() override
    {
        Aufgabenart = 101;
        Level = 1;
        NegativeZahlen = false;
    }

    static void Aufbauen(uint64_t seed)
    {
        // Seeding has to come right before the build: the same seed then gives the same draws,
        // which the comparison of two builds relies on.
        Zufall::seed(seed);
        SpielfelderAufbauen(ZellenTextBreite);
    }
};

struct Brett
{
    // A reference to the global board, so the checks read the live cells and not a copy.
    const TSpielfeld &feld;
    int32_t links;
    TColor farbe;
    const char *name;
};

TEST_F(Aufbau, AlleFelderOffenAnIhremPlatz)
{
    // All three flags start opposite to what is expected below, so the test passes only if the
    // build sets them itself.
    LinksAmZug = false;
    SpielVorbei = true;
    MeldungAktiv = true;
    Aufbauen(7);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_FALSE(SpielVorbei);
    EXPECT_FALSE(MeldungAktiv);

    for (const Brett &brett :
        {Brett {FeldLinks, 0, clYellow, "left"}, Brett {FeldRechts, 330, clLime, "right"}}) {
        SCOPED_TRACE(brett.name);
        for (int spalte = 1; spalte <= 5; ++spalte) {
            for (int zeile = 1; zeile <= 5; ++zeile) {
                SCOPED_TRACE(testing::Message() << "[" << spalte << ", " << zeile << "]");
                const TKnopf &knopf = brett.feld(spalte, zeile);
                // Column 5 of the right board, for example, starts at 330 + 4 * 58 = 562.
                EXPECT_EQ(knopf.Links, brett.links + (spalte - 1) * 58);
                EXPECT_EQ(knopf.Oben, (zeile - 1) * 58);
                EXPECT_EQ(knopf.Breite, 52);
                EXPECT_EQ(knopf.Hoehe, 52);
                EXPECT_EQ(knopf.Modus, 1);
                EXPECT_TRUE(knopf.Erhaben);
                EXPECT_EQ(knopf.Farbe, brett.farbe);
                EXPECT_NE(knopf.Aufgabe, "");
                EXPECT_NE(knopf.Loesung, "");
                EXPECT_NE(knopf.Loesung, "#");
                EXPECT_LE(ZellenTextBreite(knopf.Loesung), 50);
            }
        }
    }
}

TEST_F(Aufbau, AntwortenJedesBrettsVerschieden)
{
    Aufbauen(11);
    for (const TSpielfeld *feld : {&FeldLinks, &FeldRechts}) {
        std::set<std::string> antworten;
        for (const auto &spalte : feld->Knoepfe) {
            for (const TKnopf &knopf : spalte) {
                antworten.insert(knopf.Loesung);
            }
        }
        // A set drops duplicates, so 25 entries mean 25 different texts. Each board has its own
        // set; an answer may appear on both.
        EXPECT_EQ(antworten.size(), 25u);
    }
}

TEST_F(Aufbau, AntwortenDesLetztenSpielsSperrenNichts)
{
    Aufbauen(3);
    // Copies, because the second build overwrites the globals.
    const TSpielfeld links = FeldLinks;
    const TSpielfeld rechts = FeldRechts;
    // The same draws again, with the boards of the first match still there.
    Aufbauen(3);
    for (int spalte = 1; spalte <= 5; ++spalte) {
        for (int zeile = 1; zeile <= 5; ++zeile) {
            // If old answers still counted as taken, the repeated draws would be rejected and the
            // boards would differ.
            EXPECT_EQ(FeldLinks(spalte, zeile).Loesung, links(spalte, zeile).Loesung);
            EXPECT_EQ(FeldLinks(spalte, zeile).Aufgabe, links(spalte, zeile).Aufgabe);
            EXPECT_EQ(FeldRechts(spalte, zeile).Loesung, rechts(spalte, zeile).Loesung);
        }
    }
}

TEST_F(Aufbau, MisstMitDerUebergebenenBreite)
{
    int gemessen = 0;
    Zufall::seed(5);
    SpielfelderAufbauen([&](std::string_view text) {
        ++gemessen;
        return ZellenTextBreite(text);
    });
    // Two boards of 25 cells need at least one measurement per cell; further ones are allowed.
    EXPECT_GE(gemessen, 50);
}

} // namespace
