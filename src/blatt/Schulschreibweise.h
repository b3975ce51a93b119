// Tasks written as in a German maths exercise book, for paper: a true minus
// sign for subtraction and sign, "·" for multiplication, ":" for division,
// and a negative number after an operator in brackets. The game window keeps
// the generators' own forms; the sheets convert when they paint.
#pragma once

#include <string>
#include <string_view>

// "1,0 - -0,6 =" becomes "1,0 − (−0,6) =", "-3 x ?? = 0,9" becomes
// "−3 · ?? = 0,9", an answer "-0,4" becomes "−0,4". Words stand between
// single blanks as the generators write them; a number may hold blanks that
// group its decimals ("0,007 3"). On paper a full blank would part one
// number into two: up to four decimals are written without a gap
// ("0,0073"), longer ones grouped by a narrow no-break space ("0,000\u202F01").
// Headings are no tasks: "Kleines 1 x 1" is a name and stays as it is.
std::string Schulschreibweise(std::string_view aufgabe);

// The narrow no-break space between groups of decimals.
inline constexpr std::string_view SchmalesLeerzeichen = "\u202F";
