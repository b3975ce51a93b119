// A match on the stand-ins for the desktop and the window, as the tests of
// whole matches and the soak of many matches play it: no screen, no real
// time, every tick given by hand.
#pragma once

#include "FensterAttrappe.h"
#include "MyButtons.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielstand.h"

#include <array>

// How many cells of the board are covered.
inline int Bedeckt(const TSpielfeld &feld)
{
    int anzahl = 0;
    for (const auto &spalte : feld.Knoepfe) {
        for (const TKnopf &knopf : spalte) {
            anzahl += knopf.Erhaben ? 0 : 1;
        }
    }
    return anzahl;
}

// Which cells of both boards are covered: [0] the left board, [1] the
// right one, each [column - 1][row - 1].
using TBedeckt = std::array<std::array<std::array<bool, FeldSeite>, FeldSeite>, 2>;

inline TBedeckt Bedeckung()
{
    TBedeckt bedeckt {};
    for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
        for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
            bedeckt[0][spalte - 1][zeile - 1] = !FeldLinks(spalte, zeile).Erhaben;
            bedeckt[1][spalte - 1][zeile - 1] = !FeldRechts(spalte, zeile).Erhaben;
        }
    }
    return bedeckt;
}

struct TPartieAufbau
{
    // Set-up and the window's first activation: the first task is shown.
    void Starten()
    {
        spiel.Init();
        spiel.FormActivate();
    }

    static TSpielfeld &FeldAmZug() { return LinksAmZug ? FeldLinks : FeldRechts; }

    // A click into the middle of a cell.
    void Klicken(const TKnopf &knopf)
    {
        spiel.PaintBox1MouseDown(knopf.Links + knopf.Breite / 2, knopf.Oben + knopf.Hoehe / 2);
    }

    TPlattformAttrappe plattform;
    TFensterAttrappe fenster;
    TSpiel spiel {fenster, ZellenTextBreite};
};
