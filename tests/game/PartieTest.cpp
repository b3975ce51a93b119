// Whole matches and single moves, played on the match engine through a
// recording stand-in for the window and the desktop, without a screen.
#include "Aufgabenarten.h"
#include "Bingo.h"
#include "PartieGrundlage.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielerzug.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A fresh match state, a fixed seed and a fast pointer.
class Partie : public TPartieGrundlage
{
protected:
    void SetUp() override
    {
        // Must come first: it puts the match state back and would undo the settings below.
        TPartieGrundlage::SetUp();
        // Both sides are played by people unless a test enters "PC", so a turn waits for a click,
        // a pass or the time-out.
        SpielerRechts = "Mensch";
        CursorTempo = 6;
        Aufgabenart = 101;
        // The seed is read when the boards are shuffled, not here, so a test can change it between
        // two matches.
        spiel.Mischen = [this] {
            Zufall::seed(seed);
        };
        // A fixed time of day, which the winner's message spells out when the time is to be shown.
        spiel.Uhrzeit = [] {
            return TUhrzeit {9, 5, 7};
        };
    }

    // An open cell of the board whose answer is not the current one.
    static TKnopf &FalscheZelle(TSpielfeld &feld)
    {
        // Goes by AktLoesung, so a task must have been set before the call.
        for (auto &spalte : feld.Knoepfe) {
            for (TKnopf &knopf : spalte) {
                if (knopf.Erhaben && knopf.Loesung != AktLoesung) {
                    return knopf;
                }
            }
        }
        // There is no cell to refer to, so the test fails through the exception instead of going
        // on with a wrong one.
        throw std::logic_error("no wrong cell");
    }

    uint64_t seed = 42;
};

TEST_F(Partie, ErsteAufgabeFuerDenLinkenSpielerUnterSeinemBrett)
{
    Starten();
    EXPECT_TRUE(LinksAmZug);
    EXPECT_EQ(fenster.PassText, "Ich &passe");
    EXPECT_EQ(fenster.Label, AktAufgabe);
    EXPECT_NE(AktAufgabe, "");
    // The label is centred on a quarter of the window's width: 654 / 4 is cut to 163, less half
    // the text.
    EXPECT_EQ(fenster.LabelLinks, 654 / 4 - ZellenTextBreite(AktAufgabe) / 2);
    EXPECT_TRUE(fenster.TimerLaeuft);
    EXPECT_GE(fenster.VolleUhren, 1);
    // 360 / 1.2 makes 300 ticks for a full turn, the number the 30 second case of the time-out
    // test expects.
    EXPECT_DOUBLE_EQ(WinkelSchritt, 1.2);
    // Two boards of 25 cells, each drawn once.
    EXPECT_EQ(fenster.Gezeichnet.size(), 50u) << "the activation's repaint";
}

TEST_F(Partie, RichtigerKlickDecktAbUndGibtDenZugWeiter)
{
    Starten();
    TKnopf &zelle = FeldLinks(2, 3);
    // Makes this cell the right one whatever the seed dealt. The reference points into the board
    // itself, so the checks below see what the click changed.
    AktLoesung = zelle.Loesung;
    fenster.Gezeichnet.clear();
    Klicken(zelle);

    EXPECT_FALSE(zelle.Erhaben);
    EXPECT_EQ(zelle.Modus, 2);
    // The list was emptied before the click, so its first entry is the covered cell and not one
    // from the start.
    ASSERT_FALSE(fenster.Gezeichnet.empty());
    EXPECT_EQ(fenster.Gezeichnet.front().Links, zelle.Links);
    EXPECT_EQ(fenster.Gezeichnet.front().Farbe, clYellow);
    EXPECT_FALSE(fenster.Gezeichnet.front().Erhaben);
    EXPECT_TRUE(fenster.Meldungen.empty());
    // The right player's task under the right board.
    EXPECT_FALSE(LinksAmZug);
    // The quarter is cut before it is multiplied: 163 * 3 = 489, where 654 * 3 / 4 would give 490.
    EXPECT_EQ(fenster.LabelLinks, 654 / 4 * 3 - ZellenTextBreite(AktAufgabe) / 2);
}

