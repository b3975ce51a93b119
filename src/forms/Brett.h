// One player's board as the keyboard and a screen reader meet it. The cells
// are drawn by the match on the game window's paint box; this widget lies
// over them, lets every mouse click through to the paint box, and adds what
// the picture alone does not give: the focused cell with its ring, the arrow
// keys, Return and Space to choose, and the accessible table of 25 cells
// (BrettZugang) that tells a screen reader each answer, place and state.
#pragma once

#include "MyButtons.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The ring around the focused cell: a dark band filling the gap outside the
// cell's edge, a light one on the edge and a dark line inside it, just short
// of the chip, so that it shows on any colour of chip or background.
inline constexpr int FokusRingAussen = 4;
inline constexpr int FokusRingHell = 2;
inline constexpr int FokusRingInnen = 1;

class TBrett : public QWidget
{
    Q_OBJECT

public:
    // The left or the right board, lying over the paint box whose top-left
    // corner is at `paintBox` in the window `eltern`.
    TBrett(bool links, QPoint paintBox, QWidget *eltern);

    bool Links() const { return links; }
    const TSpielfeld &Feld() const;
    // "Brett von Lena".
    QString Name() const;

    // The focused cell, [column, row] from 1; the top-left one at first.
    int Spalte() const { return spalte; }
    int Zeile() const { return zeile; }
    void ZelleSetzen(int spalte, int zeile);

    // The cell under a finger lights up; (0, 0): none.
    void BeruehrungZeigen(int spalte, int zeile);
    bool Beruehrt() const { return beruehrtSpalte > 0; }

    // The board of the person to move takes the keys (and Tab reaches it);
    // otherwise every key for it is swallowed.
    bool NimmtTasten() const { return tastenAn; }
    void TastenSetzen(bool an);
    // Takes the keyboard focus; a screen reader hears of the focused cell
    // before this returns, so before anything the program says next.
    void FokusNehmen();

    // The cell's place in paint-box pixels, the edge line included.
    QRect ZellRechteck(int spalte, int zeile) const;
    // The cell [column, row] at (x, y) of the paint box; none beside the cells.
    std::optional<std::pair<int, int>> ZelleBei(int x, int y) const;
    // The cell's place on the screen, as large as the window shows it.
    QRect ZelleAufSchirm(int spalte, int zeile) const;
    // The board's place in the window as laid out: the cells and the ring.
    QRect Platz() const { return platz; }
    // The index of a cell among the board's 25 accessible children, row by
    // row; and back.
    static int Index(int spalte, int zeile) { return (zeile - 1) * FeldSeite + spalte - 1; }
    static int SpalteVon(int index) { return index % FeldSeite + 1; }
    static int ZeileVon(int index) { return index / FeldSeite + 1; }

    // Return or Space on the focused cell, or a screen reader's press:
    // the cell chosen, as a click on it.
    std::function<void(int spalte, int zeile)> OnWaehlen;
    // While it answers yes, Return and Space choose nothing.
    std::function<bool()> WahlRuht;
    // A screen reader's press: chosen once the bus call has returned, so a
    // message box that the choice opens does not hold the screen reader.
    void Druecken(int spalte, int zeile);

    // The cell was drawn anew: a screen reader hears of a new answer or a
    // chip that came or went.
    void ZelleGezeichnet(int spalte, int zeile);
    // All cells were drawn anew (a new match).
    void AllesGezeichnet();

    // Whether a screen reader hears the cell as covered: a chip of its
    // player's, not the red one that shows a passed answer for a moment.
    static bool Bedeckt(const TKnopf &knopf);
    // "Feld 8,4, Zeile 3, Spalte 3, frei": the cell as a screen reader
    // names it in a sentence.
    QString ZellText(int spalte, int zeile) const;
    // What a screen reader reads as the cell's description: its place and
    // whether it is covered ("Zeile 3, Spalte 3, frei").
    QString Beschreibung(int spalte, int zeile) const;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void focusInEvent(QFocusEvent *ereignis) override;
    void focusOutEvent(QFocusEvent *ereignis) override;

private:
    // A screen reader hears that the focus is on the cell now.
    void FokusMelden();
    // The cell after the board that just took the focus, once.
    void ZelleNachreichen();

    struct TGemeldet
    {
        std::string loesung;
        bool bedeckt = false;
    };

    bool links;
    QPoint paintBox;
    QRect platz;
    int spalte = 1;
    int zeile = 1;
    int beruehrtSpalte = 0;
    int beruehrtZeile = 0;
    bool tastenAn = false;
    // The board took the focus, and a screen reader has not yet heard of
    // its cell.
    bool zelleOffen = false;
    // What a screen reader was last told of each cell.
    std::array<TGemeldet, FeldSeite * FeldSeite> gemeldet {};
    QString gemeldeterName;
};
