// How the learning record's figures are written for the child and the teacher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A kind's name as its menu item reads, without the "&".
std::string ArtName(int32_t art);

// "Das solltest du üben: ..." for the kinds suggested.
std::string UebenText(const std::vector<int32_t> &arten);

// Seconds as the window shows them: "4,5 s".
std::string SekundenText(double sekunden);
