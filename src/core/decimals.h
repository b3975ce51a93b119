// Exact decimal numbers for school arithmetic: value = Wert x 10^Exponent,
// never a floating-point value, with the German display form ("0,75",
// "1,0", "0,123 4").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TDezZahl
{
    int32_t Wert = 0;
    int32_t Exponent = 0;
    std::string Text; // display form, "-" in front when negative
    std::string KlammerText; // as Text, in round brackets when negative
};

// A rendered number; handy for building values in one expression.
TDezZahl Dez(int32_t wert, int32_t exponent);

// Fills Text and KlammerText from Wert and Exponent. Code that sets Wert or
// Exponent directly calls this before the number is shown or added.
void DezText(TDezZahl &zahl);

// Characters after the first comma, grouping blanks not counted; 0 without comma.
int32_t Nachkommastellen(std::string_view text);

// -1, 0 or +1 as a is smaller than, equal to or greater than b.
int32_t DezVergleich(const TDezZahl &a, const TDezZahl &b);

// Product with exponent a.Exponent + b.Exponent, rendered.
TDezZahl DezMul(const TDezZahl &a, const TDezZahl &b);

// Sum and difference, read from the operands' Text: the exponent is minus the
// larger count of shown decimal places, at least one, so the result always
// shows a comma ("5,0").
TDezZahl DezAdd(const TDezZahl &a, const TDezZahl &b);
TDezZahl DezSub(const TDezZahl &a, const TDezZahl &b);
