/*
 * Checks pixel by pixel what TCanvas draws at a scale of 1: lines, ellipses, pies, text, filled
 * boxes and resizing. Most tests paint on a fresh canvas in colours that differ from its
 * background, then collect the pixels of one colour with PunkteIn or probe single ones. This
 * relies on drawing without smoothing, as a blended pixel would match none of the colours. Right
 * and bottom bounds are exclusive throughout, and a line leaves out its end point.
 */
#include "Leinwand.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include <set>
#include <string>
#include <utility>

namespace {

using Punkte = std::set<std::pair<int, int>>;

// The three colours must differ, since a pixel's colour is the only sign of whether background,
// pen or brush made it.
constexpr TColor Grund = 0x203040;
constexpr TColor Stift = 0x0000FF;
constexpr TColor Pinsel = 0x00FF00;

Punkte PunkteIn(const TCanvas &canvas, TColor farbe)
{
    Punkte punkte;
    for (int y = 0; y < canvas.Hoehe(); ++y) {
        for (int x = 0; x < canvas.Breite(); ++x) {
            if (canvas.Pixel(x, y) == farbe) {
                punkte.insert({x, y});
            }
        }
    }
    return punkte;
}

// The smallest box (left, top, right, bottom; inclusive) around the points.
struct Kasten
{
    int links, oben, rechts, unten;
    bool operator==(const Kasten &) const = default;
};

Kasten KastenUm(const Punkte &punkte)
{
    // Starts inside out, so that the first point replaces all four sides; this needs canvases
    // smaller than 1000 pixels. Without points the box stays as it is here and equals no real one.
    Kasten k {1000, 1000, -1, -1};
    for (const auto &[x, y] : punkte) {
        k = {
            std::min(k.links, x), std::min(k.oben, y), std::max(k.rechts, x), std::max(k.unten, y)};
    }
    return k;
}

struct LinienFall
{
    int x1, y1, x2, y2;
    Punkte punkte;
};

TEST(Leinwand, LinieLaesstIhrenEndpunktAus)
{
    // The two directions of a line cover different pixels: from 2 to 6 paints 2 to 5, from 6 to 2
    // paints 6 to 3. A line without length paints nothing.
    const LinienFall faelle[] = {
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
        {4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {5, 1, 2, 4, {{5, 1}, {4, 2}, {3, 3}}},
        {3, 3, 3, 3, {}},
    };
    for (const LinienFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x1 << "," << f.y1 << " -> " << f.x2 << "," << f.y2);
        TCanvas canvas(8, 8, Grund);
        canvas.Pen.Color = Stift;
        canvas.MoveTo(f.x1, f.y1);
        canvas.LineTo(f.x2, f.y2);
        EXPECT_EQ(PunkteIn(canvas, Stift), f.punkte);
    }
}

TEST(Leinwand, SchraegeLinieIstLueckenlosUndNah)
{
    // Offsets from the middle (10, 10), not end points: {-7, 3} ends at (3, 13). The longest step
    // is 9, so every line stays inside the 21 pixels.
    const int ziele[][2] = {{9, 2}, {2, 9}, {-7, 3}, {-3, -8}, {5, -9}};
    for (const auto &ziel : ziele) {
        SCOPED_TRACE(testing::Message() << "to " << ziel[0] << "," << ziel[1]);
        TCanvas canvas(21, 21, Grund);
        canvas.Pen.Color = Stift;
        canvas.MoveTo(10, 10);
        canvas.LineTo(10 + ziel[0], 10 + ziel[1]);
        const Punkte punkte = PunkteIn(canvas, Stift);
        // One pixel per step of the longer axis, the end point left out.
        EXPECT_EQ(
            punkte.size(), static_cast<size_t>(std::max(std::abs(ziel[0]), std::abs(ziel[1]))));
        EXPECT_TRUE(punkte.count({10, 10}));
        EXPECT_FALSE(punkte.count({10 + ziel[0], 10 + ziel[1]}));
        for (const auto &[x, y] : punkte) {
            // Distance from the ideal line at most half a pixel on the shorter axis.
            const double t = std::abs(ziel[0]) >= std::abs(ziel[1]) ? double(x - 10) / ziel[0]
                                                                    : double(y - 10) / ziel[1];
            // t is the part of the way covered along the longer axis. For {9, 2} at x = 13 it is
            // 3/9, the ideal y is 10.67, and a pixel at 11 is 0.33 off while one at 10 would fail.
            // The small extra admits exact halves, as {-3, -8} has after four steps.
            EXPECT_LE(std::abs(10 + t * ziel[0] - x), 0.5 + 1e-9);
            EXPECT_LE(std::abs(10 + t * ziel[1] - y), 0.5 + 1e-9);
        }
    }
}

TEST(Leinwand, StiftStehtNachDerLinieAmEndpunkt)
{
    TCanvas canvas(8, 8, Grund);
    canvas.Pen.Color = Stift;
    canvas.MoveTo(1, 1);
    canvas.LineTo(5, 1);
    // Starts where the last line ended. It paints (5, 1), which that line left out, so a chain of
    // lines has no gap and no pixel twice.
    canvas.LineTo(5, 4);
    EXPECT_EQ(
        PunkteIn(canvas, Stift), (Punkte {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(Leinwand, EllipseLaesstRechtenUndUnterenRandAus)
{
    const Kasten kaesten[] = {{3, 3, 50, 50}, {2, 5, 30, 15}, {10, 1, 17, 40}, {0, 0, 60, 60}};
    for (const Kasten &k : kaesten) {
        SCOPED_TRACE(testing::Message()
            << "box " << k.links << "," << k.oben << " - " << k.rechts << "," << k.unten);
        TCanvas canvas(64, 64, Grund);
        canvas.Pen.Color = Stift;
        canvas.Brush.Color = Pinsel;
        canvas.Ellipse(k.links, k.oben, k.rechts, k.unten);
        // Pen and brush pixels together make up the whole shape; the outline alone would not show
        // a gap inside.
        Punkte alle = PunkteIn(canvas, Stift);
        const Punkte innen = PunkteIn(canvas, Pinsel);
        alle.insert(innen.begin(), innen.end());
        // The box given to Ellipse excludes its right and bottom sides while KastenUm includes
        // them: 3 to 50 is painted as 3 to 49.
        EXPECT_EQ(KastenUm(alle), (Kasten {k.links, k.oben, k.rechts - 1, k.unten - 1}));
        EXPECT_FALSE(innen.empty());
        // Symmetric in its box, and the corners of the box stay free.
        for (const auto &[x, y] : alle) {
            // Mirrors the column within the box: for 3 to 50, column 3 maps to 3 + 50 - 1 - 3 =
            // 49.
            EXPECT_TRUE(alle.count({k.links + k.rechts - 1 - x, y}));
            EXPECT_TRUE(alle.count({x, k.oben + k.unten - 1 - y}));
        }
        EXPECT_FALSE(alle.count({k.links, k.oben}));
        EXPECT_FALSE(alle.count({k.rechts - 1, k.unten - 1}));
        // The outline encloses the inside: no inner pixel touches the background.
        for (const auto &[x, y] : innen) {
            for (const auto &[nx, ny] :
                {std::pair {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                // A neighbour may be pen or brush but not background, which would mean a hole in
                // the outline.
                EXPECT_NE(canvas.Pixel(nx, ny), Grund);
            }
        }
    }
}

TEST(Leinwand, EllipseMitLeeremPinselZeichntNurDenUmriss)
{
    TCanvas canvas(40, 40, Grund);
    canvas.Pen.Color = Stift;
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(5, 5, 35, 35);
    EXPECT_EQ(canvas.Pixel(20, 20), Grund);
    EXPECT_EQ(canvas.Pixel(20, 5), Stift);
    EXPECT_EQ(canvas.Pixel(5, 20), Stift);
    // The last painted column is 34, as the right side 35 is left out.
    EXPECT_EQ(canvas.Pixel(34, 20), Stift);
    EXPECT_EQ(canvas.Pixel(20, 34), Stift);
}

struct TortenFall
{
    // The start and end radials run from the centre through these points. Only the direction
    // counts, so a point may lie far outside the disc, as (29, -100) does.
    int x3, y3, x4, y4;
    // Which of the quarters upper right, upper left, lower left, lower right is painted.
    bool viertel[4];
    const char *name;
};

TEST(Leinwand, TorteLaeuftGegenDenUhrzeigersinn)
{
    // A disc of 60 pixels around (30, 30), as the think-time clock has.
    const TortenFall faelle[] = {
        {30, 0, 0, 30, {false, true, false, false}, "twelve to nine"},
        {60, 30, 30, 0, {true, false, false, false}, "three to twelve"},
        {30, 0, 60, 30, {false, true, true, true}, "twelve to three, the long way"},
        {30, 60, 30, 0, {true, false, false, true}, "six to twelve"},
        {30, 0, 29, -100, {false, false, false, false}, "twelve to a hair left of twelve"},
        {29, -100, 30, 0, {true, true, true, true}, "a hair left of twelve round to twelve"},
        {30, 0, 30, 0, {true, true, true, true}, "the same radial twice"},
    };
    // In the order of viertel. Each probe is 15 pixels from the centre on both axes, well inside
    // the radius of 30 and far from the radials that the cases use.
    const int proben[4][2] = {{45, 15}, {15, 15}, {15, 45}, {45, 45}};
    for (const TortenFall &f : faelle) {
        SCOPED_TRACE(f.name);
        TCanvas canvas(60, 60, Grund);
        // Pen and brush share a colour, so that an outline crossing a probe could not be mistaken
        // for an unpainted quarter.
        canvas.Pen.Color = Pinsel;
        canvas.Brush.Color = Pinsel;
        // The pie runs counterclockwise from the first radial to the second, so twelve to nine is
        // the upper left quarter only. From twelve to (29, -100) is under half a degree and
        // reaches no probe; the other way round it is nearly the full circle. Equal radials give
        // the whole disc, not an empty one.
        canvas.Pie(0, 0, 60, 60, f.x3, f.y3, f.x4, f.y4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(canvas.Pixel(proben[i][0], proben[i][1]) == Pinsel, f.viertel[i])
                << "quarter " << i;
        }
        // Nothing beyond the disc.
        EXPECT_EQ(canvas.Pixel(0, 0), Grund);
        EXPECT_EQ(canvas.Pixel(59, 59), Grund);
    }
}

TEST(Leinwand, TextMisstWieDieZellenSchrift)
{
    TCanvas canvas(10, 10, Grund);
    for (const std::string text : {"0,5", "12,8", "1 234,567 8", "Mensch", "PC", "Äöü ß", ""}) {
        // The canvas's initial font must measure like the cell font, also for umlauts, blanks and
        // the empty text, or text placed by one measure would not fit the other.
        EXPECT_EQ(canvas.TextWidth(text), ZellenTextBreite(text)) << text;
    }
    EXPECT_EQ(canvas.TextHeight("0,5"), QFontMetrics(ZellenSchrift()).height());
    // A changed height must reach the next measurement, so the width may not be kept from the old
    // font.
    canvas.Font.Height = 30;
    EXPECT_GT(canvas.TextWidth("12,8"), ZellenTextBreite("12,8"));
}

struct TextFall
{
    TBrushStyle stil;
    TColor hinterDemText;
};

TEST(Leinwand, TextAufPinselfarbeOderDurchsichtig)
{
    const TextFall faelle[] = {{bsSolid, Pinsel}, {bsClear, Grund}};
    for (const TextFall &f : faelle) {
        SCOPED_TRACE(f.stil == bsSolid ? "solid brush" : "clear brush");
        TCanvas canvas(80, 40, Grund);
        // Set in the clear case too: if the style were ignored, this colour would show up behind
        // the text.
        canvas.Brush.Color = Pinsel;
        canvas.Brush.Style = f.stil;
        canvas.Font.Color = Stift;
        canvas.TextOut(5, 6, "12,8");
        const int w = canvas.TextWidth("12,8");
        const int h = canvas.TextHeight("12,8");
        int schrift = 0;
        for (int y = 0; y < canvas.Hoehe(); ++y) {
            for (int x = 0; x < canvas.Breite(); ++x) {
                // The measured width and height must hold the whole text; a letter reaching beyond
                // them would fail the background check.
                const bool imText = x >= 5 && x < 5 + w && y >= 6 && y < 6 + h;
                const TColor farbe = canvas.Pixel(x, y);
                if (!imText) {
                    EXPECT_EQ(farbe, Grund) << x << "," << y;
                } else if (farbe == Stift) {
                    ++schrift;
                } else {
                    // No smoothing: every other pixel is the background of the text.
                    EXPECT_EQ(farbe, f.hinterDemText) << x << "," << y;
                }
            }
        }
        // Without this, a call that draws no letters at all would pass the checks above.
        EXPECT_GT(schrift, 20);
    }
}

TEST(Leinwand, ZeichnenMeldetDenGeaendertenTeil)
{
    TCanvas canvas(50, 50, Grund);
    QRect gemeldet;
    canvas.Geaendert = [&](const QRect &teil) {
        // Joined, because one drawing call may report its change in several parts.
        gemeldet |= teil;
    };
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    // A line may report more than its own pixels, so only containment is asked; the ellipses below
    // must match exactly.
    EXPECT_TRUE(gemeldet.contains(QRect(10, 10, 10, 1)));
    gemeldet = {};
    canvas.Ellipse(30, 30, 40, 45);
    EXPECT_EQ(gemeldet, QRect(30, 30, 10, 15));
    gemeldet = {};
    canvas.Ellipse(40, 40, 70, 70);
    // The box of 30 by 30 starts at 40 on a canvas of 50, which leaves 10 by 10.
    EXPECT_EQ(gemeldet, QRect(40, 40, 10, 10)) << "cut to the picture";
}

TEST(Leinwand, NeueGroesseBehaeltDasGezeichnete)
{
    TCanvas canvas(10, 10, Grund);
    canvas.Brush.Color = Pinsel;
    canvas.FillRect(2, 2, 5, 5);
    // Only the added area takes the new colour: (5, 5) was there before and keeps the old
    // background, while (15, 11) is new.
    canvas.GroesseSetzen(20, 12, clWhite);
    EXPECT_EQ(canvas.Breite(), 20);
    EXPECT_EQ(canvas.Pixel(4, 4), Pinsel);
    EXPECT_EQ(canvas.Pixel(5, 5), Grund);
    EXPECT_EQ(canvas.Pixel(15, 11), clWhite);
    canvas.Loeschen(clSilver);
    // All 20 x 12 = 240 pixels, so clearing covers the old and the added area alike.
    EXPECT_EQ(PunkteIn(canvas, clSilver).size(), 240u);
}

} // namespace
