/*
 * Measures pictures pixel by pixel: mean colours, blocks on edges, and pixels in which two
 * pictures differ. Callers give boxes in logical pixels, and the picture's device pixel ratio
 * turns them into device pixels, so a box must lie within the picture. The edge count first
 * reduces each block to a mean colour and a one-colour flag, then compares neighbouring means, and
 * only then counts, so that a block with several edges counts once.
 */
#include "Schaerfe.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A block's mean colour differs this much from a neighbour's in one of red,
// green, blue or alpha: an edge.
constexpr int KantenSprung = 64;
// Device pixels that differ by at most this in each channel are of one colour
// (room for a JPEG's noise).
constexpr int GleicheFarbe = 8;

using TKanaele = std::array<int, 4>;

TKanaele Kanaele(QRgb p)
{
    return {qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
}

} // namespace

QRgb MittlereFarbe(const QImage &bild, const QRect &logisch)
{
    const qreal dpr = bild.devicePixelRatio();
    // At a ratio of 1.25 the logical box (195, 171), 11 x 5, starts at device pixel (244, 214) and
    // is 14 x 6. The box must not be empty, as its area is the divisor below.
    const QRect kasten(QRectF(logisch.topLeft() * dpr, QSizeF(logisch.size()) * dpr).toRect());
    long r = 0, g = 0, b = 0;
    for (int y = kasten.top(); y <= kasten.bottom(); ++y) {
        for (int x = kasten.left(); x <= kasten.right(); ++x) {
            const QRgb p = bild.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    const long n = static_cast<long>(kasten.width()) * kasten.height();
    return qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

bool FarbeNah(QRgb a, QRgb b, int abstand)
{
    return std::abs(qRed(a) - qRed(b)) <= abstand && std::abs(qGreen(a) - qGreen(b)) <= abstand
        && std::abs(qBlue(a) - qBlue(b)) <= abstand;
}

TKantenBloecke KantenBloecke(const QImage &bild, const QRect &logisch)
{
    // Premultiplied: every transparent pixel is the same.
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Blocks need a whole number of pixels: a ratio of 1.5 gives 2, and one below 0.5 would round
    // to 0 but for the lower limit of 1.
    const int block = std::max(1, static_cast<int>(std::lround(bild.devicePixelRatio())));
    const int breite = logisch.width();
    const int hoehe = logisch.height();
    std::vector<TKanaele> mittel(static_cast<size_t>(breite) * hoehe);
    std::vector<bool> einfarbig(mittel.size());
    for (int by = 0; by < hoehe; ++by) {
        for (int bx = 0; bx < breite; ++bx) {
            TKanaele summe {}, kleinste, groesste;
            // The extremes start at the opposite ends of the range, so the first pixel sets both.
            kleinste.fill(255);
            groesste.fill(0);
            for (int y = 0; y < block; ++y) {
                for (int x = 0; x < block; ++x) {
                    const TKanaele k = Kanaele(argb.pixel(
                        (logisch.left() + bx) * block + x, (logisch.top() + by) * block + y));
                    for (size_t i = 0; i < k.size(); ++i) {
                        summe[i] += k[i];
                        kleinste[i] = std::min(kleinste[i], k[i]);
                        groesste[i] = std::max(groesste[i], k[i]);
                    }
                }
            }
            const size_t stelle = static_cast<size_t>(by) * breite + bx;
            bool gleich = true;
            for (size_t i = 0; i < summe.size(); ++i) {
                mittel[stelle][i] = summe[i] / (block * block);
                // The spread within the block decides, not the distance from its mean: 100 and 108
                // in a channel are still one colour, 100 and 109 are not.
                gleich = gleich && groesste[i] - kleinste[i] <= GleicheFarbe;
            }
            einfarbig[stelle] = gleich;
        }
    }
    const auto sprung = [&](size_t a, size_t b) {
        for (size_t i = 0; i < mittel[a].size(); ++i) {
            // One channel is enough, and the jump must exceed the limit: means 64 apart are no
            // edge, 65 apart are.
            if (std::abs(mittel[a][i] - mittel[b][i]) > KantenSprung) {
                return true;
            }
        }
        return false;
    };
    std::vector<bool> anKante(mittel.size());
    for (int by = 0; by < hoehe; ++by) {
        for (int bx = 0; bx < breite; ++bx) {
            const size_t stelle = static_cast<size_t>(by) * breite + bx;
            // Looking only right and down meets each pair of neighbours once, so both blocks are
            // marked here. The bound on bx keeps the last block of a row from being compared with
            // the first of the next.
            if (bx + 1 < breite && sprung(stelle, stelle + 1)) {
                anKante[stelle] = anKante[stelle + 1] = true;
            }
            if (by + 1 < hoehe && sprung(stelle, stelle + breite)) {
                anKante[stelle] = anKante[stelle + breite] = true;
            }
        }
    }
    TKantenBloecke ergebnis;
    for (size_t stelle = 0; stelle < anKante.size(); ++stelle) {
        if (anKante[stelle]) {
            ++ergebnis.kanten;
            // If each pixel was merely doubled at a ratio of 2, every block is of one colour and
            // einfarbig equals kanten; detail within the blocks makes it smaller.
            ergebnis.einfarbig += einfarbig[stelle] ? 1 : 0;
        }
    }
    return ergebnis;
}

int AbweichendePixel(const QImage &gezeigt, const QImage &gezeichnet, const QRect &logisch)
{
    // Both pictures are brought to one format, so that a difference in how they are stored does
    // not count as a different pixel.
    const QImage a = gezeigt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = gezeichnet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal dpr = gezeigt.devicePixelRatio();
    const QRect kasten(
        QRectF(QPointF(logisch.topLeft()) * dpr, QSizeF(logisch.size()) * dpr).toRect());
    int abweichend = 0;
    for (int y = kasten.top(); y <= kasten.bottom(); ++y) {
        for (int x = kasten.left(); x <= kasten.right(); ++x) {
            abweichend += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return abweichend;
}
