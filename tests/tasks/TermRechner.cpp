/*
 * Evaluates the terms shown to pupils as exact fractions, so tests can compare results without
 * rounding. TermWert cuts the text into tokens and hands them to a recursive descent parser: sums
 * call products, products call factors, and a factor is a number or a bracketed sum. The parser
 * methods share one read position that only moves forward. Unreadable input comes back as an empty
 * optional through every stage.
 */
#include "TermRechner.h"

#include <cctype>
#include <vector>

namespace {

// Euclid's algorithm on absolute values: 75 and 100 give 25. Two zeros give 1, so the caller can
// divide by the result.
int64_t Ggt(int64_t a, int64_t b)
{
    if (a < 0) {
        a = -a;
    }
    if (b < 0) {
        b = -b;
    }
    while (b != 0) {
        const int64_t r = a % b;
        a = b;
        b = r;
    }
    return a == 0 ? 1 : a;
}

// Brings a fraction to one normal form, lowest terms with a positive denominator, so equal values
// have equal parts: "4" and "4,0" both become 4/1. The denominator must not be zero.
Bruch Kuerzen(int64_t z, int64_t n)
{
    if (n < 0) {
        z = -z;
        n = -n;
    }
    const int64_t g = Ggt(z, n);
    return {z / g, n / g};
}

Bruch Plus(Bruch a, Bruch b)
{
    return Kuerzen(a.zaehler * b.nenner + b.zaehler * a.nenner, a.nenner * b.nenner);
}
Bruch Mal(Bruch a, Bruch b)
{
    return Kuerzen(a.zaehler * b.zaehler, a.nenner * b.nenner);
}

// Tokens: numbers (with their blanks already joined), operators, brackets.
class Leser
{
public:
    explicit Leser(std::vector<std::string> t)
        : tokens(std::move(t))
    {
    }

    // Tokens left over after a complete sum make the whole term invalid, as in "12 345", which is
    // read as two numbers.
    std::optional<Bruch> Ganz()
    {
        auto wert = Summe();
        if (!wert || pos != tokens.size()) {
            return std::nullopt;
        }
        return wert;
    }

private:
    std::optional<Bruch> Summe()
    {
        auto links = Produkt();
        // The loop groups from the left: 5 - 2 - 1 is (5 - 2) - 1 = 2.
        while (links && pos < tokens.size() && (tokens[pos] == "+" || tokens[pos] == "-")) {
            const bool minus = tokens[pos++] == "-";
            auto rechts = Produkt();
            if (!rechts) {
                return std::nullopt;
            }
            if (minus) {
                rechts->zaehler = -rechts->zaehler;
            }
            links = Plus(*links, *rechts);
        }
        return links;
    }

    std::optional<Bruch> Produkt()
    {
        auto links = Faktor();
        while (links && pos < tokens.size() && (tokens[pos] == "x" || tokens[pos] == ":")) {
            const bool geteilt = tokens[pos++] == ":";
            auto rechts = Faktor();
            // A zero divisor is refused here, before its reciprocal would get a zero denominator.
            if (!rechts || (geteilt && rechts->zaehler == 0)) {
                return std::nullopt;
            }
            // Division multiplies by the reciprocal; Kuerzen moves the sign of a negative divisor
            // back to the numerator.
            links = geteilt ? Mal(*links, Kuerzen(rechts->nenner, rechts->zaehler))
                            : Mal(*links, *rechts);
        }
        return links;
    }

    std::optional<Bruch> Faktor()
    {
        if (pos >= tokens.size()) {
            return std::nullopt;
        }
        if (tokens[pos] == "(") {
            ++pos;
            auto wert = Summe();
            if (!wert || pos >= tokens.size() || tokens[pos] != ")") {
                return std::nullopt;
            }
            ++pos;
            return wert;
        }
        // A misplaced operator or closing bracket also lands here and fails, since ZahlLesen finds
        // no digits in it.
        return ZahlLesen(tokens[pos++]);
    }

    std::vector<std::string> tokens;
    std::size_t pos = 0;
};

} // namespace

// Blanks are dropped first, so "0,123 4" is read as 1234/10000 and returned as 617/5000.
std::optional<Bruch> ZahlLesen(const std::string &text)
{
    std::string s;
    for (char c : text) {
        if (c != ' ') {
            s += c;
        }
    }
    bool negativ = false;
    if (!s.empty() && s[0] == '-') {
        negativ = true;
        s.erase(0, 1);
    }
    if (s.empty() || s.size() > 30) {
        return std::nullopt;
    }
    int64_t ziffern = 0;
    int64_t nenner = 1;
    bool komma = false;
    for (char c : s) {
        if (c == ',' && !komma) {
            komma = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ziffern = ziffern * 10 + (c - '0');
            if (komma) {
                nenner *= 10;
            }
        } else {
            return std::nullopt;
        }
    }
    // A comma needs at least one digit after it, so "3," is rejected.
    if (komma && nenner == 1) {
        return std::nullopt;
    }
    return Kuerzen(negativ ? -ziffern : ziffern, nenner);
}

std::optional<Bruch> TermWert(const std::string &text)
{
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '=')) {
        t.pop_back();
    }
    // Operators stand between blanks; a number may hold grouping blanks
    // ("0,123 4") and a leading minus ("-2,3").
    std::vector<std::string> tokens;
    std::string zahl;
    // Closes the number being collected. With nothing collected it adds no token, so blanks around
    // operators leave no empty entries.
    auto zahlFertig = [&] {
        if (!zahl.empty()) {
            tokens.push_back(zahl);
            zahl.clear();
        }
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // Only a character standing alone is an operator: in "1,5 + -2,3" the minus touches the 2
        // and stays part of the number.
        const bool allein = (i == 0 || t[i - 1] == ' ') && (i + 1 == t.size() || t[i + 1] == ' ');
        if (c == '(' || c == ')') {
            zahlFertig();
            tokens.emplace_back(1, c);
        } else if ((c == '+' || c == 'x' || c == ':' || c == '-') && allein) {
            zahlFertig();
            tokens.emplace_back(1, c);
        } else if (c == ' ') {
            // A blank inside a number groups its decimals: the next character is a digit
            // and the number so far holds a comma.
            const bool gruppe = zahl.find(',') != std::string::npos && i + 1 < t.size()
                && std::isdigit(static_cast<unsigned char>(t[i + 1]));
            if (!gruppe) {
                zahlFertig();
            }
        } else {
            zahl += c;
        }
    }
    // The last number has no blank after it, because trailing blanks were stripped, so it must be
    // closed here.
    zahlFertig();
    return Leser(std::move(tokens)).Ganz();
}
