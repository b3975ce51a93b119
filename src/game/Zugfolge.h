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

// What a screen reader is told when a turn ends.
inline const std::string RichtigAnsage = "Richtig";
inline const std::string FalschAnsage = "Falsch";
inline const std::string ZeitAnsage = "Die Zeit ist abgelaufen";
// Told once when a think time longer than that has this much left.
inline constexpr int32_t WarnSekunden = 10;
inline const std::string WarnAnsage = "Noch 10 Sekunden";
// "PC deckt 12,5 ab".
std::string DecktAnsage(const std::string &spieler, const std::string &loesung);
// "PC passt"; with the answer on an open cell of the board, where it stood:
// "Lena passt. Die Lösung 4,5 stand in Zeile 2, Spalte 3".
std::string PasstAnsage(
    const std::string &spieler, const std::string &loesung = {}, int spalte = 0, int zeile = 0);