TEST_F(Partie, KlickNebenDieZellenAendertNichts)
{
    Starten();
    const std::string aufgabe = AktAufgabe;
    const TKnopf &erste = FeldLinks(1, 1);
    const TKnopf &rechts = FeldRechts(1, 1);
    // The edge lines, the gap between two cells and the other board.
    for (const auto &[x, y] : {std::pair {erste.Links, 10}, std::pair {52, 10}, std::pair {54, 20},
             std::pair {rechts.Links + 26, 26}}) {
        // A miss is no wrong move: it must not raise a message, cost the turn or bring a new task.
        spiel.PaintBox1MouseDown(x, y);
    }
    EXPECT_TRUE(LinksAmZug);
    EXPECT_EQ(AktAufgabe, aufgabe);
    EXPECT_EQ(Bedeckt(FeldLinks) + Bedeckt(FeldRechts), 0);
    EXPECT_TRUE(fenster.Meldungen.empty());
}

struct FalschFall
{
    int32_t art;
    // Whether the message repeats the task with its answer, which of these two kinds only 101
    // does.
    bool mitAufgabe;
};

TEST_F(Partie, FalscherKlickMeldetUndGibtDenZugWeiter)
{
    for (const FalschFall f : {FalschFall {101, true}, FalschFall {102, false}}) {
        SCOPED_TRACE(f.art);
        Aufgabenart = f.art;
        fenster.Meldungen.clear();
        Starten();
        TKnopf &zelle = FalscheZelle(FeldLinks);
        // Kept now, because the next player's task replaces both before the message is checked.
        const std::string aufgabe = AktAufgabe;
        const std::string loesung = AktLoesung;
        // Starts as true, so the check below also fails when no message opens at all.
        bool uhrLiefWaehrendMeldung = true;
        fenster.BeiMeldung = [&](const TMeldung &) {
            uhrLiefWaehrendMeldung = fenster.TimerLaeuft;
            EXPECT_TRUE(MeldungAktiv);
            // Ticks and clicks do nothing while the message is open.
            const double winkel = Winkel;
            spiel.Timer1Timer();
            EXPECT_EQ(Winkel, winkel);
            // A click from within the message: if it were let through, a second message would be
            // recorded and the count below would be 2.
            Klicken(zelle);
            EXPECT_TRUE(LinksAmZug);
        };
        Klicken(zelle);
        // The hook refers to variables of this round and must not outlive them.
        fenster.BeiMeldung = nullptr;

        ASSERT_EQ(fenster.Meldungen.size(), 1u);
        const TMeldung &meldung = fenster.Meldungen[0];
        EXPECT_EQ(meldung.Text,
            f.mitAufgabe ? "Schade! Das war leider falsch!\r" + aufgabe + loesung
                         : "Schade! Das war leider falsch!");
        // Half of the window's 654 x 460.
        EXPECT_EQ(meldung.Ecke, (TPunkt {327, 230}));
        EXPECT_FALSE(uhrLiefWaehrendMeldung);
        EXPECT_FALSE(MeldungAktiv);
        EXPECT_TRUE(zelle.Erhaben);
        EXPECT_EQ(zelle.Modus, 1);
        EXPECT_FALSE(LinksAmZug);
        EXPECT_TRUE(fenster.TimerLaeuft) << "the next player's clock";
    }
}

TEST_F(Partie, KlickAufEineBedeckteZelleZaehltNachIhrerAntwort)
{
    Starten();
    TKnopf &zelle = FeldLinks(3, 3);
    // Covered by hand, without a move, so the turn and the task stay as they are.
    zelle.Erhaben = false;
    zelle.Modus = 2;
    AktLoesung = zelle.Loesung;
    Klicken(zelle);
    EXPECT_EQ(zelle.Modus, 3) << "marked once more";
    EXPECT_TRUE(fenster.Meldungen.empty());

    // The right answer has passed the turn on, so it is handed back to the left player for the
    // second click.
    LinksAmZug = true;
    // Not a number and on no cell, so any click is wrong and a pass finds nothing to show. The
    // tests below use it in the same way.
    AktLoesung = "keine";
    Klicken(zelle);
    EXPECT_EQ(fenster.Meldungen.size(), 1u) << "a wrong move";
    EXPECT_EQ(zelle.Modus, 3);
}

