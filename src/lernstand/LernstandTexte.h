// How the learning record's figures are written for the child and the teacher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A kind's name as its menu item reads, without the "&".
std::string ArtName(int32_t art);

struct TArtStand;

// "Das solltest du üben: ..." with the kinds suggested (UebenVorschlag); the
// praise "Super, weiter so!" when no kind with enough tasks needs practice;
// a note on how many tasks it takes while no kind has enough.
std::string UebenText(const std::vector<TArtStand> &staende);

// Seconds as the window shows them: "4,5 s".
std::string SekundenText(double sekunden);

// A text as one field of the teacher's CSV: in quotes, quotes doubled, so a
// ";" stays in its column. A name typed by a child that begins like a
// formula ("=", "+", "-", "@", a tab or a line break) gets a leading "'", so
// that a spreadsheet shows it and runs nothing.
std::string CsvFeld(const std::string &text, bool eingegeben);
