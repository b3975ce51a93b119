/*
 * Shows a canvas's picture in a widget and turns presses and touches into callbacks. Drawing on
 * the canvas reports a changed rectangle, which schedules a repaint; the paint event then copies
 * that part at the window's zoom. Positions go the opposite way and are divided by the zoom before
 * a callback sees them.
 */
#include "PaintBox.h"

#include "Form.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTouchEvent>

#include <cmath>

TPaintBox::TPaintBox(QWidget *eltern)
    : QWidget(eltern)
    , Canvas(0, 0, clBtnFace)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);
    Canvas.Geaendert = [this](const QRect &teil) {
        const double zoom = Zoom();
        // The canvas reports pixels as laid out, while the widget repaints enlarged ones; one more
        // pixel on each side leaves room for rounding at the edges.
        update(zoom == 1.0 ? teil : RechteckVergroessert(teil, zoom).adjusted(-1, -1, 1, 1));
    };
}

double TPaintBox::Zoom() const
{
    const auto *form = qobject_cast<const TForm *>(window());
    return form != nullptr ? form->Zoom() : 1.0;
}

void TPaintBox::SetBounds(int links, int oben, int breite, int hoehe)
{
    if (auto *form = qobject_cast<TForm *>(window())) {
        form->PlatzSetzen(this, QRect(links, oben, breite, hoehe));
    } else {
        setGeometry(links, oben, breite, hoehe);
    }
    // Done here as well because resizeEvent leaves the canvas alone while enlarged, and Qt holds
    // back the resize event of a hidden widget.
    Canvas.GroesseSetzen(breite, hoehe, Color);
}

void TPaintBox::Invalidate()
{
    if (auto *form = qobject_cast<TForm *>(window())) {
        form->Invalidate();
    }
}

void TPaintBox::paintEvent(QPaintEvent *ereignis)
{
    QPainter maler(this);
    Canvas.Zeigen(maler, ereignis->rect(), Zoom());
}

void TPaintBox::resizeEvent(QResizeEvent *)
{
    // Enlarged, the canvas keeps its size as laid out.
    if (Zoom() == 1.0) {
        Canvas.GroesseSetzen(width(), height(), Color);
    }
}

QPoint TPaintBox::Logisch(QPointF punkt) const
{
    punkt /= Zoom();
    // Rounded down, since a bare cast would pull positions just outside onto the edge: at zoom 2,
    // -1 becomes -0.5 and then -1, not 0.
    return {static_cast<int>(std::floor(punkt.x())), static_cast<int>(std::floor(punkt.y()))};
}

void TPaintBox::mousePressEvent(QMouseEvent *ereignis)
{
    if (OnMouseDown) {
        const QPoint punkt = Logisch(ereignis->position());
        OnMouseDown(punkt.x(), punkt.y());
    }
}

bool TPaintBox::event(QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // Taken as touches, not as the mouse clicks Qt would make of them:
        // the cell lights up under the finger and is chosen once it is
        // lifted there; a second finger or a cancelled touch chooses nothing.
        auto *beruehrung = static_cast<QTouchEvent *>(ereignis);
        ereignis->accept();
        const bool einFinger = beruehrung->pointCount() == 1;
        const QPoint punkt = einFinger ? Logisch(beruehrung->point(0).position()) : QPoint(-1, -1);
        const auto melden = [this](QPoint wo) {
            if (OnBeruehrt) {
                OnBeruehrt(wo.x(), wo.y());
            }
        };
        if (ereignis->type() == QEvent::TouchBegin) {
            beruehrtBei = punkt;
            melden(punkt);
        } else if (ereignis->type() == QEvent::TouchUpdate) {
            melden(einFinger ? punkt : QPoint(-1, -1));
            if (!einFinger) {
                // Forgetting the start spoils the whole touch, even if a single finger remains
                // when it ends.
                beruehrtBei = {-1, -1};
            }
        } else {
            const QPoint anfang = beruehrtBei;
            // Cleared before the callbacks run, so that a touch beginning inside one keeps its own
            // starting point.
            beruehrtBei = {-1, -1};
            melden({-1, -1});
            if (ereignis->type() == QEvent::TouchEnd && einFinger && anfang.x() >= 0
                && OnMouseDown) {
                OnMouseDown(punkt.x(), punkt.y());
            }
        }
        return true;
    }
    default:
        return QWidget::event(ereignis);
    }
}