TEST_F(Partie, PassenZeigtDieLoesungRotUndStelltDieZelleWiederHer)
{
    Starten();
    TKnopf &zelle = FeldLinks(4, 2);
    AktLoesung = zelle.Loesung;
    // From here the list holds only what the pass draws: the red chip first, then the cell painted
    // over.
    fenster.Gezeichnet.clear();
    bool geprueft = false;
    fenster.BeiMeldung = [&](const TMeldung &meldung) {
        // While the message stands, the cell shows a red chip with its answer.
        ASSERT_EQ(fenster.Gezeichnet.size(), 1u);
        const TKnopf &chip = fenster.Gezeichnet.back();
        EXPECT_EQ(chip.Links, zelle.Links);
        EXPECT_EQ(chip.Oben, zelle.Oben);
        EXPECT_EQ(chip.Farbe, clRed);
        EXPECT_EQ(chip.Modus, 4);
        EXPECT_FALSE(chip.Erhaben);
        EXPECT_FALSE(fenster.TimerLaeuft);
        EXPECT_EQ(meldung.Text, "Das ist die Lösung!");
        // Over the opponent's first cell.
        EXPECT_EQ(meldung.Ecke, (TPunkt {201 + 330, 179}));
        // A failed ASSERT leaves only the hook, not the test; the flag shows that the hook ran to
        // its end.
        geprueft = true;
    };
    spiel.PassButtonClick();
    EXPECT_TRUE(geprueft);
    ASSERT_GE(fenster.Gezeichnet.size(), 2u);
    const TKnopf &weg = fenster.Gezeichnet[1];
    EXPECT_EQ(weg.Farbe, clBtnFace) << "the chip painted over";
    EXPECT_TRUE(weg.Erhaben);
    EXPECT_TRUE(zelle.Erhaben);
    // The board keeps yellow although the last drawing used the button face: that colour served
    // only to wipe the chip away, and a later cover needs the player's own.
    EXPECT_EQ(zelle.Farbe, clYellow);
    EXPECT_EQ(zelle.Modus, 1);
    EXPECT_FALSE(MeldungAktiv);
    EXPECT_FALSE(LinksAmZug);
}

TEST_F(Partie, PassenOhneLoesungAufDemBrettGibtNurDenZugWeiter)
{
    Starten();
    AktLoesung = "nicht auf dem Brett";
    fenster.Gezeichnet.clear();
    spiel.PassButtonClick();
    EXPECT_TRUE(fenster.Meldungen.empty());
    EXPECT_TRUE(fenster.Gezeichnet.empty());
    EXPECT_FALSE(LinksAmZug);
}

TEST_F(Partie, PassenMitDerLoesungNurAufBedecktemFeldGibtNurDenZugWeiter)
{
    Starten();
    TKnopf &zelle = FeldLinks(1, 5);
    // Only open cells count for the solution. The seeded board must not carry the same answer on
    // another open cell, or a message would appear.
    zelle.Erhaben = false;
    AktLoesung = zelle.Loesung;
    spiel.PassButtonClick();
    EXPECT_TRUE(fenster.Meldungen.empty());
    EXPECT_FALSE(LinksAmZug);
}

struct ZeitFall
{
    int32_t sekunden;
    // Ten ticks make a second, so 30 seconds take 300 ticks; one more is allowed.
    int ticksMin, ticksMax;
};

TEST_F(Partie, ZeitablaufGibtDenZugOhneMeldungWeiter)
{
    for (const ZeitFall f : {ZeitFall {30, 300, 301}, ZeitFall {1, 10, 11}, ZeitFall {3, 30, 31}}) {
        SCOPED_TRACE(f.sekunden);
        MaxBedenkzeit = f.sekunden;
        Starten();
        int ticks = 0;
        // The upper limit ends the loop even when the time never runs out; the check of ticksMax
        // then fails.
        while (LinksAmZug && ticks < 10000) {
            spiel.Timer1Timer();
            ++ticks;
        }
        EXPECT_GE(ticks, f.ticksMin);
        EXPECT_LE(ticks, f.ticksMax);
        EXPECT_TRUE(fenster.Meldungen.empty());
        EXPECT_EQ(Winkel, 0) << "the other player's clock starts full";
    }
}

TEST_F(Partie, OhneBedenkzeitKeineUhrUndKeinZeitablauf)
{
    // Zero and a negative value both mean that there is no limit.
    for (int32_t sekunden : {0, -5}) {
        MaxBedenkzeit = sekunden;
        // Emptied before the start, since the start would already draw a clock if there were one.
        fenster.VolleUhren = 0;
        Starten();
        for (int i = 0; i < 5000; ++i) {
            spiel.Timer1Timer();
        }
        EXPECT_TRUE(LinksAmZug);
        EXPECT_EQ(fenster.VolleUhren, 0);
    }
}

