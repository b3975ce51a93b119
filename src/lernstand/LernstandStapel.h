// Rows of the learning record on their way from the machine's record file
// to the school's server: matches begun, matches ended and turns, each
// known everywhere by its UUID, and by its row in the file it came from.
#pragma once

#include "LernstandLesen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TSpielZeile
{
    long long Zeile = 0; // the row in the file
    std::string Uuid;
    std::string Login;
    std::string Beginn; // local time, ISO text
    std::string Links;
    std::string Rechts;
    int32_t Art = 0;
    int32_t Level = 1;
    bool Negativ = false;
};

struct TSpielEnde
{
    long long Zeile = 0; // the match's row in the file
    std::string Spiel; // the match's UUID
    std::string Ende; // local time, ISO text
    std::optional<std::string> Sieger; // none: left unfinished
};

struct TSendeZug
{
    long long Zeile = 0; // the row in the file
    std::string Uuid;
    std::optional<std::string> Spiel; // the match's UUID
    TZugZeile Zug;
};

struct TSendeStapel
{
    std::vector<TSpielZeile> Spiele;
    std::vector<TSpielEnde> Enden;
    std::vector<TSendeZug> Zuege;
    bool Leer() const { return Spiele.empty() && Enden.empty() && Zuege.empty(); }
    // Its rows: matches begun, matches ended and turns.
    size_t Anzahl() const { return Spiele.size() + Enden.size() + Zuege.size(); }
};
