#include "NeueAufgabe.h"

#include "Aufgabenarten.h"
#include "Grundaufgabe.h"
#include "MyTools.h"
#include "Spezialaufgaben.h"
#include "Zufall.h"

#include <algorithm>

namespace {

// Refusals of an answer that already stands on the board, after which one
// cell takes a repeated answer. The rarest answer of the tightest kind (302
// at level 2, whose 25 possible answers just fill a board) comes up in about
// one draw of 60, so a feasible board misses it here with a chance of about
// one in a million; a board whose kind offers fewer answers than cells stops
// searching here instead of hanging.
constexpr int DoppelteBisZurWiederholung = 800;

// The code of one attempt: mixed kinds pick their operation and form anew
// every time.
int32_t EffektiverCode(int32_t art)
{
    switch (art) {
    case 103:
    case 203:
    case 303:
    case 403:
        return art - 2 + Zufall::random(2);
    case 501:
        return (Zufall::random(4) + 1) * 100 + 1;
    case 502: {
        const int32_t wahl = Zufall::random(8);
        return (wahl / 2 + 1) * 100 + 1 + wahl % 2;
    }
    default:
        return art;
    }
}

TAufgabenTexte Ziehen(int32_t code)
{
    if (code == 503) {
        const TSpezialaufgabe summe = SummenAufgabe();
        return {summe.Text, summe.Wert.Text};
    }
    if (code == 511 || code == 512) {
        TSpezialaufgabe term;
        TDezZahl negiert;
        do {
            term = TermAufgabe(code == 512);
            negiert = term.Wert;
            negiert.Wert = -negiert.Wert;
        } while (DezVergleich(term.Wert, negiert) != 1);
        return {term.Text + " = ", term.Wert.Text};
    }
    TAufgabenform form = TAufgabenform::Einfach;
    if (code % 10 == 2) {
        form = Zufall::random(2) == 0 ? TAufgabenform::LueckeLinks : TAufgabenform::LueckeRechts;
    }
    const auto rechenart = static_cast<TRechenart>(std::clamp(code / 100, 1, 4));
    return GrundaufgabeText(ZieheGrundaufgabe(rechenart), form);
}

// No answer on the board has the value of `zelle`, however it is written:
// "4" and "4,0" would be two cells for one answer.
bool ErgebnisFrei(std::span<const std::string> loesungen, const std::string &zelle)
{
    const std::string wert = ZahlTextBereinigen(zelle);
    return std::none_of(loesungen.begin(), loesungen.end(), [&](const std::string &loesung) {
        return loesung == zelle || ZahlTextBereinigen(loesung) == wert;
    });
}

} // namespace

void NeueAufgabe(int32_t art, std::span<const std::string> loesungen, const TextBreite &breite,
    std::string &zellText, std::string &aufgabenText)
{
    int doppelte = 0;
    for (;;) {
        const int32_t code = EffektiverCode(art);
        TAufgabenTexte texte = Ziehen(code);
        texte.Aufgabe = KurzText(texte.Aufgabe);
        texte.Zelle = KurzText(texte.Zelle);

        const bool wiederholtErlaubt = code / 100 == 4 || doppelte >= DoppelteBisZurWiederholung;
        if (!wiederholtErlaubt && !ErgebnisFrei(loesungen, texte.Zelle)) {
            ++doppelte;
            continue;
        }
        if (Nachkommastellen(texte.Zelle) > Level || breite(texte.Zelle) > ZellTextMaxBreite
            || breite(texte.Aufgabe) >= AufgabenTextGrenze) {
            continue;
        }
        zellText = texte.Zelle;
        aufgabenText = texte.Aufgabe;
        return;
    }
}
