// A round picture in the title window made a button: it lies over a disc
// painted in the title picture, shows itself raised, lit under the pointer,
// pressed when held, and ringed when it has the keyboard focus; a click,
// Space or Return presses it.
#pragma once

#include <QAbstractButton>

class TBildKnopf : public QAbstractButton
{
    Q_OBJECT

public:
    // The disc of the picture: its bounding square in the parent's pixels.
    // `name` is what a screen reader says and the tooltip shows.
    TBildKnopf(const QRect &scheibe, const QString &name, QWidget *eltern);

    // Around the disc, for the raised edge and the focus ring.
    static constexpr int Rand = 6;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool hitButton(const QPoint &punkt) const override;
    void enterEvent(QEnterEvent *ereignis) override;
    void leaveEvent(QEvent *ereignis) override;
};
