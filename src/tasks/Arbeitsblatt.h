// Tasks on paper: the tasks of a worksheet, drawn page by page like the cells
// of a board, and a class bingo round (one pool of tasks for the caller and
// many cards of its answers). No drawing here; the PDF writer lays them out.
#pragma once

#include "NeueAufgabe.h"

#include <cstdint>
#include <string>
#include <vector>

// One task with the answer that belongs in its box.
struct TBlattAufgabe
{
    std::string Aufgabe; // as the game shows it: "1,8 + 2,3 =" or "?? + 2,3 = 4,1"
    std::string Loesung;
};

// A task split at its answer box: the text before and after it. The box is
// where "??" stands in a gap task and at the end of every other task; the
// blanks next to it are dropped.
struct TAufgabenTeile
{
    std::string Vor;
    std::string Nach;
};
TAufgabenTeile AufgabeTeilen(const std::string &aufgabe);

// The caption of the game window for a kind and level:
// "einfache Plus-Aufgaben - Anfänger-Level".
std::string BlattUeberschrift(int32_t art, int32_t level);

// Tasks on one worksheet page: two columns of twelve.
inline constexpr int AufgabenJeSeite = 24;

// `anzahl` tasks of kind `art` at the current Level. Each run of `jeSeite`
// tasks (one page) is drawn like the cells of one board, with NeueAufgabe
// against the answers already on that page.
std::vector<TBlattAufgabe> BlattAufgabenZiehen(
    int32_t art, int anzahl, int jeSeite, const TextBreite &breite);

// Cells of a bingo card.
inline constexpr int KartenFelder = 25;
// Tasks the caller's sheet aims at: a card's 25 and a margin of 15, so cards
// differ in their answers, not only in their order.
inline constexpr int VorratZiel = 40;

// The caller's pool: up to `ziel` tasks of kind `art` at the current Level,
// no two with the same answer, not even in another notation ("2", "2,0"), in
// random order (the order to read them).
// Tasks come from NeueAufgabe, so they keep a board's width and decimal
// limits; repeats are refused here for every kind, division too. The search
// stops after as many refusals in a row as the board builder allows, so a
// kind with few answers gives a shorter pool - possibly shorter than a card.
std::vector<TBlattAufgabe> BingoVorratZiehen(int32_t art, int ziel, const TextBreite &breite);

// The places 0 to vorrat - 1 of a pool, to draw cards from.
std::vector<int> KartenPlaetze(std::size_t vorrat);

// One card as places in a pool: the first 25 of `plaetze` become a random
// choice in random order (the rest change their order too), and are the
// card, row by row. Drawn from the process-wide random source, as every
// printed card is.
std::vector<int> KarteZiehen(std::vector<int> &plaetze);

// `anzahl` cards from a pool of at least 25 tasks: each card is a random
// choice of 25 of the pool's answers in random order (row by row), and no
// two cards are the same. Empty when the pool is too small.
std::vector<std::vector<std::string>> BingoKartenZiehen(
    const std::vector<TBlattAufgabe> &vorrat, int anzahl);
