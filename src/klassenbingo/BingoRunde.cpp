/*
 * Derives a round's tasks and cards from the seed: the process-wide random source is seeded anew
 * before each drawing, so equal choices, seed and login give an equal result whatever was drawn
 * before. The line test works on the flat, row-by-row array of covered cells.
 */
#include "BingoRunde.h"

#include "Blattinhalt.h"
#include "Schrift.h"
#include "Zufall.h"

#include <algorithm>

namespace {

// FNV-1a: the same number for the same login on every machine.
uint64_t Streuwert(const std::string &text)
{
    uint64_t wert = 14695981039346656037ULL;
    // Taken as unsigned, because a signed char would make bytes above 127 negative and the number
    // would differ between platforms.
    for (const unsigned char zeichen : text) {
        wert = (wert ^ zeichen) * 1099511628211ULL;
    }
    return wert;
}

} // namespace

std::vector<TBlattAufgabe> RundenAufgabenZiehen(
    const TRundenWahl &wahl, uint64_t saat, std::string &fehler)
{
    TBlattWahl blatt;
    blatt.Art = wahl.Art;
    blatt.Level = wahl.Level;
    blatt.Negativ = wahl.Negativ;
    blatt.Bingo = true;
    blatt.Anzahl = 0;
    blatt.Vorrat = wahl.Anzahl;
    Zufall::seed(saat);
    TBlattInhalt inhalt = BlattZiehen(blatt, ZellenTextBreite);
    fehler = inhalt.Fehler;
    return std::move(inhalt.Aufgaben);
}

std::vector<int> KarteAusteilen(std::size_t vorrat, uint64_t saat, const std::string &login)
{
    Zufall::seed(saat ^ Streuwert(login));
    std::vector<int> plaetze = KartenPlaetze(vorrat);
    return KarteZiehen(plaetze);
}

int MeisteInEinerLinie(const TGedeckt &gedeckt)
{
    int meiste = 0;
    auto zaehlen = [&](int anfang, int schritt) {
        int n = 0;
        for (int i = 0; i < KartenSeite; ++i) {
            n += gedeckt[anfang + i * schritt] ? 1 : 0;
        }
        meiste = std::max(meiste, n);
    };
    for (int i = 0; i < KartenSeite; ++i) {
        zaehlen(i * KartenSeite, 1); // row
        zaehlen(i, KartenSeite); // column
    }
    // The diagonals as steps through the flat array: 0, 6, 12, 18, 24 and 4, 8, 12, 16, 20.
    zaehlen(0, KartenSeite + 1);
    zaehlen(KartenSeite - 1, KartenSeite - 1);
    return meiste;
}

std::string RundenUeberschrift(const TRunde &runde)
{
    return BlattUeberschrift(runde.Art, runde.Level);
}
