#include "MyButtons.h"

#include "Leinwand.h"
#include "Plattform.h"

#include <algorithm>
#include <cstdlib>

int32_t CursorTempo = 1;

namespace {

// One line of a cell's edge with its colour on a raised and on a sunken cell.
struct TKante
{
    int32_t vonX, vonY, nachX, nachY;
    TColor erhaben, versenkt;
};

// How close to the target the pointer glide stops, on both axes.
constexpr int32_t GleitNaehe = 12;

// The answer centred on the cell, at the board size.
void AntwortSchreiben(const TKnopf &knopf, TCanvas &canvas)
{
    canvas.Font.Color = clBlack;
    canvas.Font.Height = ZellenSchriftPixel;
    const int32_t w = canvas.TextWidth(knopf.Loesung);
    const int32_t h = canvas.TextHeight(knopf.Loesung);
    canvas.TextOut(knopf.Links + knopf.Breite / 2 - w / 2, knopf.Oben + knopf.Hoehe / 2 - h / 2,
        knopf.Loesung);
}

// The hand-point cursor for as long as a glide lasts, however it ends.
class THandCursor
{
public:
    explicit THandCursor(TPlattform &plattform)
        : plattform(plattform)
        , vorher(plattform.ScreenCursor())
    {
        plattform.SetScreenCursor(crHandPoint);
    }
    ~THandCursor() { plattform.SetScreenCursor(vorher); }
    THandCursor(const THandCursor &) = delete;
    THandCursor &operator=(const THandCursor &) = delete;

private:
    TPlattform &plattform;
    TCursor vorher;
};

int32_t Richtung(int32_t von, int32_t nach)
{
    return von < nach ? 1 : (von > nach ? -1 : 0);
}

} // namespace

void KnopfInit(TKnopf &knopf, int32_t links, int32_t oben, int32_t breite, int32_t hoehe,
    int32_t modus, bool erhaben, TColor farbe)
{
    knopf.Links = links;
    knopf.Oben = oben;
    knopf.Breite = breite;
    knopf.Hoehe = hoehe;
    knopf.Modus = modus;
    knopf.Erhaben = erhaben;
    knopf.Farbe = farbe;
}

void KnopfZeichnen(const TKnopf &knopf, TCanvas &canvas)
{
    const int32_t l = knopf.Links;
    const int32_t t = knopf.Oben;
    const int32_t b = knopf.Breite;
    const int32_t h = knopf.Hoehe;
    // Light from the top left on a raised cell, from the bottom right on a sunken one.
    const TKante kanten[] = {
        {l, t, l + b + 1, t, clWhite, clGray}, // outer top
        {l, t, l, t + h + 1, clWhite, clGray}, // outer left
        {l + 1, t + 1, l + b, t + 1, cl3DLight, clBtnFace}, // inner top
        {l + 1, t + 1, l + 1, t + h, cl3DLight, clBtnFace}, // inner left
        {l + b, t + h, l + 1, t + h, clGray, clWhite}, // inner bottom
        {l + b, t + h, l + b, t + 1, clGray, clWhite}, // inner right
        {l + b + 1, t + h + 1, l, t + h + 1, cl3DDkShadow, clBtnFace}, // outer bottom
        {l + b + 1, t + h + 1, l + b + 1, t, cl3DDkShadow, clBtnFace}, // outer right
    };
    for (const TKante &kante : kanten) {
        canvas.Pen.Color = knopf.Erhaben ? kante.erhaben : kante.versenkt;
        canvas.MoveTo(kante.vonX, kante.vonY);
        canvas.LineTo(kante.nachX, kante.nachY);
    }

    if (knopf.Modus < 2) {
        canvas.Brush.Style = bsClear;
        AntwortSchreiben(knopf, canvas);
        return;
    }
    canvas.Brush.Color = knopf.Farbe;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = knopf.Farbe;
    canvas.Ellipse(l + 3, t + 3, l + b - 2, t + h - 2);
    if (knopf.Modus > 3) {
        // On the chip's colour: the brush is still solid.
        AntwortSchreiben(knopf, canvas);
    }
}

bool KnopfTreffer(const TKnopf &knopf, int32_t x, int32_t y)
{
    return knopf.Links < x && x < knopf.Links + knopf.Breite && knopf.Oben < y
        && y < knopf.Oben + knopf.Hoehe;
}

bool Warte(uint32_t millisekunden, const TAbbruch &abbrechen)
{
    const uint32_t start = Plattform().GetTickCount();
    do {
        Plattform().ProcessMessages();
        if (abbrechen && abbrechen()) {
            return false;
        }
        // The difference wraps with the counter, so a wait across its wrap
        // ends on time.
    } while (Plattform().GetTickCount() - start <= millisekunden);
    return true;
}

bool CursorGleiten(
    int32_t startX, int32_t startY, int32_t zielX, int32_t zielY, const TAbbruch &abbrechen)
{
    TPlattform &plattform = Plattform();
    const THandCursor hand(plattform);

    int32_t x = startX;
    int32_t y = startY;
    TPunkt gesetzt {x, y};
    const auto setzen = [&] {
        gesetzt = {x, y};
        plattform.SetCursorPos(x, y);
    };
    // One step: the pointer placed, then one tick of waiting.
    const auto schreiten = [&] {
        setzen();
        return Warte(0, abbrechen);
    };
    setzen();

    const int32_t t = CursorTempo;
    // Each pass runs the longer axis in steps of t, as many as the ratio of
    // the distances, then moves the shorter axis one pixel.
    while (std::abs(x - zielX) > GleitNaehe || std::abs(y - zielY) > GleitNaehe) {
        const int32_t dx = std::max(std::abs(x - zielX), 1);
        const int32_t dy = std::max(std::abs(y - zielY), 1);
        if (dy < dx) {
            for (int32_t schritt = dx / dy; schritt > 0; --schritt) {
                // Past the target, x swings around it by t.
                if (x < zielX) {
                    x += t;
                } else if (x > zielX) {
                    x -= t;
                }
                if (!schreiten()) {
                    return false;
                }
            }
            y += Richtung(y, zielY);
        } else {
            for (int32_t schritt = dy / dx; schritt > 0; --schritt) {
                // Two separate tests: coming from above, a step past the
                // target is taken back at once.
                if (y < zielY) {
                    y += t;
                }
                if (y > zielY) {
                    y -= t;
                }
                if (!schreiten()) {
                    return false;
                }
            }
            x += Richtung(x, zielX);
        }
    }
    // The last one-pixel move of the shorter axis shows only with one more
    // placement: without it the pointer could stay 13 pixels off.
    if (gesetzt != TPunkt {x, y}) {
        setzen();
    }
    return true;
}
