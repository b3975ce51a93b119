// Reading learning-record files, for the child's window and the teacher's
// program: the turns of a file, and what they add up to per kind of task.
// A file is opened read-only and never changed.
#pragma once

#include <QDate>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One recorded turn as it stands in the file.
struct TZugZeile
{
    std::string Login;
    std::string Spieler;
    std::string Zeit; // local time, 2026-03-04T10:15:00
    int32_t Art = 0;
    int32_t Level = 1;
    bool Negativ = false;
    std::string Aufgabe;
    std::string Loesung;
    std::string Ergebnis; // "richtig", "falsch", "gepasst", "Zeit abgelaufen"
    std::string Geklickt; // a wrong click's value
    std::optional<bool> LoesungAufBrett; // a pass: whether the answer was on the board
    double Sekunden = 0;
    std::string Uuid; // empty in files older than version 3
};

// A turn done right: a correct click, or a pass when no open cell carried
// the answer.
bool ZugRichtig(const TZugZeile &zug);

// What a reader reads of one file at most: a crafted file stops there and
// cannot be read, rather than keeping the reader busy for good.
struct TLeseGrenzen
{
    // Turns: far more than a child records in years of practice.
    std::size_t Zuege = 2'000'000;
    // Steps of SQLite's machine, counted rather than timed; reading a turn
    // takes about 60.
    long long Schritte = 500'000'000;
};

// Hands every turn of `datei` from `seit` on (a time or date text, compared
// as ISO text; empty: all) to `je`, in the order recorded. False with a
// German reason in `fehler` when the file cannot be read as a record: not a
// plain file (a symbolic link is not followed), no table "zuege" (a view,
// say), or more than `grenzen` allow.
//
// The turns of a file of another user belong to its owner (LoginVon),
// whatever its rows say: rows that claim another login are not handed on,
// and `hinweis` says so (German; else it is emptied). Such a file is read
// only, so that nothing in it makes this program write. A file of this
// user is its own record, whose rows may name several logins (one account
// may record several children through LOGINNAME).
bool ZuegeLesen(const std::string &datei, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler = nullptr,
    std::string *hinweis = nullptr, const TLeseGrenzen &grenzen = {});

// The days of the small chart: today and the nine before it.
inline constexpr int ChartTage = 10;

// How a turn ended, as the child's figures count it.
enum class TAusgang {
    Richtig, // a correct click, or a pass when no open cell carried the answer
    Falsch, // a wrong click
    Gepasst, // a pass while the answer stood on the board (or unknown, in old files)
    ZeitAbgelaufen,
};
inline constexpr int AusgangAnzahl = 4;

// The outcome of a recorded turn; none for a result this program does not know.
std::optional<TAusgang> ZugAusgang(const TZugZeile &zug);

// Turns counted by outcome.
struct TAusgaenge
{
    std::array<int, AusgangAnzahl> Zahl {};
    int operator[](TAusgang ausgang) const { return Zahl[static_cast<std::size_t>(ausgang)]; }
    int Summe() const;
    bool operator==(const TAusgaenge &) const = default;
};

// What one kind of task adds up to.
struct TArtStand
{
    int32_t Art = 0;
    int Anzahl = 0; // all turns counted, Ausgaenge.Summe()
    TAusgaenge Ausgaenge;
    double MedianSekunden = 0;
    // The turns of each day, the oldest day first, today last.
    std::array<TAusgaenge, ChartTage> Tage {};
    int Richtig() const { return Ausgaenge[TAusgang::Richtig]; }
    // The share right in percent, rounded.
    int ProzentRichtig() const;
};

// The middle of the values (the mean of the two middle ones for an even
// count); 0 for none.
double Median(std::vector<double> werte);

// Adds turns up per kind of task, ordered by the kind's code. A turn whose
// result is unknown is not counted.
class TArtZaehler
{
public:
    explicit TArtZaehler(QDate heute);
    void Hinzufuegen(const TZugZeile &zug);
    std::vector<TArtStand> Ergebnis() const;

private:
    struct TArt
    {
        TArtStand stand;
        std::vector<double> sekunden;
    };
    QDate heute;
    std::vector<TArt> arten;
};

// What a child (a login and a player's name) has done at one kind of task.
struct TKindStand
{
    std::string Login;
    std::string Spieler;
    TArtStand Stand;
};

// Adds turns up per child and kind: the children in the order of their
// first turn, each child's kinds by code.
class TKinderZaehler
{
public:
    explicit TKinderZaehler(QDate heute);
    void Hinzufuegen(const TZugZeile &zug);
    std::vector<TKindStand> Ergebnis() const;

private:
    QDate heute;
    std::vector<std::pair<std::string, std::string>> kinder;
    std::map<std::pair<std::string, std::string>, TArtZaehler> zaehler;
};

// The most turns of one kind on one day, over all kinds and days: the one
// scale of every kind's chart; at least 1.
int HoechsterTag(const std::vector<TArtStand> &staende);

// Kinds need this many tasks before they are suggested for practice, and are
// suggested only with a share right below UebenUnterProzent.
inline constexpr int UebenAbAufgaben = 10;
inline constexpr int UebenUnterProzent = 80;

// The two kinds (or fewer) with the lowest share right among those with at
// least UebenAbAufgaben tasks and under UebenUnterProzent right; the lower
// share first, the smaller code on a tie.
std::vector<int32_t> UebenVorschlag(const std::vector<TArtStand> &staende);
