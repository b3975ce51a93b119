// The 17 task kinds, the four levels and the switch for negative numbers:
// one table that the generators, the title window's menus and the tests read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// How a task is written (the cell shows the part that is missing).
enum class TAufgabenform { Einfach, LueckeLinks, LueckeRechts, Term };

// The kind of every task of a match (one of the 17 codes below).
extern int32_t Aufgabenart;
// 1 (Anfänger) to 4 (Experte): number ranges and decimal places.
extern int32_t Level;
// Lets the four basic operations draw negative numbers.
extern bool NegativeZahlen;

struct TAufgabenartInfo
{
    int32_t Code;
    const char *MenuePunkt; // name of the title window's menu item
    const char *MenueText; // its caption, "&" before the shortcut letter
    const char *FensterText; // caption text of the game window
};

inline constexpr int AufgabenartAnzahl = 17;
extern const std::array<TAufgabenartInfo, AufgabenartAnzahl> Aufgabenarten;

// The title window's five task menus: their names and the codes they hold.
struct TAufgabenGruppe
{
    const char *Name; // "Plus", "Minus", "Mal", "Geteilt", "Spezial"
    const char *MenueText; // the title window's menu, with its accelerator
    int32_t ErsteArt;
    int32_t LetzteArt;
};
inline constexpr int AufgabenGruppenAnzahl = 5;
extern const std::array<TAufgabenGruppe, AufgabenGruppenAnzahl> AufgabenGruppen;

// The table entry of a code; nullptr for an unknown code.
const TAufgabenartInfo *AufgabenartZu(int32_t code);

// A kind's name as its menu item reads, without the "&".
std::string MenueName(const TAufgabenartInfo &art);

struct TLevelInfo
{
    const char *MenuePunkt;
    const char *MenueText;
    const char *Name; // shown in captions with "-Level" appended
};

inline constexpr int LevelAnzahl = 4;
extern const std::array<TLevelInfo, LevelAnzahl> LevelInfos;

// "Anfänger", "Fortgeschrittenen", "Profi", "Experten" for levels 1 to 4.
extern const std::array<const char *, LevelAnzahl> LevelNamen;

// The game window's caption for a kind's text at a level:
// "einfache Plus-Aufgaben - Anfänger-Level".
std::string SpielTitel(const std::string &text, int32_t level);

// Kinds whose code ends in 1 show the task with its answer after a wrong click.
inline bool ZeigtAntwortNachFehler(int32_t code)
{
    return code % 10 == 1;
}
