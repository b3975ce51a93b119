/*
 * Checks how a cell is drawn and hit, how a wait processes messages and how the pointer glides.
 * The drawing tests paint a cell on a small canvas and read the pixels back: the edge is compared
 * with a map built from a table, the inside by collecting the pixels of one colour. The wait and
 * glide tests first create a TPlattformAttrappe, whose clock moves with each processing of
 * messages and which records the pointer's placements; one wait test runs on the real desktop
 * instead. CursorTempo is shared by the whole program, so whoever changes it here puts it back.
 */
#include "MyButtons.h"
#include "Leinwand.h"
#include "Plattform.h"
#include "PlattformAttrappe.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// Cells are drawn on a background no cell colour has, so every pixel they
// touch shows.
constexpr TColor Grund = 0x203040;
// Left, top, width and height of the test cell. Its edge reaches one pixel past the width and
// height, so it spans x 20 to 73 and y 15 to 68 and fits the 100 x 90 canvases.
constexpr int L = 20;
constexpr int T = 15;
constexpr int B = 52;
constexpr int H = 52;

TKnopf Knopf(int modus, bool erhaben, TColor farbe, const std::string &loesung = "12,8")
{
    TKnopf knopf;
    KnopfInit(knopf, L, T, B, H, modus, erhaben, farbe);
    // Set after KnopfInit, which takes no answer.
    knopf.Loesung = loesung;
    return knopf;
}

using Punkt = std::pair<int, int>;

// The expected colours of the edge: runs of pixels, both ends included.
struct Lauf
{
    int x1, y1, x2, y2;
    // The colour of the run on a raised cell and on a sunken one.
    TColor erhaben, versenkt;
};

// Runs that meet in a corner, such as the first two at (20, 15), carry the same colour there, so
// their order in the table does not matter.
std::map<Punkt, TColor> ErwarteterRand(bool erhaben)
{
    const Lauf laeufe[] = {
        {L, T, L + B, T, clWhite, clGray},
        {L, T, L, T + H, clWhite, clGray},
        {L + 1, T + 1, L + B - 1, T + 1, cl3DLight, clBtnFace},
        {L + 1, T + 1, L + 1, T + H - 1, cl3DLight, clBtnFace},
        {L + 2, T + H, L + B, T + H, clGray, clWhite},
        {L + B, T + 2, L + B, T + H, clGray, clWhite},
        {L + 1, T + H + 1, L + B + 1, T + H + 1, cl3DDkShadow, clBtnFace},
        {L + B + 1, T + 1, L + B + 1, T + H + 1, cl3DDkShadow, clBtnFace},
    };
    std::map<Punkt, TColor> rand;
    for (const Lauf &lauf : laeufe) {
        for (int y = lauf.y1; y <= lauf.y2; ++y) {
            for (int x = lauf.x1; x <= lauf.x2; ++x) {
                // System colours such as clBtnFace are turned into plain RGB, the form in which
                // pixels are read back.
                rand[{x, y}] = FarbeZuRgb(erhaben ? lauf.erhaben : lauf.versenkt);
            }
        }
    }
    // Where one line ends and the next begins, the end points stay free.
    for (const Punkt &frei :
        {Punkt {L + B + 1, T}, Punkt {L, T + H + 1}, Punkt {L + 1, T + H}, Punkt {L + B, T + 1}}) {
        // These points must still show the canvas background, so RandPruefen fits only a canvas
        // made with Grund whose filling spares them.
        rand[frei] = Grund;
    }
    return rand;
}

// The edge is two pixels wide on each side and includes the free corner points: columns 20, 21, 72
// and 73, rows 15, 16, 67 and 68. What counts as inside is x 22 to 71 and y 17 to 66.
bool AufDemRand(int x, int y)
{
    const bool waagrecht = y == T || y == T + 1 || y == T + H || y == T + H + 1;
    const bool senkrecht = x == L || x == L + 1 || x == L + B || x == L + B + 1;
    return (waagrecht && x >= L && x <= L + B + 1) || (senkrecht && y >= T && y <= T + H + 1);
}

void RandPruefen(const TCanvas &canvas, bool erhaben)
{
    for (const auto &[punkt, farbe] : ErwarteterRand(erhaben)) {
        EXPECT_EQ(canvas.Pixel(punkt.first, punkt.second), farbe)
            << "edge pixel " << punkt.first << "," << punkt.second;
    }
}

