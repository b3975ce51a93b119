// The machine's record file as the outbox of the school's server: what no
// server has yet, read in batches, and marked once the server has it.
// A connection of its own, on the thread that made it.
#pragma once

#include "LernstandStapel.h"
#include "LernstandVerbindung.h"

#include <functional>
#include <string>
#include <vector>

class QSqlQuery;

// A row the school's server refused, set aside with the server's reason.
struct TBeiseite
{
    std::string Art; // "Spiel", "Spielende" or "Zug"
    std::string Uuid;
    std::string Grund;
    std::string Zeit; // when it was set aside, local time, ISO text
};

class TPostausgang
{
public:
    explicit TPostausgang(std::string datei);
    TPostausgang(const TPostausgang &) = delete;
    TPostausgang &operator=(const TPostausgang &) = delete;

    const std::string &Datei() const { return datei; }
    // Opens the file (at once true when open); false, with the reason, when
    // it is missing or cannot be opened. Nothing is made. A file set aside
    // (renamed) since is let go: the new one at the path is opened.
    bool Oeffnen(std::string &fehler);

    // The rows that will be sent: turns, matches begun and matches ended
    // that no server has yet and none refused; -1 when the file cannot be
    // read, or is older than version 3 (it is upgraded at its next write).
    int Ungesendet();
    // Up to `hoechstens` of each: matches begun, matches ended and turns not
    // yet sent, each in the order recorded.
    bool StapelLesen(TSendeStapel &stapel, int hoechstens, std::string &fehler);
    // Marks the rows of `stapel` as sent, in one transaction.
    bool Vermerken(const TSendeStapel &stapel, std::string &fehler);
    // Sets the rows of `stapel` aside, never to be sent again: the server
    // refused them for `grund`. They stay in the record, listed by Beiseite.
    bool Beiseitelegen(const TSendeStapel &stapel, const std::string &grund, std::string &fehler);
    // The rows set aside, in the order they were; false when the file
    // cannot be read.
    bool Beiseite(std::vector<TBeiseite> &zeilen, std::string &fehler);

private:
    // Sets what the server has of `stapel`'s rows to `wert` (1 sent, 0 set
    // aside), with `dazu` in the same transaction.
    bool Markieren(const TSendeStapel &stapel, int wert,
        const std::function<bool(QSqlQuery &)> &dazu, std::string &fehler);

    std::string datei;
    TSqlVerbindung verbindung {"postausgang"};
    // The file the connection has open, as the system knows it.
    unsigned long long geraet = 0;
    unsigned long long knoten = 0;
};
