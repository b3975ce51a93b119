// A window of the program: a dialog-like top-level window whose client area
// has a canvas, like a paint box, and whose size and place are given as the
// outer size (frame and caption included), as the program's layouts are.
//
// The paint handler FormPaint runs only when the window is really exposed
// (shown, uncovered, or repainted on request through Invalidate), never when
// the system merely copies the canvases' pictures to the screen: the game
// window's paint handler restarts the think-time clock, and drawing itself
// asks for such copies, so a paint handler run on every copy would restart
// the clock for ever and never let it run out.
#pragma once

#include "Leinwand.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <QRect>

class QWindow;

// Brings a window of the program in front again: not minimised, shown,
// raised and active.
void NachVorneHolen(QWidget &fenster);

class TForm : public QDialog
{
    Q_OBJECT

public:
    explicit TForm(QWidget *eltern = nullptr);

    // The client area.
    TCanvas Canvas;

    TColor Color() const { return farbe; }
    void SetColor(TColor neu);

    // Outer place and size on the screen. The frame is the system's; until
    // the window has been shown it is taken as none, and once it is known the
    // client area is made smaller so the outer size stays as set.
    int Left() const;
    int Top() const;
    int Width() const { return aussen.width(); }
    int Height() const { return aussen.height(); }
    void SetBounds(int links, int oben, int breite, int hoehe);

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }

    // The frame in use: client area to outer edges.
    QMargins Rahmen() const { return rahmen; }

    // Erases the canvases and runs the paint handler when messages are next processed.
    void Invalidate();

    // Whether the title bar offers to minimise the window. In front of the
    // full-screen backdrop a minimised window could not be found again, so
    // there it is not offered, and a window minimised all the same (by the
    // window manager's keys) comes straight back. Set before it is shown.
    void MinimierenErlauben(bool erlaubt);

protected:
    // Each time the window is shown, before it appears.
    virtual void FormShow() { }
    // The window is exposed: the canvases have just been erased.
    virtual void FormPaint() { }
    // The window has become the active window: it was shown, or another
    // window of the program was active before. A return from another
    // program, or from a message box of this window's own (which belongs to
    // what showed it), is no activation of the program's and calls nothing.
    virtual void FormActivate() { }
    // Another window of the program, or another program, became active.
    virtual void FormDeactivate() { }
    // The window is being closed (end button, title bar or close()).
    virtual void FormClose() { }
    // The client area has a new size (also when the frame became known).
    virtual void ClientGroesseGeaendert() { }

    void showEvent(QShowEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void changeEvent(QEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void GroesseAnwenden();
    void RahmenPruefen();
    void Neuzeichnen();

    TColor farbe = clBtnFace;
    QRect aussen;
    QMargins rahmen;
    bool rahmenBekannt = false;
    QPointer<QWindow> fenster;
    bool neuzeichnenAngefordert = false;
    bool minimierenErlaubt = true;
    // Where the activation went when the window last lost it.
    enum class TAktivierungWeg { EigenesFenster, EigeneMeldung, AnderesProgramm };
    TAktivierungWeg aktivierungWeg = TAktivierungWeg::EigenesFenster;
};
