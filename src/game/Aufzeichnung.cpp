// What the match reports to the learning record.
#include "Aufzeichnung.h"

#include "Aufgabenarten.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "Zugfolge.h"

#include <chrono>

const char *ErgebnisText(TZugErgebnis ergebnis)
{
    switch (ergebnis) {
    case TZugErgebnis::Richtig:
        return "richtig";
    case TZugErgebnis::Falsch:
        return "falsch";
    case TZugErgebnis::Gepasst:
        return "gepasst";
    case TZugErgebnis::ZeitAbgelaufen:
        return "Zeit abgelaufen";
    }
    // Reached only when the value matches no enumerator, as after a cast from an integer.
    return "";
}

double MonotoneSekunden()
{
    using namespace std::chrono;
    // The steady clock's epoch is arbitrary, so only the difference of two readings means
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TSpiel::SpielAufzeichnen()
{
    // An empty winner marks a match still open as unfinished; after a reported win this call does
    // nothing.
    SpielAbschliessen({});
    if (Aufzeichnung != nullptr) {
        Aufzeichnung->SpielBegonnen(
            SpielerLinks, SpielerRechts, Aufgabenart, Level, NegativeZahlen);
        spielOffen = true;
    }
}

void TSpiel::SpielAbschliessen(const std::string &sieger)
{
    if (spielOffen && Aufzeichnung != nullptr) {
        // Cleared before the report, so each match begun is ended at most once.
        spielOffen = false;
        Aufzeichnung->SpielBeendet(sieger);
    }
}

void TSpiel::ZugAufzeichnen(TZugErgebnis ergebnis, const std::string &geklickt, bool aufBrett)
{
    // A winning turn must be reported before SiegMelden, which closes the match and would make
    // this return early.
    if (Aufzeichnung == nullptr || !spielOffen || SpielerAmZug() == ComputerName) {
        return;
    }
    TZug zug;
    zug.Spieler = SpielerAmZug();
    zug.Art = Aufgabenart;
    zug.Level = Level;
    zug.Negativ = NegativeZahlen;
    zug.Aufgabe = AktAufgabe;
    zug.Loesung = AktLoesung;
    zug.Ergebnis = ergebnis;
    zug.Geklickt = geklickt;
    zug.LoesungAufBrett = aufBrett;
    // Shown at 100.0 and moved at 104.5 gives 4.5 seconds.
    zug.Sekunden = Sekunden() - aufgabeGezeigt;
    Aufzeichnung->ZugBeendet(zug);
}
