#include "bkg.h"

#include "FensterHilfen.h"
#include "PlattformAttrappe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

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

} // namespace
