// The cell task builder: draws tasks of a kind until one fits a board cell
// and the game window and its answer is new on that board.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// Width in pixels of a text in the face and size the cells are drawn with.
using TextBreite = std::function<int(std::string_view)>;

// A cell text may be this wide (cells are 52 pixels wide).
inline constexpr int ZellTextMaxBreite = 50;
// A task text must be narrower than half of the 630-pixel paint box.
inline constexpr int AufgabenTextGrenze = 315;

// Fills `zellText` (the answer written on the cell) and `aufgabenText` (the
// task shown for it) with a task of kind `art` at the current Level.
// `loesungen` are the answers already on the player's board; an answer of
// the same value there ("4" for "4,0") is refused, except for division,
// whose answers may repeat. When a board
// offers no new answer (the kind has too few), the duplicate rule is dropped
// for this cell after a bounded number of refusals, so the search always ends;
// once a board carries such a repeat, its later cells take one without
// searching again.
void NeueAufgabe(int32_t art, std::span<const std::string> loesungen, const TextBreite &breite,
    std::string &zellText, std::string &aufgabenText);
