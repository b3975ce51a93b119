// The typical slips that a wrong click shows: the comma shifted, the sign
// lost, the other operation. A slip is named only when the value clicked is
// exactly what that slip gives; numbers are compared as exact decimals. A
// comma is shifted to the right only where the task or its answer has one,
// and a sign is lost only from a negative answer.
#pragma once

#include <string>
#include <vector>

enum class TRechenfehlerArt { KommaVerschoben, VorzeichenVerloren, AndereRechenart };

struct TRechenfehler
{
    TRechenfehlerArt Art;
    std::string Text; // for the teacher: "Komma um 2 Stellen nach rechts verschoben"
    bool operator==(const TRechenfehler &) const = default;
};

// The slips that explain clicking `geklickt` for the task `aufgabe` whose
// answer is `loesung` (texts as the record keeps them: "?? - 1,2 = 3,5",
// "0,123 4", "-2,5"). None when the click was right, a text is no number, or
// nothing matches exactly. The other operation is looked for in tasks with one
// operation only: + for -, x for :, and the reverse.
std::vector<TRechenfehler> Rechenfehler(
    const std::string &aufgabe, const std::string &loesung, const std::string &geklickt);

// The slips as one line: "Vorzeichen verloren; plus statt minus gerechnet".
std::string RechenfehlerText(const std::vector<TRechenfehler> &fehler);
