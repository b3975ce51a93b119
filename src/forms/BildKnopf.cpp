/*
 * Draws a transparent round button and decides which clicks hit it. The look is worked out anew at
 * each paint from the button's held, hover and focus state, so a change of state needs only a
 * repaint. The mouse is tested against a circle, not the widget's square.
 */
#include "BildKnopf.h"

#include <QKeyEvent>
#include <QPainter>

TBildKnopf::TBildKnopf(const QRect &scheibe, const QString &name, QWidget *eltern)
    : QAbstractButton(eltern)
{
    // Grown by Rand on each side: a disc of 100 x 100 at (50, 50) gives a widget of 112 x 112 at
    // (44, 44).
    setGeometry(scheibe.adjusted(-Rand, -Rand, Rand, Rand));
    setAccessibleName(name);
    setToolTip(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Without a background fill the parent's picture stays visible beneath.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TBildKnopf::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF scheibe = QRectF(rect()).adjusted(Rand, Rand, -Rand, -Rand);
    const bool gedrueckt = isDown();

    // Lit under the pointer, darkened while held.
    if (gedrueckt) {
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(0, 0, 0, 60));
        maler.drawEllipse(scheibe);
    } else if (underMouse()) {
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(255, 255, 255, 70));
        maler.drawEllipse(scheibe);
    }

    // A raised edge, light from the top left; held, it is sunken.
    const QColor hell(255, 255, 255, 230);
    const QColor dunkel(0, 0, 0, 150);
    const QRectF kante = scheibe.adjusted(1.5, 1.5, -1.5, -1.5);
    maler.setBrush(Qt::NoBrush);
    maler.setPen(QPen(gedrueckt ? dunkel : hell, 3, Qt::SolidLine, Qt::FlatCap));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock: 45 to 225 degrees
    // is the upper left half.
    maler.drawArc(kante, 45 * 16, 180 * 16);
    maler.setPen(QPen(gedrueckt ? hell : dunkel, 3, Qt::SolidLine, Qt::FlatCap));
    maler.drawArc(kante, 225 * 16, 180 * 16);

    // The focus: a dark ring and a light one round the disc, so it shows on
    // sky and cloud alike.
    if (hasFocus()) {
        maler.setPen(QPen(Qt::black, 3));
        // Black covers 0 to 3 pixels from the border, white 3 to 5, both within Rand.
        maler.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        maler.setPen(QPen(Qt::white, 2));
        maler.drawEllipse(QRectF(rect()).adjusted(4, 4, -4, -4));
    }
}

void TBildKnopf::keyPressEvent(QKeyEvent *ereignis)
{
    if ((ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter)
        && !ereignis->isAutoRepeat()) {
        ereignis->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(ereignis);
}

bool TBildKnopf::hitButton(const QPoint &punkt) const
{
    // Round: the corners of the square miss.
    const QPointF mitte = QRectF(rect()).center();
    const double dx = punkt.x() - mitte.x();
    const double dy = punkt.y() - mitte.y();
    // Half the widget, so the margin round the disc is clickable too.
    const double r = width() / 2.0;
    return dx * dx + dy * dy <= r * r;
}

void TBildKnopf::enterEvent(QEnterEvent *ereignis)
{
    // paintEvent reads underMouse(), so the light needs a repaint here and on leaving.
    update();
    QAbstractButton::enterEvent(ereignis);
}

void TBildKnopf::leaveEvent(QEvent *ereignis)
{
    update();
    QAbstractButton::leaveEvent(ereignis);
}
