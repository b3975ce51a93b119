// What the two window programs (the game and the teacher's class window)
// do first.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// A screen to show windows on is there: an X display, a Wayland display or a
// Qt platform named. Without one Qt would end with a screenful of warnings.
bool BildschirmDa();

// Names the program for Qt and the desktop (Wayland desktops find the task
// bar's icon and name through the desktop entry `desktopEintrag`), and gives
// every window the program's icon, the classic look and Qt's own texts in
// German. Needs the application object.
void FensterprogrammEinrichten(const QString &desktopEintrag);

// The program ends when `hauptfenster` closes, and only then: the game
// window that closes while the main window is hidden ends nothing, however
// soon the messages after it are handled (a computer's glide handles them
// before the main window is back).
void EndetMitHauptfenster(QDialog &hauptfenster);

// Runs `danach` once, when the window `erstes` has been painted on the
// screen for the first time: what the start does not need for the first
// window waits until the child sees it.
void NachDemErstenBild(QWidget &erstes, std::function<void()> danach);
