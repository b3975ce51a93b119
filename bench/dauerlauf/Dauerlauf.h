// The soak: whole matches one after another on the stand-ins for the
// desktop and the window, with the real learning record, the real boards'
// keys and the program's commentary. It plays the children with seeded
// random input: clicks on the right cell, on wrong and covered ones, between
// the cells and on the other board; the arrow keys, Home, End, Return and
// Space on either board; the pass button and Alt+P; ticks of the clock's
// timer until the think time runs out; "Nochmal" after a match and, now
// and then, the end of the window. Input also arrives in the middle of the
// program's work (while the computer glides, while a message stands). After
// each match the boards, the winner and the learning record's rows are
// compared with the replay (Nachspiel), which reads only what happened.
#pragma once

#include "Nachspiel.h"
#include "PartieAufbau.h"
#include "Verlauf.h"

#include <QSqlDatabase>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TBrett;
class TLernstand;

class TDauerlauf : TPartieAufbau
{
public:
    // The matches are recorded in `lernstand`, which is open.
    TDauerlauf(uint64_t seed, TLernstand &lernstand);
    ~TDauerlauf();
    TDauerlauf(const TDauerlauf &) = delete;
    TDauerlauf &operator=(const TDauerlauf &) = delete;

    // Plays until `partien` matches are over and checked; false at the
    // first disagreement, told in Fehler with the seed, the match's number
    // and what happened in it.
    bool Laufen(long partien);
    const std::string &Fehler() const { return fehler; }
    const TZaehler &Zaehler() const { return nachspiel.Zaehler; }

    // The inputs delivered: all, clicks, keys and ticks among them, and
    // those that came while the program was at work (the computer's glide,
    // a task being shown) or while a message box stood.
    struct TEingaben
    {
        long Alle = 0;
        long Klicks = 0;
        long Tasten = 0;
        long Takte = 0;
        long MittenDrin = 0;
        long UnterMeldung = 0;
    };
    const TEingaben &Eingaben() const { return gezaehlt; }

private:
    enum class TWahl {
        KlickRichtig,
        KlickFalsch,
        KlickBedeckt,
        KlickAnderesBrett,
        KlickDaneben,
        Tastenweg, // to a cell with the arrow keys, then Return or Space
        Taste, // any key on either board
        Passknopf,
        AltP,
        AltN,
        Ticks,
        Anzahl
    };

    // A game window with new settings, played until it is closed.
    void Fenster(long partien);
    void Zufallseingabe(bool inMeldung);
    void Eingabe(TWahl wahl, bool inMeldung);
    void Klicken(int brett, int spalte, int zeile, bool daneben, bool inMeldung);
    void Tastenweg(bool inMeldung);
    void Ausfuehren(const TGeschehen &eintrag);
    void Schliessen();
    void Gepumpt();
    void MeldungSteht();
    void Protokolliert(const std::string &zeile);
    // The match is over or its window closed: the comparison with the replay.
    bool PartiePruefen();
    bool Abweichung(const std::string &was);

    uint64_t seed;
    TLernstand &lernstand;
    QSqlDatabase datei;
    TNachspiel nachspiel;
    std::string fehler;

    std::unique_ptr<QWidget> traeger; // the window's two boards for the keys
    std::array<TBrett *, 2> bretter {};
    std::vector<TGeschehen> verlauf; // of the match being played
    TGeschehen sitzung;
    bool neuePartie = false; // the next task is the first of a match
    bool aktivierung = false; // the window's activation is running
    int tiefe = 0; // inputs nested in the program's processing of messages
    int meldungen = 0; // message boxes standing
    int eingaben = 0; // in the current match
    int schliessenBei = 0; // the input at which the window closes; 0: never
    long geprueft = 0;
    TEingaben gezaehlt;
};
