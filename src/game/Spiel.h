// The match: set-up, the turn engine, a person's moves and passing, the
// computer player, the think-time clock and the end of the match. It plays on
// the match state of Spielstand and reaches its window only through
// TSpielFenster, so a whole match runs in a test without a screen.
//
// The match is re-entrant on purpose, as the classic program was: the turn
// engine, the computer's glide and the message boxes process window messages,
// so clicks, ticks, repaints and activations arrive in the middle of a turn.
// MeldungAktiv and SpielVorbei guard against that; and while the computer
// moves, its clock is held and a person's clicks, passes and the time-out
// are ignored, so no input lands on the computer's board or turn.
//
// While the child works in another program the match waits: no clock
// starts and no computer move begins or goes on (its glide is broken off
// and made again from the start), until the program is active again. A
// closed window breaks off the glide at once, so that nothing of the match
// is left running when its window's modal loop returns.
#pragma once

#include "Aufzeichnung.h"
#include "NeueAufgabe.h"
#include "SpielFenster.h"

#include <functional>
#include <string>

// A time of day.
struct TUhrzeit
{
    int Stunde = 0;
    int Minute = 0;
    int Sekunde = 0;
};

// The time of day on this machine's clock.
TUhrzeit JetztUhrzeit();

// Seconds on a clock that only runs forward (for the time a move took).
double MonotoneSekunden();

class TSpiel
{
public:
    // `zellBreite` measures texts in the face the cells are drawn with.
    TSpiel(TSpielFenster &fenster, TextBreite zellBreite);

    // "test" was the first command-line argument: every match runs with
    // CursorTempo 6 and MaxBedenkzeit 10.
    bool TestModus = false;
    // Seeds the random source at every set-up; from the clock unless a test fixes it.
    std::function<void()> Mischen;
    // The time of day that the winner's message tells.
    std::function<TUhrzeit()> Uhrzeit;
    // Where the persons' turns and the matches are reported; none: nowhere.
    TAufzeichnung *Aufzeichnung = nullptr;
    // The clock that times a move, from the task's showing.
    std::function<double()> Sekunden;

    // Set-up: two boards of new tasks, the left player to move, "Ich &passe".
    // Draws nothing and asks no task; the window's activation does.
    void Init();
    // The turn engine: shows the task of the player to move and, for the
    // computer, plays its move and hands the turn on, until a person is to
    // move or the match is over.
    void NaechsterZug();

    // The window's paint handler: all 50 cells, the names and, with a think
    // time, the clock from full.
    void FormPaint();
    // The window changes only how it shows the match (Vollbild on or off).
    // Until the turn ends or the window is left or closed, its repaints and
    // activations keep the task and the think time left: the clock is drawn
    // as it stands instead of starting again.
    void AnsichtWechseln();
    // The window became active after one of the program's own windows (or
    // was shown): repaint, and a new task for the same player.
    void FormActivate();
    // Another window of the program became active, or another program did.
    void FormDeactivate();
    void EndeButtonClick();
    void FormClose();
    // The program became active again after another one: a held computer
    // move is made, a held clock starts.
    void ProgrammAktiviert();

    // A person's click on the paint box (paint-box pixels), any button.
    void PaintBox1MouseDown(int32_t x, int32_t y);
    // A person chooses the cell [spalte, zeile] of the left or the right
    // board with the keyboard or a screen reader: on the board of the person
    // to move it is judged exactly as a click on it; anywhere else, and
    // while the computer moves, it does nothing.
    void ZelleWaehlen(bool links, int spalte, int zeile);
    // A pass, or after the match "&Nochmal".
    void PassButtonClick();

    // Restarts the turn's clock at full time and draws the full disc.
    void UhrStarten();
    // The clock's 100 ms tick.
    void Timer1Timer();

    // The computer is making its move (from the task's showing to the chip).
    bool ComputerZieht() const { return computerZieht; }

private:
    // Draws the clock as it stands: the disc and the time used up.
    void UhrZeichnen();
    // The used-up sector of the clock, from twelve o'clock to its hand.
    void UhrTorteZeichnen();
    // The computer's glide and chip or pass; false when it was broken off.
    bool ComputerZug();
    // The computer's move of the turn shown, then the line test; true when
    // the turn engine goes on with the next turn.
    bool ComputerZugSpielen();
    // The window was closed or the program left: a wait or glide stops.
    bool Unterbrochen();
    void SiegMelden();
    // The cell of the mover's board was clicked or chosen: judged, and the
    // turn handed on.
    void ZelleGetroffen(TKnopf &knopf);
    TSpielfeld &FeldAmZug();
    const std::string &SpielerAmZug() const;
    void ZugWeitergeben();
    // Reports a new match, ending one still open as unfinished.
    void SpielAufzeichnen();
    // Reports the end of the open match, if one is open.
    void SpielAbschliessen(const std::string &sieger);
    // Reports the turn of the player to move, if a person.
    void ZugAufzeichnen(
        TZugErgebnis ergebnis, const std::string &geklickt = {}, bool aufBrett = false);

    TSpielFenster &fenster;
    TextBreite zellBreite;
    bool computerZieht = false;
    // The computer's move waits for the program to become active again.
    bool computerWartet = false;
    // The turn's clock waits for the program to become active again.
    bool uhrWartet = false;
    // The window shows the match anew without leaving the turn (AnsichtWechseln).
    bool ansichtWechselt = false;
    // Counts the turns begun, so that a turn ended from within its own
    // processing of messages is not carried on.
    uint64_t zugNummer = 0;
    // A match was reported begun and not yet ended.
    bool spielOffen = false;
    // When the task of the turn was shown (Sekunden).
    double aufgabeGezeigt = 0;
};
