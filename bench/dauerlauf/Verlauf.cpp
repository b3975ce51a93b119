/*
 * Turns one recorded entry into a line of German text: a switch on its kind picks the fields that
 * matter for it, and the note about an open message is added at the end, whatever the kind.
 */
#include "Verlauf.h"

namespace {

// Indexed by the number of the TTaste value, so the names must keep the order of that enum.
const char *const TastenNamen[] = {
    "Links", "Rechts", "Hoch", "Runter", "Pos1", "Ende", "Return", "Leertaste"};

std::string Brettname(int brett)
{
    return brett == 0 ? "links" : "rechts";
}

} // namespace

std::string Beschreiben(const TGeschehen &eintrag)
{
    using A = TGeschehen::TArt;
    std::string text;
    switch (eintrag.Art) {
    case A::Sitzung: {
        const TEinstellung &e = eintrag.Einstellung;
        text = "Fenster: " + e.Links + " gegen " + e.Rechts + ", Bedenkzeit "
            + std::to_string(e.Bedenkzeit) + " s, Art " + std::to_string(e.Art) + ", Level "
            + std::to_string(e.Level) + (e.Negativ ? ", negativ" : "");
        break;
    }
    case A::Brett:
        text = "Bretter:";
        // Index 25 is the first answer of the right board, and the bar before it separates the
        // boards: "... 25 |26 27 ...".
        for (size_t i = 0; i < eintrag.Felder.size(); ++i) {
            text += (i == 25 ? " |" : " ") + eintrag.Felder[i];
        }
        break;
    case A::Zeile:
        text = "  Protokoll:";
        for (const std::string &feld : eintrag.Felder) {
            text += " [" + feld + "]";
        }
        break;
    case A::Klick:
        // Columns count from 1, so 0 marks a click that hit no cell: column 2, row 3 on board 0
        // gives "Klick links [2, 3]", column 0 "Klick links zwischen die Felder".
        text = "Klick " + Brettname(eintrag.Brett)
            + (eintrag.Spalte > 0 ? " [" + std::to_string(eintrag.Spalte) + ", "
                        + std::to_string(eintrag.Zeile) + "]"
                                  : " zwischen die Felder");
        break;
    case A::Taste:
        text = std::string("Taste ") + TastenNamen[int(eintrag.Taste)] + " "
            + Brettname(eintrag.Brett);
        break;
    case A::Passknopf:
        text = "Passknopf";
        break;
    case A::AltP:
        text = "Alt+P";
        break;
    case A::AltN:
        text = "Alt+N";
        break;
    case A::Takt:
        text = "Takt";
        break;
    case A::Ende:
        text = "Ende";
        break;
    }
    return eintrag.InMeldung ? text + " (unter einer Meldung)" : text;
}
