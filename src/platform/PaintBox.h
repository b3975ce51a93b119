// A paint box: a plain area of a window that the program draws on through
// its canvas. It has no paint handler of its own; when the system needs its
// pixels again it copies them from the canvas's picture.
#pragma once

#include "Leinwand.h"

#include <QWidget>

#include <functional>

class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *eltern);

    TCanvas Canvas;

    // The background; a paint box shows the colour of the window it sits on.
    TColor Color = clBtnFace;

    // Any mouse button pressed at (x, y), in paint-box pixels as laid out;
    // a finger's tap as well, once it is lifted where it touched.
    std::function<void(int x, int y)> OnMouseDown;
    // A finger touches (x, y), or moves there; (-1, -1): it is lifted or
    // the touch was cancelled.
    std::function<void(int x, int y)> OnBeruehrt;

    // Place and size in the window; the canvas takes the new size at once,
    // also while the window is hidden.
    void SetBounds(int links, int oben, int breite, int hoehe);

    // Has the window repaint it (and everything else) through its paint handler.
    void Invalidate();

    // How much its window enlarges it (Vollbild); 1 otherwise.
    double Zoom() const;

protected:
    bool event(QEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;

private:
    QPoint Logisch(QPointF punkt) const;
    QPoint beruehrtBei {-1, -1}; // where the finger went down
};
