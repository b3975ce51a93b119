// What the windows of a Klassenbingo round read from the school's server,
// without the line itself: a message heard on a round's channel, and a
// round's rows as the server answers them, made into the pictures the
// teacher's and the child's side keep. The line (TRundenServer) asks, these
// read, so a test or a fuzzer can read what a server might send.
#pragma once

#include "RundenServer.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

// A message on a round's channel: fields between TABs, as the round's
// functions on the server write them. A task and a player's name are the
// rest of the message, TABs and all, since a name may hold one.
//   "aufruf\tNR\tAUFGABE" (the children's channel), "aufruf\tNR" (the teacher's)
//   "zustand\tZUSTAND"
//   "beitritt\tLOGIN\tNAME"
//   "antwort\tLFD\tLOGIN\tNR\tFELD\tRICHTIG\tPLATZ", FELD empty for "not on
//   my card", RICHTIG "t" or "f", PLATZ 0 when the answer completed no bingo
// A number that is none reads as 0. A message of another kind, or with
// fields missing, is Unbekannt: a notification is only a doorbell.
enum class TNachrichtArt { Unbekannt, Aufruf, Zustand, Beitritt, Antwort };

struct TBingoNachricht
{
    TNachrichtArt Art = TNachrichtArt::Unbekannt;
    int Nr = 0; // Aufruf
    std::optional<std::string> Aufgabe; // Aufruf on the children's channel
    std::string Zustand;
    std::string Login; // Beitritt
    std::string Name; // Beitritt
    TRundenAntwort Antwort;
};

TBingoNachricht BingoNachrichtLesen(const QString &text);

// Rows of a server's answer, each its columns in the order asked.
using TZeilen = std::vector<QVariantList>;

// A round from its row: id, code, klasse, art, level, negativ, sekunden,
// anzahl, zustand, aufgerufen.
TRunde RundeAus(const QVariantList &zeile);

// A round whole from the rows of its round (as RundeAus), its tasks (nr,
// aufgabe, loesung), its cards' cells (besitzer, feld, nr), its players
// (besitzer, name) and its answers (lfd, besitzer, nr, feld or -1, richtig,
// platz or 0). Every card has 25 cells; a cell out of range is dropped.
TRundenBild RundenBildAus(const QVariantList &runde, const TZeilen &aufgaben, const TZeilen &karten,
    const TZeilen &mitspieler, const TZeilen &antworten);

// A child's part from the rows of its round's state (zustand, aufgerufen),
// its card (feld, loesung), its answers (nr, feld or -1, richtig) and its
// bingo (platz; none: none). The card has 25 cells; a cell out of range is
// dropped.
TKartenBild KartenBildAus(const QVariantList &zustand, const TZeilen &karte,
    const TZeilen &antworten, const TZeilen &bingo);
