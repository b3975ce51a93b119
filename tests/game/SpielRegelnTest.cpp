// The rules of the match that are plain functions of their inputs: where
// things stand, what the messages say, and the line test.
#include "Bingo.h"
#include "Computerzug.h"
#include "Spielerzug.h"
#include "Uhr.h"
#include "Zugfolge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The board's centre line is a quarter of the window's width for the player on the left and three
// times that quarter for the one on the right; half the task's width is taken off to get its left
// edge. With 654 and 100 that is 163 - 50 = 113 and 489 - 50 = 439.
TEST(Zugfolge, AufgabeMittigUnterDemBrettDesSpielersAmZug)
{
    // Quarter lines of a 654-pixel window: 163 and 489.
    EXPECT_EQ(AufgabenLinks(654, 100, true), 113);
    EXPECT_EQ(AufgabenLinks(654, 100, false), 439);
    EXPECT_EQ(AufgabenLinks(654, 101, true), 113) << "half the width, rounded down";
    // A width of zero leaves the bare centre line. The quarter is rounded down before it is
    // tripled: 655 / 4 gives 163, and 3 * 163 = 489, whereas 3 * 655 / 4 would give 491.
    EXPECT_EQ(AufgabenLinks(655, 0, false), 489);
}

TEST(Zugfolge, ErsatzaufgabenNurFuerGenauPcHaeufiger)
{
    // The near misses differ from "PC" only in case or by a trailing blank, so a comparison that
    // trims or ignores case would fail here.
    const std::pair<const char *, double> faelle[] = {
        {"PC", 0.18}, {"pc", 0.1}, {"PC ", 0.1}, {"Mensch", 0.1}, {"", 0.1}};
    for (const auto &[name, schwelle] : faelle) {
        EXPECT_DOUBLE_EQ(ErsatzSchwelle(name), schwelle) << '"' << name << '"';
    }
}

struct FalschFall
{
    int32_t art;
    std::string aufgabe, loesung, text;
};

// Of the kinds listed, those ending in 1 (101, 511, 401) get the task and its answer on a second
// line, joined without an extra blank because the task already ends in "= ". Kinds 102 and 503 get
// the bare sentence.
TEST(Spielerzug, FalschMeldungZeigtBeiArtenAufEinsDieAufgabeMitAntwort)
{
    const std::string schade = "Schade! Das war leider falsch!";
    // Long enough to pass the limit: 30 + 1 + 70 is 101 characters, so the cut falls inside the
    // task and the answer "9,9" is lost.
    const std::string lang(70, '7');
    const FalschFall faelle[] = {
        {101, "3,5 + 1,2 = ", "4,7", schade + "\r3,5 + 1,2 = 4,7"},
        {511, "2,0 * (1,5 + 0,5) = ", "4,0", schade + "\r2,0 * (1,5 + 0,5) = 4,0"},
        {102, "3,5 + ", "1,2", schade},
        {503, "2 * 3 + 1 = ", "7", schade},
        // Cut to 80 characters: 30 + line break + 49 of the task.
        {101, lang, "9,9", schade + "\r" + lang.substr(0, 49)},
        {401, "1,5 : 0,5 = ", "3,0", schade + "\r1,5 : 0,5 = 3,0"},
    };
    for (const FalschFall &f : faelle) {
        SCOPED_TRACE(f.art);
        const TMeldung meldung = FalschMeldung(f.art, f.aufgabe, f.loesung, 654, 460);
        EXPECT_EQ(meldung.Text, f.text);
        EXPECT_EQ(meldung.Titel, "Fehler");
        EXPECT_EQ(meldung.Symbol, TMeldungsSymbol::Fehler);
        EXPECT_EQ(meldung.Ecke, (TPunkt {327, 230})) << "the window's half size as a screen point";
    }
}

