/*
 * Assigns start values straight to the globals; it does not touch the boards FeldLinks and
 * FeldRechts, which keep their cells.
 */
#include "SpielstandZuruecksetzen.h"

#include "Aufgabenarten.h"
#include "MyButtons.h"
#include "Spielstand.h"

void SpielstandZuruecksetzen()
{
    SpielerLinks = "Mensch";
    SpielerRechts = "PC";
    MaxBedenkzeit = 30;
    CursorTempo = 1;
    LinksAmZug = false;
    SpielVorbei = false;
    MeldungAktiv = false;
    AktAufgabe.clear();
    AktLoesung.clear();
    Winkel = 0;
    WinkelSchritt = 0;
    Aufgabenart = 0;
    Level = 1;
    NegativeZahlen = false;
}
