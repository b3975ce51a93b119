#include "Programmstart.h"

#include "Aussehen.h"
#include "JpegBild.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <utility>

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

namespace {

// A window that is not painted soon (started minimised, or on a desktop
// that holds it back) does not keep the rest of the start waiting longer.
constexpr int ErstesBildSpaetestensMs = 1000;

// Waits for the first paint of its window, lets it finish, then runs what
// waited; at the latest after ErstesBildSpaetestensMs.
class TErstesBild : public QObject
{
public:
    TErstesBild(QWidget &fenster, std::function<void()> danach)
        : QObject(&fenster)
        , danach(std::move(danach))
    {
        fenster.installEventFilter(this);
        QTimer::singleShot(ErstesBildSpaetestensMs, this, [this] { Ausfuehren(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::Paint) {
            QTimer::singleShot(0, this, [this] { Ausfuehren(); });
        }
        return false;
    }

private:
    void Ausfuehren()
    {
        if (!danach) {
            return;
        }
        parent()->removeEventFilter(this);
        const std::function<void()> jetzt = std::move(danach);
        danach = nullptr;
        deleteLater();
        jetzt();
    }

    std::function<void()> danach;
};

} // namespace

void NachDemErstenBild(QWidget &erstes, std::function<void()> danach)
{
    new TErstesBild(erstes, std::move(danach));
}

void EndetMitHauptfenster(QDialog &hauptfenster)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&hauptfenster, &QDialog::finished, qApp, &QCoreApplication::quit);
}
