// What the tests of whole matches share: a match on the stand-ins for the
// desktop and the window, with the match state put back before and after.
#pragma once

#include "FensterAttrappe.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"

#include <gtest/gtest.h>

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

class TPartieGrundlage : public testing::Test
{
protected:
    void SetUp() override { SpielstandZuruecksetzen(); }
    void TearDown() override { SpielstandZuruecksetzen(); }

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
