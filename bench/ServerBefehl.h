// For the benchmarks on a PostgreSQL of their own (bench/schulserver_last.sh):
// a role's address on the server's socket, and SQL run as its owner.
#pragma once

#include "ServerSpeicher.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <cstdio>
#include <string>

inline std::string Adresse(const std::string &socket, const std::string &rolle)
{
    return "postgresql://" + rolle + "@/zifferlix?host=" + socket;
}

// The server's schema set up by its owner; false, said on standard error,
// when that fails.
inline bool ServerEinrichten(const std::string &socket)
{
    TServerSpeicher server(Adresse(socket, "verwalter"));
    std::string fehler;
    if (!server.Einrichten(fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return false;
    }
    return true;
}

// Runs `sql` as the database's owner; false, said on standard error, when it fails.
inline bool Ausfuehren(const std::string &socket, const QString &sql)
{
    TServerSpeicher server(Adresse(socket, "verwalter"), 10);
    std::string fehler;
    if (!server.Oeffnen(fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return false;
    }
    QSqlQuery abfrage(server.Db());
    if (!abfrage.exec(sql)) {
        std::fprintf(stderr, "%s\n", abfrage.lastError().text().toLocal8Bit().constData());
        return false;
    }
    return true;
}
