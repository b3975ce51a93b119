// The layout of a learning-record file and its upgrade in place.
//
// Version 1: the tables spiele (begin, end, players, kind, level, negative
// numbers, winner) and zuege (match, time, player, kind, level, negative
// numbers, task, answer, outcome, seconds). Version 2 adds to every turn the
// login, the value clicked on a wrong click and whether a pass had the
// answer on the board, to every match the login, and an index by time.
// The version is SQLite's user_version.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include <string>

// The file's schema version; 0 for a new file, -1 when it cannot be read.
int SchemaVersion(QSqlDatabase &db);

// Creates the tables of a new file or upgrades an older one in place, in one
// transaction; turns of a version-1 file are given `login`. A file of a newer
// version is left alone: false.
bool SchemaAnlegen(QSqlDatabase &db, const std::string &login, QString &fehler);
