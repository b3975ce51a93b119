// Where a reader finds the learning record: a record file of the machine or
// the school's server, by the name it was given, and what a child's turns
// add up to there.
#pragma once

#include "LernstandSpeicher.h"

#include <QDate>

#include <memory>
#include <string>
#include <vector>

// The store that `ort` names: a server for a PostgreSQL address
// (IstServerAdresse), a record file otherwise.
std::unique_ptr<TLernstandSpeicher> LernstandSpeicher(const std::string &ort);

// What the turns of the player named `spieler` in `quelle` (a record file
// or a server's address) add up to, as of `heute`; the turns of everybody
// else who played on the same login are not counted. A file not yet written
// is an empty record. `login`, when given, counts that login's turns only:
// a teacher reads whole classes from the server, where children of
// different logins share a name; there the server reads that login's turns
// alone, and all of them, whatever name it played under. False, with the
// reader's German reason in `fehler` and nothing in `staende`, when the
// source cannot be read.
bool SpielerStandLesen(const std::string &quelle, const std::string &spieler, QDate heute,
    std::vector<TArtStand> &staende, std::string *fehler = nullptr, const std::string &login = {});

// The same for a child on a machine that sends its record to the school's
// server `server`: what the server has of this login, from every machine,
// and what the machine's file `datei` has that the server has not taken yet
// (by the turn's UUID). When the server cannot be read, the file's turns
// alone, with the server's German reason in `hinweis`. False when the file
// cannot be read either.
bool SchulStandLesen(const std::string &datei, const std::string &server,
    const std::string &spieler, QDate heute, std::vector<TArtStand> &staende, std::string &hinweis,
    std::string *fehler = nullptr);
