#include "NeueAufgabe.h"

#include "Aufgabenarten.h"
#include "Grundaufgabe.h"
#include "MyTools.h"
#include "Spezialaufgaben.h"
#include "Zufall.h"

#include <algorithm>
#include <vector>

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

// The values of the answers on a board, each cleaned once for all the draws
// of one cell: "4" and "4,0" would be two cells for one answer.
std::vector<std::string> BrettWerte(std::span<const std::string> loesungen)
{
    std::vector<std::string> werte;
    werte.reserve(loesungen.size());
    for (const std::string &loesung : loesungen) {
        werte.push_back(ZahlTextBereinigen(loesung));
    }
    return werte;
}

// A board that already carries one value twice took it after the refusals
// above ran out: its kind has no new answer left, so the next cell need not
// search again. Kinds that may draw a division are left out, since their
// answers repeat by right; cells without an answer yet are not values.
bool KeinNeuerWertMehr(int32_t art, std::vector<std::string> brettWerte)
{
    if (art / 100 == 4 || art == 501 || art == 502) {
        return false;
    }
    std::erase_if(brettWerte, [](const std::string &wert) {
        return wert.empty() || (wert[0] != '-' && (wert[0] < '0' || wert[0] > '9'));
    });
    std::sort(brettWerte.begin(), brettWerte.end());
    return std::adjacent_find(brettWerte.begin(), brettWerte.end()) != brettWerte.end();
}

bool ErgebnisFrei(const std::vector<std::string> &brettWerte, const std::string &zelle)
{
    return std::find(brettWerte.begin(), brettWerte.end(), ZahlTextBereinigen(zelle))
        == brettWerte.end();
}

} // namespace

void NeueAufgabe(int32_t art, std::span<const std::string> loesungen, const TextBreite &breite,
    std::string &zellText, std::string &aufgabenText)
{
    const std::vector<std::string> brettWerte = BrettWerte(loesungen);
    int doppelte = KeinNeuerWertMehr(art, brettWerte) ? DoppelteBisZurWiederholung : 0;
    for (;;) {
        const int32_t code = EffektiverCode(art);
        TAufgabenTexte texte = Ziehen(code);
        texte.Aufgabe = KurzText(texte.Aufgabe);
        texte.Zelle = KurzText(texte.Zelle);

        const bool wiederholtErlaubt = code / 100 == 4 || doppelte >= DoppelteBisZurWiederholung;
        if (!wiederholtErlaubt && !ErgebnisFrei(brettWerte, texte.Zelle)) {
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