TEST_F(Partie, AktivierungGibtDemselbenSpielerEineNeueAufgabeUndVolleZeit)
{
    Starten();
    for (int i = 0; i < 50; ++i) {
        spiel.Timer1Timer();
    }
    EXPECT_GT(Winkel, 0);
    int aufgaben = 0;
    // Set after the start, so the first task is not counted.
    fenster.NachAufgabe = [&] {
        ++aufgaben;
    };
    spiel.FormActivate();
    EXPECT_EQ(aufgaben, 1);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_EQ(Winkel, 0);

    // Not while a message is open, nor after the match.
    MeldungAktiv = true;
    spiel.FormActivate();
    MeldungAktiv = false;
    SpielVorbei = true;
    spiel.FormActivate();
    // Still 1: neither the activation under a message nor the one after the match has set a task.
    EXPECT_EQ(aufgaben, 1);
}

TEST_F(Partie, MenschGewinntMitZweiLinienEinerMeldungUndNochmal)
{
    // If the turn were passed on after the win, the computer would move at once and the checks
    // below would notice.
    SpielerRechts = "PC";
    fenster.ZeitAnzeigen = true;
    Starten();
    // Row 3 and column 3 covered but for the cell where they cross.
    for (int i = 1; i <= 5; ++i) {
        // The crossing cell stays open, so a single click completes both lines.
        if (i != 3) {
            FeldLinks(i, 3).Erhaben = false;
            FeldLinks(3, i).Erhaben = false;
        }
    }
    AktLoesung = FeldLinks(3, 3).Loesung;
    Klicken(FeldLinks(3, 3));

    // Two finished lines still make one win and so one message.
    ASSERT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Meldungen[0].Text,
        "Mensch hat gewonnen!\r\rGenaue Zeit:\r09" + ZeitTrenner() + "05 Uhr 7 Sekunden");
    EXPECT_EQ(fenster.Meldungen[0].Titel, "Gratulation!");
    EXPECT_TRUE(SpielVorbei);
    EXPECT_TRUE(LinksAmZug) << "no turn after the win";
    EXPECT_EQ(fenster.Label, "");
    EXPECT_EQ(fenster.PassText, "&Nochmal");
    EXPECT_FALSE(fenster.TimerLaeuft);

    // "&Nochmal": new boards, the left player begins.
    seed = 43;
    // After the end of a match the same button starts a new one instead of passing.
    spiel.PassButtonClick();
    EXPECT_EQ(fenster.Invalidiert, 1);
    EXPECT_FALSE(SpielVorbei);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_EQ(fenster.PassText, "Ich &passe");
    EXPECT_EQ(Bedeckt(FeldLinks) + Bedeckt(FeldRechts), 0);
    EXPECT_EQ(fenster.Label, AktAufgabe);
    EXPECT_NE(AktAufgabe, "");
}

TEST_F(Partie, TestModusSchnellUndZehnSekunden)
{
    // Has to be set before Init, which replaces the two values below: tempo 2 becomes 6 and no
    // limit becomes 10 seconds.
    spiel.TestModus = true;
    MaxBedenkzeit = 0;
    CursorTempo = 2;
    spiel.Init();
    EXPECT_EQ(CursorTempo, 6);
    EXPECT_EQ(MaxBedenkzeit, 10);
    EXPECT_TRUE(fenster.TimerLaeuft);
}

TEST_F(Partie, ComputerGegenComputerBisZumSieg)
{
    SpielerLinks = "PC";
    SpielerRechts = "PC";
    // Comes back only when the match is over: no person is on turn, so every move follows from the
    // one before within this call.
    Starten();

    ASSERT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Meldungen[0].Text, "Der PC hat gewonnen!");
    EXPECT_EQ(fenster.Meldungen[0].Titel, "Schade!");
    EXPECT_EQ(fenster.Meldungen[0].Symbol, TMeldungsSymbol::Fehler);
    EXPECT_TRUE(SpielVorbei);
    // LinksAmZug stays with the winner, as no turn follows a win, so it tells whose board must
    // hold the line.
    EXPECT_TRUE(HatBingo(LinksAmZug ? FeldLinks : FeldRechts)) << "the mover won";
    EXPECT_FALSE(HatBingo(LinksAmZug ? FeldRechts : FeldLinks));
    EXPECT_EQ(fenster.Label, "");
    EXPECT_EQ(fenster.PassText, "&Nochmal");
    EXPECT_FALSE(fenster.TimerLaeuft);

    // Frozen: clicks, ticks and the turn engine do nothing.
    const int bedeckt = Bedeckt(FeldLinks) + Bedeckt(FeldRechts);
    const bool amZug = LinksAmZug;
    const double winkel = Winkel;
    for (int zeile = 1; zeile <= 5; ++zeile) {
        for (int spalte = 1; spalte <= 5; ++spalte) {
            Klicken(FeldAmZug()(spalte, zeile));
        }
    }
    // More ticks than the 300 of a 30 second limit, so a clock still running would time out.
    for (int i = 0; i < 400; ++i) {
        spiel.Timer1Timer();
    }
    spiel.NaechsterZug();
    EXPECT_EQ(Bedeckt(FeldLinks) + Bedeckt(FeldRechts), bedeckt);
    EXPECT_EQ(LinksAmZug, amZug);
    EXPECT_EQ(Winkel, winkel);
    EXPECT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Label, "");
}

