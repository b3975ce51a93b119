// What data protection asks of a record file in a class folder: everything
// it holds handed out, or all of it erased.
#pragma once

#include <string>

class QSqlQuery;

// Every row of every table of the record file `datei`, as CSV (UTF-8, ";"):
// table after table, each with its columns' names. False with a German
// reason.
bool DateiAuskunft(const std::string &datei, std::string &csv, std::string &fehler);

// Erases the record file `datei` with its journal; `bericht` says how many
// matches and turns went with it. False with a German reason: then the
// file is still there.
bool DateiLoeschen(const std::string &datei, std::string &bericht, std::string &fehler);

// Adds the rows that `abfrage` (executed) hands on to `csv` as one table of
// an answer: a row of the columns' names after "Tabelle", then each row
// after the table's name, then an empty line.
void AuskunftTabelle(std::string &csv, const std::string &tabelle, QSqlQuery &abfrage);
