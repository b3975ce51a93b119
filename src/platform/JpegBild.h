// The program's pictures: a JPEG decoder on libjpeg that refuses damaged
// files instead of showing them half drawn, and the title picture and window
// icon that are built into the program as the resources ":/titelbild.jpg" and
// ":/zifferlix.png". The title picture and the hand are also drawn at two and
// three times their size (":/titelbild@2x.jpg", ":/hand@3x.png"), so that a
// screen at a larger scale shows them at its own resolution instead of
// enlarging every pixel; the icon is also there at 256 pixels.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

// Largest width and height a JPEG may have.
inline constexpr int JpegGroesstesMass = 8192;

// Decodes a JPEG from memory into an RGB32 image. Empty, damaged or cut data,
// a picture larger than JpegGroesstesMass either way and anything libjpeg
// warns about give a null image.
QImage JpegBildLesen(const QByteArray &daten);

// Which of a picture's files suits a screen of this device pixel ratio: the
// smallest factor (1, 2 or 3) at least as large as the ratio, 3 above 2.
int BildFaktor(qreal pixelVerhaeltnis);

// The resource of a picture drawn at `faktor` times its size: `stamm` and
// `endung` as they are for the picture itself, with "@2x" or "@3x" between.
QString BildDatei(const QString &stamm, const QString &endung, int faktor);

// `bild`, drawn at `faktor` times its logical size, ready for a screen of
// this device pixel ratio: its device pixel ratio set so that it keeps its
// logical size, and scaled down smoothly to the screen's resolution where the
// ratio lies below the factor (1.5 from the picture at 2). A ratio above the
// factor, or at most 1, leaves the pixels as drawn.
QImage FuerPixelVerhaeltnis(QImage bild, int faktor, qreal pixelVerhaeltnis);

// The title picture, 400 x 300 logical pixels, for a screen of this device
// pixel ratio: at 1 the picture's own 400 x 300 pixels, above it the picture
// drawn at two or three times the size (see FuerPixelVerhaeltnis). A null
// image when it cannot be read.
QImage TitelBildLaden(qreal pixelVerhaeltnis = 1.0);

// The icon of the program's windows: 64 x 64, and 256 x 256 for larger
// places and scales.
QIcon FensterSymbol();
