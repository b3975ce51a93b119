// Tasks of the four basic operations with exact decimal numbers.
#pragma once

#include "Aufgabenarten.h"
#include "decimals.h"

#include <string>

// The operation of a task kind: its hundreds digit.
enum class TRechenart { Plus = 1, Minus = 2, Mal = 3, Geteilt = 4 };

// a op b = c, exact; Operator is " + ", " - ", " x " or " : ".
struct TGrundaufgabe
{
    TDezZahl a;
    TDezZahl b;
    TDezZahl c;
    std::string Operator;
};

// Draws a task at the current Level, with negative operands about half the
// time when NegativeZahlen is set.
TGrundaufgabe ZieheGrundaufgabe(TRechenart rechenart);

struct TAufgabenTexte
{
    std::string Aufgabe; // the task as it is asked, "1,8 + 2,3 =" or "?? + 2,3 = 4,1"
    std::string Zelle; // the answer written on the cell
};

// The texts of a task in the form Einfach, LueckeLinks or LueckeRechts.
TAufgabenTexte GrundaufgabeText(const TGrundaufgabe &aufgabe, TAufgabenform form);
