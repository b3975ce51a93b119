// The turns of a whole match as a child plays them, for the record's tests.
#pragma once

#include "Computerzug.h"
#include "Spiel.h"
#include "Spielstand.h"

#include <functional>

// Plays the person on the left until the match ends (at most 300 turns):
// right, passed, run out and wrong by turns, each `schritt` seconds on
// `uhr`; the computer's turns are let run between. `nachZug` is told the
// turn's number after each.
inline void ZuegeSpielen(
    TSpiel &spiel, double &uhr, double schritt, const std::function<void(int)> &nachZug = {})
{
    for (int zug = 0; zug < 300 && !SpielVorbei; ++zug) {
        uhr += schritt;
        const auto zelle = ZelleMitLoesung(FeldLinks, AktLoesung);
        switch (zug % 4) {
        case 1:
            spiel.PassButtonClick();
            break;
        case 2:
            for (int tick = 0; tick < 200 && LinksAmZug && !SpielVorbei; ++tick) {
                spiel.Timer1Timer();
            }
            break;
        case 3: {
            const TKnopf &falsch = FeldLinks(zelle && zelle->first == 1 ? 2 : 1, 1);
            spiel.PaintBox1MouseDown(falsch.Links + 5, falsch.Oben + 5);
            break;
        }
        default:
            if (zelle) {
                const TKnopf &knopf = FeldLinks(zelle->first, zelle->second);
                spiel.PaintBox1MouseDown(knopf.Links + 5, knopf.Oben + 5);
            } else {
                spiel.PassButtonClick();
            }
        }
        for (int tick = 0; tick < 400 && !LinksAmZug && !SpielVorbei; ++tick) {
            spiel.Timer1Timer();
        }
        if (nachZug) {
            nachZug(zug);
        }
    }
}
