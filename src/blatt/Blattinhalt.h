// What goes on paper: a worksheet of tasks with its answer pages, or a class
// bingo round (the caller's list and the cards), drawn from the teacher's
// choices. No drawing here; Blattdruck lays the pages out.
#pragma once

#include "Arbeitsblatt.h"

#include <cstdint>
#include <string>
#include <vector>

// A worksheet of ten pages of tasks; cards for a whole year group.
inline constexpr int MaxBlattAufgaben = 10 * AufgabenJeSeite;
inline constexpr int MaxKarten = 200;

// The teacher's choices.
struct TBlattWahl
{
    int32_t Art = 101;
    int32_t Level = 1;
    bool Negativ = false;
    bool Bingo = false; // bingo cards instead of a worksheet
    int Anzahl = AufgabenJeSeite; // tasks of the worksheet, or cards
    int Vorrat = VorratZiel; // bingo: the tasks of the caller's pool to aim at
};

struct TBlattInhalt
{
    bool Bingo = false;
    std::string Ueberschrift; // "einfache Plus-Aufgaben - Anfänger-Level"
    std::vector<TBlattAufgabe> Aufgaben; // the worksheet's tasks, or the caller's list
    std::vector<std::vector<std::string>> Karten; // 25 answers each, row by row
    // Why there is nothing to print (a kind with too few answers for a card);
    // empty when the sheet is there.
    std::string Fehler;
};

// Draws the sheet from the process-wide random source as it stands (seed it
// first to make a sheet again). The generators see the chosen level and
// negative numbers; Level and NegativeZahlen are as before afterwards.
TBlattInhalt BlattZiehen(const TBlattWahl &wahl, const TextBreite &breite);

// The file's or the print job's title: "Arbeitsblatt: ..." or "Zifferlix-Bingo: ...".
std::string BlattTitel(const TBlattInhalt &inhalt);

// Whether the switch "negative Zahlen" changes the tasks of a kind: it does
// for the four basic operations and the mixes of them; "Addiere geschickt"
// and the terms (503, 511, 512) draw their numbers without it.
bool NegativWirkt(int32_t art);

// A file name (or a print job's title, which print-to-PDF queues take as
// one) that every file system takes: each of : / \ * ? " < > | and every
// control character becomes "-".
std::string Dateiname(std::string name);
