// The messages of a person's move: the wrong answer and the solution shown
// after a pass.
#pragma once

#include "MyButtons.h"
#include "Plattform.h"

#include <cstdint>
#include <string>

inline const std::string FalschText = "Schade! Das war leider falsch!";
inline const std::string LoesungsText = "Das ist die Lösung!";
inline const std::string FehlerTitel = "Fehler";

// After a wrong click: the kinds whose code ends in 1 add a line with the
// task and its answer; the text is cut to 80 characters. Its top-left corner
// is at the screen point (half the window's width, half its height).
TMeldung FalschMeldung(int32_t art, const std::string &aufgabe, const std::string &loesung,
    int32_t fensterBreite, int32_t fensterHoehe);

// After a pass with the answer on the board: over the opponent's board,
// its corner at `ecke` on the screen, where the board's first cell begins.
TMeldung LoesungsMeldung(TPunkt ecke);
