// The printed sheets on A4: a worksheet with its answer pages, and class
// bingo (the caller's sheet and the cards), in school notation. One painter
// for every target: the preview, a printer and a PDF file. Text stays text,
// in embedded fonts.
#pragma once

#include "Blattinhalt.h"

#include <climits>
#include <string>

class QPagedPaintDevice;

// The pages that go on paper, numbered from 1 as the footers count them, and
// how often (each copy whole, one after the other).
struct TSeitenAuswahl
{
    int Von = 1;
    int Bis = INT_MAX;
    int Kopien = 1;
};

// Loads the faces of the sheets from their files: Liberation Sans for the
// texts, the board face for the cards (needs a QGuiApplication). Returns
// false and a German message naming the missing package when they are not there.
bool DruckSchriftenLaden(std::string *fehler = nullptr);

// Paints the sheet's chosen pages onto `geraet`, measured from its page's
// top-left corner (a PDF writer without margins, a printer in full-page
// mode). The pages are laid out on A4 portrait; a page of another size or
// orientation gets them scaled down to fit, centred, never cut. Returns the
// number of pages painted; 0 when the device takes no painting, the sheet is
// empty or none of its pages is chosen.
//
// A worksheet: pages of 24 numbered tasks in two columns, each with a box for
// its answer (a gap task's box stands in its gap), under a header with
// "Arbeitsblatt", the heading and lines for name and date; then as many
// pages "Lösungen" with the answers in the boxes.
// Class bingo: the caller's sheet first (the tasks numbered in the order to
// read them, each with its answer and a box to tick), then one card per page,
// its 25 answers row by row in white raised cells of the board face.
int BlattZeichnen(
    QPagedPaintDevice &geraet, const TBlattInhalt &inhalt, const TSeitenAuswahl &auswahl = {});

// Writes the sheet's chosen pages as an A4 PDF file. The file is replaced
// only when it was written completely; until then an old file of that name
// stays as it was. False and a German message naming the file when it cannot
// be written or no page is chosen.
bool PdfSpeichern(const std::string &datei, const TBlattInhalt &inhalt, std::string *fehler,
    const TSeitenAuswahl &auswahl = {});
