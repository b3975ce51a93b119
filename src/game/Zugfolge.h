// Rules of the turn engine that depend on nothing but their inputs.
#pragma once

#include <cstdint>
#include <string>

// The name that the computer plays under, exactly.
inline const std::string ComputerName = "PC";

// Captions of the pass button during and after a match.
inline const std::string PassenText = "Ich &passe";
inline const std::string NochmalText = "&Nochmal";

// The chance that a turn asks a fresh task instead of a cell's: higher for
// the computer, whose fresh tasks leave it nothing to do but pass.
double ErsatzSchwelle(const std::string &spieler);

// Left edge of the task label so that a text `textBreite` wide stands centred
// under the board of the player to move; `fensterBreite` is the window's outer width.
int32_t AufgabenLinks(int32_t fensterBreite, int32_t textBreite, bool linksAmZug);
