// Where the computer's pointer goes: the screen points it glides to.
#pragma once

#include "MyButtons.h"
#include "Plattform.h"
#include "SpielFenster.h"

// The centre of a cell, for a paint box whose top-left corner is at `paintBox`.
TPunkt ZellZiel(TPunkt paintBox, const TKnopf &knopf);

// The centre of the pass button.
TPunkt PassZiel(const TRechteck &passButton);
