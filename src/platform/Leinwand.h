// The canvas of a drawing surface (the paint box, a window's client area).
// Drawing is immediate: every call changes the surface's picture at once,
// outside any paint event, and tells the surface which part to copy to the
// screen. The pixels follow the classic desktop's rules exactly, so that
// cells, names and the clock look the same on every machine:
// - a line leaves out its end point,
// - an ellipse or pie in the box (x1, y1)-(x2, y2) covers x1..x2-1, y1..y2-1,
// - text is written on the brush colour when the brush is solid, else
//   transparent, without smoothing.
// Those are the canvas's own pixels: Bild() and Pixel() give them. On a
// screen of a finer resolution (a scale above 1, or a window enlarged) the
// same drawing is made a second time at that resolution, with smooth edges
// and text drawn as text, and that is what the screen shows (Zeigen).
#pragma once

#include "Farben.h"
#include "Schrift.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <functional>
#include <string_view>

// Lines and outlines: one pixel wide and solid.
struct TPen
{
    TColor Color = clBlack;
};

enum TBrushStyle { bsSolid, bsClear };

// Fills of ellipses and pies, and the background of text.
struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Every text on a canvas is a board text, so the face is always the board
// face; only its colour and pixel height change.
struct TFont
{
    TColor Color = clBlack;
    int Height = ZellenSchriftPixel;
};

class QPainter;

class TCanvas
{
public:
    TCanvas(int breite, int hoehe, TColor grund);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y), without (x, y); the pen moves there.
    void LineTo(int x, int y);
    // Outline in the pen colour, inside in the brush colour unless the brush is clear.
    void Ellipse(int x1, int y1, int x2, int y2);
    // The part of the ellipse that runs counter-clockwise from the radial
    // through (x3, y3) to the radial through (x4, y4), filled like Ellipse.
    // The same radial twice gives the whole ellipse.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // `text` (UTF-8) with its top-left corner at (x, y).
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // The rectangle x1..x2-1, y1..y2-1 in the brush colour.
    void FillRect(int x1, int y1, int x2, int y2);

    TColor Pixel(int x, int y) const;

    int Breite() const { return bild.width(); }
    int Hoehe() const { return bild.height(); }
    const QImage &Bild() const { return bild; }

    // The screen's pixels per canvas pixel: the device pixel ratio, times
    // the enlargement of the window. Above or below 1 the canvas keeps a
    // second picture at that resolution; what was drawn before a change is
    // enlarged smoothly until it is drawn again.
    void AufloesungSetzen(double faktor);
    double Aufloesung() const { return faktor; }
    // What the screen shows: the finer picture, or the canvas's own.
    const QImage &Anzeige() const { return faktor == 1.0 ? bild : fein; }
    // Copies the part `ziel` of a widget that shows the canvas enlarged by
    // `zoom` with its corner at `ecke` (widget pixels) from Anzeige().
    void Zeigen(QPainter &maler, const QRect &ziel, double zoom = 1.0, QPointF ecke = {}) const;

    // New size; what was drawn stays at its place, new parts get `grund`.
    void GroesseSetzen(int breite, int hoehe, TColor grund);
    // The whole picture in `grund`; the tools keep their settings.
    void Loeschen(TColor grund);

    // Told the part of the picture that a drawing call changed.
    std::function<void(const QRect &)> Geaendert;

private:
    void Punkt(int x, int y, TColor farbe);
    template<typename Innen>
    void Flaeche(int x1, int y1, int x2, int y2, Innen innen);
    void Melden(const QRect &teil);

    // The finer picture's size in the screen's pixels.
    QSize FeineGroesse() const;
    // Runs `malen` on the finer picture, if there is one, in canvas pixels.
    template<typename Malen>
    void Fein(Malen malen);

    QImage bild;
    QImage fein; // at `faktor` device pixels per canvas pixel, unless that is 1
    double faktor = 1.0;
    int stiftX = 0;
    int stiftY = 0;
};
