// An independent exact evaluator for the texts the generators write, so the
// tests can check that every shown task really has the shown answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A fraction in lowest terms with a positive denominator.
struct Bruch
{
    int64_t zaehler = 0;
    int64_t nenner = 1;
    bool operator==(const Bruch &) const = default;
};

// "1,5", "-0,000 1", "12" as a fraction; nullopt for anything else.
std::optional<Bruch> ZahlLesen(const std::string &text);

// Evaluates a term of German decimal numbers with "+", "-", "x", ":" and
// round brackets, multiplication and division first. A trailing " =" or
// " = " is ignored. nullopt when the text is not such a term.
std::optional<Bruch> TermWert(const std::string &text);
