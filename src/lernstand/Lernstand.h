// The learning record of one login: a SQLite file (through Qt SQL) that
// keeps every turn of a person and every match's start, end and winner. It
// is the only writer of the file and owns its schema, which carries a
// version number and is upgraded in place.
//
// Safe on a folder that several machines share: one file per login (one
// writer per file), a rollback journal rather than a write-ahead log (which
// a network file system cannot share), transactions that hold the file for
// writing from their start, and a wait when another program holds the file.
//
// Nothing of this may stop a match, and no turn is lost: what cannot be
// written now (the file held by another program, a folder that cannot be
// made, a full disk) waits in memory and is written with the next write that
// succeeds, at the next turn, at the match's end or when the program ends
// (trying for a few seconds). What still waits then goes to a side file of
// the login in the user's own data folder, merged at the next start. A
// damaged file is moved aside, what can be read of it copied into a new one.
// A file of a newer program is left alone: nothing is recorded then. Only
// a file of this user that nobody else may write, with a journal alike, is
// written, never one reached through a symbolic link: in a shared folder
// another child may have made the login's file first. The turns then wait,
// and the reason is said, as for a file that cannot be written.
#pragma once

#include "Aufzeichnung.h"
#include "LernstandVerbindung.h"
#include "LernstandWartend.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QSqlError;

// The version of the schema that this program writes.
inline constexpr int LernstandSchemaVersion = 3;

class TLernstand final : public TAufzeichnung
{
public:
    // `wartendOrdner`: where turns still waiting at the end are kept; empty:
    // nowhere.
    TLernstand(std::string ordner, std::string login, std::string wartendOrdner = {});
    // Ends as Beenden does.
    ~TLernstand() override;
    TLernstand(const TLernstand &) = delete;
    TLernstand &operator=(const TLernstand &) = delete;

    // Told when turns begin to wait, with the reason (German).
    std::function<void(const std::string &)> Pausiert;
    // Told when the waiting turns are written.
    std::function<void()> Fortgesetzt;
    // Told once when the file is from a newer program, with the reason: from
    // then on nothing is recorded.
    std::function<void(const std::string &)> Abgeschaltet;
    // Told when a match has ended and its end is recorded (or waits).
    std::function<void()> SpielGeschrieben;
    // The time of day that rows are stamped with.
    std::function<QDateTime()> Jetzt;
    // How long a write waits for another program holding the file; while
    // turns wait, a shorter wait, so that the match does not stall.
    int WarteMillisekunden = 1000;
    int WartendMillisekunden = 200;
    // How long the end tries to write what waits.
    int BeendenMillisekunden = 3000;

    const std::string &Datei() const { return datei; }
    // Turns (or a match's start or end) wait to be written.
    bool IstPausiert() const { return pausiert; }
    std::size_t Wartend() const { return wartend.size(); }
    bool IstAbgeschaltet() const { return abgeschaltet; }

    // Opens the file (making the folder, moving a damaged file aside,
    // creating or upgrading the schema); false when it cannot, with the
    // reason in `grund`.
    bool Oeffnen(std::string &grund);
    bool Oeffnen();
    // Writes what waits (what a side file brought, too); true when nothing
    // waits any more.
    bool Nachtragen();
    // Tries for up to BeendenMillisekunden to write what waits; what still
    // waits then goes to the side file. Closes the file.
    void Beenden();

    // TAufzeichnung
    void SpielBegonnen(const std::string &links, const std::string &rechts, int32_t art,
        int32_t level, bool negativ) override;
    void ZugBeendet(const TZug &zug) override;
    void SpielBeendet(const std::string &sieger) override;

private:
    enum class TAusgang { Gut, Beschaedigt, Neuer, Fehler };
    TAusgang SchemaPruefen(QString &fehler);
    std::optional<QString> Beiseitelegen();
    void Retten();
    void Schliessen();
    void Warten(const std::string &grund);
    void Abschalten(const std::string &grund);
    void Aufnehmen(TEintrag eintrag);
    // Writes every waiting entry in one transaction; false with its error.
    bool Transaktion(int warten, QSqlError &fehler);
    bool Wegschreiben(int warten);
    void WartendLesen();

    std::string ordner;
    std::string login;
    std::string datei;
    std::string wartendDatei;
    TSqlVerbindung verbindung {"lernstand"};
    bool offen = false;
    bool pausiert = false;
    bool abgeschaltet = false;
    bool nebenDateiGeladen = false;
    // A damaged file moved aside, whose turns go into the new one.
    std::optional<QString> zuRetten;
    std::vector<TEintrag> wartend;
    // Matches of this run whose start is in the file: number -> row id.
    std::map<int, long long> spielIds;
    int spiel = 0;
    int naechstesSpiel = 1;
};
