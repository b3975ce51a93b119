// The program's pictures: a JPEG decoder on libjpeg that refuses damaged
// files instead of showing them half drawn, and the title picture and window
// icon that are built into the program as the resources ":/titelbild.jpg" and
// ":/zifferlix.png".
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

// Largest width and height a JPEG may have.
inline constexpr int JpegGroesstesMass = 8192;

// Decodes a JPEG from memory into an RGB32 image. Empty, damaged or cut data,
// a picture larger than JpegGroesstesMass either way and anything libjpeg
// warns about give a null image.
QImage JpegBildLesen(const QByteArray &daten);

// The title picture (400 x 300), or a null image when it cannot be read.
QImage TitelBildLaden();

// The icon of the program's windows (64 x 64).
QIcon FensterSymbol();
