// Board cells: one square field of a player's 5 x 5 board, drawn straight
// onto the game window's paint box rather than being a control of its own;
// and the two helpers of the computer player, the delay that keeps the
// windows alive (Warte) and the visible glide of the mouse pointer
// (CursorGleiten).
#pragma once

#include "Farben.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TCanvas;

// One cell, a plain record copied by value. The texts are UTF-8 and are cut
// to 80 characters (KurzText) when they are stored.
struct TKnopf
{
    int32_t Links = 0; // top-left corner in paint-box pixels
    int32_t Oben = 0;
    int32_t Breite = 0; // the edge is drawn one pixel beyond width and height
    int32_t Hoehe = 0;
    int32_t Modus = 0; // < 2 answer only; >= 2 chip; > 3 chip with the answer on it
    bool Erhaben = false; // true: open, drawn raised; false: covered, drawn sunken
    TColor Farbe = clBlack; // colour of the chip
    std::string Aufgabe; // the task asked for this cell
    std::string Loesung; // the answer written on the cell
};

inline constexpr int FeldSeite = 5;

// One player's board, indexed [column 1..5][row 1..5].
struct TSpielfeld
{
    std::array<std::array<TKnopf, FeldSeite>, FeldSeite> Knoepfe;

    TKnopf &operator()(int spalte, int zeile) { return Knoepfe[spalte - 1][zeile - 1]; }
    const TKnopf &operator()(int spalte, int zeile) const { return Knoepfe[spalte - 1][zeile - 1]; }
};

// Pixels by which the computer's pointer glide moves per step (1 to 7).
extern int32_t CursorTempo;

// Stores the seven values; Aufgabe and Loesung stay as they are.
void KnopfInit(TKnopf &knopf, int32_t links, int32_t oben, int32_t breite, int32_t hoehe,
    int32_t modus, bool erhaben, TColor farbe);

// Draws the cell at once on the canvas of the paint box. The inside of the
// cell is never filled as a whole: an open cell shows the background behind
// its answer, and a chip is made to vanish by drawing it in the button-face
// colour.
void KnopfZeichnen(const TKnopf &knopf, TCanvas &canvas);

// True when (x, y) lies strictly inside the cell; the edge lines miss.
bool KnopfTreffer(const TKnopf &knopf, int32_t x, int32_t y);

// Asked after every processing of messages in a wait or a glide: true
// breaks it off (the window was closed, the program left).
using TAbbruch = std::function<bool()>;

// Returns after more than `millisekunden` on the tick counter, processing
// pending messages all the while, at least once. False when `abbrechen`
// broke it off first.
bool Warte(uint32_t millisekunden, const TAbbruch &abbrechen = {});

// Glides the mouse pointer (screen pixels) from the start towards the target
// in steps of CursorTempo, one step per clock tick, with the hand-point
// cursor, and leaves it within 12 pixels of the target on both axes. False
// when `abbrechen` broke it off: the pointer is not placed again after that.
bool CursorGleiten(
    int32_t startX, int32_t startY, int32_t zielX, int32_t zielY, const TAbbruch &abbrechen = {});