// The pixels of a colour, leaving out the edge (its dark shadow is black too).
std::set<Punkt> PunkteIn(const TCanvas &canvas, TColor farbe)
{
    std::set<Punkt> punkte;
    for (int y = 0; y < canvas.Hoehe(); ++y) {
        for (int x = 0; x < canvas.Breite(); ++x) {
            // Only the exact colour counts; a pixel of a mixed shade lands in no set.
            if (canvas.Pixel(x, y) == farbe && !AufDemRand(x, y)) {
                punkte.insert({x, y});
            }
        }
    }
    return punkte;
}

struct Kasten
{
    // The start values are inside out, so the first point replaces all four. An empty set keeps
    // them and so equals no box expected here.
    int links = 1000, oben = 1000, rechts = -1, unten = -1;
    bool operator==(const Kasten &) const = default;
};

// The smallest box around the points, with all four ends belonging to it: (23, 18) and (69, 64)
// give exactly those numbers.
Kasten KastenUm(const std::set<Punkt> &punkte)
{
    Kasten k;
    for (const auto &[x, y] : punkte) {
        k = {
            std::min(k.links, x), std::min(k.oben, y), std::max(k.rechts, x), std::max(k.unten, y)};
    }
    return k;
}

// Where the answer's text box stands: centred on the cell.
QRect TextKasten(const std::string &text)
{
    const QFontMetrics masse(ZellenSchrift());
    const int w = ZellenTextBreite(text);
    const int h = masse.height();
    // The halves are cut to whole pixels: a text 31 wide starts at 20 + 26 - 15 = 31.
    return {L + B / 2 - w / 2, T + H / 2 - h / 2, w, h};
}

TEST(KnopfZeichnen, OffenesFeldMitRandUndAntwortInSchwarz)
{
    TCanvas canvas(100, 90, Grund);
    // Something under the cell, to see that the text background stays transparent.
    constexpr TColor Darunter = 0x405060;
    canvas.Brush.Color = Darunter;
    // Only the inside is filled, which leaves the free corner points in the background colour for
    // RandPruefen.
    canvas.FillRect(L + 2, T + 2, L + B, T + H);
    // A brush colour unlike the filling: if the text painted its own background, white pixels
    // would turn up in the loop below.
    canvas.Brush.Color = clWhite;
    KnopfZeichnen(Knopf(1, true, clYellow), canvas);

    RandPruefen(canvas, true);
    const std::set<Punkt> schrift = PunkteIn(canvas, clBlack);
    // Stops here when no text was drawn, since the box around an empty set would mean nothing.
    ASSERT_GT(schrift.size(), 30u);
    const Kasten tinte = KastenUm(schrift);
    const QRect kasten = TextKasten("12,8");
    // A QRect made from two points includes both, which matches the inclusive ends of Kasten.
    EXPECT_TRUE(
        kasten.contains(QRect(QPoint(tinte.links, tinte.oben), QPoint(tinte.rechts, tinte.unten))));
    // Centred: the ink of "12,8" leaves about as much room left as right.
    EXPECT_NEAR((tinte.links + tinte.rechts) / 2.0, L + B / 2, 2.0);
    for (int y = T + 2; y < T + H; ++y) {
        for (int x = L + 2; x < L + B; ++x) {
            const TColor farbe = canvas.Pixel(x, y);
            EXPECT_TRUE(farbe == clBlack || farbe == Darunter) << x << "," << y;
        }
    }
    EXPECT_TRUE(PunkteIn(canvas, clYellow).empty()) << "no chip on an open cell";
}

TEST(KnopfZeichnen, BedecktesFeldMitVersenktemRandUndScheibe)
{
    for (const TColor chip : {clYellow, clLime}) {
        SCOPED_TRACE(chip == clYellow ? "yellow" : "lime");
        TCanvas canvas(100, 90, Grund);
        KnopfZeichnen(Knopf(2, false, chip), canvas);

        RandPruefen(canvas, false);
        const std::set<Punkt> scheibe = PunkteIn(canvas, chip);
        // From (L+3, T+3) to (L+B-2, T+H-2), right and bottom left out.
        EXPECT_EQ(KastenUm(scheibe), (Kasten {L + 3, T + 3, L + B - 3, T + H - 3}));
        // The middles of the left and top sides belong to the chip but two corners of its box do
        // not, which tells a disc from a filled square.
        EXPECT_TRUE(scheibe.count({L + 3, T + H / 2}));
        EXPECT_TRUE(scheibe.count({L + B / 2, T + 3}));
        EXPECT_TRUE(scheibe.count({L + B / 2, T + H / 2}));
        EXPECT_FALSE(scheibe.count({L + 3, T + 3}));
        EXPECT_FALSE(scheibe.count({L + B - 3, T + H - 3}));
        // Nothing else: no text, and the rest of the inside untouched.
        for (int y = 0; y < canvas.Hoehe(); ++y) {
            for (int x = 0; x < canvas.Breite(); ++x) {
                if (!AufDemRand(x, y) && !scheibe.count({x, y})) {
                    EXPECT_EQ(canvas.Pixel(x, y), Grund) << x << "," << y;
                }
            }
        }
    }
}

