// How the learning record's figures are written for the child and the teacher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A kind's name as its menu item reads, without the "&".
std::string ArtName(int32_t art);

struct TArtStand;

// Whom a text is for: the child reads "du", the teacher reads of the child.
enum class TAnrede { Kind, Lehrkraft };

// For the child "Das solltest du üben: ...", for the teacher "Sollte üben:
// ...", with the kinds suggested (UebenVorschlag); when no kind with enough
// tasks needs practice, the child's praise "Super, weiter so!" or the
// teacher's "nichts"; a note on how many tasks it takes while no kind has
// enough.
std::string UebenText(const std::vector<TArtStand> &staende, TAnrede anrede);

// A count with its noun, the singular for exactly one: "1 Aufgabe",
// "0 Aufgaben", "2 Aufgaben".
std::string ZahlWort(int anzahl, const char *eins, const char *mehr);

// A number with `stellen` decimals and a decimal comma, whole however many
// digits it has (a record's seconds may be anything): "4,25", "-0,50".
std::string KommaZahl(double wert, int stellen);

// Seconds as the window shows them: "4,5 s".
std::string SekundenText(double sekunden);

// The text as a teacher's terminal, table or spreadsheet shows it: every
// character that would act instead of showing itself (C0 and C1 controls
// with DEL, such as an escape sequence or a line break, and the marks,
// embeddings, overrides and isolates that turn a line's direction) is
// written as a visible mark of its code in hexadecimal, "\u{1B}",
// "\u{202E}"; bytes that are no UTF-8 show as U+FFFD.
std::string Sichtbar(const std::string &text);

// A text as one field of a CSV the program writes: with its controls as
// Sichtbar shows them (a leading tab or carriage return is a mark, no
// formula), in quotes, quotes doubled, so a ";" stays in its column. A
// field that a spreadsheet would take for a formula (its first character
// after blanks "=", "+", "-" or "@") or for a truth value ("wahr",
// "falsch", "true", "false") gets a leading "'", so that the spreadsheet
// shows it as text and runs nothing; a whole number as the CSV writes it
// ("12", "-3,5") stays a number.
std::string CsvFeld(const std::string &text);
