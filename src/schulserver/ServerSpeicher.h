// The learning record on a school's PostgreSQL server: the rows that
// machines send, reading them back as the login's rights allow, the
// school's classes, and what data protection asks (a login's data handed
// out or erased).
//
// The server keeps every turn and match once, by its UUID, owned by the
// database user who sent it (set by the server, never by the program): on
// the server the child is the login. Children (members of zifferlix_kind)
// may add rows and read their own; they can change or delete none. A
// teacher (zifferlix_lehrkraft) reads the children who share a class with
// them, the school's administration (zifferlix_schulleitung) the whole
// school.
#pragma once

#include "LernstandKlasse.h"
#include "LernstandSpeicher.h"
#include "LernstandStapel.h"
#include "ServerSchema.h"
#include "ServerVerbindung.h"

#include <QSqlDatabase>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TServerSpeicher final : public TLernstandSpeicher
{
public:
    // `wartenSekunden`: how long to wait for the server to answer, unless
    // the address says connect_timeout itself.
    explicit TServerSpeicher(std::string adresse, int wartenSekunden = 5);

    const std::string &Ort() const override { return verbindung.Adresse(); }
    // Connects (at once true when connected); false with a German reason.
    bool Oeffnen(std::string &fehler) { return verbindung.Oeffnen(fehler); }
    void Schliessen() { verbindung.Schliessen(); }
    // The open connection, for a look at the server's tables.
    QSqlDatabase Db() const { return verbindung.Db(); }

    // Makes the server's tables, rules, group roles and their rights, or
    // brings them up to date, in one transaction (SchemaEinrichten); what is
    // there already stays. Run by the database's owner, with the settings
    // `wahl`. `bericht`, when given, gets what was done.
    bool Einrichten(
        std::string &fehler, const TEinrichtWahl &wahl = {}, std::string *bericht = nullptr);

    // Registers the class `name` (KlasseEinrichten); run by the owner.
    bool KlasseEinrichten(const std::string &name, std::string &fehler);

    // The classes this login may read, by name: a teacher's own, all of them
    // for the school's administration and the owner.
    bool KlassenLesen(std::vector<std::string> &klassen, std::string *fehler = nullptr);

    // Reads only the children of the class `name` from now on (empty: all
    // this login may read).
    void KlasseWaehlen(std::string name) { klasse = std::move(name); }
    // Reads only the rows of the owner `login` from now on (empty: all).
    void LoginWaehlen(std::string name) { login = std::move(name); }

    // Takes the rows of `stapel` in one statement, owned by this login: what
    // the server has already (by UUID) stays as it is, so that a batch sent
    // again after a broken connection adds nothing. False with a German
    // reason: then nothing of it was taken. `abgelehnt`, when given, tells
    // whether the server refused what the batch holds (its checks, its
    // rules) rather than failing to take it (no connection, no rights).
    bool Aufnehmen(const TSendeStapel &stapel, std::string &fehler, bool *abgelehnt = nullptr);

    // What this login may read, the owner as each turn's login.
    bool ZuegeLesen(const std::string &seit, const std::function<void(const TZugZeile &)> &je,
        std::string *fehler = nullptr) override;
    // Added up by the server from its daily sums: one row per login and
    // kind, under the player's name that login used last.
    bool UebersichtLesen(const std::string &seit, std::vector<TKindStand> &staende,
        std::string *fehler = nullptr) override;

    // The class as the class window shows it, from the server's daily sums:
    // each login one child, under the name it played with last, with its
    // last `fehler` wrong answers and no other turn, and its median seconds
    // per kind. What a child has played costs the reader no more than a row
    // per kind, level and day; the medians the server works out itself.
    bool KlasseLesen(TKlasse &klasse, std::string *fehler = nullptr, std::size_t fehlerJeKind = 20);

    // Every row of every table that the server keeps of `login`, as CSV
    // (UTF-8, ";"): table after table, each with its columns' names.
    bool Auskunft(const std::string &login, std::string &csv, std::string &fehler);
    // Erases the turns, matches and sums of `login` in one transaction;
    // `bericht` says how many rows of each went. Only the owner and the
    // school's administration may. False with a German reason: then nothing
    // went.
    bool Loeschen(const std::string &login, std::string &bericht, std::string &fehler);

private:
    // Runs `lesen` on the connection, opened for it when it was not.
    bool Lesen(std::string *fehler,
        const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen);

    TServerVerbindung verbindung;
    std::string klasse;
    std::string login;
};
