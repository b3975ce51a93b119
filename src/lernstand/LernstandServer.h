// The learning record on a school's PostgreSQL server (through Qt SQL's
// QPSQL driver): the connection from a libpq URI, the server's schema and
// roles, the rows that machines send, and reading them back.
//
// The server keeps every turn and match once, by its UUID, owned by the
// database user who sent it (set by the server, never by the program).
// Children (members of zifferlix_kind) may add rows and read their own;
// they can change or delete none. Teachers (zifferlix_lehrkraft) read all.
// Logging in is libpq's alone (peer, GSSAPI, ~/.pgpass, PGUSER and
// PGPASSWORD): the program never asks for, keeps or prints a password.
#pragma once

#include "LernstandSpeicher.h"
#include "LernstandStapel.h"
#include "LernstandVerbindung.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <string>

// One connection to the server, named for this object, closed and removed
// with it. Used on the thread that made it only.
class TServerVerbindung
{
public:
    // Waits this long for the server to answer, unless the address says
    // connect_timeout itself.
    explicit TServerVerbindung(std::string adresse, int wartenSekunden = 5);

    // Connects (at once true when connected); false with a German reason.
    bool Oeffnen(std::string &fehler);
    void Schliessen() { sql.Schliessen(); }
    QSqlDatabase Db() const { return sql.Db(); }
    const std::string &Adresse() const { return adresse; }

private:
    std::string adresse;
    int wartenSekunden;
    TSqlVerbindung sql {"schulserver"};
};

// What an error of the server means, in German, the server's own words
// after it in brackets.
std::string ServerFehlerText(
    const QSqlDatabase &db, const QString &serverText, const QString &code);

// The learning record on the school's server: its schema, the rows that
// machines send, and reading them back. One connection, opened when first
// needed (a reader's read closes it again) and used on the thread that made
// it only.
class TServerSpeicher final : public TLernstandSpeicher
{
public:
    // The version of the server's schema that this program makes.
    static constexpr int ServerVersion = 3;

    // `wartenSekunden`: how long to wait for the server to answer, unless
    // the address says connect_timeout itself.
    explicit TServerSpeicher(std::string adresse, int wartenSekunden = 5);

    const std::string &Ort() const override { return verbindung.Adresse(); }
    // Connects (at once true when connected); false with a German reason.
    bool Oeffnen(std::string &fehler) { return verbindung.Oeffnen(fehler); }
    void Schliessen() { verbindung.Schliessen(); }
    // The open connection, for a look at the server's tables.
    QSqlDatabase Db() const { return verbindung.Db(); }

    // Makes the server's tables, indexes, group roles and their rights, or
    // brings them up to date, in one transaction; what is there already
    // stays. Run by the database's owner (who may create roles).
    bool Einrichten(std::string &fehler);

    // Takes the rows of `stapel` in one statement, owned by this login: what
    // the server has already (by UUID) stays as it is, so that a batch sent
    // again after a broken connection adds nothing. False with a German
    // reason: then nothing of it was taken.
    bool Aufnehmen(const TSendeStapel &stapel, std::string &fehler);

    // What this login may read: a child its own rows, a teacher all. The
    // owner is each turn's login.
    bool ZuegeLesen(const std::string &seit, const std::function<void(const TZugZeile &)> &je,
        std::string *fehler = nullptr) override;
    // Added up by the server, per owner, player and kind, with the indexes
    // that Einrichten makes.
    bool UebersichtLesen(const std::string &seit, std::vector<TKindStand> &staende,
        std::string *fehler = nullptr) override;

private:
    // Runs `lesen` on the connection, opened for it when it was not.
    bool Lesen(std::string *fehler,
        const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen);

    TServerVerbindung verbindung;
};
