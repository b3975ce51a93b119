// "Addiere geschickt" (503) and the terms of "Punkt- vor Strichrechnung"
// (511) and "Rechnen mit Klammern" (512). Their numbers are never negative.
#pragma once

#include "decimals.h"

#include <string>

struct TSpezialaufgabe
{
    std::string Text; // "8,52 + 6,39 + 3,61 = " or a term without " = "
    TDezZahl Wert;
};

// Three or four addends among which one or two pairs make whole hundreds of
// the last decimal place; the text ends in " = ".
TSpezialaufgabe SummenAufgabe();

// A term of three or four numbers, multiplication and division before
// addition and subtraction; with `klammern` one number is written as a
// bracketed sum or difference. The value may come out 0 or negative: the
// builder draws again then.
TSpezialaufgabe TermAufgabe(bool klammern);

// A number written as a bracketed sum or difference of the same exponent,
// "(0,3 + 0,4)" or "(0,9 - 0,2)" for 0,7.
std::string KlammerZerlegung(const TDezZahl &zahl);
