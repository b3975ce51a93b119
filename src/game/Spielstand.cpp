#include "Spielstand.h"

#include "Aufgabenarten.h"
#include "MyTools.h"

#include <array>

std::string SpielerLinks = "Mensch";
std::string SpielerRechts = "PC";
int32_t MaxBedenkzeit = 30;

bool LinksAmZug = false;
bool SpielVorbei = false;
bool MeldungAktiv = false;

std::string AktAufgabe;
std::string AktLoesung;

TSpielfeld FeldLinks;
TSpielfeld FeldRechts;

std::function<void()> UhrStarten = [] {
};

namespace {

// The answer every cell holds before the set-up gives it a task; no task has it.
const std::string KeineLoesung = "#";

// The answers on a board as they stand now.
std::array<std::string, FeldSeite * FeldSeite> Loesungen(const TSpielfeld &feld)
{
    std::array<std::string, FeldSeite * FeldSeite> loesungen;
    auto ziel = loesungen.begin();
    for (const auto &spalte : feld.Knoepfe) {
        for (const TKnopf &knopf : spalte) {
            *ziel++ = knopf.Loesung;
        }
    }
    return loesungen;
}

void AufgabeGeben(TKnopf &knopf, const TSpielfeld &feld, const TextBreite &breite)
{
    std::string zellText;
    std::string aufgabenText;
    NeueAufgabe(Aufgabenart, Loesungen(feld), breite, zellText, aufgabenText);
    knopf.Loesung = KurzText(zellText);
    knopf.Aufgabe = KurzText(aufgabenText);
}

} // namespace

void SpielfelderAufbauen(const TextBreite &breite)
{
    for (TSpielfeld *feld : {&FeldLinks, &FeldRechts}) {
        for (auto &spalte : feld->Knoepfe) {
            for (TKnopf &knopf : spalte) {
                knopf.Loesung = KeineLoesung;
            }
        }
    }
    LinksAmZug = true;
    SpielVorbei = false;
    MeldungAktiv = false;

    for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            const int32_t x = (spalte - 1) * ZellAbstand;
            const int32_t y = (zeile - 1) * ZellAbstand;
            TKnopf &knopfLinks = FeldLinks(spalte, zeile);
            KnopfInit(knopfLinks, x, y, ZellGroesse, ZellGroesse, 1, true, ChipFarbeLinks);
            AufgabeGeben(knopfLinks, FeldLinks, breite);
            TKnopf &knopfRechts = FeldRechts(spalte, zeile);
            KnopfInit(knopfRechts, x + RechtesFeldLinks, y, ZellGroesse, ZellGroesse, 1, true,
                ChipFarbeRechts);
            AufgabeGeben(knopfRechts, FeldRechts, breite);
        }
    }
}
