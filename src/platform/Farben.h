// Colours as the program writes them: a 32-bit value 0x00BBGGRR, or a system
// colour 0x80000000 plus its index. The system colours come from one fixed
// table, the classic "Windows Standard" scheme, so every machine draws the
// same pixels whatever its desktop theme says.
#pragma once

#include <cstdint>

using TColor = uint32_t;

inline constexpr TColor SystemFarbeBit = 0x80000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;

inline constexpr TColor clBackground = SystemFarbeBit + 1;
inline constexpr TColor clWindow = SystemFarbeBit + 5;
inline constexpr TColor clWindowText = SystemFarbeBit + 8;
inline constexpr TColor clHighlight = SystemFarbeBit + 13;
inline constexpr TColor clHighlightText = SystemFarbeBit + 14;
inline constexpr TColor clBtnFace = SystemFarbeBit + 15;
inline constexpr TColor clBtnShadow = SystemFarbeBit + 16;
inline constexpr TColor clGrayText = SystemFarbeBit + 17;
inline constexpr TColor clBtnText = SystemFarbeBit + 18;
inline constexpr TColor clInactiveCaptionText = SystemFarbeBit + 19;
inline constexpr TColor clBtnHighlight = SystemFarbeBit + 20;
inline constexpr TColor cl3DDkShadow = SystemFarbeBit + 21;
inline constexpr TColor cl3DLight = SystemFarbeBit + 22;
inline constexpr TColor clInfoText = SystemFarbeBit + 23;
inline constexpr TColor clInfoBk = SystemFarbeBit + 24;

// The RGB value (0x00BBGGRR) a colour stands for. A system colour outside the
// table is black.
TColor FarbeZuRgb(TColor farbe);

// 0xAARRGGBB as QImage and QColor take it, fully opaque.
uint32_t FarbeZuQRgb(TColor farbe);

// The colour (0x00BBGGRR) of a pixel value 0xAARRGGBB; alpha is ignored.
TColor QRgbZuFarbe(uint32_t qrgb);
