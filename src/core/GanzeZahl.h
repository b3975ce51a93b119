// Reading a whole number the user typed, as the settings dialog reads the
// think time: decimal or hexadecimal, signed 32 bits, nothing around it but
// leading blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The number in `text`, or nothing when the text is not one.
//
// Leading blanks (character 32, not a tab) are skipped; then come an optional sign
// '+' or '-' and either decimal digits or a hexadecimal number introduced by
// '$', 'x', 'X', "0x" or "0X" (digits a-f in either case), so "-$10" is -16.
// Nothing may follow, not even a blank. The value, sign included, must fit a
// signed 32-bit integer as written: "-2147483648" and "-$80000000" are read,
// "2147483648" and "$80000000" are not; "$FFFFFFFF" is refused rather than
// wrapped to -1. Empty text, blanks only, a sign or a prefix without digits,
// "4,5" and letters give nothing.
std::optional<int32_t> GanzzahlLesen(std::string_view text);
