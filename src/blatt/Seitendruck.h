// What every printed page of the program shares: the pages chosen, the
// sheets' face, a painter that measures in millimetres on any paged device
// (the preview, a printer, a PDF file), and writing a PDF file that replaces
// an old one only when it is complete.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QTransform>

#include <climits>
#include <functional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The pages that go on paper, numbered from 1 as the footers count them, and
// how often (each copy whole, one after the other).
struct TSeitenAuswahl
{
    int Von = 1;
    int Bis = INT_MAX;
    int Kopien = 1;
};

// The sheets' texts, in the plain face of the board face's family (loaded
// by DruckSchriftenLaden).
inline constexpr const char *BlattSchriftFamilie = "Liberation Sans";
QFont BlattSchrift(double punkte, bool fett = false);

// One page after the other on a paged device, measured in millimetres from
// the top left corner of a sheet of the given size. A page of another size
// or orientation gets the sheet scaled down to fit and centred, so nothing
// is cut. Pages outside the chosen ones are laid out but not painted.
class TDruck
{
public:
    TDruck(QPagedPaintDevice &geraet, QPainter &maler, const TSeitenAuswahl &auswahl,
        double blattBreite, double blattHoehe);

    // Begins page `nummer` (from 1); true when it is one of the chosen.
    bool Seite(int nummer);
    int GemalteSeiten() const { return Gemalt; }

    // Width of a text, and the height of its capitals and digits.
    double Breite(const QFont &schrift, const QString &text) const;
    double Versalhoehe(const QFont &schrift) const;

    // A text on the baseline y; x is its left end, middle or right end. The
    // sheets' faces have no narrow no-break space: its gap is left here.
    void Text(const QFont &schrift, const QString &text, double x, double y,
        Qt::Alignment ausrichtung = Qt::AlignLeft, QRgb farbe = 0x000000);
    void Linie(double x1, double y1, double x2, double y2, double staerke, QRgb farbe);
    void Kasten(double x, double y, double b, double h, double staerke, QRgb farbe);
    void Flaeche(const std::vector<QPointF> &ecken, QRgb farbe);

private:
    QPointF Punkt(double x, double y) const { return {x * ProMm, y * ProMm}; }
    // A narrow no-break space is about a sixth of an em.
    static double SchmaleLuecke(const QFont &schrift);

    QPagedPaintDevice &Geraet;
    QPainter &Maler;
    TSeitenAuswahl Auswahl;
    double ProMm;
    QTransform Einpassen;
    bool Aktiv = false;
    int Gemalt = 0;
};

// Why a file cannot be written, in words a teacher knows; the system's own
// words only for the rare rest (a full disk, say).
std::string SchreibFehler(const std::string &datei, const QString &systemGrund);

// Writes an A4 PDF file (without margins) of what `malen` paints and returns
// as its number of pages. The file is replaced only when it was written
// completely; until then an old file of that name stays as it was. With
// `privat` (a page of a class's figures) only its owner may read it
// (PrivatOeffnen). False and a German message naming the file when it cannot
// be written or no page was painted.
bool PdfDateiSchreiben(const std::string &datei, const QString &titel,
    QPageLayout::Orientation lage, const std::function<int(QPagedPaintDevice &)> &malen,
    std::string *fehler, bool privat = false);
