// The teacher's CSV of turns: one row per turn, UTF-8 with a byte-order
// mark, ";" between the fields, for German spreadsheets; each text through
// CsvFeld, the outcome as "richtig geklickt", "falsch geklickt", "gepasst"
// or "Zeit abgelaufen", all of them text to a spreadsheet. Written by
// zifferlix-lernstand --csv and by the class window alike.
#pragma once

#include "LernstandLesen.h"

#include <string>

// The byte-order mark and the row of column names, with its line break.
std::string CsvKopf();

// One turn as a row, with its line break.
std::string CsvZeile(const TZugZeile &zug);
