#include "Farben.h"

#include <array>

namespace {

// "Windows Standard": the scheme every classic desktop started with.
constexpr std::array<TColor, 25> SystemFarben = {
    0xC0C0C0, //  0 scroll bar
    0x808000, //  1 desktop background (teal)
    0x800000, //  2 active caption (navy)
    0x808080, //  3 inactive caption
    0xC0C0C0, //  4 menu
    0xFFFFFF, //  5 window
    0x000000, //  6 window frame
    0x000000, //  7 menu text
    0x000000, //  8 window text
    0xFFFFFF, //  9 caption text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x800000, // 13 highlight (navy)
    0xFFFFFF, // 14 highlighted text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 gray text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 3D dark shadow
    0xC0C0C0, // 22 3D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background (pale yellow)
};

} // namespace

TColor FarbeZuRgb(TColor farbe)
{
    if ((farbe & SystemFarbeBit) == 0) {
        return farbe & 0xFFFFFF;
    }
    const TColor index = farbe & ~SystemFarbeBit;
    return index < SystemFarben.size() ? SystemFarben[index] : clBlack;
}

uint32_t FarbeZuQRgb(TColor farbe)
{
    const TColor rgb = FarbeZuRgb(farbe);
    const uint32_t rot = rgb & 0xFF;
    const uint32_t gruen = (rgb >> 8) & 0xFF;
    const uint32_t blau = (rgb >> 16) & 0xFF;
    return 0xFF000000u | (rot << 16) | (gruen << 8) | blau;
}

TColor QRgbZuFarbe(uint32_t qrgb)
{
    const uint32_t rot = (qrgb >> 16) & 0xFF;
    const uint32_t gruen = (qrgb >> 8) & 0xFF;
    const uint32_t blau = qrgb & 0xFF;
    return rot | (gruen << 8) | (blau << 16);
}
