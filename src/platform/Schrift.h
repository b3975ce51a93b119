// The face every board text is drawn and measured in: the answers on the
// cells, the task label and the player names. Widths decide which tasks fit
// a cell, so they must not depend on a desktop's font settings.
#pragma once

#include <QFont>

#include <string>
#include <string_view>

// The font file and the package that provides it.
inline constexpr const char *ZellenSchriftDatei =
    "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf";
inline constexpr const char *ZellenSchriftFamilie = "Liberation Sans Narrow";
inline constexpr const char *ZellenSchriftPaket = "fonts-liberation";

// Pixel height of the board texts (14 points on a 96-dpi screen).
inline constexpr int ZellenSchriftPixel = 19;

// Loads the face from its file once (needs a QGuiApplication). Returns false
// and a German message naming the missing package when it is not there.
bool ZellenSchriftLaden(std::string *fehler = nullptr);

// The board face at `pixel` pixels high, with hinting fixed.
QFont ZellenSchrift(int pixel = ZellenSchriftPixel);

// Width in whole pixels of a UTF-8 text in the board face at its board size.
int ZellenTextBreite(std::string_view text);
