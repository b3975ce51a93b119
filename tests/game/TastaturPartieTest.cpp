// The match played with the keyboard or a screen reader: which board takes
// the keys at each turn, a cell chosen judged exactly as a click, and what a
// screen reader is told when a turn ends.
#include "Aufgabenarten.h"
#include "AufzeichnungAttrappe.h"
#include "PartieGrundlage.h"
#include "Zufall.h"
#include "Zugfolge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

class TastaturPartie : public TPartieGrundlage
{
protected:
    void SetUp() override
    {
        TPartieGrundlage::SetUp();
        SpielerLinks = "Lena";
        SpielerRechts = "Tom";
        CursorTempo = 6;
        Aufgabenart = 101;
        spiel.Mischen = [] {
            Zufall::seed(7);
        };
        spiel.Aufzeichnung = &aufzeichnung;
        spiel.Sekunden = [] {
            return 0.0;
        };
    }

    // The first open cell of the board to move whose answer is not the
    // task's; or, for a right one, the first open cell, its answer made the task's.
    static std::pair<int, int> Zelle(bool richtig)
    {
        for (int zeile = 1; zeile <= 5; ++zeile) {
            for (int spalte = 1; spalte <= 5; ++spalte) {
                const TKnopf &knopf = FeldAmZug()(spalte, zeile);
                if (knopf.Erhaben && richtig) {
                    AktLoesung = knopf.Loesung;
                    return {spalte, zeile};
                }
                if (knopf.Erhaben && knopf.Loesung != AktLoesung) {
                    return {spalte, zeile};
                }
            }
        }
        throw std::logic_error("no such cell");
    }

    TAufzeichnungAttrappe aufzeichnung;
};

TEST_F(TastaturPartie, DasBrettDesMenschenAmZugNimmtDieTasten)
{
    struct Fall
    {
        const char *links, *rechts;
        // The board that takes the keys at the first and the second turn.
        TTastenBrett erster, zweiter;
    };
    const Fall faelle[] = {
        {"Lena", "Tom", TTastenBrett::Links, TTastenBrett::Rechts},
        {"Lena", "PC", TTastenBrett::Links, TTastenBrett::Links},
        {"PC", "Tom", TTastenBrett::Rechts, TTastenBrett::Rechts},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.links) + " - " + f.rechts);
        SpielerLinks = f.links;
        SpielerRechts = f.rechts;
        std::vector<TTastenBrett> imComputerzug;
        plattform.BeimPumpen = [&] {
            if (spiel.ComputerZieht()) {
                imComputerzug.push_back(fenster.TastenBrett);
            }
        };
        Starten();
        EXPECT_EQ(fenster.TastenBrett, f.erster);
        AktLoesung = "keine";
        spiel.PassButtonClick();
        EXPECT_EQ(fenster.TastenBrett, f.zweiter);
        plattform.BeimPumpen = nullptr;
        // While the computer moves, no board takes a key.
        for (const TTastenBrett brett : imComputerzug) {
            EXPECT_EQ(brett, TTastenBrett::Keines);
        }
        EXPECT_EQ(
            imComputerzug.empty(), std::string(f.links) != "PC" && std::string(f.rechts) != "PC");
    }
}

TEST_F(TastaturPartie, NachDemSiegUndDemSchliessenNimmtKeinBrettTasten)
{
    Starten();
    for (int spalte = 1; spalte <= 4; ++spalte) {
        FeldLinks(spalte, 3).Erhaben = false;
    }
    AktLoesung = FeldLinks(5, 3).Loesung;
    spiel.ZelleWaehlen(true, 5, 3);
    ASSERT_TRUE(SpielVorbei);
    EXPECT_EQ(fenster.TastenBrett, TTastenBrett::Keines);
    ASSERT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Meldungen[0].Text, "Lena hat gewonnen!");

    spiel.PassButtonClick(); // "&Nochmal"
    EXPECT_EQ(fenster.TastenBrett, TTastenBrett::Links);
    spiel.FormClose();
    EXPECT_EQ(fenster.TastenBrett, TTastenBrett::Keines);
}

