// A random choice among kinds of input, each as often as its weight says,
// drawn from the program's one random source so that a seed replays it.
#pragma once

#include "Zufall.h"

#include <span>

// The index of the weight chosen.
inline int GewichtetWaehlen(std::span<const int> gewichte)
{
    int summe = 0;
    for (const int gewicht : gewichte) {
        summe += gewicht;
    }
    int wahl = Zufall::random(summe);
    int art = 0;
    while (wahl >= gewichte[art]) {
        wahl -= gewichte[art++];
    }
    return art;
}
