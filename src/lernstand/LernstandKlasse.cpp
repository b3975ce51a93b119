/*
 * Gathers turns per child and derives the teacher's figures from them. KlasseLesen goes through
 * the files one by one, groups the turns by login and player, and lets ZugAnhaengen store each in
 * Zuege and, when its outcome is known, in Tage as well. KlassenStand and KindStaende count from
 * Tage, while LetzteFehler and KlassenCsv walk Zuege, so a changed filter needs no new reading.
 * The median seconds are worked out once a file's turns are all in, and KindStaende relies on them
 * being there. Days are compared as Julian day numbers, with 0 standing for an unknown day.
 */
#include "LernstandKlasse.h"

#include "LernstandCsv.h"
#include "LernstandDatei.h"
#include "LernstandTexte.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

// Takes the day from the first ten characters, so "2000-01-01 08:30" gives 2451545; a text that is
// no ISO date gives 0.
int64_t TagAus(const std::string &zeit)
{
    // The conversion below takes exactly ten bytes and would read past the end of a shorter text.
    if (zeit.size() < 10) {
        return 0;
    }
    const QDate tag = QDate::fromString(QString::fromLatin1(zeit.data(), 10), Qt::ISODate);
    return tag.isValid() ? tag.toJulianDay() : 0;
}

// Whether a level and kind are the ones chosen.
bool Passt(int32_t level, int32_t art, const TKlassenFilter &filter)
{
    return (filter.Level == 0 || level == filter.Level) && (filter.Art == 0 || art == filter.Art);
}

void Zaehlen(TZahlen &zahlen, const TTageszahl &tag)
{
    zahlen.Anzahl += tag.Anzahl();
    zahlen.Richtig += tag.Richtig();
}

void Zaehlen(TAusgaenge &ausgaenge, const TAusgaenge &dazu)
{
    for (std::size_t i = 0; i < ausgaenge.Zahl.size(); ++i) {
        ausgaenge.Zahl[i] += dazu.Zahl[i];
    }
}

// The median seconds per kind of the turns of `kind` that count.
void SekundenZaehlen(TKind &kind)
{
    std::map<int32_t, std::vector<double>> sekunden;
    for (const TZugZeile &zug : kind.Zuege) {
        if (ZugAusgang(zug)) {
            sekunden[zug.Art].push_back(zug.Sekunden);
        }
    }
    // Started afresh from all of the child's turns, so that a second run leaves no outdated kinds
    // behind.
    kind.Sekunden.clear();
    for (auto &[art, werte] : sekunden) {
        kind.Sekunden[art] = Median(std::move(werte));
    }
}

// Whether the share right fell from `vorher` to `jetzt` by at least
// GefallenPunkte points, compared exactly: 100 (rv nj - rj nv) >= P nv nj.
bool IstGefallen(const TZahlen &vorher, const TZahlen &jetzt)
{
    // An empty period would make both sides of the comparison 0 and pass as fallen.
    if (vorher.Anzahl < UebenAbAufgaben || jetzt.Anzahl < UebenAbAufgaben) {
        return false;
    }
    // Cross-multiplied to avoid rounding: 8 of 10 before and 13 of 20 now give 8*20 - 13*10 = 30,
    // and 100*30 = 3000 just reaches 15*10*20 = 3000, a fall of exactly 15 points.
    const long long differenz = static_cast<long long>(vorher.Richtig) * jetzt.Anzahl
        - static_cast<long long>(jetzt.Richtig) * vorher.Anzahl;
    return 100 * differenz >= static_cast<long long>(GefallenPunkte) * vorher.Anzahl * jetzt.Anzahl;
}

} // namespace

