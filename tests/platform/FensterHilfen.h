// Helpers for tests that show real windows on the offscreen platform.
#pragma once

#include <QDialog>

class QPointingDevice;
class QWidget;

// Handles the events that are waiting, posted ones included.
void Abarbeiten();

// Shows the window and waits until the system has exposed it; the test fails
// when it never is.
void Zeigen(QWidget &fenster);

// While it exists the program is the active one on the desktop: a small
// window of its own is shown and has the focus, as when a child plays.
class TAktivesProgramm
{
public:
    TAktivesProgramm();
    ~TAktivesProgramm();
    TAktivesProgramm(const TAktivesProgramm &) = delete;
    TAktivesProgramm &operator=(const TAktivesProgramm &) = delete;

private:
    QWidget *fenster;
};

// While it exists the desktop has a touch screen: a finger for Qt's test
// touches. When it goes, the touch screen goes with it, so that a later
// test finds the desktop without one.
class TFinger
{
public:
    TFinger();
    ~TFinger();
    TFinger(const TFinger &) = delete;
    TFinger &operator=(const TFinger &) = delete;

    QPointingDevice *Geraet() const { return geraet; }

private:
    QPointingDevice *geraet;
};

// A dialog that a window shows modally (the settings, the title window): it
// counts its showings and closes itself at once, as if cancelled.
struct TDialogAttrappe : QDialog
{
    int gezeigt = 0;
    int exec() override;
};
