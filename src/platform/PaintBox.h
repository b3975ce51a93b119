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

    // Any mouse button pressed at (x, y), in paint-box pixels.
    std::function<void(int x, int y)> OnMouseDown;

    // Place and size in the window; the canvas takes the new size at once,
    // also while the window is hidden.
    void SetBounds(int links, int oben, int breite, int hoehe);

    // Has the window repaint it (and everything else) through its paint handler.
    void Invalidate();

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
};
