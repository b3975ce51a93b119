// Many seeded matches of the computer against itself, across every task
// kind and level: each ends with one winner, and the computer never covers a
// wrong cell and passes exactly when no open cell carries the answer. The
// pointer glide and the waits run on the stand-in's clock, so they take no
// real time.
#include "Aufgabenarten.h"
#include "Bingo.h"
#include "FensterAttrappe.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "TermRechner.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using Zelle = std::pair<int, int>; // [column, row]

// The cell the computer must cover: the first open one whose answer has the
// value of the task's answer, however either is written, column by column;
// none when it must pass.
std::optional<Zelle> Erwartet(const TSpielfeld &feld, const std::string &loesung)
{
    const auto wert = ZahlLesen(loesung);
    for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
        for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
            if (feld(spalte, zeile).Erhaben && wert
                && ZahlLesen(feld(spalte, zeile).Loesung) == wert) {
                return Zelle {spalte, zeile};
            }
        }
    }
    return std::nullopt;
}

// Watches every computer move of a match through the stand-in's hooks.
struct TZugPruefer
{
    TSpielfeld vorher; // the mover's board when its task was shown
    bool links = true;
    std::string loesung; // the answer of the watched move's task
    std::optional<Zelle> erwartet;
    bool offen = false; // a move is being watched
    int passes = 0;
    int deckungen = 0;
    int zuege = 0;
    // Covers of a cell whose answer is written otherwise than the task's.
    int andereSchreibweise = 0;

    void Beginnen()
    {
        links = LinksAmZug;
        vorher = links ? FeldLinks : FeldRechts;
        loesung = AktLoesung;
        erwartet = Erwartet(vorher, loesung);
        offen = true;
        ++zuege;
    }

    // Compares the mover's board with what the move had to do.
    void Pruefen(const TFensterAttrappe &fenster, size_t gedruecktVorher)
    {
        if (!offen) {
            return;
        }
        offen = false;
        const TSpielfeld &nachher = links ? FeldLinks : FeldRechts;
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
                const bool neuBedeckt =
                    vorher(spalte, zeile).Erhaben && !nachher(spalte, zeile).Erhaben;
                const bool sollte = erwartet == Zelle {spalte, zeile};
                ASSERT_EQ(neuBedeckt, sollte) << "[" << spalte << ", " << zeile << "]";
            }
        }
        if (erwartet) {
            ++deckungen;
            if (vorher(erwartet->first, erwartet->second).Loesung != loesung) {
                ++andereSchreibweise;
            }
            ASSERT_EQ(fenster.PassGedrueckt.size(), gedruecktVorher);
        } else {
            ++passes;
            ASSERT_EQ(fenster.PassGedrueckt.size(), gedruecktVorher + 2);
        }
    }
};

TEST(ComputerPartien, ZweihundertPartienAllerArtenUndLevel)
{
    TFensterAttrappe fenster;
    TSpiel spiel(fenster, ZellenTextBreite);
    SpielerLinks = "PC";
    SpielerRechts = "PC";
    MaxBedenkzeit = 30;
    CursorTempo = 6;

    int partien = 0;
    int passes = 0;
    int deckungen = 0;
    int andereSchreibweise = 0;
    for (int runde = 0; runde < 3; ++runde) {
        for (const TAufgabenartInfo &art : Aufgabenarten) {
            for (int32_t level = 1; level <= LevelAnzahl; ++level) {
                SCOPED_TRACE(testing::Message()
                    << "kind " << art.Code << ", level " << level << ", round " << runde);
                Aufgabenart = art.Code;
                Level = level;
                NegativeZahlen = runde == 1;
                const uint64_t seed = 1000u * art.Code + 10u * level + runde;
                spiel.Mischen = [seed] {
                    Zufall::seed(seed);
                };

                TPlattformAttrappe plattform;
                fenster.Meldungen.clear();
                fenster.PassGedrueckt.clear();
                TZugPruefer pruefer;
                size_t gedrueckt = 0;
                fenster.NachAufgabe = [&] {
                    pruefer.Pruefen(fenster, gedrueckt);
                    gedrueckt = fenster.PassGedrueckt.size();
                    pruefer.Beginnen();
                };
                fenster.BeiMeldung = [&](const TMeldung &) {
                    pruefer.Pruefen(fenster, gedrueckt);
                };

                spiel.Init();
                spiel.FormActivate();
                ++partien;

                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(fenster.Meldungen.size(), 1u);
                EXPECT_EQ(fenster.Meldungen[0].Text, "Der PC hat gewonnen!");
                EXPECT_TRUE(SpielVorbei);
                EXPECT_TRUE(HatBingo(LinksAmZug ? FeldLinks : FeldRechts));
                EXPECT_GE(pruefer.deckungen, 5);
                passes += pruefer.passes;
                deckungen += pruefer.deckungen;
                andereSchreibweise += pruefer.andereSchreibweise;
            }
        }
    }
    EXPECT_GE(partien, 200);
    // Replacement tasks make the computer pass now and then.
    EXPECT_GT(passes, 0);
    EXPECT_GT(deckungen, passes);
    // Division boards may hold "4" where the task's answer is "4,0".
    EXPECT_GT(andereSchreibweise, 0);
    SpielstandZuruecksetzen();
}

} // namespace