TEST(Spielerzug, LoesungsMeldungUeberDemBrettDesGegners)
{
    const TMeldung meldung = LoesungsMeldung({531, 179});
    EXPECT_EQ(meldung.Text, "Das ist die Lösung!");
    EXPECT_EQ(meldung.Titel, "Fehler");
    EXPECT_EQ(meldung.Symbol, TMeldungsSymbol::Fehler);
    EXPECT_EQ(meldung.Ecke, (TPunkt {531, 179}));
}

TEST(Computerzug, ZielpunkteSindDieMittenAufDemSchirm)
{
    TKnopf knopf;
    KnopfInit(knopf, 58, 116, 52, 52, 1, true, clYellow);
    // Half of the 52 pixels is added to each edge: 58 + 26 = 84 and 116 + 26 = 142.
    EXPECT_EQ(ZellMitte(knopf), (TPunkt {84, 142}));
    KnopfInit(knopf, 330 + 4 * 58, 4 * 58, 52, 52, 1, true, clLime);
    EXPECT_EQ(ZellMitte(knopf), (TPunkt {330 + 232 + 26, 232 + 26}));
    // The odd height is halved downwards: 551 + 33 / 2 = 551 + 16 = 567.
    EXPECT_EQ(PassZiel({320, 551, 56, 33}), (TPunkt {348, 567}));
}

struct ZeigerFall
{
    // In degrees, clockwise from twelve o'clock.
    double winkel;
    TPunkt punkt;
};

TEST(Uhr, ScheibeZeigerUndEndpunkt)
{
    // Window 654 x 460: centre (327, 380), radius 30.
    EXPECT_EQ(UhrKasten(654, 460), (TRechteck {297, 350, 60, 60}));
    EXPECT_EQ(UhrEndpunkt(654, 460), (TPunkt {326, 130}));
    const ZeigerFall faelle[] = {
        {0, {327, 350}}, // twelve o'clock
        {45, {348, 359}}, {90, {357, 380}}, // three o'clock
        {180, {327, 410}}, {270, {297, 380}},
        {361.2, {327, 351}}, // past the full turn; truncated towards zero
    };
    for (const ZeigerFall &f : faelle) {
        // The offset from the centre is truncated, not the finished coordinate. At 45 degrees it
        // is 21.2 both ways, so y is 380 - 21 = 359, where truncating 358.8 would give 358. At
        // 361.2 degrees the offsets 0.63 and 29.99 become 0 and 29.
        EXPECT_EQ(Zeigerpunkt(654, 460, f.winkel), f.punkt) << f.winkel << " degrees";
    }
}

// The clock makes ten ticks for each second of thinking time, so the step is 360 / (10 * seconds):
// 30 seconds are 300 ticks of 1.2 degrees.
TEST(Uhr, WinkelSchrittTeiltDenKreisAufDieTicks)
{
    EXPECT_DOUBLE_EQ(WinkelSchrittFuer(30), 1.2);
    EXPECT_DOUBLE_EQ(WinkelSchrittFuer(10), 3.6);
    EXPECT_DOUBLE_EQ(WinkelSchrittFuer(1), 36);
    // Ten times this value does not fit into 32 bits.
    EXPECT_GT(WinkelSchrittFuer(2000000000), 0) << "no overflow of the tick count";
}

// Hours and minutes are padded to two digits, seconds are not; the separator goes only between
// hours and minutes.
TEST(Bingo, ZeitMitEinfachenLeerzeichen)
{
    EXPECT_EQ(ZeitText(9, 5, 7, ":"), "09:05 Uhr 7 Sekunden");
    EXPECT_EQ(ZeitText(23, 59, 59, "."), "23.59 Uhr 59 Sekunden");
    EXPECT_EQ(ZeitText(0, 0, 0, ":"), "00:00 Uhr 0 Sekunden");
}

