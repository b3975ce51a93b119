/*
 * Draws the tasks, and for bingo the cards, from the teacher's choices, and words the title and
 * file name for them. The generators take their level and sign from the globals Level and
 * NegativeZahlen, so BlattZiehen sets both, draws, and puts them back.
 */
#include "Blattinhalt.h"

#include "Aufgabenarten.h"

#include <string_view>

TBlattInhalt BlattZiehen(const TBlattWahl &wahl, const TextBreite &breite)
{
    const int32_t levelVorher = Level;
    const bool negativVorher = NegativeZahlen;
    Level = wahl.Level;
    NegativeZahlen = wahl.Negativ;

    TBlattInhalt inhalt;
    inhalt.Bingo = wahl.Bingo;
    inhalt.Ueberschrift = BlattUeberschrift(wahl.Art, wahl.Level);
    if (wahl.Bingo) {
        inhalt.Aufgaben = BingoVorratZiehen(wahl.Art, wahl.Vorrat, breite);
        // A shorter list cannot fill even one card: with 24 answers for 25 fields Fehler is set
        // and no card is drawn.
        if (inhalt.Aufgaben.size() < static_cast<std::size_t>(KartenFelder)) {
            inhalt.Fehler = "\"" + inhalt.Ueberschrift + "\" hat nur "
                + std::to_string(inhalt.Aufgaben.size())
                + " verschiedene Lösungen; eine Bingokarte braucht " + std::to_string(KartenFelder)
                + ".";
            inhalt.Aufgaben.clear();
        } else {
            inhalt.Karten = BingoKartenZiehen(inhalt.Aufgaben, wahl.Anzahl);
        }
    } else {
        inhalt.Aufgaben = BlattAufgabenZiehen(wahl.Art, wahl.Anzahl, AufgabenJeSeite, breite);
    }

    Level = levelVorher;
    NegativeZahlen = negativVorher;
    return inhalt;
}

std::string BlattTitel(const TBlattInhalt &inhalt)
{
    return (inhalt.Bingo ? "Zifferlix-Bingo: " : "Arbeitsblatt: ") + inhalt.Ueberschrift;
}

bool NegativWirkt(int32_t art)
{
    return art != 503 && art != 511 && art != 512;
}

std::string Dateiname(std::string name)
{
    for (char &c : name) {
        // A plain char may be signed: the UTF-8 byte 0xC3 of "ö" would then be -61, below 0x20,
        // and become "-".
        const auto zeichen = static_cast<unsigned char>(c);
        if (zeichen < 0x20 || zeichen == 0x7F
            || std::string_view(":/\\*?\"<>|").find(c) != std::string_view::npos) {
            c = '-';
        }
    }
    return name;
}
