// The layout of a learning-record file, its upgrade in place, and what the
// file's errors mean in German.
//
// Version 1: the tables spiele (begin, end, players, kind, level, negative
// numbers, winner) and zuege (match, time, player, kind, level, negative
// numbers, task, answer, outcome, seconds). Version 2 adds to every turn the
// login, the value clicked on a wrong click and whether a pass had the
// answer on the board, to every match the login, and an index by time.
// Version 3 gives every turn and match a UUID (unique over all machines) and
// notes which rows a school server has: gesendet for a turn or a match's
// start, ende_gesendet for its end.
// The version is SQLite's user_version. The table nachtraege (made when
// first needed) names the batches of turns merged from a side file, so that
// none is merged twice.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <string>

class QSqlError;

// The file's schema version; 0 for a new file, -1 when it cannot be read
// (then the reason in `fehler`, if given).
int SchemaVersion(QSqlDatabase &db, QSqlError *fehler = nullptr);

enum class TSchema {
    Gut, // the tables of this version are there
    Neuer, // a newer program wrote the file: it is left alone
    Fremd, // a database, but not a learning record
    Fehler, // it could not be read or written (see the text)
};

// Creates the tables of a new file or upgrades an older one in place, in one
// transaction that holds the file for writing from its start (two programs
// creating the same file at once both succeed); turns of a version-1 file
// are given `login`. A German reason in `fehler` unless Gut.
TSchema SchemaAnlegen(QSqlDatabase &db, const std::string &login, QString &fehler);

// Gives every match and turn without a UUID one (rows rescued from an older
// or damaged file), so that they can be sent; false when that failed.
bool UuidsVergeben(QSqlDatabase &db);

// What an error of the file means, in German, SQLite's own words after it in
// brackets: "wird gerade geschrieben …" for a file another program holds.
QString FehlerText(const QSqlError &fehler);

// The error's SQLite result code (without its extended part).
int SqliteCode(const QSqlError &fehler);
// Another program holds the file.
bool Gesperrt(const QSqlError &fehler);
// The file is damaged or no database at all.
bool Beschaedigt(const QSqlError &fehler);

// The text "… stammt von einer neueren Version …" for a file of `version`.
QString NeuereVersionText(int version);
