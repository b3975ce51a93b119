// The printed sheets as A4 PDF files: a worksheet with its answer pages, and
// class bingo (the caller's sheet and the cards). Written with Qt's own PDF
// writer: text stays text, in embedded fonts. A file is replaced only when it
// was written completely; until then an old file of that name stays as it was.
#pragma once

#include "Arbeitsblatt.h"

#include <string>
#include <vector>

// Loads the faces of the sheets from their files: Liberation Sans for the
// texts, the board face for the cards (needs a QGuiApplication). Returns
// false and a German message naming the missing package when they are not there.
bool DruckSchriftenLaden(std::string *fehler = nullptr);

// A worksheet: pages of 24 numbered tasks in two columns, each with a box for
// its answer (a gap task's box stands in its gap), under a header with
// "Arbeitsblatt", `ueberschrift` and lines for name and date; then as many
// pages "Lösungen" with the answers in the boxes. False and a German message
// naming the file when it cannot be written.
bool ArbeitsblattSchreiben(const std::string &datei, const std::string &ueberschrift,
    const std::vector<TBlattAufgabe> &aufgaben, std::string *fehler);

// Class bingo: the caller's sheet first (`aufrufe` numbered in the order to
// read them, each with its answer and a box to tick), then one card per page,
// its 25 answers row by row in raised cells of the board face.
bool BingoSchreiben(const std::string &datei, const std::string &ueberschrift,
    const std::vector<TBlattAufgabe> &aufrufe, const std::vector<std::vector<std::string>> &karten,
    std::string *fehler);