TEST(KnopfZeichnen, LoesungRotMitSchwarzerAntwortAufRot)
{
    TCanvas canvas(100, 90, Grund);
    KnopfZeichnen(Knopf(4, false, clRed), canvas);

    RandPruefen(canvas, false);
    EXPECT_FALSE(PunkteIn(canvas, clBlack).empty());
    const QRect kasten = TextKasten("12,8");
    // Within the text box only ink and chip may show; a text background in another colour would
    // fail here.
    for (int y = kasten.top(); y <= kasten.bottom(); ++y) {
        for (int x = kasten.left(); x <= kasten.right(); ++x) {
            const TColor farbe = canvas.Pixel(x, y);
            EXPECT_TRUE(farbe == clBlack || farbe == clRed) << x << "," << y;
        }
    }
    // The answer hides red only around the middle, so the box is the same as that of a chip
    // without text.
    EXPECT_EQ(KastenUm(PunkteIn(canvas, clRed)), (Kasten {L + 3, T + 3, L + B - 3, T + H - 3}));
}

TEST(KnopfZeichnen, ChipInButtonfarbeVerschwindet)
{
    // On the window's background, as in the game.
    TCanvas canvas(100, 90, clBtnFace);
    TKnopf knopf = Knopf(2, false, clYellow);
    KnopfZeichnen(knopf, canvas);
    // Makes sure a chip was there, or the check after the second drawing would pass without
    // proving anything.
    ASSERT_FALSE(PunkteIn(canvas, clYellow).empty());
    knopf.Farbe = clBtnFace;
    KnopfZeichnen(knopf, canvas);
    EXPECT_TRUE(PunkteIn(canvas, clYellow).empty());
    for (int y = T + 2; y < T + H; ++y) {
        for (int x = L + 2; x < L + B; ++x) {
            // Every inside pixel must be back to the button face, so a leftover rim of the disc
            // would be noticed too.
            EXPECT_EQ(canvas.Pixel(x, y), FarbeZuRgb(clBtnFace)) << x << "," << y;
        }
    }
}

TEST(KnopfZeichnen, GezeigteLoesungWirdWiederZumOffenenFeld)
{
    // The solution shown after a pass, then put back: raised, chip in the
    // button face, the answer still on it.
    TCanvas canvas(100, 90, clBtnFace);
    TKnopf knopf = Knopf(4, false, clRed);
    KnopfZeichnen(knopf, canvas);
    // Modus stays 4, so the answer is drawn again although the cell is now raised.
    knopf.Erhaben = true;
    knopf.Farbe = clBtnFace;
    KnopfZeichnen(knopf, canvas);
    EXPECT_TRUE(PunkteIn(canvas, clRed).empty());
    EXPECT_FALSE(PunkteIn(canvas, clBlack).empty());
    // White at the top left and gray at the bottom right is the raised edge; the sunken one has
    // them the other way round.
    EXPECT_EQ(canvas.Pixel(L, T), clWhite);
    EXPECT_EQ(canvas.Pixel(L + B, T + H), clGray);
}

struct TrefferFall
{
    int x, y;
    bool treffer;
};

TEST(KnopfTreffer, RandlinienZaehlenNichtZumFeld)
{
    TKnopf knopf;
    KnopfInit(knopf, 0, 0, 52, 52, 1, true, clYellow);
    // For a cell at 0 with size 52 the hits run from 1 to 51 in both directions; 0 and 52 are edge
    // lines.
    const TrefferFall faelle[] = {
        {1, 1, true},
        {51, 51, true},
        {26, 26, true},
        {0, 10, false},
        {52, 10, false},
        {10, 0, false},
        {10, 52, false},
        {53, 10, false},
        {-1, 10, false},
        {51, 1, true},
        {1, 51, true},
        {0, 0, false},
        {52, 52, false},
    };
    for (const TrefferFall &f : faelle) {
        EXPECT_EQ(KnopfTreffer(knopf, f.x, f.y), f.treffer) << f.x << "," << f.y;
    }
    // Left is 388 and top 58, so hits begin at (389, 59), and row 110 = 58 + 52 is already the
    // lower edge line.
    KnopfInit(knopf, 330 + 58, 58, 52, 52, 1, true, clLime);
    EXPECT_TRUE(KnopfTreffer(knopf, 389, 59));
    EXPECT_FALSE(KnopfTreffer(knopf, 388, 59));
    EXPECT_FALSE(KnopfTreffer(knopf, 389, 110));
}

