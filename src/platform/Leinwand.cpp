#include "Leinwand.h"

#include <QFontMetrics>
#include <QFontMetricsF>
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

QColor Farbe(TColor farbe)
{
    return QColor::fromRgb(FarbeZuQRgb(farbe));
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

QSize TCanvas::FeineGroesse() const
{
    return {static_cast<int>(std::ceil(bild.width() * faktor)),
        static_cast<int>(std::ceil(bild.height() * faktor))};
}

template<typename Malen>
void TCanvas::Fein(Malen malen)
{
    if (faktor == 1.0) {
        return;
    }
    QPainter maler(&fein);
    malen(maler);
}

void TCanvas::AufloesungSetzen(double neu)
{
    if (neu <= 0 || neu == faktor) {
        return;
    }
    faktor = neu;
    if (faktor == 1.0) {
        fein = QImage();
        return;
    }
    fein = bild.scaled(FeineGroesse(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fein.setDevicePixelRatio(faktor);
    Melden(bild.rect());
}

void TCanvas::Zeigen(QPainter &maler, const QRect &ziel, double zoom, QPointF ecke) const
{
    // The widget's part in canvas pixels, then in those of the picture shown.
    const QRectF teil((ziel.x() - ecke.x()) / zoom, (ziel.y() - ecke.y()) / zoom,
        ziel.width() / zoom, ziel.height() / zoom);
    const QImage &anzeige = Anzeige();
    const double je = anzeige.devicePixelRatio();
    maler.drawImage(QRectF(ziel), anzeige,
        QRectF(teil.x() * je, teil.y() * je, teil.width() * je, teil.height() * je));
}

void TCanvas::MoveTo(int x, int y)
{
    stiftX = x;
    stiftY = y;
}

void TCanvas::LineTo(int x, int y)
{
    if (x == stiftX && y == stiftY) {
        // The end point is left out: nothing to draw.
        return;
    }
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
    Fein([&](QPainter &maler) {
        if (stiftY == y || stiftX == x) {
            // Along an axis: the pixels above, the end point left out, as a
            // fine line along the far side of each of them, half as thick as
            // a canvas pixel in the screen's pixels (one at 1.5 and 2, two
            // at 3), with a soft edge of half its strength beside it: a
            // cell's raised edge is drawn at the screen's own resolution
            // instead of being enlarged.
            const double dicke = std::max(1.0, std::round(faktor / 2)) / faktor;
            const int links = x > stiftX ? stiftX : (x < stiftX ? x + 1 : x);
            const int oben = y > stiftY ? stiftY : (y < stiftY ? y + 1 : y);
            const bool waagrecht = stiftY == y && stiftX != x;
            const QRectF linie = waagrecht
                ? QRectF(links, oben + 1 - dicke, std::abs(x - stiftX), dicke)
                : QRectF(links + 1 - dicke, oben, dicke, std::abs(y - stiftY));
            QColor farbe = Farbe(Pen.Color);
            maler.fillRect(linie, farbe);
            farbe.setAlpha(128);
            maler.fillRect(
                waagrecht ? linie.translated(0, dicke) : linie.translated(dicke, 0), farbe);
            return;
        }
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setPen(QPen(Farbe(Pen.Color), 1.0));
        maler.drawLine(QPointF(stiftX + 0.5, stiftY + 0.5), QPointF(x + 0.5, y + 0.5));
    });
    QRect teil(QPoint(std::min(stiftX, x), std::min(stiftY, y)),
        QPoint(std::max(stiftX, x), std::max(stiftY, y)));
    if (faktor != 1.0 && stiftY == y) {
        teil.adjust(0, 0, 0, 1); // the soft edge of a level line, in the row below
    } else if (faktor != 1.0 && stiftX == x) {
        teil.adjust(0, 0, 1, 0); // that of an upright one, in the column to the right
    } else if (faktor != 1.0) {
        teil.adjust(-1, -1, 1, 1); // a smooth slanted line's square ends
    }
    Melden(teil);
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
    // Smooth, with the outline one canvas pixel wide inside the box.
    Fein([&](QPainter &maler) {
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setPen(QPen(Farbe(Pen.Color), 1.0));
        maler.setBrush(Brush.Style == bsSolid ? QBrush(Farbe(Brush.Color)) : QBrush());
        const QRectF kasten(x1 + 0.5, y1 + 0.5, x2 - x1 - 1.0, y2 - y1 - 1.0);
        if (ganz) {
            maler.drawEllipse(kasten);
        } else {
            constexpr double Sechzehntel = 16 * 180 / std::numbers::pi;
            maler.drawPie(kasten, static_cast<int>(std::lround(anfang * Sechzehntel)),
                static_cast<int>(std::lround(spanne * Sechzehntel)));
        }
    });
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
        maler.fillRect(rahmen, Farbe(Brush.Color));
    }
    maler.setFont(schrift);
    maler.setPen(Farbe(Font.Color));
    maler.drawText(x, y + QFontMetrics(schrift).ascent(), AusUtf8(text));
    maler.end();
    Fein([&](QPainter &fein) {
        if (Brush.Style == bsSolid) {
            fein.fillRect(rahmen, Farbe(Brush.Color));
        }
        // The board face smoothed, as text is.
        const QFont glatt = ZellenSchrift(Font.Height);
        fein.setFont(glatt);
        fein.setPen(Farbe(Font.Color));
        fein.drawText(QPointF(x, y + QFontMetricsF(glatt).ascent()), AusUtf8(text));
    });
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
    Fein([&](QPainter &maler) { maler.fillRect(teil, Farbe(Brush.Color)); });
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
    if (faktor != 1.0) {
        QImage feiner(FeineGroesse(), QImage::Format_RGB32);
        feiner.fill(FarbeZuQRgb(grund));
        feiner.setDevicePixelRatio(faktor);
        QPainter feinMaler(&feiner);
        feinMaler.drawImage(0, 0, fein);
        feinMaler.end();
        fein = std::move(feiner);
    }
    Melden(bild.rect());
}

void TCanvas::Loeschen(TColor grund)
{
    bild.fill(FarbeZuQRgb(grund));
    if (faktor != 1.0) {
        fein.fill(FarbeZuQRgb(grund));
    }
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
