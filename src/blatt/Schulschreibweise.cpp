#include "Schulschreibweise.h"

#include <vector>

namespace {

constexpr std::string_view MinusZeichen = "\u2212";
constexpr std::string_view MalPunkt = "\u00B7";

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// After these words a negative number is put in brackets.
bool Rechenzeichen(std::string_view wort)
{
    return wort == "+" || wort == "-" || wort == "x" || wort == ":";
}

// Decimals written in one run from this many on are grouped on paper.
constexpr std::size_t GruppierenAb = 5;

// A group of decimals, possibly closing a bracket: "3" or "3)".
bool Gruppe(std::string_view wort)
{
    const std::size_t ende = wort.find_first_not_of("0123456789");
    return ende > 0
        && (ende == std::string_view::npos
            || wort.find_first_not_of(')', ende) == std::string_view::npos);
}

// A number's decimals written for paper: without the game's blanks, and
// grouped by a narrow no-break space when they are many.
std::string Nachkommagruppen(const std::string &wort)
{
    const std::size_t komma = wort.find(',');
    if (komma == std::string::npos || wort.find(' ') == std::string::npos) {
        return wort;
    }
    std::string ziffern;
    std::size_t ende = komma + 1;
    for (; ende < wort.size() && (Ziffer(wort[ende]) || wort[ende] == ' '); ++ende) {
        if (wort[ende] != ' ') {
            ziffern += wort[ende];
        }
    }
    std::string ergebnis = wort.substr(0, komma + 1);
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && i % 3 == 0 && ziffern.size() >= GruppierenAb) {
            ergebnis += SchmalesLeerzeichen;
        }
        ergebnis += ziffern[i];
    }
    return ergebnis + wort.substr(ende);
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
        const bool gruppe = Gruppe(wort) && !woerter.empty()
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
    std::vector<std::string> woerter = Woerter(aufgabe);
    for (std::string &wort : woerter) {
        wort = Nachkommagruppen(wort);
    }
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