TEST_F(Partie, ComputerGleitetZurZelleUndDecktSieAb)
{
    SpielerRechts = "PC";
    Starten();
    // The person passes; the computer is given the answer of its cell [2, 4].
    fenster.NachAufgabe = [&] {
        // Runs once the task is placed and before the computer looks for its cell, so it searches
        // for this answer in place of the dealt one.
        if (!LinksAmZug) {
            AktLoesung = FeldRechts(2, 4).Loesung;
        }
    };
    // The person's own pass must find no solution, or a message would come up first.
    AktLoesung = "keine";
    plattform.Zeiger = {0, 0};
    spiel.PassButtonClick();

    EXPECT_FALSE(FeldRechts(2, 4).Erhaben);
    EXPECT_EQ(FeldRechts(2, 4).Modus, 2);
    EXPECT_EQ(Bedeckt(FeldRechts), 1);
    // The pointer ends within 12 pixels of the cell's centre on the screen.
    const TPunkt ziel {201 + 330 + 58 + 26, 179 + 3 * 58 + 26};
    // For cell [2, 4] the centre is (615, 379): the paint box at (201, 179), the right board 330
    // further on, cells 58 apart and half of 52 into the cell.
    EXPECT_LE(std::abs(plattform.Zeiger.X - ziel.X), 12);
    EXPECT_LE(std::abs(plattform.Zeiger.Y - ziel.Y), 12);
    EXPECT_GT(plattform.Platzierungen.size(), 10u) << "a visible glide";
    EXPECT_TRUE(fenster.PassGedrueckt.empty());
    // The click returns only after the computer's whole move, when the person is on turn again.
    EXPECT_TRUE(LinksAmZug) << "the person's turn again";
    EXPECT_FALSE(spiel.ComputerZieht());
}

TEST_F(Partie, ComputerPasstMitGedruecktemKnopfOhneMeldung)
{
    SpielerRechts = "PC";
    Starten();
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = "keine";
        }
    };
    AktLoesung = "keine";
    spiel.PassButtonClick();
    EXPECT_EQ(Bedeckt(FeldRechts), 0);
    // Pressed and let go again, both as part of the computer's pass.
    EXPECT_EQ(fenster.PassGedrueckt, (std::vector<bool> {true, false}));
    EXPECT_TRUE(fenster.Meldungen.empty());
    // The middle of the pass button: 320 + 56 / 2 = 348 across and 551 + 33 / 2 = 567 down, the
    // half cut to 16.
    EXPECT_LE(std::abs(plattform.Zeiger.X - (320 + 28)), 12);
    EXPECT_LE(std::abs(plattform.Zeiger.Y - (551 + 16)), 12);
    EXPECT_TRUE(LinksAmZug);
}

TEST_F(Partie, ComputerNimmtBeiGleichenAntwortenDieNiedrigsteSpalteDannZeile)
{
    SpielerRechts = "PC";
    Starten();
    // The same answer at [4, 1], [2, 5] and [2, 3]: column 2, row 3 wins.
    for (auto [spalte, zeile] : {std::pair {4, 1}, std::pair {2, 5}, std::pair {2, 3}}) {
        // The cells get the answer in another order than the one they are searched in; [2, 3]
        // still comes first, as columns go before rows.
        FeldRechts(spalte, zeile).Loesung = "7,7";
    }
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = "7,7";
        }
    };
    AktLoesung = "keine";
    spiel.PassButtonClick();
    EXPECT_FALSE(FeldRechts(2, 3).Erhaben);
    EXPECT_EQ(Bedeckt(FeldRechts), 1);
}

// What a person does while the computer is in the middle of its move.
struct EingriffFall
{
    const char *name;
    // Called once, from within the computer's waiting, with the running match.
    std::function<void(TSpiel &)> eingriff;
};

