#include "PaintBox.h"

#include "Form.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget *eltern)
    : QWidget(eltern)
    , Canvas(0, 0, clBtnFace)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    Canvas.Geaendert = [this](const QRect &teil) {
        update(teil);
    };
}

void TPaintBox::SetBounds(int links, int oben, int breite, int hoehe)
{
    setGeometry(links, oben, breite, hoehe);
    Canvas.GroesseSetzen(width(), height(), Color);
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
    maler.drawImage(ereignis->rect(), Canvas.Bild(), ereignis->rect());
}

void TPaintBox::resizeEvent(QResizeEvent *)
{
    Canvas.GroesseSetzen(width(), height(), Color);
}

void TPaintBox::mousePressEvent(QMouseEvent *ereignis)
{
    if (OnMouseDown) {
        const QPoint punkt = ereignis->position().toPoint();
        OnMouseDown(punkt.x(), punkt.y());
    }
}
