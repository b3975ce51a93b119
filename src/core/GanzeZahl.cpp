/*
 * Reads a number in one pass from left to right: blanks, sign, prefix, then digits gathered in 64
 * bits and checked against the 32-bit range.
 */
#include "GanzeZahl.h"

namespace {

// The value of a digit in the given base, or -1.
int Ziffer(char zeichen, int basis)
{
    int wert = -1;
    if (zeichen >= '0' && zeichen <= '9') {
        wert = zeichen - '0';
    } else if (zeichen >= 'a' && zeichen <= 'f') {
        wert = zeichen - 'a' + 10;
    } else if (zeichen >= 'A' && zeichen <= 'F') {
        wert = zeichen - 'A' + 10;
    }
    // A letter digit is refused in base 10 here: "a" has the value 10, which is not below it.
    return wert < basis ? wert : -1;
}

} // namespace

std::optional<int32_t> GanzzahlLesen(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }

    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }

    int basis = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        basis = 16;
        // A lone "0" matches neither prefix and is read as a decimal digit.
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
        && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        basis = 16;
        i += 2;
    }

    if (i == text.size()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31 only for a negative number; checked after
    // every digit, so it never grows beyond 2^31 * 16 + 15.
    const int64_t grenze = negativ ? int64_t {1} << 31 : (int64_t {1} << 31) - 1;
    int64_t betrag = 0;
    for (; i < text.size(); ++i) {
        const int ziffer = Ziffer(text[i], basis);
        if (ziffer < 0) {
            return std::nullopt;
        }
        betrag = betrag * basis + ziffer;
        if (betrag > grenze) {
            return std::nullopt;
        }
    }
    // Negated while still 64 bits wide: 2147483648 has no positive 32-bit form, but its negative
    // fits.
    return static_cast<int32_t>(negativ ? -betrag : betrag);
}
