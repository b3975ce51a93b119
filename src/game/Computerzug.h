// Where the computer's pointer goes: the screen points it glides to.
#pragma once

#include "MyButtons.h"
#include "Plattform.h"
#include "SpielFenster.h"

#include <optional>
#include <string>
#include <utility>

// The open cell of `feld` whose answer has the value of `loesung` ("4" for
// "4,0" too), searched column by column
// and within a column row by row: [column, row], or none.
std::optional<std::pair<int, int>> ZelleMitLoesung(
    const TSpielfeld &feld, const std::string &loesung);

// The centre of a cell, in paint-box pixels.
TPunkt ZellMitte(const TKnopf &knopf);

// The centre of the pass button.
TPunkt PassZiel(const TRechteck &passButton);
