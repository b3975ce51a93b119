// What the match needs of its window, and nothing more: drawing a cell and
// the names, the task label, the board that takes the keys, what a screen
// reader is told, message boxes, where the window, the paint box
// and the pass button stand on the screen, the pass button, the clock's timer
// and disc, and repainting. The game window implements it with real widgets;
// tests implement it with a recording stand-in, so whole matches run without
// a screen.
#pragma once

#include "Farben.h"
#include "MyButtons.h"
#include "Plattform.h"

#include <cstdint>
#include <string>
#include <string_view>

// The board that takes the keys: the one of the person to move, or none.
enum class TTastenBrett { Keines, Links, Rechts };

struct TRechteck
{
    int32_t Links = 0;
    int32_t Oben = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    bool operator==(const TRechteck &) const = default;
};

class TSpielFenster
{
public:
    virtual ~TSpielFenster() = default;

    // Draws the cell at once on the paint box that shows both boards.
    virtual void KnopfZeichnen(const TKnopf &knopf) = 0;
    // Both player names, the one to move in the colour of its chips.
    virtual void NamenZeichnen() = 0;

    // Width of a text in the task label's font.
    virtual int32_t AufgabenBreite(std::string_view text) = 0;
    // The task label's caption; an empty text leaves the label blank.
    virtual void Label1Setzen(const std::string &text) = 0;
    // Moves the task label to `links` (client pixels) and brings it to the front.
    virtual void Label1Platzieren(int32_t links) = 0;

    // At a person's turn that person's board gets the keyboard focus, on the
    // cell it last stood on, and takes the keys; with none (the computer
    // moves, the match is over) no board takes a key and the focus stays.
    virtual void TastenBrettSetzen(TTastenBrett brett) = 0;
    // Tells a screen reader, unasked, how a turn ended ("PC deckt 12,5 ab",
    // "Richtig"). A new task needs no telling: the task label's new text is.
    virtual void Ansagen(const std::string &text) = 0;

    // Shows the message, owned by the window, again and again until it is
    // closed with OK.
    virtual void Melden(const TMeldung &meldung) = 0;
    // Whether the winner's message tells the time of day ("BingoZeit").
    virtual bool ZeitZeigen() = 0;

    // The window's outer rectangle on the screen (frame and caption included).
    virtual TRechteck Fenster() = 0;
    // A point of the paint box (in its pixels as laid out) on the screen,
    // wherever and however large the window shows it.
    virtual TPunkt PaintBoxAufSchirm(TPunkt punkt) = 0;
    // The pass button's rectangle on the screen.
    virtual TRechteck PassButtonAufSchirm() = 0;

    virtual std::string PassButtonText() = 0;
    virtual void PassButtonTextSetzen(const std::string &text) = 0;
    // Shows the pass button held down (the computer's pass) or releases it.
    virtual void PassButtonGedrueckt(bool gedrueckt) = 0;

    // The clock's 100 ms tick.
    virtual void TimerStarten() = 0;
    virtual void TimerStoppen() = 0;
    // Draws at once on the window's client area, pen and solid brush in
    // `farbe`: the ellipse in `kasten`, or the pie of it that runs
    // counter-clockwise from the radial through `von` to the one through `bis`.
    virtual void UhrEllipse(const TRechteck &kasten, TColor farbe) = 0;
    virtual void UhrTorte(const TRechteck &kasten, TPunkt von, TPunkt bis, TColor farbe) = 0;

    // Has the whole window repainted when messages are next processed.
    virtual void Invalidieren() = 0;
    virtual bool Sichtbar() = 0;
    virtual void Schliessen() = 0;

    // The program is the one the user works with (one of its windows has
    // the focus), not another program on the desktop.
    virtual bool ProgrammAktiv() = 0;
};
