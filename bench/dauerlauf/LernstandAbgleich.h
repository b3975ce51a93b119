// The learning record's rows of the match just played, compared with what
// the replay says they must be: the match's players and settings, its end
// and winner, and each turn of a person in order.
#pragma once

#include "Nachspiel.h"

#include <QSqlDatabase>

#include <string>

// Empty when the record's last match, the `anzahl`-th, agrees with the
// replay's; else the disagreement.
std::string LernstandAbgleichen(
    const QSqlDatabase &datei, const TNachspiel &nachspiel, long anzahl);
