/*
 * Holds the one set of match variables that the turn engine, the moves and the clock all share,
 * and fills both boards for a new match. Set-up draws a task for each cell against the answers
 * already on that cell's board. The turn engine uses the same draw for a fresh task, which then
 * goes into the current task and leaves the board unchanged.
 */
#include "Spielstand.h"

#include "Aufgabenarten.h"
#include "MyTools.h"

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

double Winkel = 0;
// Stays 0 until the window's activation derives it: 30 seconds give 360 / 300 = 1.2 degrees per
// tick.
double WinkelSchritt = 0;

namespace {

// The answer every cell holds before the set-up gives it a task; no task has it.
const std::string KeineLoesung = "#";

} // namespace

std::array<std::string, FeldSeite * FeldSeite> BrettLoesungen(const TSpielfeld &feld)
{
    std::array<std::string, FeldSeite * FeldSeite> loesungen;
    // The iterator is unchecked, so the board must not hold more cells than the array.
    auto ziel = loesungen.begin();
    for (const auto &spalte : feld.Knoepfe) {
        for (const TKnopf &knopf : spalte) {
            *ziel++ = knopf.Loesung;
        }
    }
    return loesungen;
}

void AufgabeZiehen(
    const TSpielfeld &feld, const TextBreite &breite, std::string &loesung, std::string &aufgabe)
{
    // During set-up the output strings belong to a cell of `feld` itself, so they are written only
    // after the draw.
    std::string zellText;
    std::string aufgabenText;
    NeueAufgabe(Aufgabenart, BrettLoesungen(feld), breite, zellText, aufgabenText);
    loesung = KurzText(zellText);
    aufgabe = KurzText(aufgabenText);
}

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
            // Column 3, row 2 starts at (116, 58), on the right board at (446, 58).
            const int32_t x = (spalte - 1) * ZellAbstand;
            const int32_t y = (zeile - 1) * ZellAbstand;
            TKnopf &knopfLinks = FeldLinks(spalte, zeile);
            KnopfInit(knopfLinks, x, y, ZellGroesse, ZellGroesse, 1, true, ChipFarbeLinks);
            AufgabeZiehen(FeldLinks, breite, knopfLinks.Loesung, knopfLinks.Aufgabe);
            TKnopf &knopfRechts = FeldRechts(spalte, zeile);
            KnopfInit(knopfRechts, x + RechtesFeldLinks, y, ZellGroesse, ZellGroesse, 1, true,
                ChipFarbeRechts);
            AufgabeZiehen(FeldRechts, breite, knopfRechts.Loesung, knopfRechts.Aufgabe);
        }
    }
}
