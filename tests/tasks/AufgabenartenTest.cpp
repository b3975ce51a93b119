/*
 * Checks the table of task kinds against a fixed list of codes and spot-checks the menu, window
 * and level texts and the codes that show the answer after a mistake.
 */
#include "Aufgabenarten.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Aufgabenarten, TabelleKenntAlleSiebzehnArten)
{
    const std::set<int32_t> erwartet = {
        101, 102, 103, 201, 202, 203, 301, 302, 303, 401, 402, 403, 501, 502, 503, 511, 512};
    std::set<int32_t> codes;
    for (const TAufgabenartInfo &info : Aufgabenarten) {
        codes.insert(info.Code);
        // Comparing addresses also catches a doubled code, which the set below would swallow: the
        // lookup can return only one of the two entries.
        EXPECT_EQ(AufgabenartZu(info.Code), &info);
        EXPECT_NE(std::string(info.MenueText).find('&'), std::string::npos) << info.Code;
    }
    EXPECT_EQ(codes, erwartet);
    // A code outside the table gives a null pointer, so callers must check before reading a text.
    EXPECT_EQ(AufgabenartZu(104), nullptr);
    EXPECT_STREQ(AufgabenartZu(103)->FensterText, "Plusaufgaben mit und ohne Lücke");
    EXPECT_STREQ(AufgabenartZu(302)->MenueText, "kleines 1 x 1 &mit Lücken");
    EXPECT_STREQ(AufgabenartZu(512)->FensterText, "Rechnen mit Klammern");
}

TEST(Aufgabenarten, LevelNamenUndAntwortNachFehler)
{
    EXPECT_STREQ(LevelNamen[0], "Anfänger");
    EXPECT_STREQ(LevelNamen[1], "Fortgeschrittenen");
    EXPECT_STREQ(LevelNamen[3], "Experten");
    EXPECT_STREQ(LevelInfos[3].MenueText, "Experte");
    for (int32_t code : {101, 201, 301, 401, 501, 511}) {
        EXPECT_TRUE(ZeigtAntwortNachFehler(code)) << code;
    }
    for (int32_t code : {102, 103, 302, 502, 503, 512}) {
        EXPECT_FALSE(ZeigtAntwortNachFehler(code)) << code;
    }
}
