// A round of Klassenbingo as the school's server keeps it, asked through
// the line of one window (TBingoDraht): the teacher's questions (make a
// round, call a task, read it whole) and a child's (join, card, calls, mark,
// bingo). Every statement of a round is here; the windows and their sides
// ask these functions. Each is false (or empty) with a German reason.
#pragma once

#include "BingoDraht.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A round as the server keeps it.
struct TRunde
{
    int64_t Id = 0;
    std::string Code; // four digits
    std::string Klasse;
    int32_t Art = 101;
    int32_t Level = 1;
    bool Negativ = false;
    int Sekunden = 30;
    int Anzahl = 0;
    std::string Zustand; // "offen", "laeuft", "pause", "beendet"
    int Aufgerufen = 0; // tasks called so far
};

// A task of a round. For a child, its answer is known once the child has
// answered it or the next task is called.
struct TAufruf
{
    int Nr = 0;
    std::string Aufgabe;
    std::string Loesung;
};

// What the server said of a mark.
struct TMarkierung
{
    bool Richtig = false;
    std::string Loesung;
    int Platz = 0; // the bingo it completed: its place; 0: none
};

// The cell for "the answer is not on my card".
inline constexpr int NichtAufDerKarte = -1;

// An answer as the teacher reads it; Feld is NichtAufDerKarte for "not on
// my card", Platz 0 when it completed no bingo.
struct TRundenAntwort
{
    qint64 Lfd = 0; // the order in which the server took it
    std::string Login;
    int Nr = 0;
    int Feld = NichtAufDerKarte;
    bool Richtig = false;
    int Platz = 0;
};

// A round whole, as its teacher reads it.
struct TRundenBild
{
    TRunde Runde;
    std::vector<TAufruf> Aufgaben; // every task, with its answer
    std::map<std::string, std::vector<int>> Karten; // login: the task on each cell
    std::vector<std::pair<std::string, std::string>> Mitspieler; // login, name, as they came
    std::vector<TRundenAntwort> Antworten; // in the server's order
    std::string Stand; // the server's snapshot it was read at, for Neues
};

// A child's own part of a round, as it reads it on joining.
struct TKartenBild
{
    std::string Zustand;
    int Aufgerufen = 0;
    std::vector<std::string> Karte; // the answers on its 25 cells
    std::vector<TRundenAntwort> Antworten; // its own, Nr, Feld and Richtig
    int Platz = 0;
};

class TRundenServer : public TBingoDraht
{
    Q_OBJECT

public:
    using TBingoDraht::TBingoDraht;

    // The teacher's side.
    bool Klassen(std::vector<std::string> &klassen, std::string &fehler);
    bool RundenDerLehrkraft(std::vector<TRunde> &runden, std::string &fehler);
    // The children of a class (members of its role and of zifferlix_kind).
    bool KlassenKinder(
        const std::string &klasse, std::vector<std::string> &logins, std::string &fehler);
    // Makes a round: `felder` holds 25 task numbers (from 1) for each login.
    bool RundeAnlegen(const TRunde &wahl, uint64_t saat, const std::vector<TAufruf> &aufgaben,
        const std::vector<std::string> &logins, const std::vector<int> &felder, int64_t &id,
        std::string &fehler);
    // The teacher's channel of a round; false when the round is not there.
    bool LehrkraftKanal(int64_t id, QString &kanal, std::string &fehler);
    bool RundeLesen(int64_t id, TRundenBild &bild, std::string &fehler);
    // What changed since the picture read at the snapshot `seit`: the round's
    // row, its players, and the answers `seit` did not show together with
    // every answer that decided a bingo; no tasks, no cards.
    bool Neues(int64_t id, const std::string &seit, TRundenBild &bild, std::string &fehler);
    // Calls the next task; its number.
    bool Weiter(int64_t id, int &nr, std::string &fehler);
    bool ZustandSetzen(int64_t id, const char *zustand, std::string &fehler);

    // A child's side.
    bool OffeneRunden(std::vector<TRunde> &runden, std::string &fehler);
    // Joins (again): the round and the children's channel.
    bool Beitreten(const std::string &code, const std::string &name, TRunde &runde, QString &kanal,
        std::string &fehler);
    bool KarteLesen(int64_t id, TKartenBild &bild, std::string &fehler);
    // The round's state, how many tasks are called, and the calls as
    // Aufrufe gives them, in one query.
    bool Stand(int64_t id, std::string &zustand, int &aufgerufen, std::vector<TAufruf> &aufrufe,
        std::string &fehler);
    bool Aufrufe(int64_t id, std::vector<TAufruf> &aufrufe, std::string &fehler);
    // Marks, then reads what the server judged of the stored mark.
    bool Markieren(int64_t id, int nr, int feld, TMarkierung &ergebnis, std::string &fehler);
    bool Bingo(int64_t id, int &platz, std::string &fehler);

private:
    // The round's row with the columns `spalten`, standing on it; none when
    // it failed, with "the round is gone" in `fehler` when there is no row.
    QSqlQuery *RundenZeile(const QString &spalten, int64_t id, std::string &fehler);
    // The whole round (`seit` empty), or what changed since `seit` (Neues).
    bool RundeLesen(int64_t id, const std::string &seit, TRundenBild &bild, std::string &fehler);
};
