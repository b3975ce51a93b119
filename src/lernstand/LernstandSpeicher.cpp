/*
 * Default summary for stores that do not add up by themselves: ZuegeLesen feeds one counter, and
 * `staende` stays empty when that read fails.
 */
#include "LernstandSpeicher.h"

bool TLernstandSpeicher::UebersichtLesen(
    const std::string &seit, std::vector<TKindStand> &staende, std::string *fehler)
{
    staende.clear();
    TKinderZaehler zaehler(QDate::currentDate());
    if (!ZuegeLesen(
            seit, [&](const TZugZeile &zug) { zaehler.Hinzufuegen(zug); }, fehler)) {
        return false;
    }
    staende = zaehler.Ergebnis();
    for (TKindStand &stand : staende) {
        stand.Stand.Tage = {};
    }
    return true;
}
