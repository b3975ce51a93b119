#include "Schulschreibweise.h"

#include <vector>

namespace {

constexpr std::string_view MinusZeichen = "\u2212";
constexpr std::string_view MalPunkt = "\u00B7";

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

bool NurZiffern(std::string_view wort)
{
    if (wort.empty()) {
        return false;
    }
    for (const char c : wort) {
        if (!Ziffer(c)) {
            return false;
        }
    }
    return true;
}

// After these words a negative number is put in brackets.
bool Rechenzeichen(std::string_view wort)
{
    return wort == "+" || wort == "-" || wort == "x" || wort == ":";
}

// The words of a task; a group of decimals ("3" in "0,007 3") stays with its
// number.
std::vector<std::string> Woerter(std::string_view text)
{
    std::vector<std::string> woerter;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(' ', anfang);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        const std::string_view wort = text.substr(anfang, ende - anfang);
        const bool gruppe = NurZiffern(wort) && !woerter.empty()
            && woerter.back().find(',') != std::string::npos && Ziffer(woerter.back().back());
        if (gruppe) {
            woerter.back() += ' ';
            woerter.back() += wort;
        } else {
            woerter.emplace_back(wort);
        }
        anfang = ende + 1;
    }
    return woerter;
}

// Every hyphen of a number as the minus sign.
std::string MitMinuszeichen(std::string_view wort)
{
    std::string ergebnis;
    for (const char c : wort) {
        if (c == '-') {
            ergebnis += MinusZeichen;
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

} // namespace

std::string Schulschreibweise(std::string_view aufgabe)
{
    const std::vector<std::string> woerter = Woerter(aufgabe);
    std::string ergebnis;
    std::string vorher;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const std::string &wort = woerter[i];
        if (i > 0) {
            ergebnis += ' ';
        }
        if (wort == "-") {
            ergebnis += MinusZeichen;
        } else if (wort == "x") {
            ergebnis += MalPunkt;
        } else if (wort.size() > 1 && wort[0] == '-' && Ziffer(wort[1]) && Rechenzeichen(vorher)) {
            // The number up to a closing bracket of the term around it.
            const std::size_t ende = wort.find(')');
            ergebnis += '(' + MitMinuszeichen(wort.substr(0, ende)) + ')';
            if (ende != std::string::npos) {
                ergebnis += wort.substr(ende);
            }
        } else {
            ergebnis += MitMinuszeichen(wort);
        }
        vorher = wort;
    }
    return ergebnis;
}

std::string UeberschriftSchulschreibweise(std::string_view ueberschrift)
{
    std::string ergebnis(ueberschrift);
    const std::string mal = " " + std::string(MalPunkt) + " ";
    for (std::size_t stelle = ergebnis.find(" x "); stelle != std::string::npos;
         stelle = ergebnis.find(" x ", stelle + mal.size())) {
        ergebnis.replace(stelle, 3, mal);
    }
    return ergebnis;
}