TEST(Warte, NullMillisekundenArbeitetEinmalAbUndWartetAufDenTick)
{
    TPlattformAttrappe attrappe;
    Warte(0);
    EXPECT_EQ(attrappe.Pumpen, 1);

    // A clock that moves only at the third processing of messages.
    TPlattformAttrappe langsam;
    // The clock stands still by itself, so only the hook moves it.
    langsam.ZeitJePumpe = 0;
    langsam.BeimPumpen = [&] {
        langsam.Zeit = langsam.Pumpen >= 3 ? 16 : 0;
    };
    Warte(0);
    // The first two rounds still read 0; the wait ends only when the tick count has changed, even
    // for 0 ms.
    EXPECT_EQ(langsam.Pumpen, 3);
}

struct WarteFall
{
    uint64_t start;
    uint32_t millisekunden;
    // The smallest count whose 16 ms steps exceed the wait: 16 ms needs 2, because 16 is not past
    // 16, and 100 ms needs 7, because 96 falls short and 112 does not.
    int pumpen;
};

TEST(Warte, WartetUeberDieGegebeneZeitHinaus)
{
    // The clock moves 16 ms per processing of messages.
    const WarteFall faelle[] = {
        {0, 0, 1},
        {0, 15, 1},
        {0, 16, 2},
        {0, 100, 7},
        {0xFFFFFFF8u, 0, 1}, // the counter wraps during the wait
        {0xFFFFFFF8u, 100, 7},
        {0xFFFFFFF0u, 0, 1},
    };
    for (const WarteFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.millisekunden << " ms from " << f.start);
        TPlattformAttrappe attrappe;
        // From 0xFFFFFFF8 a 32-bit counter reads 8 after one step. The elapsed time is still 16
        // ms, so the wait must go by the difference and not compare the readings themselves.
        attrappe.Zeit = f.start;
        Warte(f.millisekunden);
        EXPECT_EQ(attrappe.Pumpen, f.pumpen);
    }
}

TEST(Warte, MitEchtemDesktopLaufenWartendeNachrichten)
{
    bool gelaufen = false;
    // A queued call runs only when the event loop processes it, so the flag proves that Warte does
    // so.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { gelaufen = true; }, Qt::QueuedConnection);
    const uint32_t vorher = Plattform().GetTickCount();
    Warte(0);
    EXPECT_TRUE(gelaufen);
    EXPECT_NE(Plattform().GetTickCount(), vorher);
}

// Runs a glide on the stand-in and gives what it recorded.
struct Gleitfahrt
{
    std::vector<TPunkt> platzierungen;
    std::vector<TCursor> cursor;
    TCursor danach;
    // How often messages were processed, which is once for each waiting step.
    int pausen;
};

Gleitfahrt Gleiten(TPunkt start, TPunkt ziel, int32_t tempo, TCursor vorher = crDefault)
{
    TPlattformAttrappe attrappe;
    attrappe.Cursor = vorher;
    const int32_t altesTempo = CursorTempo;
    CursorTempo = tempo;
    CursorGleiten(start.X, start.Y, ziel.X, ziel.Y);
    CursorTempo = altesTempo;
    return {
        attrappe.Platzierungen, attrappe.CursorBeiPlatzierung, attrappe.Cursor, attrappe.Pumpen};
}

TEST(CursorGleiten, WaagrechtSchwingtUmsZielUndEndetBei98)
{
    const Gleitfahrt fahrt = Gleiten({0, 0}, {100, 0}, 7);
    // The start, then one x run of 100 steps: 14 to x = 98, then back and
    // forth between 105 and 98.
    std::vector<TPunkt> erwartet {{0, 0}};
    for (int schritt = 1; schritt <= 100; ++schritt) {
        // Step 15 overshoots to 105 and step 16 comes back to 98; step 100 is even, so the glide
        // ends at 98.
        erwartet.push_back({schritt <= 14 ? 7 * schritt : (schritt % 2 == 1 ? 105 : 98), 0});
    }
    EXPECT_EQ(fahrt.platzierungen, erwartet);
    EXPECT_EQ(fahrt.pausen, 100) << "one tick's wait per step";
}

