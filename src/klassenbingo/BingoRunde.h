// What the teacher's and the children's side of Klassenbingo share: the
// teacher's choices, a round as the server describes it, the round's tasks
// drawn from its seed, a child's card dealt from the seed and the login (as
// the printed cards are dealt), and the line test on a card.
#pragma once

#include "Arbeitsblatt.h"
#include "RundenServer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Cells of a card's side.
inline constexpr int KartenSeite = 5;

// The covered cells of a card, row by row.
using TGedeckt = std::array<bool, KartenFelder>;

// The teacher's choices for a round.
struct TRundenWahl
{
    std::string Klasse;
    int32_t Art = 101;
    int32_t Level = 1;
    bool Negativ = false;
    int Anzahl = 40; // tasks to call
    int Sekunden = 30; // per task
    uint64_t Saat = 0; // what the tasks and cards are drawn from; 0: a new one
};

// The round's tasks: `wahl.Anzahl` tasks of its kind and level, no two with
// the same answer, drawn from `saat` (the process-wide source is seeded
// with it). Fewer when the kind has fewer
// answers; `fehler` then says why there is no round (fewer than a card's).
std::vector<TBlattAufgabe> RundenAufgabenZiehen(
    const TRundenWahl &wahl, uint64_t saat, std::string &fehler);

// A child's card: 25 places in the round's `vorrat` tasks, row by row,
// dealt from the seed and the login, so the same login gets the same card
// (the process-wide source is seeded with both).
std::vector<int> KarteAusteilen(std::size_t vorrat, uint64_t saat, const std::string &login);

// The most covered cells of one row, column or diagonal: 5 is a bingo.
int MeisteInEinerLinie(const TGedeckt &gedeckt);

// The heading of a round: "einfache Plus-Aufgaben - Anfänger-Level".
std::string RundenUeberschrift(const TRunde &runde);
