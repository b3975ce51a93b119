// The game window: both boards side by side on one paint box, the player
// names above them, the task label below them, the pass button under the
// left board and the end button under the right one. It holds the layout and
// the drawing; the match itself (Spiel) gets every event and reaches back
// through the TSpielFenster interface.
#pragma once

#include "Brett.h"
#include "Form.h"
#include "PaintBox.h"
#include "Spiel.h"
#include "SpielFenster.h"
#include "SpielZugang.h"
#include "Takt.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <optional>

class TBingoForm : public TForm, public TSpielFenster
{
    Q_OBJECT

public:
    explicit TBingoForm(QWidget *eltern = nullptr);

    QPushButton *EndeButton;
    TPaintBox *PaintBox1;
    QLabel *Label1; // the task of the turn
    QToolButton *PassButton;
    TTakt *Timer1; // the think-time clock's tick, every 100 ms
    // The boards for the keyboard and a screen reader, over the paint box.
    TBrett *BrettLinks;
    TBrett *BrettRechts;
    // What a screen reader is told unasked, and the clock as it reads it.
    TAnsage *Ansage;
    TUhrAnzeige *Uhr;
    // The winner's message adds the exact time ("BingoZeit" in the configuration).
    bool ZeigeZeit = false;

    // A key this soon after a message box closed (milliseconds) was meant
    // for the box: it neither chooses a cell nor presses a button.
    static constexpr uint32_t TastenRuheNachMeldung = 500;
    bool TastenRuhen() const;

    // The match played in this window.
    TSpiel Spiel;

    // Fits and shows the backdrop; set by whoever created one.
    std::function<void()> BackdropZeigen;

    // Matches are played in Vollbild: the whole window enlarged evenly to
    // fill the screen. F11 switches it in the window, Esc leaves it.
    bool VollbildGewuenscht() const { return vollbildGewuenscht; }
    void VollbildWuenschen(bool an);
    // Told when F11 or Esc in the window changed the wish.
    std::function<void(bool an)> VollbildGewechselt;

    // The window's paint handler: the match draws all cells, the names and the clock.
    void FormPaint() override;

    // TSpielFenster
    void KnopfZeichnen(const TKnopf &knopf) override;
    void NamenZeichnen() override;
    int32_t AufgabenBreite(std::string_view text) override;
    void Label1Setzen(const std::string &text) override;
    void Label1Platzieren(int32_t links) override;
    void TastenBrettSetzen(TTastenBrett brett) override;
    void Ansagen(const std::string &text) override;
    void Melden(const TMeldung &meldung) override;
    bool ZeitZeigen() override { return ZeigeZeit; }
    TRechteck Fenster() override;
    TPunkt PaintBoxAufSchirm(TPunkt punkt) override;
    TRechteck PassButtonAufSchirm() override;
    std::string PassButtonText() override;
    void PassButtonTextSetzen(const std::string &text) override;
    void PassButtonGedrueckt(bool gedrueckt) override;
    void TimerStarten() override;
    void TimerStoppen() override;
    void UhrEllipse(const TRechteck &kasten, TColor farbe) override;
    void UhrTorte(const TRechteck &kasten, TPunkt von, TPunkt bis, TColor farbe) override;
    void Invalidieren() override;
    bool Sichtbar() override;
    void Schliessen() override;
    bool ProgrammAktiv() override;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    void ClientGroesseGeaendert() override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;

private:
    // The board a cell drawn at `knopf` belongs to.
    TBrett *BrettVon(const TKnopf &knopf) const;
    void FormCreate();
    void ButtonsAnordnen();
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

    // When the last message box closed, by the platform's tick count.
    std::optional<uint32_t> meldungZu;
    bool vollbildGewuenscht = false;
};