TEST_F(Partie, EingabenWaehrendDesComputerzugsWerdenIgnoriert)
{
    const EingriffFall faelle[] = {
        {"click on the computer's board",
            [](TSpiel &spiel) {
                for (int zeile = 1; zeile <= 5; ++zeile) {
                    for (int spalte = 1; spalte <= 5; ++spalte) {
                        const TKnopf &k = FeldRechts(spalte, zeile);
                        spiel.PaintBox1MouseDown(k.Links + 20, k.Oben + 20);
                    }
                }
            }},
        {"a cell chosen with the keyboard, on either board",
            [](TSpiel &spiel) {
                for (const bool links : {true, false}) {
                    for (int zeile = 1; zeile <= 5; ++zeile) {
                        for (int spalte = 1; spalte <= 5; ++spalte) {
                            // The keyboard's way to a cell names the board itself, so the person's
                            // own board is tried as well.
                            spiel.ZelleWaehlen(links, spalte, zeile);
                        }
                    }
                }
            }},
        {"pass button",
            [](TSpiel &spiel) {
                spiel.PassButtonClick();
            }},
        {"time-out",
            [](TSpiel &spiel) {
                // Far beyond a full turn of 360, so the next tick would end the turn if it
                // counted.
                Winkel = 1000;
                spiel.Timer1Timer();
            }},
        {"activation",
            [](TSpiel &spiel) {
                spiel.FormActivate();
            }},
    };
    SpielerRechts = "PC";
    for (const EingriffFall &f : faelle) {
        SCOPED_TRACE(f.name);
        Starten();
        fenster.Meldungen.clear();
        int eingriffe = 0;
        plattform.BeimPumpen = [&] {
            if (spiel.ComputerZieht() && eingriffe == 0) {
                // Counted before the call, so that messages processed during the input do not
                // trigger it a second time.
                ++eingriffe;
                f.eingriff(spiel);
            }
        };
        AktLoesung = "keine";
        spiel.PassButtonClick();
        // The hook refers to the counter of this round, so it is taken away before the round ends.
        plattform.BeimPumpen = nullptr;

        EXPECT_EQ(eingriffe, 1);
        EXPECT_TRUE(LinksAmZug) << "exactly one computer turn, then the person's";
        // Depending on the dealt task the computer covers one cell or passes; a second cell could
        // only come from the input.
        EXPECT_LE(Bedeckt(FeldRechts), 1) << "only the computer's own move";
        EXPECT_TRUE(fenster.Meldungen.empty());
        EXPECT_FALSE(spiel.ComputerZieht());
        EXPECT_EQ(Winkel, 0) << "the person's clock from full";
    }
}

TEST_F(Partie, TickWaehrendDesComputerzugsHaeltSeineUhr)
{
    SpielerRechts = "PC";
    Starten();
    // No angle is negative, so the final check also fails if the hook never ran during a computer
    // move.
    double winkelImZug = -1;
    plattform.BeimPumpen = [&] {
        if (spiel.ComputerZieht()) {
            spiel.Timer1Timer();
            winkelImZug = Winkel;
        }
    };
    AktLoesung = "keine";
    spiel.PassButtonClick();
    EXPECT_EQ(winkelImZug, 0);
}

TEST_F(Partie, GeschlossenesFensterSpieltNichtWeiter)
{
    SpielerLinks = "PC";
    SpielerRechts = "PC";
    int zuege = 0;
    size_t platzierungen = 0;
    fenster.NachAufgabe = [&] {
        if (++zuege == 6) {
            spiel.EndeButtonClick();
            spiel.FormClose();
            platzierungen = plattform.Platzierungen.size();
        }
    };
    Starten();
    // The start must return here; going on would count a seventh task.
    EXPECT_EQ(zuege, 6) << "no turn after the window was closed";
    EXPECT_EQ(fenster.Geschlossen, 1);
    EXPECT_EQ(plattform.Platzierungen.size(), platzierungen);
    EXPECT_FALSE(fenster.TimerLaeuft);
    EXPECT_TRUE(fenster.Meldungen.empty());
}

