/*
 * Checks how a TForm behaves as a real top-level window: its outer size against the system's
 * frame, when its handlers run, and what Escape, clicks and minimising do. Most tests build a
 * ZaehlForm, set its bounds and flags, show it with Zeigen and then read its counters or pixels.
 * Work that a test only requests is not expected until Abarbeiten has run, so counters are
 * compared before and after that call.
 */
#include "Form.h"
#include "PaintBox.h"

#include "FensterHilfen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

constexpr TColor Rot = clRed;

// A window that counts its handlers and paints one line in its paint box.
class ZaehlForm : public TForm
{
public:
    ZaehlForm()
        : box(new TPaintBox(this))
    {
        // The offset ties the two coordinate systems together: point (5, 0) of the box is point
        // (15, 10) of the window, which the paint test reads in the grabbed picture.
        box->setGeometry(10, 10, 40, 30);
    }

    int gemalt = 0;
    int gezeigt = 0;
    TPaintBox *box;

protected:
    void FormShow() override { ++gezeigt; }
    void FormPaint() override
    {
        ++gemalt;
        box->Canvas.Pen.Color = clBlack;
        box->Canvas.MoveTo(0, 0);
        box->Canvas.LineTo(10, 0);
    }
};

TEST(Form, AussenmassUndRahmenVomSystem)
{
    ZaehlForm form;
    form.SetBounds(100, 60, 300, 200);
    Zeigen(form);
    // Read only after Zeigen, because windowHandle() is null until the native window exists.
    const QMargins rahmen = form.windowHandle()->frameMargins();
    EXPECT_EQ(form.Rahmen(), rahmen);
    EXPECT_EQ(form.frameGeometry(), QRect(100, 60, 300, 200));
    EXPECT_EQ(form.Left(), 100);
    EXPECT_EQ(form.Top(), 60);
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.Height(), 200);
    // SetBounds gives the outer size, so the client area is what the frame leaves: with margins of
    // 4 on the left and right, 300 becomes 292.
    EXPECT_EQ(form.ClientWidth(), 300 - rahmen.left() - rahmen.right());
    EXPECT_EQ(form.ClientHeight(), 200 - rahmen.top() - rahmen.bottom());
    EXPECT_EQ(form.Canvas.Breite(), form.ClientWidth());
    EXPECT_EQ(form.Canvas.Hoehe(), form.ClientHeight());
}

TEST(Form, MaltNurWennDasFensterWirklichFreiliegt)
{
    ZaehlForm form;
    form.SetBounds(10, 10, 200, 120);
    Zeigen(form);
    EXPECT_EQ(form.gezeigt, 1);
    // How often the system exposes a new window varies, so later counts are measured from this one
    // instead of a fixed number.
    const int gemalt = form.gemalt;
    EXPECT_GE(gemalt, 1);

    // Drawing, and the copies of the pictures to the screen it asks for,
    // never run the paint handler.
    form.Canvas.Pen.Color = Rot;
    // This line lies outside the paint box and FormPaint never draws there, so its red can only
    // vanish when the background is cleared.
    form.Canvas.MoveTo(60, 60);
    form.Canvas.LineTo(90, 60);
    form.update();
    form.repaint();
    form.box->repaint();
    const QImage bild = form.grab().toImage();
    Abarbeiten();
    EXPECT_EQ(form.gemalt, gemalt);
    EXPECT_EQ(QRgbZuFarbe(bild.pixel(70, 60)), Rot);
    EXPECT_EQ(QRgbZuFarbe(bild.pixel(15, 10)), clBlack) << "the paint box's line";

    // A repaint on request starts from the background.
    form.Invalidate();
    // Two requests before the events run must merge into one call of the handler, hence exactly
    // one more below.
    form.Invalidate();
    EXPECT_EQ(form.gemalt, gemalt);
    Abarbeiten();
    EXPECT_EQ(form.gemalt, gemalt + 1);
    EXPECT_EQ(form.Canvas.Pixel(70, 60), clSilver);
    EXPECT_EQ(form.box->Canvas.Pixel(5, 0), clBlack);

    // Shown again: exposed again.
    form.hide();
    Abarbeiten();
    Zeigen(form);
    EXPECT_EQ(form.gezeigt, 2);
    EXPECT_GT(form.gemalt, gemalt + 1);
}

TEST(Form, EscapeSchliesstKeinFenster)
{
    ZaehlForm form;
    form.SetBounds(10, 10, 200, 120);
    Zeigen(form);
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &taste);
    Abarbeiten();
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, PaintBoxMeldetMausklickInIhrenKoordinaten)
{
    ZaehlForm form;
    form.SetBounds(10, 10, 200, 120);
    QPoint geklickt;
    form.box->OnMouseDown = [&](int x, int y) {
        geklickt = {x, y};
    };
    // Sent straight to the box, so the window need not be shown. In window coordinates the same
    // spot would be (17, 19).
    QMouseEvent klick(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(form.box, &klick);
    EXPECT_EQ(geklickt, QPoint(7, 9));
}

// In front of the backdrop a window offers no minimise button, and one
// minimised all the same comes back at once; elsewhere it stays minimised.
TEST(Form, OhneMinimierenKommtEinMinimiertesFensterZurueck)
{
    for (const bool erlaubt : {true, false}) {
        SCOPED_TRACE(erlaubt ? "allowed" : "not allowed");
        ZaehlForm form;
        // Set before Zeigen, since Qt hides a widget whose window flags change.
        form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        form.MinimierenErlauben(erlaubt);
        EXPECT_EQ(bool(form.windowFlags() & Qt::WindowMinimizeButtonHint), erlaubt);
        EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
        Zeigen(form);
        form.setWindowState(Qt::WindowMinimized);
        Abarbeiten();
        EXPECT_EQ(bool(form.windowState() & Qt::WindowMinimized), erlaubt);
        // Qt counts a minimised window as visible, so this holds in both rounds.
        EXPECT_TRUE(form.isVisible());
    }
}
} // namespace
