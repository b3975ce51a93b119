// What a screen reader (Orca over AT-SPI) finds in the game window besides
// its buttons and the task label: each board as an accessible table of 25
// cells, a line that speaks what just happened, and the think-time clock as
// a progress indicator. The painted parts get their accessible interfaces
// through a factory installed once (ZugangEinrichten).
#pragma once

#include <QString>
#include <QWidget>

#include <array>

// Installs the factory for the boards, the announcements and the clock;
// more calls change nothing.
void ZugangEinrichten();

// A new board: its cells become new accessible objects, so a screen reader
// drops what it knew of the old ones at once, instead of being told of 25
// changes (which floods it: Orca then drops the notices that follow).
void ZellenErneuern(QWidget *brett);

// A notice that a screen reader speaks as soon as it shows, wherever the
// focus is: an invisible notification, shown anew for each text.
class TMeldungZeile : public QWidget
{
    Q_OBJECT

public:
    explicit TMeldungZeile(QWidget *eltern);
    void Zeigen(const QString &text);
};

// An invisible status line whose accessible name is the last announcement
// (a name change for the screen readers that speak those); each
// announcement is also shown as a notice, which every screen reader speaks.
class TAnsage : public QWidget
{
    Q_OBJECT

public:
    explicit TAnsage(QWidget *eltern);
    // How a turn ended ("Richtig", "PC deckt 12,5 ab").
    void Sagen(const QString &text);
    // News that is not the status of the match (a new turn's task): told
    // as a notice only.
    void Melden(const QString &text);

private:
    // A screen reader reads a notice's text when it comes to it, which may
    // be after the next ones showed: each of the last few keeps its own.
    std::array<TMeldungZeile *, 8> meldungen {};
    size_t naechste = 0;
};

// Lies over the painted clock's disc; a screen reader reads it as a
// progress indicator whose value is the share of the think time left, in
// percent, when it asks.
class TUhrAnzeige : public QWidget
{
    Q_OBJECT

public:
    explicit TUhrAnzeige(QWidget *eltern);
    int Prozent() const { return prozent; }
    void ProzentSetzen(int neu);

private:
    int prozent = 100;
};
