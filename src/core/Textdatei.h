// Reading a small text file into lines, as the configuration lookups need it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Turns file bytes into UTF-8: valid UTF-8 is kept, anything else is read as
// Windows-1252. A NUL byte ends the text.
std::string NachUtf8(std::string_view bytes);

// Splits a text at CR LF, a lone CR or a lone LF. A line end at the very end
// of the text does not start another line.
std::vector<std::string> InZeilen(std::string_view text);

// The largest file that is read: a configuration file or a user list is a
// few kilobytes; a bigger one is a mistake and would stall the start.
inline constexpr std::size_t MaxDateiGroesse = 1024 * 1024;

// True when `pfad` names a regular file (a directory or a device does not count).
bool IstDatei(const std::string &pfad);

// Why a file gave no lines.
enum class TLeseFehler {
    Keiner,
    Fehlt, // no regular file of that name (a directory or a device does not count)
    ZuGross, // larger than MaxDateiGroesse
    Unlesbar, // every attempt to open, lock or read it failed
};

// The lines of a regular file, read while other programs are kept from
// writing it: a shared lock, tried up to 20000 times at once when the file is
// locked for writing or cannot be read. A UTF-8 byte-order mark at the start
// is skipped. Empty when no such file exists, it is larger than
// MaxDateiGroesse or every attempt fails; `fehler`, when given, says which.
std::vector<std::string> LiesZeilen(const std::string &pfad, TLeseFehler *fehler = nullptr);
