// What the match tells the learning record, and nothing more: a match begun,
// a person's turn ended, a match ended. The record implements it with a
// database; tests implement it with a recording stand-in. The computer's
// turns are never reported.
#pragma once

#include <cstdint>
#include <string>

enum class TZugErgebnis { Richtig, Falsch, Gepasst, ZeitAbgelaufen };

// "richtig", "falsch", "gepasst", "Zeit abgelaufen".
const char *ErgebnisText(TZugErgebnis ergebnis);

// One turn of a person.
struct TZug
{
    std::string Spieler;
    int32_t Art = 0;
    int32_t Level = 1;
    bool Negativ = false;
    std::string Aufgabe;
    std::string Loesung;
    TZugErgebnis Ergebnis = TZugErgebnis::Richtig;
    // A wrong click: the answer on the cell clicked.
    std::string Geklickt;
    // A pass: an open cell of the mover's board carried the answer.
    bool LoesungAufBrett = false;
    // From the task's showing to the move.
    double Sekunden = 0;
    bool operator==(const TZug &) const = default;
};

class TAufzeichnung
{
public:
    virtual ~TAufzeichnung() = default;

    // Two new boards: the players, the kind, the level, negative numbers.
    virtual void SpielBegonnen(const std::string &links, const std::string &rechts, int32_t art,
        int32_t level, bool negativ) = 0;
    virtual void ZugBeendet(const TZug &zug) = 0;
    // The match is over: `sieger` won it; empty when it was left unfinished.
    virtual void SpielBeendet(const std::string &sieger) = 0;
};
