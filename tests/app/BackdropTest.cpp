#include "bkg.h"

#include "FensterHilfen.h"
#include "PlattformAttrappe.h"

#include <gtest/gtest.h>

#include <QApplication>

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

TEST(Backdrop, AktivierungZeigtDenTitelUndSchliesstDanach)
{
    TPlattformAttrappe plattform;
    TBackGr backdrop;
    TDialogAttrappe titel; // the title window, closed at once
    backdrop.TitelBild = &titel;
    backdrop.show();
    Abarbeiten();
    if (titel.gezeigt == 0) {
        // A platform that does not activate shown windows by itself.
        QApplication::setActiveWindow(&backdrop);
        Abarbeiten();
    }
    EXPECT_EQ(titel.gezeigt, 1);
    EXPECT_FALSE(backdrop.isVisible()) << "closed once the title window closed";
}

} // namespace
