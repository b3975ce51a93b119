// The line test and the winner's message.
#pragma once

#include "MyButtons.h"
#include "Plattform.h"

#include <optional>
#include <string>

// True when all five cells of a row, a column or a diagonal are covered.
bool HatBingo(const TSpielfeld &feld);

// "09:05 Uhr 7 Sekunden": hours and minutes with two digits, the locale's
// separator between them, the seconds without a leading zero.
std::string ZeitText(int stunde, int minute, int sekunde, const std::string &trenner);

// The message for the winner `sieger`: the computer ("PC") wins with "Der PC"
// under "Schade!" and the error icon, blocking only the game window; a person
// under "Gratulation!" with the warning icon, for the whole application.
// `zeit`, when given, is added after a blank line under "Genaue Zeit:".
TMeldung SiegMeldung(const std::string &sieger, const std::optional<std::string> &zeit);
