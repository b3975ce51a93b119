// Helpers for tests that show real windows on the offscreen platform.
#pragma once

#include <QDialog>

class QWidget;

// Handles the events that are waiting, posted ones included.
void Abarbeiten();

// Shows the window and waits until the system has exposed it; the test fails
// when it never is.
void Zeigen(QWidget &fenster);

// A dialog that a window shows modally (the settings, the title window): it
// counts its showings and closes itself at once, as if cancelled.
struct TDialogAttrappe : QDialog
{
    int gezeigt = 0;
    int exec() override;
};
