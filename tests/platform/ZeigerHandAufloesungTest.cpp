// The drawn hand on screens at a larger scale: the same size and fingertip
// in logical pixels, drawn at the screen's resolution. ctest runs this
// program twice: with QT_SCALE_FACTOR=2 (HandDoppelt), and on two screens, a
// laptop at scale 1 and a whiteboard at scale 2 (HandZweiSchirme).
#include "ZeigerHand.h"

#include "FensterHilfen.h"
#include "PlattformAttrappe.h"
#include "Schaerfe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

// A window at (100, 100), 300 x 200, on the laptop's screen, and the drawn
// hand over it, its fingertip on the window's point (150, 80).
class THandUeberFenster
{
public:
    THandUeberFenster()
    {
        fenster.setGeometry(100, 100, 300, 200);
        Zeigen(fenster);
        QApplication::setActiveWindow(&fenster);
        Abarbeiten();
        hand.HandErzwungen = true;
        const QPoint ziel = fenster.mapToGlobal(Ziel);
        hand.SetCursorPos(ziel.x(), ziel.y());
        Abarbeiten();
    }

    static constexpr QPoint Ziel {150, 80};
    QWidget fenster;
    TPlattformAttrappe attrappe;
    TZeigerHand hand {attrappe};
};

// The hand as shown on a screen at scale 2: at its resolution, as drawn for
// it, with detail of its own.
void ScharfGezeigt(QWidget &bild)
{
    const QImage gezeigt = bild.grab().toImage();
    ASSERT_EQ(gezeigt.devicePixelRatio(), 2.0);
    ASSERT_EQ(gezeigt.size(), QSize(64, 80));
    // The tip is the dark outline, opaque.
    const QColor spitze = gezeigt.pixelColor(2 * HandSpitze.X, 2 * HandSpitze.Y + 1);
    EXPECT_GT(spitze.alpha(), 200);
    EXPECT_LT(spitze.lightness(), 80);
    // Pixel for pixel the hand drawn at twice the size, over the window.
    QImage gezeichnet(gezeigt.size(), QImage::Format_ARGB32_Premultiplied);
    gezeichnet.setDevicePixelRatio(2.0);
    gezeichnet.fill(bild.parentWidget()->palette().color(QPalette::Window));
    QPainter(&gezeichnet).drawImage(0, 0, QImage(QStringLiteral(":/hand@2x.png")));
    EXPECT_EQ(AbweichendePixel(gezeigt, gezeichnet, QRect(0, 0, 32, 40)), 0);
    const TKantenBloecke kanten = KantenBloecke(gezeigt, QRect(0, 0, 32, 40));
    EXPECT_GT(kanten.kanten, 200);
    EXPECT_LT(kanten.einfarbig * 2, kanten.kanten)
        << kanten.einfarbig << " of " << kanten.kanten << " blocks on the hand's edges";
}

TEST(HandDoppelt, HandInDerAufloesungDesSchirms)
{
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    THandUeberFenster h;
    QWidget *bild = h.hand.Hand();
    ASSERT_NE(bild, nullptr);
    ASSERT_TRUE(bild->isVisible());
    // The fingertip on the point, the size as at scale 1.
    EXPECT_EQ(bild->size(), QSize(32, 40));
    EXPECT_EQ(bild->pos() + QPoint(HandSpitze.X, HandSpitze.Y), THandUeberFenster::Ziel);
    ScharfGezeigt(*bild);
}

TEST(HandZweiSchirme, HandFolgtDemFensterAufDieTafel)
{
    const QList<QScreen *> schirme = QGuiApplication::screens();
    ASSERT_EQ(schirme.size(), 2) << "run on the offscreen platform with zwei_schirme.json";
    ASSERT_EQ(schirme[1]->devicePixelRatio(), 2.0);
    THandUeberFenster h;
    QWidget *bild = h.hand.Hand();
    ASSERT_NE(bild, nullptr);
    ASSERT_EQ(h.fenster.screen(), schirme[0]);
    EXPECT_EQ(bild->grab().toImage().size(), QSize(32, 40));

    h.fenster.move(schirme[1]->geometry().topLeft() + QPoint(100, 100));
    Abarbeiten();
    ASSERT_EQ(h.fenster.screen(), schirme[1]);
    EXPECT_EQ(bild->size(), QSize(32, 40));
    ScharfGezeigt(*bild);
}

} // namespace
