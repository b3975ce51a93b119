// What the match reports to the learning record: every turn of a person with
// its outcome and time, never a turn of the computer, and each match's start
// and end with its winner.
#include "Aufgabenarten.h"
#include "AufzeichnungAttrappe.h"
#include "Computerzug.h"
#include "PartieGrundlage.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"
#include "Zugfolge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class Aufzeichnen : public TPartieGrundlage
{
protected:
    void SetUp() override
    {
        TPartieGrundlage::SetUp();
        SpielerLinks = "Kim";
        SpielerRechts = "Mensch";
        CursorTempo = 6;
        Aufgabenart = 102;
        Level = 3;
        NegativeZahlen = true;
        spiel.Mischen = [] {
            Zufall::seed(7);
        };
        spiel.Sekunden = [this] {
            return uhr;
        };
        spiel.Aufzeichnung = &aufzeichnung;
    }

    // Starts away from zero, so a record that held the clock's reading instead of the turn's
    // length would show: 101.5 rather than 1.5 for the first turn.
    double uhr = 100;
    TAufzeichnungAttrappe aufzeichnung;
};

// A move of the player to move, and what the record must say of it.
struct ZugFall
{
    const char *name;
    std::function<void(TSpiel &, TSpielfeld &, TZug &)>
        ziehen; // makes the move, fills what is expected
};

// Plays all cases as successive turns of one match, so each also relies on the one before having
// handed over the turn.
TEST_F(Aufzeichnen, JederZugEinesMenschenMitErgebnisUndZeit)
{
    const auto klicken = [this](const TKnopf &knopf) {
        Klicken(knopf);
    };
    const ZugFall faelle[] = {
        {"a correct click",
            [&](TSpiel &, TSpielfeld &feld, TZug &erwartet) {
                // Moving the wanted answer to a known cell makes the click correct whatever task
                // was drawn; the task text stays as it was.
                AktLoesung = feld(2, 3).Loesung;
                erwartet.Loesung = AktLoesung;
                erwartet.Ergebnis = TZugErgebnis::Richtig;
                klicken(feld(2, 3));
            }},
        {"a wrong click",
            [&](TSpiel &, TSpielfeld &feld, TZug &erwartet) {
                // The wrong click needs different values in cells (1, 1) and (5, 5), which the
                // fixed shuffle keeps the same on every run.
                AktLoesung = feld(1, 1).Loesung;
                erwartet.Loesung = AktLoesung;
                erwartet.Ergebnis = TZugErgebnis::Falsch;
                erwartet.Geklickt = feld(5, 5).Loesung;
                klicken(feld(5, 5));
            }},
        {"a pass with the answer on the board",
            [](TSpiel &spiel, TSpielfeld &feld, TZug &erwartet) {
                AktLoesung = feld(4, 2).Loesung;
                erwartet.Loesung = AktLoesung;
                erwartet.Ergebnis = TZugErgebnis::Gepasst;
                erwartet.LoesungAufBrett = true;
                spiel.PassButtonClick();
            }},
        {"a pass without it",
            [](TSpiel &spiel, TSpielfeld &, TZug &erwartet) {
                AktLoesung = "12345,6";
                erwartet.Loesung = AktLoesung;
                erwartet.Ergebnis = TZugErgebnis::Gepasst;
                spiel.PassButtonClick();
            }},
        {"the time running out",
            [](TSpiel &spiel, TSpielfeld &, TZug &erwartet) {
                erwartet.Loesung = AktLoesung;
                erwartet.Ergebnis = TZugErgebnis::ZeitAbgelaufen;
                const bool links = LinksAmZug;
                // The limit of 1000 ticks turns a clock that never runs out into a failed
                // expectation below instead of an endless loop.
                for (int tick = 0; tick < 1000 && LinksAmZug == links; ++tick) {
                    spiel.Timer1Timer();
                }
            }},
    };
    Starten();
    // The turns last 1.5, 3.75, 6, 8.25 and 10.5 seconds, taking the clock from 100 to 130.
    // Multiples of a quarter are exact in binary, so the times can be compared for equality, and
    // different lengths reveal a start time kept from an earlier turn.
    double bedacht = 1.5;
    for (const ZugFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::size_t vorher = aufzeichnung.Zuege.size();
        TZug erwartet;
        // Player and task are noted before the move, because the move passes the turn on.
        erwartet.Spieler = LinksAmZug ? SpielerLinks : SpielerRechts;
        erwartet.Art = 102;
        erwartet.Level = 3;
        erwartet.Negativ = true;
        erwartet.Aufgabe = AktAufgabe;
        erwartet.Sekunden = bedacht;
        uhr += bedacht;
        const bool links = LinksAmZug;
        fall.ziehen(spiel, FeldAmZug(), erwartet);
        EXPECT_NE(LinksAmZug, links) << "the move ended the turn";
        ASSERT_EQ(aufzeichnung.Zuege.size(), vorher + 1);
        EXPECT_EQ(aufzeichnung.Zuege.back(), erwartet);
        bedacht += 2.25;
    }
    ASSERT_EQ(aufzeichnung.Begonnen.size(), 1u);
    EXPECT_EQ(aufzeichnung.Begonnen[0].links, "Kim");
    EXPECT_EQ(aufzeichnung.Begonnen[0].rechts, "Mensch");
    EXPECT_EQ(aufzeichnung.Begonnen[0].art, 102);
    EXPECT_EQ(aufzeichnung.Begonnen[0].level, 3);
    EXPECT_TRUE(aufzeichnung.Begonnen[0].negativ);
    EXPECT_TRUE(aufzeichnung.Sieger.empty()) << "the match is still on";

    spiel.EndeButtonClick();
    spiel.FormClose();
    EXPECT_EQ(aufzeichnung.Sieger, std::vector<std::string> {""}) << "left unfinished";
}

