// How sharp a picture is shown on a screen at a larger scale: whether its
// edges have detail at the screen's own resolution, or every pixel of a
// smaller picture was only enlarged, and whether it is shown as it was drawn
// at that resolution. (Qt enlarges some pictures smoothly, which leaves few
// blocks of one colour but no more detail: only the second tells that.)
#pragma once

#include <QImage>
#include <QRect>

// The edges within a part of a picture, counted in blocks of device pixels
// that each cover one logical pixel (2 x 2 at a device pixel ratio of 2).
struct TKantenBloecke
{
    // Blocks on an edge: their mean colour differs from a neighbour's.
    int kanten = 0;
    // Of these, the blocks whose device pixels are all of one colour, as in
    // a picture enlarged pixel by pixel.
    int einfarbig = 0;
};

// The mean colour of a box of `bild` given in logical pixels (its device
// pixel ratio decides which pixels), and whether two colours are at most
// `abstand` apart in each of red, green and blue.
QRgb MittlereFarbe(const QImage &bild, const QRect &logisch);
bool FarbeNah(QRgb a, QRgb b, int abstand);

// Counts the edge blocks of `bild` (its device pixel ratio decides the
// blocks' size) within `logisch`, given in logical pixels.
TKantenBloecke KantenBloecke(const QImage &bild, const QRect &logisch);

// The device pixels within `logisch` (logical pixels) in which the picture
// as shown differs from the picture as drawn; both have the same device pixel
// ratio.
int AbweichendePixel(const QImage &gezeigt, const QImage &gezeichnet, const QRect &logisch);
