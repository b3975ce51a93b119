// The class as the teacher sees it: every child's turns read once into
// memory from the record files of a folder, and what they add up to under
// the teacher's filters (since a day, a level, a kind): per child and kind
// the tasks and the share right, the child's last practice, and two marks,
// "not practised for 14 days" and "share right fallen by 15 points against
// the period before". A file that cannot be read is kept with its reason,
// never left out. Nothing here knows of windows.
#pragma once

#include "LernstandLesen.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What a child did on one day at one kind and level: the tasks that count,
// by outcome (ZugAusgang; a turn whose outcome is unknown counts nowhere).
struct TTageszahl
{
    int64_t Tag = 0; // Julian day number, 0: unknown
    int32_t Art = 0;
    int32_t Level = 0;
    TAusgaenge Ausgaenge;
    int Anzahl() const { return Ausgaenge.Summe(); }
    int Richtig() const { return Ausgaenge[TAusgang::Richtig]; }
    bool operator==(const TTageszahl &) const = default;
};

// A child: one player's name in one login's file (or on the server, one
// login under the name it played with last).
struct TKind
{
    std::string Login;
    std::string Spieler;
    std::string Datei;
    // What the figures count: from a file one entry per turn, in the order
    // recorded; from a server the server's sums per day.
    std::vector<TTageszahl> Tage;
    // Per kind, the median seconds of the turns that count.
    std::map<int32_t, double> Sekunden;
    // The turns read: from a file every turn, in the order recorded; from a
    // server only the last wrong ones, oldest first.
    std::vector<TZugZeile> Zuege;
};

// A file the teacher cannot read, and why (German).
struct TNichtLesbar
{
    std::string Datei;
    std::string Grund;
};

struct TKlasse
{
    std::vector<TKind> Kinder; // by file, then by the player's first turn
    std::vector<TNichtLesbar> NichtLesbar;
};

// Adds a turn, the child's newest, to `kind`: to its turns, and to its
// figures when its outcome is known.
void ZugAnhaengen(TKind &kind, const TZugZeile &zug);

// What the child's own window shows of `kind` as of `heute`, from what the
// class holds of it (its figures and seconds), without reading again.
std::vector<TArtStand> KindStaende(const TKind &kind, QDate heute);

// The record files of a folder (NAME.sqlite), by name, readable or not.
std::vector<std::string> KlassenDateien(const std::string &ordner);

// Reads every turn of the record files `dateien`; `fortschritt` is told
// after each file how many of them are done, and stops the reading when it
// answers false (the files read so far are kept). May run in a thread of
// its own.
TKlasse KlasseLesen(const std::vector<std::string> &dateien,
    const std::function<bool(int fertig, int alle)> &fortschritt = {});

// What the teacher asks for. Level 0 and kind 0: all.
struct TKlassenFilter
{
    QDate Heute;
    QDate Seit;
    int32_t Level = 0;
    int32_t Art = 0;
};

// The default period: the last 30 days, today among them.
inline constexpr int KlassenTage = 30;
// A child who has not practised for this many days is marked.
inline constexpr int NichtGeuebtTage = 14;
// A child whose share right fell by this many points (or more) is marked,
// when both periods have at least UebenAbAufgaben tasks.
inline constexpr int GefallenPunkte = 15;

TKlassenFilter StandardFilter(QDate heute);

// Tasks and the ones done right.
struct TZahlen
{
    int Anzahl = 0;
    int Richtig = 0;
    int Prozent() const; // rounded; 0 for none
};

struct TKlassenZeile
{
    std::size_t Kind = 0; // index into TKlasse::Kinder
    std::vector<TZahlen> JeArt; // one per TKlassenStand::Arten
    TZahlen Summe;
    TZahlen Vorher; // the period of the same length before Seit
    QDate Zuletzt; // the last practice of the level and kind chosen; invalid: never
    bool NichtGeuebt = false;
    bool Gefallen = false;
};

struct TKlassenStand
{
    std::vector<int32_t> Arten; // the kinds practised in the period, by code
    std::vector<TKlassenZeile> Zeilen; // one per child, in the class's order
};

// The class's figures under `filter`. Every child has a row, with or without
// turns in the period.
TKlassenStand KlassenStand(const TKlasse &klasse, const TKlassenFilter &filter);

// Whether a turn counts under `filter` (its day from Seit to Heute).
bool ImFilter(const TZugZeile &zug, const TKlassenFilter &filter);

// The last `anzahl` wrong clicks of a child, the newest first.
std::vector<const TZugZeile *> LetzteFehler(const TKind &kind, std::size_t anzahl = 20);

// The CSV of zifferlix-lernstand --csv: the turns read that count under
// `filter` (the table's), or with none every turn read; child after child.
std::string KlassenCsv(const TKlasse &klasse, const TKlassenFilter *filter);

// A child as the teacher's table names it: the player's name, with the
// login in brackets when it is another; controls as visible marks (Sichtbar).
std::string KindName(const TKind &kind);
