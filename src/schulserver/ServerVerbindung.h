// One connection to the school's PostgreSQL server (through Qt SQL's QPSQL
// driver) from a libpq address. Every session it opens runs with its
// search_path pinned to the server's own catalogue, so that no function,
// operator or table that somebody else created can stand in for the
// server's. Logging in is libpq's alone (peer, GSSAPI, ~/.pgpass, PGUSER
// and PGPASSWORD): an address that holds a password is refused, and no
// message ever repeats one.
#pragma once

#include "LernstandVerbindung.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <string>

// The search_path of every session: the system's catalogue only, temporary
// objects last.
inline constexpr const char *ServerSuchpfad = "pg_catalog,pg_temp";

// One connection, named for this object, closed and removed with it. Used
// on the thread that made it only.
class TServerVerbindung
{
public:
    // Waits this long for the server to answer, unless the address says
    // connect_timeout itself. `wachsam`: a network line that breaks without
    // a word is given up within seconds (TCP keepalives and a user timeout,
    // unless the address sets them), for a connection held open for long.
    explicit TServerVerbindung(std::string adresse, int wartenSekunden = 5, bool wachsam = false);

    // Connects (at once true when connected); false with a German reason.
    bool Oeffnen(std::string &fehler);
    void Schliessen() { sql.Schliessen(); }
    // Whether the connection is closed or lost, as libpq last saw it (no
    // question is sent to the server).
    bool Getrennt() const;
    QSqlDatabase Db() const { return sql.Db(); }
    const std::string &Adresse() const { return adresse; }

private:
    std::string adresse;
    int wartenSekunden;
    bool wachsam;
    TSqlVerbindung sql {"schulserver"};
};

// The address as it may be shown: the user, host, port and database that
// libpq reads from it, never a password; "postgresql://…" when it cannot be
// read at all.
std::string AdresseZeigen(const std::string &adresse);

// What an error of the server means, in German, the server's own words
// after it in brackets.
std::string ServerFehlerText(
    const QSqlDatabase &db, const QString &serverText, const QString &code);

// The same for a failed statement or connection.
std::string ServerFehler(const QSqlDatabase &db, const QSqlError &fehler);