// "Ende" in the middle of the computer's glide, to its cell or to the pass
// button: the glide stops at once, so the window's modal loop can return
// and nothing of the match runs on beneath the title window.
TEST_F(Partie, EndeWaehrendDesGleitensHaeltDenZeigerSofortAn)
{
    for (const bool passen : {false, true}) {
        for (const int schritt : {1, 5, 40}) {
            SCOPED_TRACE(testing::Message() << (passen ? "pass" : "cell") << ", step " << schritt);
            // The rounds share one fixture, so each begins from a fresh match state; what follows
            // must be set after it.
            SpielstandZuruecksetzen();
            SpielerRechts = "PC";
            // The slowest pointer, so that the computer is still on its way at step 40.
            CursorTempo = 1;
            // The round before has closed the window, and a closed one would play nothing.
            fenster.Offen = true;
            plattform.Zeiger = {0, 0};
            Starten();
            // Emptied after the start, so the steps counted belong to the computer's glide.
            plattform.Platzierungen.clear();
            fenster.PassGedrueckt.clear();
            size_t beimSchliessen = 0;
            plattform.BeimPumpen = [&] {
                // Closing sets Offen to false, so this happens once per round however often
                // messages are processed afterwards.
                if (fenster.Offen && plattform.Platzierungen.size() >= size_t(schritt)) {
                    spiel.EndeButtonClick();
                    spiel.FormClose();
                    beimSchliessen = plattform.Platzierungen.size();
                }
            };
            // The computer's task: on its board, or nowhere.
            fenster.NachAufgabe = [&] {
                if (!LinksAmZug) {
                    AktLoesung = passen ? "keine" : FeldRechts(5, 5).Loesung;
                }
            };
            spiel.PassButtonClick();
            plattform.BeimPumpen = nullptr;
            fenster.NachAufgabe = nullptr;

            EXPECT_FALSE(fenster.Offen);
            EXPECT_EQ(plattform.Platzierungen.size(), beimSchliessen);
            EXPECT_EQ(Bedeckt(FeldRechts), 0);
            EXPECT_TRUE(fenster.PassGedrueckt.empty());
            EXPECT_FALSE(spiel.ComputerZieht());
            // The old cursor comes back even when the glide is broken off.
            EXPECT_EQ(plattform.Cursor, crDefault);
        }
    }
}

// While the winner's message stands the match is over: a repaint, an
// activation, ticks past the think time, a pass and clicks change nothing.
TEST_F(Partie, HinterDerSiegmeldungSpieltNichtsWeiter)
{
    Starten();
    for (int spalte = 1; spalte <= 4; ++spalte) {
        // Four of the five cells in row 1, so the click on the last one wins.
        FeldLinks(spalte, 1).Erhaben = false;
    }
    AktLoesung = FeldLinks(5, 1).Loesung;
    int namen = 0;
    std::string aufgabe;
    fenster.BeiMeldung = [&](const TMeldung &meldung) {
        // Only the winner's message is examined; any other would have these steps change a match
        // still in play.
        if (meldung.Titel != "Gratulation!") {
            return;
        }
        namen = fenster.NamenGezeichnet;
        aufgabe = AktAufgabe;
        spiel.FormPaint();
        spiel.FormActivate();
        // Past the full turn, so a single tick that counted would end the turn.
        Winkel = 1000;
        for (int i = 0; i < 400; ++i) {
            spiel.Timer1Timer();
        }
        // The button must not start a new match either while the message is still open.
        spiel.PassButtonClick();
        Klicken(FeldLinks(1, 2));
    };
    Klicken(FeldLinks(5, 1));

    ASSERT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Meldungen[0].Text, "Mensch hat gewonnen!");
    EXPECT_TRUE(LinksAmZug) << "the turn never passed";
    EXPECT_EQ(AktAufgabe, aufgabe) << "no new task";
    // Every counted tick would draw a pie and leave its hand here.
    EXPECT_TRUE(fenster.Zeiger.empty()) << "no tick took effect";
    EXPECT_TRUE(FeldLinks(1, 2).Erhaben);
    EXPECT_EQ(fenster.PassText, "&Nochmal");
    EXPECT_EQ(fenster.Label, "");
    EXPECT_GE(fenster.NamenGezeichnet, namen);
}

