// What the learning record still has to write, and the side file that keeps
// it when the program ends before the record could take it: a JSON file of
// the login in the user's own data folder, merged at the next start.
#pragma once

#include "Aufzeichnung.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One thing to write: a match begun, a turn ended or a match ended.
struct TEintrag
{
    enum class TWas { Beginn, Zug, Ende };
    TWas Was = TWas::Zug;
    // The match's number in this program run (0: none).
    int Spiel = 0;
    // When it happened, as ISO text.
    QString Zeit;
    // A match begun.
    std::string Links;
    std::string Rechts;
    int32_t Art = 0;
    int32_t Level = 1;
    bool Negativ = false;
    // A turn.
    TZug Zug;
    // A match ended: the winner, empty when left unfinished.
    std::string Sieger;
    // The batch of a side file it came from: the record remembers the batches
    // it has merged, so that none is merged twice. Empty for this run's.
    QString Stapel;
};

struct TWartend
{
    // The record the entries belong to.
    std::string Datei;
    std::vector<TEintrag> Eintraege;
    // The matches whose start is in that record already: number -> row id.
    std::map<int, long long> SpielIds;
};

// The side file of `login` in `ordner`.
std::string WartendDatei(const std::string &ordner, const std::string &login);

// Writes the side file at once and whole (0600 in a folder 0700); false
// with a German reason.
bool WartendSpeichern(const std::string &pfad, const TWartend &wartend, std::string &fehler);

// The side file's entries; none when there is no side file, or with a
// German reason in `fehler` when it cannot be read.
std::optional<TWartend> WartendLaden(const std::string &pfad, std::string &fehler);
