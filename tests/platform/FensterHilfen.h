// Helpers for tests that show real windows on the offscreen platform.
#pragma once

class QWidget;

// Handles the events that are waiting, posted ones included.
void Abarbeiten();

// Shows the window and waits until the system has exposed it; the test fails
// when it never is.
void Zeigen(QWidget &fenster);
