// What a screen reader (Orca over AT-SPI) finds in the game window besides
// its buttons and the task label: each board as an accessible table of 25
// cells, a line that speaks what just happened, and the think-time clock as
// a progress indicator. The painted parts get their accessible interfaces
// through a factory installed once (ZugangEinrichten).
#pragma once

#include <QString>
#include <QWidget>

// Installs the factory for the boards, the announcements and the clock;
// more calls change nothing.
void ZugangEinrichten();

// An invisible status line whose accessible name is the last announcement;
// each announcement is a name change, which a screen reader speaks at once.
class TAnsage : public QWidget
{
    Q_OBJECT

public:
    explicit TAnsage(QWidget *eltern);
    void Sagen(const QString &text);
};

// Lies over the painted clock's disc; a screen reader reads it as a
// progress indicator whose value is the share of the think time left, in
// percent.
class TUhrAnzeige : public QWidget
{
    Q_OBJECT

public:
    explicit TUhrAnzeige(QWidget *eltern);
    int Prozent() const { return prozent; }
    // A screen reader hears of every tenth.
    void ProzentSetzen(int neu);

private:
    int prozent = 100;
};
