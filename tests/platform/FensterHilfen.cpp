#include "FensterHilfen.h"

#include <QCoreApplication>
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
    for (int i = 0; i < 100 && !(fenster.windowHandle() && fenster.windowHandle()->isExposed());
         ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(fenster.windowHandle() && fenster.windowHandle()->isExposed());
    Abarbeiten();
}

int TDialogAttrappe::exec()
{
    ++gezeigt;
    QTimer::singleShot(0, this, &QDialog::reject);
    return QDialog::exec();
}
