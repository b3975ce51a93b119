// The class table on paper: A4 landscape, 25 children a page, each page with
// the title, what the table shows (source, period, level, kind), the column
// heads and the legend, and "Seite n von m" at its foot. The cells are the
// window's own: the child's name, the share right and number of tasks per
// kind on the window's colours, the total, the last practice and the marks.
// One painter for every target: a printer and a PDF file.
#pragma once

#include "Druckauftrag.h"
#include "Seitendruck.h"

#include <QRgb>

#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;

inline constexpr int KinderJeSeite = 25;

struct TKlassenZelle
{
    std::string Text;
    std::optional<QRgb> Farbe; // the cell's background, none: white
};

struct TKlassenTabelle
{
    std::string Titel = "Lernstand der Klasse";
    std::string Unterzeile; // what the table shows: source, period, level, kind
    std::string Stand; // the day it shows, "Stand: 15.12.2026"
    std::vector<std::string> Koepfe; // the first column is the child's name
    int Markenspalte = -1; // the column of the marks, wrapped in its cells; -1: none
    std::vector<std::vector<TKlassenZelle>> Zeilen; // one per child, as many cells as heads
    std::string Legende;
};

// The pages of the table: one per 25 children, at least one.
int KlassenSeiten(const TKlassenTabelle &tabelle);

// Paints the chosen pages onto `geraet`, measured from its page's top-left
// corner (a PDF writer without margins, a printer in full-page mode). A table
// wider than the page is set smaller, never cut; a page of another size or
// orientation gets it scaled down to fit. Returns the pages painted; 0 when
// the device takes no painting or none of the pages is chosen.
int KlassenTabelleZeichnen(
    QPagedPaintDevice &geraet, const TKlassenTabelle &tabelle, const TSeitenAuswahl &auswahl = {});

// Writes the chosen pages as an A4 landscape PDF file that only its owner
// may read; an old file of that name stays until the new one is complete.
// False and a German message naming the file when it cannot be written or
// no page is chosen.
bool KlassenTabellePdf(const std::string &datei, const TKlassenTabelle &tabelle,
    std::string *fehler, const TSeitenAuswahl &auswahl = {});

// The chosen pages of a table as a print job titled `titel`, one copy of
// each (the copies are the printing system's); its PDF is written, with the
// print fonts, when the job is sent. `was` names it in the notes ("die
// Tabelle").
TDruckstueck KlassenTabellenStueck(const std::string &titel, const TKlassenTabelle &tabelle,
    const TSeitenAuswahl &auswahl, const QString &was);
