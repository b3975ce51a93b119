// The computer's move: it never errs, and it shows its move by gliding the
// real pointer to the cell it covers or to the pass button.
#include "Computerzug.h"

#include "Spiel.h"
#include "Spielstand.h"

namespace {

// How long the computer holds the pass button down, in milliseconds.
constexpr uint32_t PassGedruecktMs = 100;

} // namespace

TPunkt ZellZiel(TPunkt paintBox, const TKnopf &knopf)
{
    return {paintBox.X + knopf.Links + knopf.Breite / 2, paintBox.Y + knopf.Oben + knopf.Hoehe / 2};
}

TPunkt PassZiel(const TRechteck &passButton)
{
    return {passButton.Links + passButton.Breite / 2, passButton.Oben + passButton.Hoehe / 2};
}

void TSpiel::ComputerZug()
{
    // Column by column, then row by row: with a repeated answer the lowest
    // column, then the lowest row, is covered.
    TSpielfeld &feld = FeldAmZug();
    TKnopf *treffer = nullptr;
    for (int spalte = 1; spalte <= FeldSeite && treffer == nullptr; ++spalte) {
        for (int zeile = 1; zeile <= FeldSeite && treffer == nullptr; ++zeile) {
            TKnopf &knopf = feld(spalte, zeile);
            if (knopf.Erhaben && knopf.Loesung == AktLoesung) {
                treffer = &knopf;
            }
            Plattform().ProcessMessages();
        }
    }

    const TPunkt start = Plattform().GetCursorPos();
    if (treffer != nullptr) {
        const TPunkt ziel = ZellZiel(fenster.PaintBoxAufSchirm(), *treffer);
        CursorGleiten(start.X, start.Y, ziel.X, ziel.Y);
        if (!fenster.Sichtbar()) {
            return; // closed during the glide: the move is dropped
        }
        treffer->Erhaben = false;
        ++treffer->Modus;
        fenster.KnopfZeichnen(*treffer);
        Plattform().ProcessMessages();
        return;
    }
    // Nothing to cover: the pass button flashes down; its click handler is
    // not called, there is no solution to show.
    const TPunkt ziel = PassZiel(fenster.PassButtonAufSchirm());
    CursorGleiten(start.X, start.Y, ziel.X, ziel.Y);
    fenster.PassButtonGedrueckt(true);
    Warte(PassGedruecktMs);
    fenster.PassButtonGedrueckt(false);
}
