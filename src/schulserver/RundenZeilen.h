// The rows of a Klassenbingo round as the school's server answers a query,
// made into the pictures the teacher's and the child's side keep. A ring on
// a round's channel carries nothing read here: the line (TRundenServer)
// then asks the server, and these read its answer, so that a test or a
// fuzzer can read what a server might send.
#pragma once

#include "RundenServer.h"

#include <QVariantList>

#include <string>
#include <vector>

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