// The same match twice from the same seed: once clicked, once chosen with
// the keyboard. Every turn, right and wrong, ends the same way.
TEST_F(TastaturPartie, GewaehltWieGeklickt)
{
    struct Verlauf
    {
        std::vector<TZug> zuege;
        std::vector<std::string> meldungen;
        std::vector<std::string> antworten;
        bool linksAmZug;
    };
    const auto spielen = [&](bool mitTasten) {
        aufzeichnung.Zuege.clear();
        fenster.Meldungen.clear();
        Starten();
        // Right, wrong, right, wrong: each player twice.
        for (const bool richtig : {true, true, false, false, true, true}) {
            const auto [spalte, zeile] = Zelle(richtig);
            if (mitTasten) {
                spiel.ZelleWaehlen(LinksAmZug, spalte, zeile);
            } else {
                Klicken(FeldAmZug()(spalte, zeile));
            }
        }
        Verlauf verlauf {aufzeichnung.Zuege, {}, {}, LinksAmZug};
        for (const TMeldung &meldung : fenster.Meldungen) {
            verlauf.meldungen.push_back(meldung.Text);
        }
        for (const TSpielfeld *feld : {&FeldLinks, &FeldRechts}) {
            for (const auto &spalte : feld->Knoepfe) {
                for (const TKnopf &knopf : spalte) {
                    verlauf.antworten.push_back(knopf.Loesung + (knopf.Erhaben ? "" : "*"));
                }
            }
        }
        return verlauf;
    };
    const Verlauf geklickt = spielen(false);
    const Verlauf gewaehlt = spielen(true);
    ASSERT_EQ(geklickt.zuege.size(), 6u);
    EXPECT_EQ(geklickt.zuege[0].Ergebnis, TZugErgebnis::Richtig);
    EXPECT_EQ(geklickt.zuege[2].Ergebnis, TZugErgebnis::Falsch);
    EXPECT_EQ(gewaehlt.zuege, geklickt.zuege);
    EXPECT_EQ(gewaehlt.meldungen, geklickt.meldungen);
    EXPECT_EQ(gewaehlt.meldungen.size(), 2u);
    EXPECT_EQ(gewaehlt.antworten, geklickt.antworten);
    EXPECT_EQ(gewaehlt.linksAmZug, geklickt.linksAmZug);
}

TEST_F(TastaturPartie, WahlAufDemBrettDesAnderenAendertNichts)
{
    Starten();
    ASSERT_TRUE(LinksAmZug);
    AktLoesung = FeldRechts(1, 1).Loesung;
    spiel.ZelleWaehlen(false, 1, 1);
    spiel.ZelleWaehlen(true, 0, 1);
    spiel.ZelleWaehlen(true, 1, 6);
    EXPECT_TRUE(FeldRechts(1, 1).Erhaben);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_TRUE(aufzeichnung.Zuege.empty());
    EXPECT_TRUE(fenster.Meldungen.empty());
}

TEST_F(TastaturPartie, DasEndeJedesZugsWirdAngesagt)
{
    SpielerRechts = "PC";
    Starten();
    // Right: "Richtig"; the computer is given the answer of its cell [2, 4].
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = FeldRechts(2, 4).Loesung;
        }
    };
    auto [spalte, zeile] = Zelle(true);
    spiel.ZelleWaehlen(true, spalte, zeile);
    EXPECT_EQ(fenster.Angesagt,
        (std::vector<std::string> {"Richtig", "PC deckt " + FeldRechts(2, 4).Loesung + " ab"}));

    // Wrong: "Falsch", with the message; the computer passes.
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = "keine";
        }
    };
    fenster.Angesagt.clear();
    std::tie(spalte, zeile) = Zelle(false);
    spiel.ZelleWaehlen(true, spalte, zeile);
    EXPECT_EQ(fenster.Angesagt, (std::vector<std::string> {"Falsch", "PC passt"}));

    // A pass with the answer on the board tells where it stood.
    fenster.Angesagt.clear();
    AktLoesung = FeldLinks(4, 5).Loesung;
    FeldLinks(4, 5).Erhaben = true;
    spiel.PassButtonClick();
    ASSERT_EQ(fenster.Angesagt.size(), 2u);
    EXPECT_EQ(fenster.Angesagt[0],
        "Lena passt. Die Lösung " + FeldLinks(4, 5).Loesung + " stand in Zeile 5, Spalte 4");

    // The time runs out: ten seconds before, it is told once, and then
    // nothing until the end.
    fenster.Angesagt.clear();
    fenster.NachAufgabe = nullptr;
    int warnTick = -1;
    int tick = 0;
    for (; tick < 1000 && fenster.Angesagt.size() < 2; ++tick) {
        spiel.Timer1Timer();
        if (warnTick < 0 && !fenster.Angesagt.empty()) {
            warnTick = tick;
        }
    }
    ASSERT_GE(fenster.Angesagt.size(), 2u);
    EXPECT_EQ(fenster.Angesagt[0], "Noch 10 Sekunden");
    EXPECT_EQ(fenster.Angesagt[1], "Die Zeit ist abgelaufen");
    // 10 s of 100 ms ticks lie between them.
    EXPECT_NEAR(tick - 1 - warnTick, 100, 1);
}

} // namespace
