// The state of the match, one for the whole program: the players, the think
// time, whose turn it is, the two guards, the current task and the boards.
// The game window reads it to draw; the match set-up fills the boards.
#pragma once

#include "MyButtons.h"
#include "NeueAufgabe.h"

#include <array>
#include <cstdint>
#include <string>

// Names of the two players; exactly "PC" is the computer.
extern std::string SpielerLinks; // "Mensch" at the start
extern std::string SpielerRechts; // "PC" at the start
// Think time per turn in seconds; 0 or less: no clock.
extern int32_t MaxBedenkzeit; // 30 at the start

extern bool LinksAmZug; // the left player is to move
extern bool SpielVorbei; // the match is over: moves and ticks do nothing
extern bool MeldungAktiv; // a move's message is open: moves and ticks do nothing

// Task and answer of the current turn.
extern std::string AktAufgabe;
extern std::string AktLoesung;

// The left player's board (yellow chips) and the right player's (lime chips).
extern TSpielfeld FeldLinks;
extern TSpielfeld FeldRechts;

// The think-time clock: degrees of the turn's think time used up (over 360:
// the time is up), and degrees added per 100 ms tick.
extern double Winkel;
extern double WinkelSchritt;

// Board geometry in paint-box pixels.
inline constexpr int32_t ZellGroesse = 52;
inline constexpr int32_t ZellAbstand = 58;
inline constexpr int32_t RechtesFeldLinks = 330;
inline constexpr TColor ChipFarbeLinks = clYellow;
inline constexpr TColor ChipFarbeRechts = clLime;

// Sets both boards up for a new match with tasks of Aufgabenart: every
// answer "#" first, so answers of the last match do not count as taken; the
// left player to move and both guards down; then, row by row, each cell
// placed open and given a task whose answer is new on its board. `breite`
// measures texts in the face the cells are drawn with.
void SpielfelderAufbauen(const TextBreite &breite);

// The answers on a board as they stand now, column by column.
std::array<std::string, FeldSeite * FeldSeite> BrettLoesungen(const TSpielfeld &feld);

// Draws a task of Aufgabenart whose answer is new on `feld` and stores
// answer and task, each cut to 80 characters.
void AufgabeZiehen(
    const TSpielfeld &feld, const TextBreite &breite, std::string &loesung, std::string &aufgabe);