TEST(CursorGleiten, SchraegWechselnLaeufeUndEndetBei88)
{
    const Gleitfahrt fahrt = Gleiten({0, 0}, {100, 100}, 7);
    const std::vector<TPunkt> erwartet {
        {0, 0}, {0, 7}, {8, 7}, {8, 15}, {16, 15}, {16, 23}, {24, 23}, {24, 31}, {32, 31}, {32, 39},
        {40, 39}, {40, 47}, {48, 47}, {48, 55}, {56, 55}, {56, 63}, {64, 63}, {64, 71}, {72, 71},
        {72, 79}, {80, 79}, {80, 87}, {88, 87},
        {88, 88}, // the last one-pixel move of y, placed after the glide
    };
    EXPECT_EQ(fahrt.platzierungen, erwartet);
    // There are 24 placements: the start, 22 steps with a wait each, and the closing one without a
    // wait.
    EXPECT_EQ(fahrt.pausen, 22);
}

struct GleitFall
{
    TPunkt start, ziel;
    int32_t tempo;
    TPunkt ende;
    // The number of waits, which the diagonal glides keep below the longer distance.
    int schritte;
    const char *name;
};

TEST(CursorGleiten, EndeUndSchrittzahl)
{
    const GleitFall faelle[] = {
        {{0, 0}, {100, 100}, 1, {88, 88}, 88, "diagonal, tempo 1"},
        {{0, 0}, {0, 100}, 7, {0, 98}, 100, "down: a step past the target is taken back"},
        {{0, 100}, {0, 0}, 7, {0, -5}, 100, "up: y stays above the target"},
        {{500, 300}, {200, 250}, 3, {211, 260}, 97, "up and left"},
        {{0, 0}, {300, 0}, 2, {300, 0}, 300, "300 pixels at tempo 2"},
    };
    for (const GleitFall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Gleitfahrt fahrt = Gleiten(f.start, f.ziel, f.tempo);
        ASSERT_FALSE(fahrt.platzierungen.empty());
        EXPECT_EQ(fahrt.platzierungen.front(), f.start);
        EXPECT_EQ(fahrt.platzierungen.back(), f.ende);
        EXPECT_EQ(fahrt.pausen, f.schritte);
        // Taken with the check of the last placement, this holds the glide to within 12 pixels of
        // its target on each axis; the diagonal case uses up all 12.
        EXPECT_LE(std::abs(f.ende.X - f.ziel.X), 12);
        EXPECT_LE(std::abs(f.ende.Y - f.ziel.Y), 12);
    }
}

TEST(CursorGleiten, HandZeigtUnterwegsUndDerAlteCursorKommtZurueck)
{
    // Not the default cursor, so bringing back the old one can be told from merely setting
    // crDefault.
    constexpr TCursor Sanduhr = -11;
    const Gleitfahrt fahrt = Gleiten({0, 0}, {60, 30}, 4, Sanduhr);
    ASSERT_GT(fahrt.cursor.size(), 2u);
    for (const TCursor cursor : fahrt.cursor) {
        EXPECT_EQ(cursor, crHandPoint);
    }
    EXPECT_EQ(fahrt.danach, Sanduhr);
}

TEST(CursorGleiten, StartSchonNahAmZiel)
{
    // The start is 5 and 10 pixels off, both within the 12 pixel limit, so it is placed once under
    // the hand cursor and no step follows.
    const Gleitfahrt fahrt = Gleiten({95, 110}, {100, 100}, 7);
    EXPECT_EQ(fahrt.platzierungen, (std::vector<TPunkt> {{95, 110}}));
    EXPECT_EQ(fahrt.cursor, (std::vector<TCursor> {crHandPoint}));
    EXPECT_EQ(fahrt.danach, crDefault);
    EXPECT_EQ(fahrt.pausen, 0);
}

TEST(CursorGleiten, EinSchrittJeTickDerKlassischenUhr)
{
    // The real desktop's counter: milliseconds in whole ticks of 15.625 ms.
    TPlattformAttrappe attrappe;
    attrappe.KlassischeUhr = true;
    // One millisecond per processing of messages, so a step has to go round many times before the
    // coarse counter moves.
    attrappe.ZeitJePumpe = 1;
    const int32_t altesTempo = CursorTempo;
    CursorTempo = 2;
    CursorGleiten(0, 0, 300, 0);
    CursorTempo = altesTempo;
    EXPECT_GT(attrappe.Zeit, 2000u) << "a glide of 300 pixels at tempo 2 is plainly visible";
    // 300 steps of 15.625 ms come to about 4687 ms; the bound of 4500 leaves room for the first,
    // partly used tick.
    EXPECT_GE(attrappe.Zeit, 300u * 15);
}

} // namespace
