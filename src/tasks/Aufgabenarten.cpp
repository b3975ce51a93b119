/*
 * Holds the fixed tables of task kinds, menu groups and levels, the current kind, level and sign
 * switch, and small lookups over them. A kind's code links the tables: AufgabenartZu finds its
 * entry, whose window text SpielTitel joins with a level name.
 */
#include "Aufgabenarten.h"

#include <algorithm>

// 0 matches no table entry, so AufgabenartZu gives nullptr for it until a kind is set.
int32_t Aufgabenart = 0;
int32_t Level = 1;
bool NegativeZahlen = false;

// The digits of a code steer the drawing: in 101 to 403 the hundreds pick the operation, and a
// last digit of 1 means no gap, 2 a gap, 3 a mix.
const std::array<TAufgabenartInfo, AufgabenartAnzahl> Aufgabenarten = {{
    {101, "einfachePlusAufgaben", "&einfache Plus-Aufgaben", "einfache Plus-Aufgaben"},
    {102, "PlusMitLuecke", "&Plus-Aufgaben mit Lücke", "Plus-Aufgaben mit Lücke"},
    {103, "PlusGemischt", "&gemischte Plus-Aufgaben", "Plusaufgaben mit und ohne Lücke"},
    {201, "MinusEinfach", "&einfache Minus-Aufgaben", "einfache Minus-Aufgaben"},
    {202, "MinusMitLuecke", "&Minus-Aufgaben mit Lücke", "Minus-Aufgaben mit Lücke"},
    {203, "MinusGemischt", "&gemischte Minus-Aufgaben", "Minus-Aufgaben mit und ohne Lücke"},
    {301, "kleines1x11", "&kleines 1 x 1", "Kleines 1 x 1"},
    {302, "Kleines1x1mitLcken1", "kleines 1 x 1 &mit Lücken", "Kleines 1 x 1 mit Lücken"},
    {303, "MalGemischt", "&gemischte Mal-Aufgaben", "Kleines 1 x 1 mit und ohne Lücken"},
    {401, "einfacheAufgaben1", "&einfache Geteilt-Aufgaben", "einfache Division"},
    {402, "AufgabenmitLcke1", "Ge&teilt-Aufgaben mit Lücke", "Divisionsaufgaben mit Lücke"},
    {403, "gemischteAufgaben1", "&gemischte Geteilt-Aufgaben",
        "Divisionsaufgaben mit und ohne Lücke"},
    {501, "SpezialMix", "&gemischte Aufgaben", "gemischte Aufgaben"},
    {502, "SezialMixLuecke", "gemischte Aufgaben mit &Lücke", "gemischte Aufgaben"},
    {503, "Addieregeschickt1", "&Addiere geschickt", "Addiere geschickt"},
    {511, "PvorS", "&Punkt- vor Strichrechnung", "Punkt- vor Strichrechnung"},
    {512, "RechMitKlammer", "&Rechnen mit Klammern", "Rechnen mit Klammern"},
}};

const std::array<TAufgabenGruppe, AufgabenGruppenAnzahl> AufgabenGruppen = {{
    {"Plus", "&Plus", 101, 199},
    {"Minus", "&Minus", 201, 299},
    {"Mal", "M&al", 301, 399},
    {"Geteilt", "&Geteilt", 401, 499},
    {"Spezial", "&Spezial", 501, 599},
}};

const std::array<TLevelInfo, LevelAnzahl> LevelInfos = {{
    {"Anfaenger", "Anfänger", "Anfänger"},
    {"Fortgeschrittener", "Fortgeschrittener", "Fortgeschrittenen"},
    {"Profi", "Profi", "Profi"},
    {"Experte", "Experte", "Experten"},
}};

// Reads LevelInfos, so it must stay below it: objects in one source file are initialised in order
// of definition.
const std::array<const char *, LevelAnzahl> LevelNamen = {
    LevelInfos[0].Name, LevelInfos[1].Name, LevelInfos[2].Name, LevelInfos[3].Name};

std::string SpielTitel(const std::string &text, int32_t level)
{
    // Levels count from 1, the array from 0: level 2 reads entry 1, "Fortgeschrittenen". The index
    // is unchecked, so level must be 1 to 4.
    return text + " - " + LevelNamen[level - 1] + "-Level";
}

const TAufgabenartInfo *AufgabenartZu(int32_t code)
{
    for (const TAufgabenartInfo &info : Aufgabenarten) {
        if (info.Code == code) {
            return &info;
        }
    }
    return nullptr;
}

std::string MenueName(const TAufgabenartInfo &art)
{
    std::string name = art.MenueText;
    // remove only moves the kept characters forward; erase then cuts the leftover tail, so
    // "Ge&teilt" becomes "Geteilt".
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    return name;
}
