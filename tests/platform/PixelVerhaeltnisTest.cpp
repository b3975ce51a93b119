// The title picture for screens at every scale: the same picture of 400 x 300
// logical pixels, at the screen's own resolution.
#include "JpegBild.h"
#include "Schaerfe.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include <cstdlib>

namespace {

struct VerhaeltnisFall
{
    qreal verhaeltnis;
    QSize pixel;
    qreal bildVerhaeltnis;
};

TEST(PixelVerhaeltnis, TitelbildInDerAufloesungDesSchirms)
{
    const VerhaeltnisFall faelle[] = {
        {0.5, {400, 300}, 1.0}, // smaller than drawn: the painter shrinks it
        {1.0, {400, 300}, 1.0}, {1.25, {500, 375}, 1.25}, {1.5, {600, 450}, 1.5},
        {2.0, {800, 600}, 2.0}, {2.5, {1000, 750}, 2.5}, {3.0, {1200, 900}, 3.0},
        {4.0, {1200, 900}, 3.0}, // the largest drawing, enlarged by the painter
    };
    // Places of the picture in logical pixels, as assets/bilder_machen.sh draws them.
    const struct
    {
        QRect kasten;
        QRgb farbe;
        const char *name;
    } orte[] = {
        {QRect(0, 0, 16, 16), qRgb(0x3F, 0xA9, 0xF5), "sky in the upper left corner"},
        {QRect(195, 171, 11, 5), qRgb(0xFF, 0xE0, 0x00), "yellow chip on the middle cell"},
        {QRect(245, 121, 11, 5), qRgb(0x7C, 0xE0, 0x00), "lime chip on the upper right cell"},
        {QRect(195, 116, 11, 5), qRgb(0xFF, 0xFF, 0xFF), "open upper middle cell"},
        {QRect(48, 132, 6, 6), qRgb(0xE5, 0x39, 0x35), "red badge of the plus"},
        {QRect(325, 222, 6, 6), qRgb(0x8E, 0x24, 0xAA), "purple badge of divided"},
    };
    for (const VerhaeltnisFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "device pixel ratio " << f.verhaeltnis);
        const QImage bild = TitelBildLaden(f.verhaeltnis);
        ASSERT_EQ(bild.size(), f.pixel);
        EXPECT_EQ(bild.devicePixelRatio(), f.bildVerhaeltnis);
        EXPECT_EQ(bild.deviceIndependentSize(), QSizeF(400, 300));
        EXPECT_EQ(bild.format(), QImage::Format_RGB32);
        for (const auto &ort : orte) {
            const QRgb mittel = MittlereFarbe(bild, ort.kasten);
            EXPECT_TRUE(FarbeNah(mittel, ort.farbe, 16)) << ort.name << ": " << std::hex << mittel;
        }
    }
}

TEST(PixelVerhaeltnis, BildFaktorIstDerKleinsteNichtKleinere)
{
    const struct
    {
        qreal verhaeltnis;
        int faktor;
    } faelle[] = {
        {0.75, 1}, {1.0, 1}, {1.01, 2}, {1.5, 2}, {2.0, 2}, {2.25, 3}, {3.0, 3}, {4.0, 3}};
    for (const auto &f : faelle) {
        EXPECT_EQ(BildFaktor(f.verhaeltnis), f.faktor) << f.verhaeltnis;
    }
    EXPECT_EQ(BildDatei(QStringLiteral(":/hand"), QStringLiteral(".png"), 1),
        QStringLiteral(":/hand.png"));
    EXPECT_EQ(BildDatei(QStringLiteral(":/hand"), QStringLiteral(".png"), 3),
        QStringLiteral(":/hand@3x.png"));
}

// The window icon at twice the scale comes from the large drawing, not from
// the 64 pixel one enlarged.
TEST(PixelVerhaeltnis, FensterSymbolBeiDoppelterGroesse)
{
    const QPixmap symbol = FensterSymbol().pixmap(QSize(64, 64), 2.0);
    EXPECT_EQ(symbol.size(), QSize(128, 128));
    EXPECT_EQ(symbol.devicePixelRatio(), 2.0);
}

// The hand's drawings: each the same size in logical pixels.
TEST(PixelVerhaeltnis, HandInDreiGroessen)
{
    for (int faktor = 1; faktor <= 3; ++faktor) {
        const QImage hand(BildDatei(QStringLiteral(":/hand"), QStringLiteral(".png"), faktor));
        ASSERT_FALSE(hand.isNull()) << faktor;
        EXPECT_EQ(hand.size(), QSize(32, 40) * faktor);
        EXPECT_TRUE(hand.hasAlphaChannel());
    }
}

} // namespace
