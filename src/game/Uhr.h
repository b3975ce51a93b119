// Geometry of the think-time clock: a disc of radius 30 at the bottom centre
// of the game window, whose used-up sector runs clockwise from twelve
// o'clock. W and H are the window's outer width and height; points are in
// client pixels.
#pragma once

#include "Plattform.h"
#include "SpielFenster.h"

#include <cstdint>

inline constexpr int32_t UhrRadius = 30;

// Bounding box of the disc: W div 2 +- 30, from H - 110 to H - 50.
TRechteck UhrKasten(int32_t w, int32_t h);

// The hand for `winkel` degrees of used time, 0 at twelve o'clock, clockwise.
TPunkt Zeigerpunkt(int32_t w, int32_t h, double winkel);

// The fixed end of the used-up sector: straight above the centre, one pixel left.
TPunkt UhrEndpunkt(int32_t w, int32_t h);

// Degrees per 100 ms tick, so that 360 take `maxBedenkzeit` seconds.
double WinkelSchrittFuer(int32_t maxBedenkzeit);
