// The game window: both boards side by side on one paint box, the player
// names above them, the task label below them, the pass button under the
// left board and the end button under the right one.
#pragma once

#include "Form.h"
#include "PaintBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

class TBingoForm : public TForm
{
    Q_OBJECT

public:
    explicit TBingoForm(QWidget *eltern = nullptr);

    QPushButton *EndeButton;
    TPaintBox *PaintBox1;
    QLabel *Label1; // the task of the turn
    QToolButton *PassButton;
    QTimer *Timer1; // the think-time clock's tick
    // The winner's message adds the exact time ("BingoZeit" in the configuration).
    bool ZeigeZeit = false;

    // Fits and shows the backdrop; set by whoever created one.
    std::function<void()> BackdropZeigen;

    // Draws all 50 cells and the names and, with a think time, restarts the clock.
    void FormPaint() override;
    // Both player names, the one to move in the colour of its chips.
    void NamenZeichnen();
    // Shows the pass button held down (the computer's pass) or releases it.
    void PassButtonGedrueckt(bool gedrueckt);

protected:
    void FormShow() override;
    void FormActivate() override;
    void ClientGroesseGeaendert() override;

private:
    void FormCreate();
    void ButtonsAnordnen();
    void EndeButtonClick();
    void Timer1Timer();
};
