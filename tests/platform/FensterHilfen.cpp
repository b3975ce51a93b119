/*
 * Shows real windows and pumps the event queue by hand, in bounded loops, so that a window that
 * never appears fails the test instead of hanging it.
 */
#include "FensterHilfen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

void Abarbeiten()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Zeigen(QWidget &fenster)
{
    fenster.show();
    // windowHandle() is null until the native window exists, so it is tested before isExposed().
    for (int i = 0; i < 100 && !(fenster.windowHandle() && fenster.windowHandle()->isExposed());
         ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A failed ASSERT leaves only this function; the caller goes on.
    ASSERT_TRUE(fenster.windowHandle() && fenster.windowHandle()->isExposed());
    Abarbeiten();
}

TAktivesProgramm::TAktivesProgramm()
    : fenster(new QWidget)
{
    fenster->resize(10, 10);
    Zeigen(*fenster);
    fenster->activateWindow();
    for (int i = 0; i < 100 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // ASSERT cannot be used in a constructor, so EXPECT.
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
}

TAktivesProgramm::~TAktivesProgramm()
{
    delete fenster;
}

TFinger::TFinger()
    : geraet(QTest::createTouchDevice())
{
}

TFinger::~TFinger()
{
    // A device deleted is no longer one of the desktop's devices.
    delete geraet;
}

int TDialogAttrappe::exec()
{
    ++gezeigt;
    // Must be set before exec() blocks; it fires in the dialog's own event loop and ends it as
    // rejected.
    QTimer::singleShot(0, this, &QDialog::reject);
    return QDialog::exec();
}
