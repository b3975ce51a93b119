#include "Leinwand.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace {

QString AusUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The board face as the canvas draws it: without smoothing, so a text drawn
// twice at the same place covers exactly the same pixels.
QFont CanvasSchrift(const TFont &font)
{
    QFont schrift = ZellenSchrift(font.Height);
    schrift.setStyleStrategy(QFont::StyleStrategy(schrift.styleStrategy() | QFont::NoAntialias));
    return schrift;
}

// Angle of the direction (dx, dy) on the screen, counter-clockwise from
// three o'clock, in [0, 2 pi).
double Winkel(double dx, double dy)
{
    const double winkel = std::atan2(-dy, dx);
    return winkel < 0 ? winkel + 2 * std::numbers::pi : winkel;
}

} // namespace

TCanvas::TCanvas(int breite, int hoehe, TColor grund)
    : bild(std::max(breite, 0), std::max(hoehe, 0), QImage::Format_RGB32)
{
    bild.fill(FarbeZuQRgb(grund));
}

void TCanvas::MoveTo(int x, int y)
{
    stiftX = x;
    stiftY = y;
}

void TCanvas::LineTo(int x, int y)
{
    // Bresenham over all octants; the loop stops before the end point.
    const int dx = std::abs(x - stiftX);
    const int dy = -std::abs(y - stiftY);
    const int sx = stiftX < x ? 1 : -1;
    const int sy = stiftY < y ? 1 : -1;
    int fehler = dx + dy;
    int px = stiftX;
    int py = stiftY;
    while (px != x || py != y) {
        Punkt(px, py, Pen.Color);
        const int doppelt = 2 * fehler;
        if (doppelt >= dy) {
            fehler += dy;
            px += sx;
        }
        if (doppelt <= dx) {
            fehler += dx;
            py += sy;
        }
    }
    Melden(QRect(QPoint(std::min(stiftX, x), std::min(stiftY, y)),
        QPoint(std::max(stiftX, x), std::max(stiftY, y))));
    MoveTo(x, y);
}

template<typename Innen>
void TCanvas::Flaeche(int x1, int y1, int x2, int y2, Innen innen)
{
    // A pixel belongs to the figure when its centre does; those with a
    // neighbour outside form the outline.
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            if (!innen(x, y)) {
                continue;
            }
            const bool rand =
                !innen(x - 1, y) || !innen(x + 1, y) || !innen(x, y - 1) || !innen(x, y + 1);
            if (rand) {
                Punkt(x, y, Pen.Color);
            } else if (Brush.Style == bsSolid) {
                Punkt(x, y, Brush.Color);
            }
        }
    }
    Melden(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Pie(x1, y1, x2, y2, x1, y1, x1, y1);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    if (x1 == x2 || y1 == y2) {
        return;
    }
    const double mx = (x1 + x2) / 2.0;
    const double my = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0;
    const double ry = (y2 - y1) / 2.0;
    const double anfang = Winkel(x3 - mx, y3 - my);
    const double spanne =
        std::fmod(Winkel(x4 - mx, y4 - my) - anfang + 2 * std::numbers::pi, 2 * std::numbers::pi);
    const bool ganz = spanne == 0;
    Flaeche(x1, y1, x2, y2, [&](int x, int y) {
        const double dx = x + 0.5 - mx;
        const double dy = y + 0.5 - my;
        if ((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) > 1) {
            return false;
        }
        if (ganz) {
            return true;
        }
        const double weg =
            std::fmod(Winkel(dx, dy) - anfang + 2 * std::numbers::pi, 2 * std::numbers::pi);
        return weg <= spanne;
    });
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    const QFont schrift = CanvasSchrift(Font);
    const QRect rahmen(x, y, TextWidth(text), TextHeight(text));
    QPainter maler(&bild);
    if (Brush.Style == bsSolid) {
        maler.fillRect(rahmen, QColor::fromRgb(FarbeZuQRgb(Brush.Color)));
    }
    maler.setFont(schrift);
    maler.setPen(QColor::fromRgb(FarbeZuQRgb(Font.Color)));
    maler.drawText(x, y + QFontMetrics(schrift).ascent(), AusUtf8(text));
    maler.end();
    // Glyphs may reach a little beyond their advance (italic tails, overhangs).
    Melden(rahmen.adjusted(-rahmen.height(), 0, rahmen.height(), 0));
}

int TCanvas::TextWidth(std::string_view text) const
{
    return QFontMetrics(CanvasSchrift(Font)).horizontalAdvance(AusUtf8(text));
}

int TCanvas::TextHeight(std::string_view) const
{
    return QFontMetrics(CanvasSchrift(Font)).height();
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    const QRect teil = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(bild.rect());
    for (int y = teil.top(); y <= teil.bottom(); ++y) {
        for (int x = teil.left(); x <= teil.right(); ++x) {
            Punkt(x, y, Brush.Color);
        }
    }
    Melden(teil);
}

TColor TCanvas::Pixel(int x, int y) const
{
    if (!bild.valid(x, y)) {
        return clBlack;
    }
    return QRgbZuFarbe(bild.pixel(x, y));
}

void TCanvas::GroesseSetzen(int breite, int hoehe, TColor grund)
{
    if (breite == bild.width() && hoehe == bild.height()) {
        return;
    }
    QImage neu(std::max(breite, 0), std::max(hoehe, 0), QImage::Format_RGB32);
    neu.fill(FarbeZuQRgb(grund));
    QPainter maler(&neu);
    maler.drawImage(0, 0, bild);
    maler.end();
    bild = std::move(neu);
    Melden(bild.rect());
}

void TCanvas::Loeschen(TColor grund)
{
    bild.fill(FarbeZuQRgb(grund));
    Melden(bild.rect());
}

void TCanvas::Punkt(int x, int y, TColor farbe)
{
    if (bild.valid(x, y)) {
        bild.setPixel(x, y, FarbeZuQRgb(farbe));
    }
}

void TCanvas::Melden(const QRect &teil)
{
    const QRect sichtbar = teil.intersected(bild.rect());
    if (Geaendert && !sichtbar.isEmpty()) {
        Geaendert(sichtbar);
    }
}