// A whole match of a child against the computer, the child always right:
// every turn of the child is recorded, none of the computer, and the
// winner once.
TEST_F(Aufzeichnen, GanzePartieGegenDenComputer)
{
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The reset comes before the settings, since it would otherwise undo them; those from
        // SetUp are therefore given again here.
        SpielstandZuruecksetzen();
        SpielerLinks = "Kim";
        Aufgabenart = 301;
        CursorTempo = 6;
        spiel.Mischen = [seed] {
            Zufall::seed(seed);
        };
        // Empties the record in place, so the pointer the engine holds stays valid.
        aufzeichnung = {};
        fenster.Meldungen.clear();
        Starten();
        std::vector<std::string> gezeigt; // the child's tasks, in order
        // A match that does not end within 200 turns of the child fails at the check after the
        // loop.
        for (int zug = 0; zug < 200 && !SpielVorbei; ++zug) {
            ASSERT_TRUE(LinksAmZug) << "the computer's turns are played within the engine";
            gezeigt.push_back(AktAufgabe);
            // Passing only when no cell holds the answer is what allows just two outcomes in the
            // check below.
            const auto zelle = ZelleMitLoesung(FeldLinks, AktLoesung);
            if (zelle) {
                Klicken(FeldLinks(zelle->first, zelle->second));
            } else {
                spiel.PassButtonClick();
            }
        }
        ASSERT_TRUE(SpielVorbei);
        // Equal counts show that no computer turn slipped in and no turn of the child was lost.
        ASSERT_EQ(aufzeichnung.Zuege.size(), gezeigt.size());
        for (std::size_t i = 0; i < gezeigt.size(); ++i) {
            const TZug &zug = aufzeichnung.Zuege[i];
            EXPECT_EQ(zug.Spieler, "Kim");
            EXPECT_EQ(zug.Aufgabe, gezeigt[i]);
            EXPECT_TRUE(zug.Ergebnis == TZugErgebnis::Richtig
                || (zug.Ergebnis == TZugErgebnis::Gepasst && !zug.LoesungAufBrett));
        }
        ASSERT_EQ(fenster.Meldungen.size(), 1u);
        // The expected winner is taken from the closing message, so the record is checked against
        // what the player was told.
        const std::string sieger = fenster.Meldungen[0].Text.starts_with("Kim") ? "Kim" : "PC";
        EXPECT_EQ(aufzeichnung.Sieger, std::vector<std::string> {sieger});
        spiel.FormClose();
        EXPECT_EQ(aufzeichnung.Sieger.size(), 1u) << "closing after the win ends nothing more";
    }
}

TEST_F(Aufzeichnen, ComputerGegenComputerBleibtOhneZug)
{
    SpielerLinks = ComputerName;
    SpielerRechts = ComputerName;
    Starten();
    // With no person to wait for, the whole match runs inside Starten.
    EXPECT_TRUE(SpielVorbei);
    EXPECT_TRUE(aufzeichnung.Zuege.empty());
    EXPECT_EQ(aufzeichnung.Sieger, std::vector<std::string> {"PC"});
}

TEST_F(Aufzeichnen, NochmalBeendetDasOffeneSpielUndBeginntEinNeues)
{
    Starten();
    // Under this label the same button call starts a new match instead of passing. The second
    // match is still open at the end, so only the first has left an entry, an empty one.
    fenster.PassText = "&Nochmal";
    spiel.PassButtonClick();
    EXPECT_EQ(aufzeichnung.Begonnen.size(), 2u);
    EXPECT_EQ(aufzeichnung.Sieger, std::vector<std::string> {""});
}

} // namespace
