#include "Schulschreibweise.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fall
{
    const char *spiel; // as the generators write it
    const char *papier; // as it stands on the sheet
};

// "−" is U+2212, "·" U+00B7.
const Fall Faelle[] = {
    {"1,0 - -0,6 =", "1,0 \u2212 (\u22120,6) ="},
    {"0,54 : -0,6 =", "0,54 : (\u22120,6) ="},
    {"-4,6 + -5,1 =", "\u22124,6 + (\u22125,1) ="},
    {"-10 x -0,3 =", "\u221210 \u00B7 (\u22120,3) ="},
    {"5 x 0,1 =", "5 \u00B7 0,1 ="},
    {"3,0 : -3 =", "3,0 : (\u22123) ="},
    // A gap, and a negative result after "=" without brackets.
    {"?? + -5,5 = -4,6", "?? + (\u22125,5) = \u22124,6"},
    {"-6 x ?? = 2,4", "\u22126 \u00B7 ?? = 2,4"},
    {"?? - -4,6 = -7,3", "?? \u2212 (\u22124,6) = \u22127,3"},
    {"9,8 - ?? = 4,3", "9,8 \u2212 ?? = 4,3"},
    // The game's groups of decimals stay with their number, inside the
    // brackets; on paper up to four decimals are one run of digits, more are
    // grouped by a narrow no-break space (U+202F), never a full blank.
    {"4,292 7 - -0,007 3 =", "4,2927 \u2212 (\u22120,0073) ="},
    {"0,040 3 - ?? = 0,007 3", "0,0403 \u2212 ?? = 0,0073"},
    {"-0,099 7 - 0,000 3 =", "\u22120,0997 \u2212 0,0003 ="},
    {"0,002 1", "0,0021"},
    {"0,000 01 + 1,5 =", "0,000\u202F01 + 1,5 ="},
    {"-0,123 456 7 : ?? = 1", "\u22120,123\u202F456\u202F7 : ?? = 1"},
    {"2 x (1 - 0,002 1) =", "2 \u00B7 (1 \u2212 0,0021) ="},
    {"(0,000 01 + 1) x 2 =", "(0,000\u202F01 + 1) \u00B7 2 ="},
    // Terms with brackets of their own, and a trailing blank.
    {"4 : (9 - 5) - 0 = ", "4 : (9 \u2212 5) \u2212 0 = "},
    {"(0,07 + 0,08) : 0,5 + 8,1 = ", "(0,07 + 0,08) : 0,5 + 8,1 = "},
    {"10 x 5 - 15 : (2 + 3) = ", "10 \u00B7 5 \u2212 15 : (2 + 3) = "},
    {"2 x (9 - -5) =", "2 \u00B7 (9 \u2212 (\u22125)) ="},
    {"3 x (-2 + 5) =", "3 \u00B7 (\u22122 + 5) ="},
    {"1,5 - (-0,5) =", "1,5 \u2212 (\u22120,5) ="},
    // Answers.
    {"-0,4", "\u22120,4"},
    {"-0,000 1", "\u22120,0001"},
    {"12", "12"},
    {"", ""},
};

TEST(Schulschreibweise, Tabelle)
{
    for (const Fall &fall : Faelle) {
        EXPECT_EQ(Schulschreibweise(fall.spiel), fall.papier) << fall.spiel;
    }
}

} // namespace
