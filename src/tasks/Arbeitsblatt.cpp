#include "Arbeitsblatt.h"

#include "Aufgabenarten.h"
#include "MyTools.h"
#include "Zufall.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string_view>
#include <utility>

namespace {

// Known answers in a row after which the pool is taken as all the kind has:
// the board builder's bound, so the rarest answer of a kind is missed with a
// chance of about one in a million.
constexpr int BekannteBisSchluss = 800;

std::string OhneRandLeer(std::string_view text)
{
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(anfang, text.find_last_not_of(' ') - anfang + 1));
}

// The first `anzahl` entries become a random choice in random order.
template<typename T>
void Mischen(std::vector<T> &werte, std::size_t anzahl)
{
    for (std::size_t i = 0; i < anzahl && i + 1 < werte.size(); ++i) {
        const auto j =
            i + static_cast<std::size_t>(Zufall::random(static_cast<int32_t>(werte.size() - i)));
        std::swap(werte[i], werte[j]);
    }
}

} // namespace

TAufgabenTeile AufgabeTeilen(const std::string &aufgabe)
{
    const std::size_t luecke = aufgabe.find("??");
    if (luecke == std::string::npos) {
        return {OhneRandLeer(aufgabe), {}};
    }
    return {OhneRandLeer(std::string_view(aufgabe).substr(0, luecke)),
        OhneRandLeer(std::string_view(aufgabe).substr(luecke + 2))};
}

std::string BlattUeberschrift(int32_t art, int32_t level)
{
    const TAufgabenartInfo *info = AufgabenartZu(art);
    return SpielTitel(info != nullptr ? info->FensterText : "", level);
}

std::vector<TBlattAufgabe> BlattAufgabenZiehen(
    int32_t art, int anzahl, int jeSeite, const TextBreite &breite)
{
    std::vector<TBlattAufgabe> aufgaben;
    std::vector<std::string> seite;
    for (int n = 0; n < anzahl; ++n) {
        if (n % jeSeite == 0) {
            seite.clear();
        }
        TBlattAufgabe aufgabe;
        NeueAufgabe(art, seite, breite, aufgabe.Loesung, aufgabe.Aufgabe);
        seite.push_back(aufgabe.Loesung);
        aufgaben.push_back(std::move(aufgabe));
    }
    return aufgaben;
}

std::vector<TBlattAufgabe> BingoVorratZiehen(int32_t art, int ziel, const TextBreite &breite)
{
    std::vector<TBlattAufgabe> vorrat;
    std::set<std::string> loesungen;
    int bekannte = 0;
    while (static_cast<int>(vorrat.size()) < ziel && bekannte < BekannteBisSchluss) {
        TBlattAufgabe aufgabe;
        // No answers passed: the builder would let division repeat and would
        // give in with a repeat itself; here every repeat is refused.
        NeueAufgabe(art, {}, breite, aufgabe.Loesung, aufgabe.Aufgabe);
        // By value: a card with "2" and "2,0" would have two cells for one task.
        if (!loesungen.insert(ZahlTextBereinigen(aufgabe.Loesung)).second) {
            ++bekannte;
            continue;
        }
        bekannte = 0;
        vorrat.push_back(std::move(aufgabe));
    }
    // Common answers come up first; the caller's order must not show that.
    Mischen(vorrat, vorrat.size());
    return vorrat;
}

std::vector<int> KarteZiehen(std::vector<int> &plaetze)
{
    Mischen(plaetze, KartenFelder);
    return {plaetze.begin(), plaetze.begin() + std::min<std::size_t>(KartenFelder, plaetze.size())};
}

std::vector<int> KartenPlaetze(std::size_t vorrat)
{
    std::vector<int> plaetze(vorrat);
    std::iota(plaetze.begin(), plaetze.end(), 0);
    return plaetze;
}

std::vector<std::vector<std::string>> BingoKartenZiehen(
    const std::vector<TBlattAufgabe> &vorrat, int anzahl)
{
    std::vector<std::vector<std::string>> karten;
    if (vorrat.size() < static_cast<std::size_t>(KartenFelder)) {
        return karten;
    }
    std::vector<int> plaetze = KartenPlaetze(vorrat.size());
    // Even a pool of exactly 25 has 25! orders, so the redraws end at once.
    std::set<std::vector<int>> gezogen;
    while (static_cast<int>(karten.size()) < anzahl) {
        std::vector<int> karte = KarteZiehen(plaetze);
        if (gezogen.insert(karte).second) {
            std::vector<std::string> loesungen;
            for (const int platz : karte) {
                loesungen.push_back(vorrat[platz].Loesung);
            }
            karten.push_back(std::move(loesungen));
        }
    }
    return karten;
}