std::vector<std::string> KlassenDateien(const std::string &ordner)
{
    std::vector<std::string> dateien;
    const QDir dir(QString::fromStdString(ordner));
    // Unreadable files too: the teacher is told of each.
    for (const QFileInfo &info : dir.entryInfoList(
             {QStringLiteral("*.sqlite")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        dateien.push_back(info.filePath().toStdString());
    }
    return dateien;
}

// Tage gets an entry of its own with a single outcome set to 1, not merged with others of the same
// day. Sekunden stays as it was.
void ZugAnhaengen(TKind &kind, const TZugZeile &zug)
{
    if (const std::optional<TAusgang> ausgang = ZugAusgang(zug)) {
        TTageszahl tag {TagAus(zug.Zeit), zug.Art, zug.Level, {}};
        ++tag.Ausgaenge.Zahl[static_cast<std::size_t>(*ausgang)];
        kind.Tage.push_back(tag);
    }
    kind.Zuege.push_back(zug);
}

std::vector<TArtStand> KindStaende(const TKind &kind, QDate heute)
{
    std::map<int32_t, TArtStand> arten;
    for (const TTageszahl &tag : kind.Tage) {
        // Skipped before the map is touched, since looking up the kind would create a row without
        // tasks.
        if (tag.Anzahl() == 0) {
            continue;
        }
        TArtStand &stand = arten[tag.Art];
        stand.Art = tag.Art;
        stand.Anzahl += tag.Anzahl();
        Zaehlen(stand.Ausgaenge, tag.Ausgaenge);
        const int64_t vor = heute.toJulianDay() - tag.Tag;
        // The last slot of the chart is today, the first ChartTage - 1 days ago. Turns of an
        // unknown, future or older day still count in the totals above, only not in the chart.
        if (tag.Tag != 0 && vor >= 0 && vor < ChartTage) {
            Zaehlen(stand.Tage[static_cast<std::size_t>(ChartTage - 1 - vor)], tag.Ausgaenge);
        }
    }
    std::vector<TArtStand> staende;
    for (auto &[art, stand] : arten) {
        const auto sekunden = kind.Sekunden.find(art);
        stand.MedianSekunden = sekunden != kind.Sekunden.end() ? sekunden->second : 0;
        staende.push_back(stand);
    }
    return staende;
}

TKlasse KlasseLesen(const std::vector<std::string> &dateien,
    const std::function<bool(int fertig, int alle)> &fortschritt)
{
    TKlasse klasse;
    const int alle = static_cast<int>(dateien.size());
    for (int i = 0; i < alle; ++i) {
        const std::string &datei = dateien[static_cast<std::size_t>(i)];
        // New for each file, so the same login and player in two files stay two children. It holds
        // indexes, not pointers, because push_back may move the children.
        std::map<std::pair<std::string, std::string>, std::size_t> kinder;
        const std::size_t erstes = klasse.Kinder.size();
        std::string fehler;
        TDateiSpeicher speicher(datei);
        const bool gelesen = speicher.ZuegeLesen(
            {},
            [&](const TZugZeile &zug) {
                const auto schluessel = std::pair {zug.Login, zug.Spieler};
                auto eintrag = kinder.find(schluessel);
                if (eintrag == kinder.end()) {
                    TKind kind;
                    kind.Login = zug.Login;
                    kind.Spieler = zug.Spieler;
                    kind.Datei = datei;
                    klasse.Kinder.push_back(std::move(kind));
                    eintrag = kinder.emplace(schluessel, klasse.Kinder.size() - 1).first;
                }
                ZugAnhaengen(klasse.Kinder[eintrag->second], zug);
            },
            &fehler);
        for (std::size_t k = erstes; k < klasse.Kinder.size(); ++k) {
            SekundenZaehlen(klasse.Kinder[k]);
        }
        if (!gelesen) {
            // Half a file's turns would give wrong figures: none of it is shown.
            klasse.Kinder.resize(erstes);
            klasse.NichtLesbar.push_back({datei, fehler});
        } else if (!speicher.Hinweis().empty()) {
            // Turns claiming another login are left out: the teacher is told.
            klasse.NichtLesbar.push_back({datei, speicher.Hinweis()});
        }
        // Asked once the file's children or its reason are stored, so stopping here loses nothing
        // already read.
        if (fortschritt && !fortschritt(i + 1, alle)) {
            break;
        }
    }
    return klasse;
}

TKlassenFilter StandardFilter(QDate heute)
{
    TKlassenFilter filter;
    filter.Heute = heute;
    // One day less than the period, as today counts too: 30 June less 29 days is 1 June.
    filter.Seit = heute.addDays(-(KlassenTage - 1));
    return filter;
}

int TZahlen::Prozent() const
{
    // Halves round up: 1 of 8 is 12.5 and gives 13. As no tasks also give 0, only Anzahl tells
    // "none" from "all wrong".
    return Anzahl == 0 ? 0 : static_cast<int>(std::lround(100.0 * Richtig / Anzahl));
}

// A turn of unknown day has day 0 and so falls before Seit. The outcome plays no part here.
bool ImFilter(const TZugZeile &zug, const TKlassenFilter &filter)
{
    const int64_t tag = TagAus(zug.Zeit);
    return tag >= filter.Seit.toJulianDay() && tag <= filter.Heute.toJulianDay()
        && Passt(zug.Level, zug.Art, filter);
}

TKlassenStand KlassenStand(const TKlasse &klasse, const TKlassenFilter &filter)
{
    TKlassenStand stand;
    const int64_t seit = filter.Seit.toJulianDay();
    const int64_t heute = filter.Heute.toJulianDay();
    // Equally long and ending the day before Seit: with 30 days, Seit is 29 days ago and this is
    // 59 days ago, so the earlier period runs from 59 to 30 days ago.
    const int64_t vorherSeit = seit - (heute - seit + 1);
    std::vector<std::map<int32_t, TZahlen>> jeKind(klasse.Kinder.size());
    std::vector<int32_t> arten;
    for (std::size_t k = 0; k < klasse.Kinder.size(); ++k) {
        const TKind &kind = klasse.Kinder[k];
        TKlassenZeile zeile;
        zeile.Kind = k;
        int64_t zuletzt = 0;
        for (const TTageszahl &zahl : kind.Tage) {
            const int64_t tag = zahl.Tag;
            if (tag == 0 || tag > heute || zahl.Anzahl() == 0
                || !Passt(zahl.Level, zahl.Art, filter)) {
                continue;
            }
            // Taken before the period is checked, so that practice older than both periods still
            // gives the last day.
            zuletzt = std::max(zuletzt, tag);
            if (tag >= seit) {
                Zaehlen(jeKind[k][zahl.Art], zahl);
                Zaehlen(zeile.Summe, zahl);
            } else if (tag >= vorherSeit) {
                Zaehlen(zeile.Vorher, zahl);
            }
        }
        for (const auto &[art, zahlen] : jeKind[k]) {
            arten.push_back(art);
        }
        if (zuletzt != 0) {
            zeile.Zuletzt = QDate::fromJulianDay(zuletzt);
        }
        // Last practised on 1 June, a child is marked from 15 June on.
        zeile.NichtGeuebt = zuletzt == 0 || heute - zuletzt >= NichtGeuebtTage;
        zeile.Gefallen = IstGefallen(zeile.Vorher, zeile.Summe);
        stand.Zeilen.push_back(std::move(zeile));
    }
    // Children share kinds; sorting puts equal codes side by side, which std::unique needs to drop
    // the repeats.
    std::sort(arten.begin(), arten.end());
    arten.erase(std::unique(arten.begin(), arten.end()), arten.end());
    stand.Arten = arten;
    // A second pass, because the columns are known only after the last child. A kind the child did
    // not practise gets zeros, keeping JeArt in step with Arten.
    for (TKlassenZeile &zeile : stand.Zeilen) {
        for (int32_t art : stand.Arten) {
            const auto &zahlen = jeKind[zeile.Kind];
            const auto eintrag = zahlen.find(art);
            zeile.JeArt.push_back(eintrag != zahlen.end() ? eintrag->second : TZahlen {});
        }
    }
    return stand;
}

// Walks back from the newest turn; passes and timeouts are not wrong clicks. The pointers lead
// into kind.Zuege and hold only while that vector is unchanged.
std::vector<const TZugZeile *> LetzteFehler(const TKind &kind, std::size_t anzahl)
{
    std::vector<const TZugZeile *> fehler;
    for (auto zug = kind.Zuege.rbegin(); zug != kind.Zuege.rend() && fehler.size() < anzahl;
         ++zug) {
        if (ZugAusgang(*zug) == TAusgang::Falsch) {
            fehler.push_back(&*zug);
        }
    }
    return fehler;
}

std::string KindName(const TKind &kind)
{
    // Login "anna" and player "Anna" show as "Anna" alone, login "kind7" as "Anna (kind7)".
    if (kind.Login.empty()
        || QString::fromStdString(kind.Login)
                .compare(QString::fromStdString(kind.Spieler), Qt::CaseInsensitive)
            == 0) {
        return Sichtbar(kind.Spieler);
    }
    return Sichtbar(kind.Spieler + " (" + kind.Login + ")");
}

// Rows come from Zuege, not from the sums in Tage; without turns the result is the heading alone.
std::string KlassenCsv(const TKlasse &klasse, const TKlassenFilter *filter)
{
    std::string csv = CsvKopf();
    for (const TKind &kind : klasse.Kinder) {
        for (const TZugZeile &zug : kind.Zuege) {
            if (filter == nullptr || ImFilter(zug, *filter)) {
                csv += CsvZeile(zug);
            }
        }
    }
    return csv;
}
