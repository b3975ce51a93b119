// The machine's record file as the outbox of the school's server: what no
// server has yet, read in batches, and marked once the server has it.
// A connection of its own, on the thread that made it.
#pragma once

#include "LernstandStapel.h"
#include "LernstandVerbindung.h"

#include <string>

class TPostausgang
{
public:
    explicit TPostausgang(std::string datei);
    TPostausgang(const TPostausgang &) = delete;
    TPostausgang &operator=(const TPostausgang &) = delete;

    const std::string &Datei() const { return datei; }
    // Opens the file (at once true when open); false, with the reason, when
    // it is missing or cannot be opened. Nothing is made.
    bool Oeffnen(std::string &fehler);

    // The turns and matches (begun or ended) that no server has yet; -1
    // when the file cannot be read, or is older than version 3 (it is
    // upgraded at its next write).
    int Ungesendet();
    // Up to `hoechstens` of each: matches begun, matches ended and turns not
    // yet sent, each in the order recorded.
    bool StapelLesen(TSendeStapel &stapel, int hoechstens, std::string &fehler);
    // Marks the rows of `stapel` as sent, in one transaction.
    bool Vermerken(const TSendeStapel &stapel, std::string &fehler);

private:
    std::string datei;
    TSqlVerbindung verbindung {"postausgang"};
};
