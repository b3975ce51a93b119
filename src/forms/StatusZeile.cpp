#include "StatusZeile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The font shrinks to no less than this share of its size.
constexpr double KleinsteSchrift = 0.75;
// Room at each end, inside the frame.
constexpr int Innenrand = 3;

} // namespace

TStatusZeile::TStatusZeile(QWidget *eltern)
    : QLabel(eltern)
{
    setTextFormat(Qt::PlainText);
}

TStatusZeile::TGezeigt TStatusZeile::Gezeigt() const
{
    const int breite = contentsRect().width() - 2 * Innenrand;
    const auto passt = [breite](const QString &text, const QFont &schrift) {
        return QFontMetrics(schrift).horizontalAdvance(text) <= breite;
    };
    QString gezeigt = text();
    QFont schrift = font();
    if (passt(gezeigt, schrift)) {
        return {gezeigt, schrift};
    }
    // The gaps between the parts: three spaces still part them.
    static const QRegularExpression luecke(QStringLiteral(" {4,}"));
    gezeigt.replace(luecke, QStringLiteral("   "));
    const int pixel =
        schrift.pixelSize() > 0 ? schrift.pixelSize() : QFontMetrics(schrift).height();
    const int kleinste = static_cast<int>(pixel * KleinsteSchrift);
    for (int groesse = pixel; groesse >= kleinste; --groesse) {
        schrift.setPixelSize(groesse);
        if (passt(gezeigt, schrift)) {
            return {gezeigt, schrift};
        }
    }
    return {QFontMetrics(schrift).elidedText(gezeigt, Qt::ElideRight, breite), schrift, true};
}

QSize TStatusZeile::minimumSizeHint() const
{
    // Any width will do: the text is fitted to it.
    return {0, QLabel::minimumSizeHint().height()};
}

void TStatusZeile::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    drawFrame(&maler);
    const TGezeigt gezeigt = Gezeigt();
    // Cut, the whole text is at hand under the pointer.
    setToolTip(gezeigt.Gekuerzt ? text() : QString());
    maler.setFont(gezeigt.Schrift);
    maler.setPen(palette().color(foregroundRole()));
    maler.drawText(contentsRect().adjusted(Innenrand, 0, -Innenrand, 0), alignment(), gezeigt.Text);
}
