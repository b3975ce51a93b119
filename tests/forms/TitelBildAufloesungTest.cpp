// The title window on screens at a larger scale. ctest runs this program
// twice: with QT_SCALE_FACTOR=2 (TitelDoppelt), where the picture is shown at
// the screen's resolution, drawn at that size, and its round buttons still
// lie on its discs; and on two screens, a laptop at scale 1 and a whiteboard
// at scale 2 (TitelZweiSchirme), where the picture follows the window.
#include "TitelBild.h"

#include "BildKnopf.h"
#include "FensterHilfen.h"
#include "JpegBild.h"
#include "PlattformAttrappe.h"
#include "Schaerfe.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

namespace {

const QStringList OhneArgumente {QStringLiteral("zifferlix")};

// Where the picture's name "Zifferlix" stands, in logical pixels.
const QRect Schriftzug(40, 15, 320, 80);

class TitelDoppelt : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    }

    TPlattformAttrappe plattform;
};

TEST_F(TitelDoppelt, BildInDerAufloesungDesSchirms)
{
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    const QPixmap bild = titel.Image1->pixmap();
    EXPECT_EQ(bild.devicePixelRatio(), 2.0);
    EXPECT_EQ(bild.size(), QSize(800, 600));
    EXPECT_EQ(bild.deviceIndependentSize(), QSizeF(400, 300));

    // As shown: the picture from the label's top-left corner, pixel for pixel
    // the one drawn at 800 x 600.
    const QImage gezeigt = titel.Image1->grab().toImage();
    ASSERT_EQ(gezeigt.devicePixelRatio(), 2.0);
    EXPECT_EQ(AbweichendePixel(gezeigt, TitelBildLaden(2.0), Schriftzug), 0);
    const TKantenBloecke scharf = KantenBloecke(gezeigt, Schriftzug);
    // The 400 x 300 picture enlarged pixel by pixel, for comparison.
    QImage vergroessert = TitelBildLaden(1.0).scaled(800, 600);
    vergroessert.setDevicePixelRatio(2.0);
    const TKantenBloecke grob = KantenBloecke(vergroessert, Schriftzug);
    EXPECT_GT(scharf.kanten, 1000);
    EXPECT_LT(scharf.einfarbig * 2, scharf.kanten)
        << scharf.einfarbig << " of " << scharf.kanten << " blocks on the name's edges";
    EXPECT_EQ(grob.einfarbig, grob.kanten) << "enlarged, every block is of one colour";
}

// Each button's square holds its disc, the white rim included: from the
// button's centre to the left, to the right and upwards the disc reaches the
// square's edge and the sky begins just outside it. (Below the discs on the
// right lies a cloud.)
TEST_F(TitelDoppelt, KnoepfeLiegenAufIhrenScheiben)
{
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    const QImage bild = titel.Image1->pixmap().toImage();
    const int dpr = 2;
    for (const TBildKnopf *knopf : titel.BildKnoepfe) {
        SCOPED_TRACE(knopf->accessibleName().toStdString());
        const QRect scheibe = knopf->geometry().adjusted(
            TBildKnopf::Rand, TBildKnopf::Rand, -TBildKnopf::Rand, -TBildKnopf::Rand);
        const QPoint mitte = QRect(scheibe.topLeft() * dpr, scheibe.size() * dpr).center();
        // The sky of a row: at the picture's edge on the disc's side.
        const int himmelX = mitte.x() < bild.width() / 2 ? 4 : bild.width() - 5;
        const auto istHimmel = [&](int x, int y) {
            const QRgb p = bild.pixel(x, y);
            const QRgb h = bild.pixel(himmelX, y);
            return std::abs(qRed(p) - qRed(h)) <= 30 && std::abs(qGreen(p) - qGreen(h)) <= 30
                && std::abs(qBlue(p) - qBlue(h)) <= 30;
        };
        int links = mitte.x();
        while (!istHimmel(links - 1, mitte.y())) {
            --links;
        }
        int rechts = mitte.x();
        while (!istHimmel(rechts + 1, mitte.y())) {
            ++rechts;
        }
        int oben = mitte.y();
        while (!istHimmel(mitte.x(), oben - 1)) {
            --oben;
        }
        // Within two device pixels (one logical pixel) of the square's edges.
        EXPECT_NEAR(links, scheibe.left() * dpr, 2);
        EXPECT_NEAR(rechts, (scheibe.right() + 1) * dpr - 1, 2);
        EXPECT_NEAR(oben, scheibe.top() * dpr, 2);
    }
}

TEST(TitelZweiSchirme, BildFolgtDemFensterAufDieTafel)
{
    const QList<QScreen *> schirme = QGuiApplication::screens();
    ASSERT_EQ(schirme.size(), 2) << "run on the offscreen platform with zwei_schirme.json";
    ASSERT_EQ(schirme[1]->devicePixelRatio(), 2.0);
    TPlattformAttrappe plattform;
    // Placed in the middle of the laptop's screen.
    TTitelBild titel(OhneArgumente);
    Zeigen(titel);
    ASSERT_EQ(titel.screen(), schirme[0]);
    EXPECT_EQ(titel.Image1->pixmap().size(), QSize(400, 300));
    EXPECT_EQ(titel.Image1->pixmap().devicePixelRatio(), 1.0);

    titel.move(schirme[1]->geometry().topLeft() + QPoint(100, 100));
    Abarbeiten();
    ASSERT_EQ(titel.screen(), schirme[1]);
    EXPECT_EQ(titel.Image1->pixmap().size(), QSize(800, 600));
    EXPECT_EQ(titel.Image1->pixmap().devicePixelRatio(), 2.0);
    const QImage gezeigt = titel.Image1->grab().toImage();
    EXPECT_EQ(gezeigt.devicePixelRatio(), 2.0);
    EXPECT_EQ(AbweichendePixel(gezeigt, TitelBildLaden(2.0), Schriftzug), 0);

    titel.move(QPoint(100, 100));
    Abarbeiten();
    ASSERT_EQ(titel.screen(), schirme[0]);
    EXPECT_EQ(titel.Image1->pixmap().size(), QSize(400, 300));
    EXPECT_EQ(titel.Image1->pixmap().devicePixelRatio(), 1.0);
}

} // namespace
