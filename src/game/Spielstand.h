// The state of the match, one for the whole program: the players, the think
// time, whose turn it is, the two guards, the current task and the boards.
// The game window reads it to draw; the match set-up fills the boards.
#pragma once

#include "MyButtons.h"
#include "NeueAufgabe.h"

#include <cstdint>
#include <functional>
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

// Restarts the think-time clock of the turn, at full time. The clock is not
// built yet: until it is, this hook does nothing; the game window calls it
// on every repaint when MaxBedenkzeit > 0.
extern std::function<void()> UhrStarten;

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
