// A one-line status label whose whole text always fits its width: a text too
// wide is drawn with its wide gaps narrowed, then in a smaller font, and only
// then cut with "…" at its end (the full text then in the tooltip). The
// label's text itself stays whole, for screen readers and the program.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

class TStatusZeile : public QLabel
{
public:
    explicit TStatusZeile(QWidget *eltern = nullptr);

    // The text and the font as drawn in the current width.
    struct TGezeigt
    {
        QString Text;
        QFont Schrift;
        bool Gekuerzt = false; // cut with "…"
    };
    TGezeigt Gezeigt() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *ereignis) override;
};
