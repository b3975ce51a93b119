/*
 * Records label placements and messages first, then runs the test's hook if set, so a hook sees
 * the call recorded.
 */
#include "FensterAttrappe.h"

#include "Schrift.h"

int32_t TFensterAttrappe::AufgabenBreite(std::string_view text)
{
    return ZellenTextBreite(text);
}

void TFensterAttrappe::Label1Platzieren(int32_t links)
{
    LabelLinks = links;
    if (NachAufgabe) {
        NachAufgabe();
    }
}

void TFensterAttrappe::Melden(const TMeldung &meldung)
{
    Meldungen.push_back(meldung);
    if (BeiMeldung) {
        BeiMeldung(meldung);
    }
}
