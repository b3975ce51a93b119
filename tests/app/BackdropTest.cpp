#include "Programmstart.h"
#include "bkg.h"

#include "FensterHilfen.h"
#include "PlattformAttrappe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

namespace {

TEST(Backdrop, GanzerSchirmOhneRahmenInDerDesktopfarbe)
{
    TPlattformAttrappe plattform;
    plattform.Bildschirm = {800, 600};
    TBackGr backdrop;
    EXPECT_EQ(backdrop.Left(), 0);
    EXPECT_EQ(backdrop.Top(), 0);
    EXPECT_EQ(backdrop.Width(), 800);
    EXPECT_EQ(backdrop.Height(), 600);
    EXPECT_TRUE(backdrop.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(backdrop.Color(), clBackground);
    EXPECT_EQ(backdrop.windowTitle(), QStringLiteral("BackGround"));
}

// A projector plugged in: the screen's new size is covered at once.
TEST(Backdrop, FolgtDerNeuenGroesseDesSchirms)
{
    TPlattformAttrappe plattform;
    plattform.Bildschirm = {800, 600};
    TBackGr backdrop;
    QScreen *schirm = QGuiApplication::primaryScreen();
    ASSERT_NE(schirm, nullptr);
    plattform.Bildschirm = {1280, 1024};
    emit schirm->geometryChanged(QRect(0, 0, 1280, 1024));
    EXPECT_EQ(backdrop.Left(), 0);
    EXPECT_EQ(backdrop.Top(), 0);
    EXPECT_EQ(backdrop.Width(), 1280);
    EXPECT_EQ(backdrop.Height(), 1024);
}

TEST(Backdrop, AktivierungZeigtDenTitelUndSchliesstMitIhm)
{
    TPlattformAttrappe plattform;
    TBackGr backdrop;
    QDialog titel;
    backdrop.TitelBild = &titel;
    backdrop.show();
    Abarbeiten();
    if (!titel.isVisible()) {
        // A platform that does not activate shown windows by itself.
        QApplication::setActiveWindow(&backdrop);
        Abarbeiten();
    }
    ASSERT_TRUE(titel.isVisible());
    EXPECT_TRUE(titel.isModal());

    // Hidden for a match and shown again: the backdrop stays.
    titel.hide();
    Abarbeiten();
    titel.show();
    QApplication::setActiveWindow(&backdrop);
    Abarbeiten();
    EXPECT_TRUE(backdrop.isVisible());

    titel.close();
    Abarbeiten();
    EXPECT_FALSE(backdrop.isVisible()) << "closed with the title window";
}

// The game window closed during a computer's glide: the glide handles the
// messages that follow before the title window is back. That ends nothing;
// the title window's close ends the program.
TEST(Programmende, NurDasHauptfensterBeendetEs)
{
    QDialog titel(nullptr, Qt::Window);
    EndetMitHauptfenster(titel);
    titel.show();
    QDialog spiel(nullptr, Qt::Window);
    bool zurueck = false;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            spiel.show();
            titel.hide();
            spiel.close();
            // The glide goes on handling messages.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            titel.show();
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    zurueck = true;
                    titel.close();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(zurueck) << "the program ended with the game window";
    EXPECT_FALSE(titel.isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// What the start does not need for the first window waits until that
// window has been painted; a window that is never painted keeps it waiting
// a second at most.
class TGemalt : public QWidget
{
public:
    int Bilder = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++Bilder; }
};

TEST(Programmstart, DerRestKommtNachDemErstenBild)
{
    TGemalt erstes;
    int bilderDavor = -1;
    NachDemErstenBild(erstes, [&] { bilderDavor = erstes.Bilder; });
    Abarbeiten();
    EXPECT_EQ(bilderDavor, -1) << "not before it is shown";
    erstes.show();
    QElapsedTimer uhr;
    uhr.start();
    while (bilderDavor < 0 && uhr.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_GE(bilderDavor, 1) << "after the first paint";

    TGemalt versteckt;
    bool gelaufen = false;
    NachDemErstenBild(versteckt, [&] { gelaufen = true; });
    uhr.restart();
    while (!gelaufen && uhr.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_TRUE(gelaufen);
    EXPECT_GE(uhr.elapsed(), 900) << "it waited for a paint first";
}

} // namespace
