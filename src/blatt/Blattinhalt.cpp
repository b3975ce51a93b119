#include "Blattinhalt.h"

#include "Aufgabenarten.h"
#include "Schulschreibweise.h"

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
        inhalt.Aufgaben = BingoVorratZiehen(wahl.Art, VorratZiel, breite);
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
    return (inhalt.Bingo ? "Zifferlix-Bingo: " : "Arbeitsblatt: ")
        + UeberschriftSchulschreibweise(inhalt.Ueberschrift);
}
