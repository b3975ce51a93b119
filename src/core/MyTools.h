// Small text and number helpers shared by the decimal type, the task
// generators and the configuration lookups.
//
// Texts are UTF-8; a multi-byte character is never split.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Exchanges a and b when a fresh real from the random source is above 0.5.
void ZufallsTausch(int32_t &a, int32_t &b);

// The text with every character of `zeichen` removed, character by character.
std::string LoescheZeichen(std::string_view text, std::string_view zeichen);

int32_t Max(int32_t a, int32_t b);
int32_t Min(int32_t a, int32_t b);

// True when the text holds at least one ",".
bool HatKomma(std::string_view text);

// Normalises a text that may hold a decimal number: drops blanks and round
// brackets, leading zeros (unless a comma follows), trailing zeros after a
// comma and a trailing comma. Looks at characters only, not at numbers.
std::string ZahlTextBereinigen(std::string_view text);

// True when two answers stand for the same number, however they are
// written: "4" and "4,0", "0,5" and "0,50", "1 234" and "1234".
bool GleicherZahlwert(std::string_view a, std::string_view b);

// Upper case for the letters a to z only; every other character stays.
std::string GrossAZ(std::string_view text);

// Number of characters (not bytes) of a UTF-8 text.
std::size_t ZeichenAnzahl(std::string_view text);

// The first `anzahl` characters of a UTF-8 text, never splitting one.
std::string ErsteZeichen(std::string_view text, std::size_t anzahl);

// Longest text of a player name, task, answer or message.
constexpr std::size_t KurzTextLaenge = 80;

// A text as it is stored in a name, task or answer: cut to 80 characters.
inline std::string KurzText(std::string_view text)
{
    return ErsteZeichen(text, KurzTextLaenge);
}
