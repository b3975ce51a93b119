// A bound on the work SQLite does for a reader on one connection, counted
// in the steps of SQLite's machine rather than timed, so that a file stops
// at the same place on every machine: a crafted file ends with an error
// instead of keeping the reader busy for good.
#pragma once

#include <QSqlDatabase>

struct sqlite3;

class TSchrittGrenze
{
public:
    // Set on the open SQLite connection `db`: its statements together run at
    // most about `schritte` steps; the one running then stops with an error.
    TSchrittGrenze(const QSqlDatabase &db, long long schritte);
    ~TSchrittGrenze();
    TSchrittGrenze(const TSchrittGrenze &) = delete;
    TSchrittGrenze &operator=(const TSchrittGrenze &) = delete;

    // Set: the connection is SQLite's.
    bool Gesetzt() const { return handle != nullptr; }
    // A statement was stopped at the bound.
    bool Erreicht() const { return erreicht; }

private:
    static int Zaehlen(void *grenze);

    sqlite3 *handle = nullptr;
    long long rest = 0;
    bool erreicht = false;
};
