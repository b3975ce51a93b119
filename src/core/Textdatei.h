// Reading a small text file into lines, as the configuration lookups need it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns file bytes into UTF-8: valid UTF-8 is kept, anything else is read as
// Windows-1252. A NUL byte ends the text.
std::string NachUtf8(std::string_view bytes);

// Splits a text at CR LF, a lone CR or a lone LF. A line end at the very end
// of the text does not start another line.
std::vector<std::string> InZeilen(std::string_view text);

// The lines of a regular file (a directory or a device does not count), read while other
// programs are kept from writing it: a shared lock, tried up to 20000 times
// at once when the file is locked for writing or cannot be read. Empty when
// no such file exists or every attempt fails.
std::vector<std::string> LiesZeilen(const std::string &pfad);
