// How sharp a part of a screenshot is, for the tests on a virtual X server:
//
//   schaerfe_messen BILD FAKTOR X Y BREITE HOEHE
//
// The part (in the picture's pixels) is taken as shown at FAKTOR device
// pixels per logical pixel. Prints "kanten N einfarbig M farben K": the
// blocks of device pixels on an edge (KantenBloecke), those of one colour,
// and the number of colours in the part.
#include "Schaerfe.h"

#include <QImage>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 7) {
        std::fputs("Aufruf: schaerfe_messen BILD FAKTOR X Y BREITE HOEHE\n", stderr);
        return 2;
    }
    const QImage ganz(QString::fromLocal8Bit(argv[1]));
    if (ganz.isNull()) {
        std::fprintf(stderr, "schaerfe_messen: %s ist kein Bild\n", argv[1]);
        return 1;
    }
    const double faktor = std::atof(argv[2]);
    const QRect teil(
        std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    QImage ausschnitt = ganz.copy(teil).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> farben;
    for (int y = 0; y < ausschnitt.height(); ++y) {
        for (int x = 0; x < ausschnitt.width(); ++x) {
            farben.insert(ausschnitt.pixel(x, y));
        }
    }
    ausschnitt.setDevicePixelRatio(faktor);
    const int block = std::max(1, static_cast<int>(std::lround(faktor)));
    const TKantenBloecke bloecke =
        KantenBloecke(ausschnitt, QRect(0, 0, teil.width() / block, teil.height() / block));
    std::printf("kanten %d einfarbig %d farben %lld\n", bloecke.kanten, bloecke.einfarbig,
        static_cast<long long>(farben.size()));
    return 0;
}