TEST(Bingo, SiegMeldungFuerComputerUndMensch)
{
    const TMeldung pc = SiegMeldung("PC", std::nullopt);
    EXPECT_EQ(pc.Text, "Der PC hat gewonnen!");
    EXPECT_EQ(pc.Titel, "Schade!");
    EXPECT_EQ(pc.Symbol, TMeldungsSymbol::Fehler);
    EXPECT_TRUE(pc.NurBesitzerModal);

    const TMeldung anna = SiegMeldung("Anna", std::string("09:05 Uhr 7 Sekunden"));
    EXPECT_EQ(anna.Text, "Anna hat gewonnen!\r\rGenaue Zeit:\r09:05 Uhr 7 Sekunden");
    EXPECT_EQ(anna.Titel, "Gratulation!");
    EXPECT_EQ(anna.Symbol, TMeldungsSymbol::Warnung);
    EXPECT_FALSE(anna.NurBesitzerModal);

    EXPECT_EQ(SiegMeldung("pc", std::nullopt).Text, "pc hat gewonnen!") << "a person";
    // The time block follows from the second argument and the wording from the name, so the
    // computer's message can carry a time as well.
    EXPECT_EQ(SiegMeldung("PC", std::string("09:05 Uhr 7 Sekunden")).Text,
        "Der PC hat gewonnen!\r\rGenaue Zeit:\r09:05 Uhr 7 Sekunden");
}

using Zellen = std::vector<std::pair<int, int>>; // [column, row]

// Raises all cells first, then lowers the listed ones, so the result depends on the list alone.
// Positions count from 1; a cell listed twice does no harm.
TSpielfeld BrettMit(const Zellen &bedeckt)
{
    TSpielfeld feld;
    for (auto &spalte : feld.Knoepfe) {
        for (TKnopf &knopf : spalte) {
            knopf.Erhaben = true;
        }
    }
    for (const auto &[spalte, zeile] : bedeckt) {
        feld(spalte, zeile).Erhaben = false;
    }
    return feld;
}

// Walks from the start cell by a fixed step: (5, 1, -1, 1) gives [5, 1], [4, 2], [3, 3], [2, 4],
// [1, 5]. Nothing is checked against the board's edge, so start, step and length must stay within
// 1 to 5.
Zellen Linie(int spalte, int zeile, int dSpalte, int dZeile, int laenge = 5)
{
    Zellen zellen;
    for (int i = 0; i < laenge; ++i) {
        zellen.push_back({spalte + i * dSpalte, zeile + i * dZeile});
    }
    return zellen;
}

// Keeps duplicates: a crossing row and column list their shared cell twice.
Zellen Und(Zellen a, const Zellen &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct BingoFall
{
    const char *name;
    Zellen bedeckt;
    bool bingo;
};

TEST(Bingo, ZwoelfLinienUndNichtsSonst)
{
    std::vector<BingoFall> faelle = {
        {"nothing", {}, false},
        {"main diagonal", Linie(1, 1, 1, 1), true},
        {"other diagonal [5, 1] to [1, 5]", Linie(5, 1, -1, 1), true},
        {"four of a row and one elsewhere", Und(Linie(1, 2, 1, 0, 4), {{5, 3}}), false},
        {"four of a column and one elsewhere", Und(Linie(4, 2, 0, 1, 4), {{3, 1}}), false},
        {"four corners and the centre", {{1, 1}, {5, 1}, {1, 5}, {5, 5}, {3, 3}}, false},
        {"four of the diagonal", Linie(1, 1, 1, 1, 4), false},
        {"row and column crossing", Und(Linie(1, 3, 1, 0), Linie(3, 1, 0, 1)), true},
    };
    // Five columns and five rows join the two diagonals of the table to make the twelve lines.
    for (int i = 1; i <= 5; ++i) {
        faelle.push_back({"column", Linie(i, 1, 0, 1), true});
        faelle.push_back({"row", Linie(1, i, 1, 0), true});
    }
    for (const BingoFall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(HatBingo(BrettMit(f.bedeckt)), f.bingo);
    }
    // Covered counts by Erhaben alone, whatever Modus says.
    TSpielfeld feld = BrettMit(Linie(1, 1, 1, 0));
    feld(2, 1).Modus = 1;
    EXPECT_TRUE(HatBingo(feld));
}

} // namespace
