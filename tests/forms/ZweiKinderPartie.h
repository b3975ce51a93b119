// A match of two children, Lena (left) and Tom (right), at "einfache
// Plus-Aufgaben" with boards of a fixed deal, in the real game window on
// the offscreen platform: what the tests of keys, fingers and Vollbild
// start from.
#pragma once

#include "Aufgabenarten.h"
#include "BingoSpiel.h"
#include "FensterHilfen.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <QApplication>

class ZweiKinderPartie : public testing::Test
{
protected:
    void SetUp() override
    {
        SpielstandZuruecksetzen();
        SpielerLinks = "Lena";
        SpielerRechts = "Tom";
        Aufgabenart = 101;
        CursorTempo = 7;
        form.Spiel.Mischen = [] {
            Zufall::seed(11);
        };
    }
    void TearDown() override
    {
        form.close();
        SpielstandZuruecksetzen();
    }

    // The match begins in the shown, active window: Lena's turn.
    void Starten()
    {
        form.Spiel.Init();
        Zeigen(form);
        QApplication::setActiveWindow(&form);
        Abarbeiten();
        ASSERT_TRUE(form.isActiveWindow());
    }

    TPlattformAttrappe attrappe;
    TAktivesProgramm aktiv;
    TBingoForm form;
};