// An answer counts by its value: the board's "4" answers the task "8 x 0,5 ="
// whose answer is written "4,0", for a click, a pass and the computer.
TEST_F(Partie, AntwortZaehltNachIhremWertNichtNachDerSchreibweise)
{
    Starten();
    FeldLinks(2, 2).Loesung = "4";
    AktAufgabe = "8 x 0,5 =";
    AktLoesung = "4,0";
    Klicken(FeldLinks(2, 2));
    EXPECT_FALSE(FeldLinks(2, 2).Erhaben) << "a correct click";
    EXPECT_TRUE(fenster.Meldungen.empty());

    // The right player passes although "0,5" stands on the board as "0,50".
    FeldRechts(3, 4).Loesung = "0,50";
    AktLoesung = "0,5";
    fenster.BeiMeldung = [&](const TMeldung &) {
        // The board's own cell turns red while the message is open, not just a copy that is drawn.
        EXPECT_EQ(FeldRechts(3, 4).Farbe, clRed) << "the solution is shown";
    };
    spiel.PassButtonClick();
    ASSERT_EQ(fenster.Meldungen.size(), 1u);
    EXPECT_EQ(fenster.Meldungen[0].Text, "Das ist die Lösung!");
    // Taken away because the computer's turn comes next and this check belongs to the pass alone.
    fenster.BeiMeldung = nullptr;

    // The computer covers "1 234" for "1234".
    SpielerRechts = "PC";
    // After the right player's pass the left one is on turn, so the computer takes over with the
    // next change. The space within the number must not matter.
    FeldRechts(4, 1).Loesung = "1 234";
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = "1234";
        }
    };
    AktLoesung = "keine";
    spiel.PassButtonClick();
    EXPECT_FALSE(FeldRechts(4, 1).Erhaben);
}

// While the child works in another program no clock starts and no computer
// move begins or goes on; both resume when the program is active again.
TEST_F(Partie, ImAnderenProgrammWartetDiePartie)
{
    SpielerRechts = "PC";
    CursorTempo = 1;
    plattform.Zeiger = {0, 0};
    Starten();
    // The child leaves in the middle of the computer's glide.
    fenster.NachAufgabe = [&] {
        if (!LinksAmZug) {
            AktLoesung = FeldRechts(5, 5).Loesung;
        }
    };
    plattform.BeimPumpen = [&] {
        // The exact number makes this happen once: after leaving, no further placement may follow.
        if (plattform.Platzierungen.size() == 20) {
            // The focus is lost before the match is told, so whatever it asks about the program
            // already gets the new answer.
            fenster.Aktiv = false;
            spiel.FormDeactivate();
        }
    };
    AktLoesung = "keine";
    spiel.PassButtonClick();
    plattform.BeimPumpen = nullptr;
    // The waiting move keeps its task, so the answer given above still holds on the return.
    fenster.NachAufgabe = nullptr;

    const size_t platzierungen = plattform.Platzierungen.size();
    EXPECT_EQ(platzierungen, 20u);
    // The move is suspended and not dropped: the call came back, but the computer still counts as
    // moving.
    EXPECT_TRUE(spiel.ComputerZieht()) << "the move waits";
    EXPECT_EQ(Bedeckt(FeldRechts), 0);
    EXPECT_FALSE(LinksAmZug);
    // Away: repaints, ticks and activations of the program's own windows
    // change nothing, and the clock does not start.
    spiel.FormPaint();
    for (int i = 0; i < 400; ++i) {
        spiel.Timer1Timer();
    }
    // Neither this click nor the pass may take the place of the waiting move.
    spiel.PaintBox1MouseDown(FeldLinks(1, 1).Links + 20, FeldLinks(1, 1).Oben + 20);
    spiel.PassButtonClick();
    EXPECT_EQ(plattform.Platzierungen.size(), platzierungen);
    EXPECT_FALSE(fenster.TimerLaeuft);
    EXPECT_FALSE(LinksAmZug);

    // Back: the computer glides again from where the pointer is, covers its
    // cell, and the child's clock starts.
    fenster.Aktiv = true;
    // Finishes the waiting move before it returns, which is why the cell is covered right
    // afterwards.
    spiel.ProgrammAktiviert();
    EXPECT_FALSE(FeldRechts(5, 5).Erhaben);
    EXPECT_GT(plattform.Platzierungen.size(), platzierungen);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_FALSE(spiel.ComputerZieht());
    EXPECT_TRUE(fenster.TimerLaeuft);

    // A person's turn that begins while the program is left gets its clock
    // only on the return.
    fenster.Aktiv = false;
    // Put by hand into the state of a turn without a clock; the repaint must leave it so while the
    // focus is away.
    fenster.TimerLaeuft = false;
    spiel.FormPaint();
    EXPECT_FALSE(fenster.TimerLaeuft);
    fenster.Aktiv = true;
    spiel.ProgrammAktiviert();
    EXPECT_TRUE(fenster.TimerLaeuft);
    // The wait in the other program has cost the person no think time.
    EXPECT_EQ(Winkel, 0);
}

} // namespace
