// A stand-in for the learning record that keeps what the match reports.
#pragma once

#include "Aufzeichnung.h"

#include <string>
#include <vector>

class TAufzeichnungAttrappe final : public TAufzeichnung
{
public:
    struct TSpielBeginn
    {
        std::string links, rechts;
        int32_t art = 0;
        int32_t level = 0;
        bool negativ = false;
    };
    std::vector<TSpielBeginn> Begonnen;
    std::vector<TZug> Zuege;
    std::vector<std::string> Sieger; // one per match ended; empty: unfinished

    void SpielBegonnen(const std::string &links, const std::string &rechts, int32_t art,
        int32_t level, bool negativ) override
    {
        Begonnen.push_back({links, rechts, art, level, negativ});
    }
    void ZugBeendet(const TZug &zug) override { Zuege.push_back(zug); }
    void SpielBeendet(const std::string &sieger) override { Sieger.push_back(sieger); }
};
