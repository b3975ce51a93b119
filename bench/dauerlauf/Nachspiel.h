// The replay: rebuilds each match from the soak's record of what happened
// (Verlauf.h) alone, without any code of the match engine, and says where
// the program's commentary does not follow from it. From the dealt boards,
// the inputs and the turns the commentary announces it knows which cells
// each player covered, who won (the first complete row, column or diagonal
// of five after a covering move) and which turns the learning record must
// hold.
//
// Its rules: a person's turn ends with the first click on a cell of their own
// board, or Return or Space on the cell their board's keys stand on (right
// when the cell's answer has the task's value, covered or not; wrong with a
// message otherwise), with a pass (with a message when an open cell carried
// the answer), or when the think time is up: at the tick after which more
// than (or, by rounding, exactly) the think time has run. Clicks between the
// cells or on the other board, keys on a board that does not take them and
// every input while a message stands or the computer moves change nothing.
// The computer covers the first open cell, column by column, whose answer
// has the task's value, or passes when there is none.
#pragma once

#include "Verlauf.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A person's turn as the learning record must hold it.
struct TErwarteterZug
{
    std::string Spieler;
    std::string Aufgabe; // as the commentary writes it
    std::string Loesung; // as the commentary writes it
    std::string Ergebnis; // "richtig", "falsch", "gepasst", "Zeit abgelaufen"
    std::string Geklickt; // a wrong choice: the answer on the cell chosen
    std::optional<bool> LoesungAufBrett; // a pass: an open cell carried the answer
    bool operator==(const TErwarteterZug &) const = default;
};

struct TZaehler
{
    long Partien = 0;
    long Zuege = 0;
    long Paesse = 0;
    long ZeitAbgelaufen = 0;
    long Falsch = 0;
    long SiegeLinks = 0;
    long SiegeRechts = 0;
    long Unbeendet = 0;
};

inline constexpr int BrettSeite = 5;
// [board][column - 1][row - 1]: 0 the left board, 1 the right one.
using TZellen = std::array<std::array<std::array<bool, BrettSeite>, BrettSeite>, 2>;

class TNachspiel
{
public:
    // Reads the next entry; false, with the disagreement in Fehler, when
    // the program did not do what follows from the entries before.
    bool Lesen(const TGeschehen &eintrag);
    const std::string &Fehler() const { return fehler; }

    // The match read last is over: won and its message shown, or its
    // window closed.
    bool PartieZuEnde() const { return phase == TPhase::Vorbei || phase == TPhase::Geschlossen; }
    // The match read last: the cells covered, the winner's name (empty:
    // none), the persons' turns and the settings it was played with.
    const TZellen &Bedeckt() const { return bedeckt; }
    const std::string &Sieger() const { return sieger; }
    const std::vector<TErwarteterZug> &Zuege() const { return zuege; }
    const TEinstellung &Einstellung() const { return einstellung; }

    // Totals over every match read so far.
    TZaehler Zaehler;

private:
    enum class TPhase {
        KeinePartie, // new boards come next
        ErwarteZug, // the next turn's task comes next
        PersonZug, // a person is to move
        ErwarteMeldung, // the message of the move just made comes next
        Vorbei, // won; "Nochmal" or the window's end come next
        Geschlossen,
    };

    bool Abweichung(const std::string &was);
    bool ZugBeginnt(const std::vector<std::string> &felder);
    bool MeldungGezeigt(const std::vector<std::string> &felder);
    bool Eingabe(const TGeschehen &eintrag);
    bool Waehlen(int spalte, int zeile);
    bool Passen();
    // The turn of the person to move ends with `ergebnis`.
    void ZugZuEnde(const std::string &ergebnis, const std::string &geklickt = {},
        std::optional<bool> aufBrett = std::nullopt);
    void Weitergeben(TPhase naechste, const std::string &titel = {}, const std::string &text = {});
    void Gewonnen();
    bool HatReihe(int brett) const;
    // The first open cell of the mover's board, column by column, whose
    // answer has the value of `loesung`.
    std::optional<std::pair<int, int>> OffeneZelle(const std::string &loesung) const;
    bool Computer(int brett) const;
    const std::string &Name(int brett) const;

    TPhase phase = TPhase::KeinePartie;
    std::string fehler;
    TEinstellung einstellung;
    std::array<std::array<std::array<std::string, BrettSeite>, BrettSeite>, 2> antworten {};
    TZellen bedeckt {};
    std::string sieger;
    std::vector<TErwarteterZug> zuege;

    int amZug = 0; // the board of the player to move
    std::string aufgabe;
    std::string loesung;
    int ticks = 0; // of the person's turn
    int tastenBrett = -1; // the board that takes the keys; -1: none
    std::array<std::pair<int, int>, 2> fokus {}; // each board's cell of the keys
    // What the next message must say, and what comes after it.
    std::string meldungTitel;
    std::string meldungText;
    bool meldungBeginnt = false; // the text need only begin so
    TPhase nachMeldung = TPhase::ErwarteZug;
};
