// The canvas on a screen of a finer resolution: the same drawing, made a
// second time at the screen's own pixels, while the canvas's own pixels
// stay exactly as at a scale of 1.
#include "Leinwand.h"
#include "Schaerfe.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr TColor Grund = 0x203040;
constexpr TColor Gelb = 0x00FFFF;
constexpr TColor Weiss = 0xFFFFFF;

// A chip, a cell's edge and an answer, as a board cell is drawn.
void Zeichnen(TCanvas &canvas)
{
    canvas.Pen.Color = Weiss;
    canvas.MoveTo(2, 2);
    canvas.LineTo(58, 2);
    canvas.LineTo(58, 58);
    canvas.Brush = {Gelb, bsSolid};
    canvas.Pen.Color = Gelb;
    canvas.Ellipse(5, 5, 55, 55);
    canvas.Font.Color = clBlack;
    canvas.TextOut(14, 20, "12,5");
    canvas.Brush.Color = Grund;
    canvas.Pie(62, 10, 102, 50, 102, 30, 82, 10);
}

TEST(LeinwandFein, BeiEinsGibtEsKeinZweitesBild)
{
    TCanvas canvas(110, 60, Grund);
    canvas.AufloesungSetzen(1.0);
    Zeichnen(canvas);
    EXPECT_EQ(canvas.Anzeige().cacheKey(), canvas.Bild().cacheKey());
    EXPECT_EQ(canvas.Anzeige().devicePixelRatio(), 1.0);
}

// The canvas's own pixels, which the program and its tests read, do not
// depend on the screen.
TEST(LeinwandFein, EigenePixelWieBeiEins)
{
    TCanvas eins(110, 60, Grund);
    Zeichnen(eins);
    for (const double faktor : {1.25, 1.5, 2.0, 3.0}) {
        TCanvas fein(110, 60, Grund);
        fein.AufloesungSetzen(faktor);
        Zeichnen(fein);
        EXPECT_EQ(fein.Bild(), eins.Bild()) << faktor;
        EXPECT_EQ(fein.Anzeige().devicePixelRatio(), faktor);
        EXPECT_EQ(fein.Anzeige().width(), static_cast<int>(std::ceil(110 * faktor)));
    }
}

// What the screen shows has detail at its own resolution: along the chip's
// round edge and the answer's letters, fewer than half of the blocks of
// device pixels that cover one canvas pixel are of one colour (a picture
// enlarged pixel by pixel has all of them so).
TEST(LeinwandFein, KantenSindScharf)
{
    for (const double faktor : {2.0, 3.0}) {
        TCanvas canvas(110, 60, Grund);
        canvas.AufloesungSetzen(faktor);
        Zeichnen(canvas);
        for (const QRect &teil : {QRect(5, 5, 50, 50), QRect(62, 10, 40, 40)}) {
            const TKantenBloecke bloecke = KantenBloecke(canvas.Anzeige(), teil);
            ASSERT_GT(bloecke.kanten, 20) << faktor;
            EXPECT_LT(bloecke.einfarbig * 2, bloecke.kanten)
                << faktor << ": " << bloecke.einfarbig << " of " << bloecke.kanten;
        }
        // The same count finds an enlarged picture blocky.
        QImage vergroessert = canvas.Bild().scaled(canvas.Anzeige().size());
        vergroessert.setDevicePixelRatio(faktor);
        const TKantenBloecke grob = KantenBloecke(vergroessert, QRect(5, 5, 50, 50));
        EXPECT_EQ(grob.einfarbig, grob.kanten);
    }
}

// The screen's picture is drawn where the canvas's pixels are: the chip's
// middle and the background beside it at the finer resolution, a line as a
// fine line along the far side of its pixels (one screen pixel at 2), what
// was beneath before it and a soft edge of half its strength after it.
TEST(LeinwandFein, AnzeigeStehtWoDieEigenenPixelStehen)
{
    TCanvas canvas(110, 60, Grund);
    canvas.AufloesungSetzen(2.0);
    Zeichnen(canvas);
    const QImage &fein = canvas.Anzeige();
    for (const auto &[x, y] : {std::pair {8, 30}, {30, 8}, {30, 52}, {3, 30}}) {
        EXPECT_EQ(QRgbZuFarbe(fein.pixel(2 * x + 1, 2 * y + 1)), canvas.Pixel(x, y))
            << x << ", " << y;
    }
    const QRgb grund = FarbeZuQRgb(Grund);
    const auto halb = [grund](QRgb p) {
        return FarbeNah(p,
            qRgb((qRed(grund) + 255) / 2, (qGreen(grund) + 255) / 2, (qBlue(grund) + 255) / 2), 2);
    };
    EXPECT_EQ(QRgbZuFarbe(fein.pixel(41, 4)), Grund) << "before the top line";
    EXPECT_EQ(QRgbZuFarbe(fein.pixel(41, 5)), Weiss) << "the top line";
    EXPECT_TRUE(halb(fein.pixel(41, 6))) << "its soft edge";
    EXPECT_EQ(QRgbZuFarbe(fein.pixel(116, 61)), Grund) << "before the right line";
    EXPECT_EQ(QRgbZuFarbe(fein.pixel(117, 61)), Weiss) << "the right line";
    EXPECT_TRUE(halb(fein.pixel(118, 61))) << "its soft edge";
    // Shown on a widget of twice the size, it fills it exactly.
    QImage ziel(220, 120, QImage::Format_RGB32);
    ziel.fill(Qt::red);
    QPainter maler(&ziel);
    canvas.Zeigen(maler, ziel.rect(), 2.0);
    maler.end();
    EXPECT_EQ(QRgbZuFarbe(ziel.pixel(219, 119)), canvas.Pixel(109, 59));
    EXPECT_EQ(QRgbZuFarbe(ziel.pixel(61, 61)), canvas.Pixel(30, 30));
}

