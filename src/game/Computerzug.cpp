// The computer's move: it never errs, and it shows its move by gliding the
// real pointer to the cell it covers or to the pass button.
#include "Computerzug.h"

#include "MyTools.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "Zugfolge.h"

namespace {

// How long the computer holds the pass button down, in milliseconds.
constexpr uint32_t PassGedruecktMs = 100;

} // namespace

std::optional<std::pair<int, int>> ZelleMitLoesung(
    const TSpielfeld &feld, const std::string &loesung)
{
    for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
        for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
            if (feld(spalte, zeile).Erhaben
                && GleicherZahlwert(feld(spalte, zeile).Loesung, loesung)) {
                return std::pair {spalte, zeile};
            }
        }
    }
    return std::nullopt;
}

TPunkt ZellMitte(const TKnopf &knopf)
{
    return {knopf.Links + knopf.Breite / 2, knopf.Oben + knopf.Hoehe / 2};
}

TPunkt PassZiel(const TRechteck &passButton)
{
    return {passButton.Links + passButton.Breite / 2, passButton.Oben + passButton.Hoehe / 2};
}

bool TSpiel::Unterbrochen()
{
    return !fenster.Sichtbar() || !fenster.ProgrammAktiv();
}

bool TSpiel::ComputerZug()
{
    // Column by column, then row by row: with a repeated answer the lowest
    // column, then the lowest row, is covered. The window stays alive while
    // the cells are looked at, one processing of messages per cell.
    TSpielfeld &feld = FeldAmZug();
    const auto zelle = ZelleMitLoesung(feld, AktLoesung);
    const int angesehen =
        zelle ? (zelle->first - 1) * FeldSeite + zelle->second : FeldSeite * FeldSeite;
    for (int i = 0; i < angesehen; ++i) {
        Plattform().ProcessMessages();
        if (Unterbrochen()) {
            return false;
        }
    }
    TKnopf *treffer = zelle ? &feld(zelle->first, zelle->second) : nullptr;

    const TAbbruch abbrechen = [this] {
        return Unterbrochen();
    };
    const TPunkt start = Plattform().GetCursorPos();
    if (treffer != nullptr) {
        const TPunkt ziel = fenster.PaintBoxAufSchirm(ZellMitte(*treffer));
        if (!CursorGleiten(start.X, start.Y, ziel.X, ziel.Y, abbrechen)) {
            return false; // the move is dropped, or made again later
        }
        treffer->Erhaben = false;
        ++treffer->Modus;
        fenster.KnopfZeichnen(*treffer);
        fenster.Ansagen(DecktAnsage(SpielerAmZug(), treffer->Loesung));
        Plattform().ProcessMessages();
        return true;
    }
    // Nothing to cover: the pass button flashes down; its click handler is
    // not called, there is no solution to show.
    const TPunkt ziel = PassZiel(fenster.PassButtonAufSchirm());
    if (!CursorGleiten(start.X, start.Y, ziel.X, ziel.Y, abbrechen)) {
        return false;
    }
    fenster.PassButtonGedrueckt(true);
    const bool gewartet = Warte(PassGedruecktMs, abbrechen);
    fenster.PassButtonGedrueckt(false);
    if (gewartet) {
        fenster.Ansagen(PasstAnsage(SpielerAmZug()));
    }
    return gewartet;
}
