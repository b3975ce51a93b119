// What happened in the soak, in order: the settings of each window, the
// boards of each match as they were dealt, what the soak did as the
// children (every click, key, button, tick and closing) and each line of the
// program's commentary. The replay reads nothing else.
#pragma once

#include <string>
#include <vector>

// The settings of one game window, kept for all its matches.
struct TEinstellung
{
    std::string Links;
    std::string Rechts;
    int Bedenkzeit = 0; // seconds; 0: no clock
    int Art = 0;
    int Level = 1;
    bool Negativ = false;
};

enum class TTaste { Links, Rechts, Hoch, Runter, Pos1, Ende, Return, Leertaste };

struct TGeschehen
{
    enum class TArt {
        Sitzung, // a new game window with new settings
        Brett, // a match was dealt: the answers of both boards
        Zeile, // a line of the program's commentary
        Klick, // on a board; Spalte 0: between its cells
        Taste, // a key on a board
        Passknopf, // the pass button clicked ("Nochmal" after a match)
        AltP, // the shortcut of "Ich &passe"
        AltN, // the shortcut of "&Nochmal"
        Takt, // one tick of the clock's timer
        Ende, // the window closed
    };
    TArt Art = TArt::Zeile;
    // Delivered while a message box stood over the window.
    bool InMeldung = false;
    int Brett = 0; // 0 left, 1 right
    int Spalte = 0; // from 1
    int Zeile = 0; // from 1
    TTaste Taste = TTaste::Return;
    TEinstellung Einstellung; // Sitzung
    // Zeile: the line's fields. Brett: the 50 answers, the left board's
    // first, each board column by column, top to bottom.
    std::vector<std::string> Felder;
};

// The entry as one line of text, for the report of a disagreement.
std::string Beschreiben(const TGeschehen &eintrag);
