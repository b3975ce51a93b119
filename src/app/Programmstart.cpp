#include "Programmstart.h"

#include "Aussehen.h"
#include "JpegBild.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QtGlobal>

bool BildschirmDa()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void FensterprogrammEinrichten(const QString &desktopEintrag)
{
    QApplication::setApplicationName(QStringLiteral("Zifferlix"));
    QGuiApplication::setDesktopFileName(desktopEintrag);
    QApplication::setWindowIcon(FensterSymbol());
    KlassischesAussehen();
    DeutscheQtTexte();
}

void EndetMitHauptfenster(QDialog &hauptfenster)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&hauptfenster, &QDialog::finished, qApp, &QCoreApplication::quit);
}
