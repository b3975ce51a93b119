/*
 * Time, pointer and message boxes live in plain members, so a test scripts them through lists and
 * callbacks. The constructor installs the object as the platform and the destructor puts the
 * previous one back, so nested instances must end in reverse order.
 */
#include "PlattformAttrappe.h"

#include <stdexcept>

TPlattformAttrappe::TPlattformAttrappe()
    : vorher(PlattformSetzen(this))
{
}

TPlattformAttrappe::~TPlattformAttrappe()
{
    PlattformSetzen(vorher);
}

uint32_t TPlattformAttrappe::GetTickCount()
{
    return KlassischeUhr ? KlassischeTicks(Zeit) : static_cast<uint32_t>(Zeit);
}

void TPlattformAttrappe::ProcessMessages()
{
    // Counted before the check: with MaxPumpen at 3 the fourth call throws, before Zeit moves or
    // BeimPumpen runs.
    if (++Pumpen > MaxPumpen) {
        throw std::runtime_error("messages processed without end");
    }
    Zeit += ZeitJePumpe;
    if (BeimPumpen) {
        BeimPumpen();
    }
}

void TPlattformAttrappe::SetCursorPos(int32_t x, int32_t y)
{
    if (!PlatzierungVerweigern) {
        Zeiger = {x, y};
    }
    Platzierungen.push_back({x, y});
    CursorBeiPlatzierung.push_back(Cursor);
    if (NachPlatzierung) {
        NachPlatzierung();
    }
}

TMeldungsAntwort TPlattformAttrappe::MessageBox(const TMeldung &meldung)
{
    Meldungen.push_back(meldung);
    if (BeiMeldung) {
        BeiMeldung(meldung);
    }
    if (Antworten.empty()) {
        return TMeldungsAntwort::Ok;
    }
    const TMeldungsAntwort antwort = Antworten.front();
    Antworten.pop_front();
    return antwort;
}
