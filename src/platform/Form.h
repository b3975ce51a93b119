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
//
// On a screen at a scale above 1 the canvases are drawn at the screen's own
// resolution. "Vollbild" enlarges the whole client area evenly to fill the
// screen, centred, its proportions kept: the canvases keep their
// coordinates and are drawn at the finer resolution, and the children laid
// out through PlatzSetzen and SchriftSetzen are enlarged with them, so the
// program lays out and draws as at the usual size.
#pragma once

#include "Leinwand.h"

#include <QDialog>
#include <QFont>
#include <QMargins>
#include <QPointer>
#include <QRect>

#include <map>
#include <optional>

class QWindow;

// `teil` enlarged by `zoom`, its origin moved to `ecke`; each edge is
// rounded where it falls, so that neighbours meet without a gap.
QRect RechteckVergroessert(const QRect &teil, double zoom, QPointF ecke = {});

// Brings a window of the program in front again: not minimised, shown,
// raised and active.
void NachVorneHolen(QWidget &fenster);

class TForm : public QDialog
{
    Q_OBJECT

public:
    explicit TForm(QWidget *eltern = nullptr);
    ~TForm() override;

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

    // The client area as laid out (in Vollbild: before it was enlarged).
    int ClientWidth() const { return Vergroessert() ? buehne.width() : width(); }
    int ClientHeight() const { return Vergroessert() ? buehne.height() : height(); }

    // Vollbild on or off; off, the window is back at its place and size.
    void VollbildSetzen(bool an);
    bool Vollbild() const { return vollbild; }
    // The client area enlarged evenly by `faktor` (1: as laid out) in a
    // window of that size, not filling the screen; Vollbild goes first.
    void Vergroessern(double faktor);
    // How much the client area is enlarged (1 unless in Vollbild), and where
    // its top-left corner stands in the window.
    double Zoom() const { return zoom; }
    QPointF Ecke() const { return ecke; }
    // Client-area pixels as laid out to the window's pixels.
    QRect Vergroessert(const QRect &teil) const { return RechteckVergroessert(teil, zoom, ecke); }
    // A point of the client area as laid out, on the screen.
    QPoint AufSchirm(QPoint punkt) const;

    // A child's place and font as laid out (at Zoom 1); set through these,
    // the child follows Vollbild.
    QRect Platz(const QWidget *kind) const;
    void PlatzSetzen(QWidget *kind, const QRect &platz);
    void Verschieben(QWidget *kind, int x, int y);
    void GroesseSetzen(QWidget *kind, int breite, int hoehe);
    // The child's size for its content (adjustSize), as laid out.
    void Anpassen(QWidget *kind);
    QFont Schrift(const QWidget *kind) const;
    void SchriftSetzen(QWidget *kind, const QFont &schrift);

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
    // The canvases at the resolution of the screen and the enlargement.
    void AufloesungAnwenden();
    // Zoom and corner for the window's size; the children placed anew.
    void ZoomAnwenden();
    bool Vergroessert() const { return vollbild || vergroesserung != 1.0; }
    // The window's size when enlarged by Vergroessern.
    QSize VergroesserteGroesse() const;
    void KindAnwenden(QWidget *kind);

    // A child's layout: its place, and its own font if it has one.
    struct TAnordnung
    {
        QRect Platz;
        std::optional<QFont> Schrift;
    };
    std::map<QWidget *, TAnordnung> anordnung;
    // The child's layout, taken as it stands when it is first asked for.
    TAnordnung &Eintrag(QWidget *kind);
    bool vollbild = false;
    double vergroesserung = 1.0; // Vergroessern's
    QSize buehne; // the client area as laid out, while enlarged
    QFont fensterSchrift; // the window's own font, as laid out
    double zoom = 1.0;
    QPointF ecke;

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
