#include "GanzeZahl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct LeseFall
{
    std::string text;
    std::optional<int32_t> wert;
};

const std::optional<int32_t> Nichts = std::nullopt;

TEST(GanzeZahl, GanzzahlLesen)
{
    const LeseFall faelle[] = {
        {"0", 0},
        {"007", 7},
        {" 45", 45},
        {"   12", 12},
        {"-5", -5},
        {"+7", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {std::string(40, '0') + "7", 7},
        // Hexadecimal, with any of its prefixes and a sign before it.
        {"$1E", 30},
        {"0x1e", 30},
        {"0X1E", 30},
        {"x1E", 30},
        {"X1e", 30},
        {"$ff", 255},
        {"-$10", -16},
        {"+x10", 16},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", INT32_MIN},
        // Not a number.
        {"", Nichts},
        {"   ", Nichts},
        // Only character 32 is a blank: a tab, a line end or a no-break
        // space before the number is refused.
        {"\t45", Nichts},
        {" \t45", Nichts},
        {"\t 12", Nichts},
        {"\n45", Nichts},
        {"\r45", Nichts},
        {"\v45", Nichts},
        {"\xc2\xa045", Nichts},
        {"45 ", Nichts},
        {"4,5", Nichts},
        {"4.5", Nichts},
        {"abc", Nichts},
        {"12a", Nichts},
        {"1 2", Nichts},
        {"1e3", Nichts},
        {"-", Nichts},
        {"+", Nichts},
        {"--5", Nichts},
        {"+-5", Nichts},
        {"- 5", Nichts},
        {"$", Nichts},
        {"x", Nichts},
        {"0x", Nichts},
        {"-$", Nichts},
        {"$-1", Nichts},
        {"$ 1", Nichts},
        {"0x1g", Nichts},
        {"0$1", Nichts},
        {"\xef\xbc\x91", Nichts}, // a full-width digit one
        {std::string("1\0", 2), Nichts},
        // Beyond signed 32 bits, as written.
        {"2147483648", Nichts},
        {"-2147483649", Nichts},
        {"$80000000", Nichts},
        {"$FFFFFFFF", Nichts},
        {"-$80000001", Nichts},
        {"99999999999999999999", Nichts},
        {std::string(1000, '9'), Nichts},
        {"$" + std::string(1000, 'F'), Nichts},
    };
    for (const LeseFall &f : faelle) {
        EXPECT_EQ(GanzzahlLesen(f.text), f.wert) << '"' << f.text << '"';
    }
}

} // namespace