// Every device pixel a drawing call changes lies in the part of the picture
// it reports, so that the screen is never left showing an old pixel: lines
// along both axes and their soft edges, a slanted line, a chip, a pie, text
// on its background and without, a filled box.
TEST(LeinwandFein, GemeldeterTeilUmfasstJedesGeaenderteGeraetepixel)
{
    struct TZug
    {
        const char *name;
        std::function<void(TCanvas &)> zeichnen;
    };
    const TZug zuege[] = {
        {"level line",
            [](TCanvas &c) {
                c.MoveTo(4, 7);
                c.LineTo(40, 7);
            }},
        {"level line leftwards",
            [](TCanvas &c) {
                c.MoveTo(40, 9);
                c.LineTo(4, 9);
            }},
        {"upright line",
            [](TCanvas &c) {
                c.MoveTo(11, 3);
                c.LineTo(11, 50);
            }},
        {"upright line upwards",
            [](TCanvas &c) {
                c.MoveTo(13, 50);
                c.LineTo(13, 3);
            }},
        {"slanted line",
            [](TCanvas &c) {
                c.MoveTo(3, 3);
                c.LineTo(50, 31);
            }},
        {"chip",
            [](TCanvas &c) {
                c.Ellipse(7, 9, 40, 42);
            }},
        {"pie",
            [](TCanvas &c) {
                c.Pie(60, 10, 100, 50, 100, 30, 80, 10);
            }},
        {"text on its background",
            [](TCanvas &c) {
                c.TextOut(15, 21, "Ägj 12,5");
            }},
        {"text alone",
            [](TCanvas &c) {
                c.Brush.Style = bsClear;
                c.TextOut(15, 21, "Ägj 12,5");
            }},
        {"box",
            [](TCanvas &c) {
                c.FillRect(5, 6, 37, 29);
            }},
    };
    for (const double faktor : {1.5, 2.0, 3.0}) {
        for (const TZug &zug : zuege) {
            SCOPED_TRACE(testing::Message() << zug.name << " at " << faktor);
            TCanvas canvas(110, 60, Grund);
            canvas.AufloesungSetzen(faktor);
            canvas.Pen.Color = Weiss;
            canvas.Brush = {Gelb, bsSolid};
            canvas.Font.Color = clBlack;
            QRect gemeldet;
            canvas.Geaendert = [&gemeldet](const QRect &teil) {
                gemeldet |= teil;
            };
            const QImage vorher = canvas.Anzeige();
            zug.zeichnen(canvas);
            const QImage &nachher = canvas.Anzeige();
            // The reported part in device pixels, as a widget repaints it.
            const QRect geraet = QRectF(gemeldet.x() * faktor, gemeldet.y() * faktor,
                gemeldet.width() * faktor, gemeldet.height() * faktor)
                                     .toAlignedRect();
            int geaendert = 0;
            int draussen = 0;
            for (int y = 0; y < nachher.height(); ++y) {
                for (int x = 0; x < nachher.width(); ++x) {
                    if (nachher.pixel(x, y) != vorher.pixel(x, y)) {
                        ++geaendert;
                        draussen += geraet.contains(x, y) ? 0 : 1;
                    }
                }
            }
            EXPECT_GT(geaendert, 0);
            EXPECT_EQ(draussen, 0)
                << "of " << geaendert << " changed, reported " << gemeldet.x() << ", "
                << gemeldet.y() << " " << gemeldet.width() << " x " << gemeldet.height();
        }
    }
}

// A new resolution keeps what was drawn until it is drawn again; a new size
// keeps it at both resolutions.
TEST(LeinwandFein, WechselUndNeueGroesseBehaltenDasBild)
{
    TCanvas canvas(110, 60, Grund);
    Zeichnen(canvas);
    canvas.AufloesungSetzen(2.0);
    EXPECT_EQ(QRgbZuFarbe(canvas.Anzeige().pixel(61, 61)), Gelb);
    canvas.GroesseSetzen(120, 70, Weiss);
    EXPECT_EQ(canvas.Anzeige().size(), QSize(240, 140));
    EXPECT_EQ(QRgbZuFarbe(canvas.Anzeige().pixel(61, 61)), Gelb);
    EXPECT_EQ(QRgbZuFarbe(canvas.Anzeige().pixel(235, 135)), Weiss);
    canvas.Loeschen(Grund);
    EXPECT_EQ(QRgbZuFarbe(canvas.Anzeige().pixel(61, 61)), Grund);
}

} // namespace
