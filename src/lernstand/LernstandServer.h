// The learning record on a school's PostgreSQL server (through Qt SQL's
// QPSQL driver): the connection from a libpq URI, the server's schema and
// roles, sending a machine's record there, and reading it back.
//
// The server keeps every turn and match once, by its UUID, owned by the
// database user who sent it (set by the server, never by the program).
// Children (members of zifferlix_kind) may add rows and read their own;
// they can change or delete none. Teachers (zifferlix_lehrkraft) read all.
// Logging in is libpq's alone (peer, GSSAPI, ~/.pgpass, PGUSER and
// PGPASSWORD): the program never asks for, keeps or prints a password.
#pragma once

#include "LernstandLesen.h"
#include "LernstandOrt.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <string>

// One connection to the server, named for this object, closed and removed
// with it. Used on the thread that made it only.
class TServerVerbindung
{
public:
    // Waits this long for the server to answer, unless the address says
    // connect_timeout itself.
    explicit TServerVerbindung(std::string adresse, int wartenSekunden = 5);
    ~TServerVerbindung();
    TServerVerbindung(const TServerVerbindung &) = delete;
    TServerVerbindung &operator=(const TServerVerbindung &) = delete;

    // Connects (at once true when connected); false with a German reason.
    bool Oeffnen(std::string &fehler);
    void Schliessen();
    QSqlDatabase Db() const;
    const std::string &Adresse() const { return adresse; }

private:
    std::string adresse;
    int wartenSekunden;
    QString name;
};

// What an error of the server means, in German, the server's own words
// after it in brackets.
std::string ServerFehlerText(
    const QSqlDatabase &db, const QString &serverText, const QString &code);

// The server's tables, indexes, group roles and their rights, made or
// brought up to date in one transaction; what is there already stays.
class TServerSchema
{
public:
    // The version of the server's schema that this program makes.
    static constexpr int Version = 2;
    // Run by the database's owner (who may create roles).
    static bool Einrichten(QSqlDatabase &db, std::string &fehler);
};

// Sends what the record file `datei` has not yet sent to the server, in
// batches, each marked as sent in the file only after the server has
// committed it; what the server has already (by UUID) is not taken twice.
// `gesendet`: the turns sent. False with a German reason; what was not sent
// waits for the next time.
bool LernstandSenden(QSqlDatabase &lokal, QSqlDatabase &server, int &gesendet, std::string &fehler);

// The turns and matches of `datei` that no server has yet; -1 when the file
// cannot be read (or is older than version 3: it is upgraded at its next
// write).
int Ungesendet(QSqlDatabase &lokal);

// Hands every turn on the server that this login may read (a child its own,
// a teacher all) from `seit` on to `je`, ordered by owner and time, turns of
// the same second in the order the server took them; the
// owner is the turn's login. False with a German reason.
bool ServerZuegeLesen(const std::string &adresse, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler = nullptr);

// Hands every turn of `quelle` from `seit` on to `je`: a record file's in
// the order recorded, a server address's (IstServerAdresse) as
// ServerZuegeLesen does. False with a German reason.
bool QuelleZuegeLesen(const std::string &quelle, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler = nullptr);

// One line of the teacher's overview: a child (owner and player) and a kind.
struct TServerStand
{
    std::string Login;
    std::string Spieler;
    TArtStand Stand;
};

// The overview added up by the server: per owner, player and kind, the
// tasks by outcome and the median seconds, from `seit` on. False with a
// German reason.
bool ServerUebersichtLesen(const std::string &adresse, const std::string &seit,
    std::vector<TServerStand> &staende, std::string *fehler = nullptr);
