/*
 * Checks the colour conversions: a TColor, its bytes in the order blue, green, red, is resolved to
 * a plain value, turned into Qt's opaque red, green, blue form and back.
 */
#include "Farben.h"

#include <gtest/gtest.h>

namespace {

struct FarbFall
{
    TColor farbe;
    TColor rgb;
    const char *name;
};

TEST(Farben, SystemFarbenAusDerFestenTabelle)
{
    // System colours are SystemFarbeBit plus an index; 25 has no entry and gives black. Values
    // without the bit come back unchanged.
    const FarbFall faelle[] = {
        {clBackground, 0x808000, "desktop background, teal"},
        {clWindow, 0xFFFFFF, "window"},
        {clBtnFace, 0xC0C0C0, "button face"},
        {clBtnShadow, 0x808080, "button shadow"},
        {clGrayText, 0x808080, "gray text"},
        {clBtnText, 0x000000, "button text"},
        {clInactiveCaptionText, 0xC0C0C0, "inactive caption text"},
        {clBtnHighlight, 0xFFFFFF, "button highlight"},
        {cl3DDkShadow, 0x000000, "3D dark shadow"},
        {cl3DLight, 0xC0C0C0, "3D light"},
        {SystemFarbeBit + 2, 0x800000, "active caption, navy"},
        {SystemFarbeBit + 24, 0xE1FFFF, "tooltip background"},
        {SystemFarbeBit + 25, clBlack, "outside the table"},
        {clYellow, 0x00FFFF, "plain yellow"},
        {0x123456, 0x123456, "plain value"},
    };
    for (const FarbFall &f : faelle) {
        EXPECT_EQ(FarbeZuRgb(f.farbe), f.rgb) << f.name;
    }
}

TEST(Farben, BBGGRRWirdZuRRGGBB)
{
    EXPECT_EQ(FarbeZuQRgb(clRed), 0xFFFF0000u);
    EXPECT_EQ(FarbeZuQRgb(clBlue), 0xFF0000FFu);
    // The table is applied before the swap: 0x808000 is blue 80, green 80, red 00, hence 008080.
    EXPECT_EQ(FarbeZuQRgb(clBackground), 0xFF008080u);
    // The alpha byte FF is dropped on the way back.
    EXPECT_EQ(QRgbZuFarbe(0xFF123456u), 0x563412u);
    EXPECT_EQ(QRgbZuFarbe(FarbeZuQRgb(0x0A0B0C)), 0x0A0B0Cu);
}

} // namespace
