/*
 * Cleans and compares number texts, and handles UTF-8 text by whole characters. The character
 * functions share one test, IstFolgebyte, so they agree on where a character starts.
 * GleicherZahlwert compares texts by their form from ZahlTextBereinigen, which in turn relies on
 * LoescheZeichen.
 */
#include "MyTools.h"

#include "Zufall.h"

void ZufallsTausch(int32_t &a, int32_t &b)
{
    if (Zufall::real() > 0.5) {
        std::swap(a, b);
    }
}

int32_t Max(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

int32_t Min(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

bool HatKomma(std::string_view text)
{
    return text.find(',') != std::string_view::npos;
}

std::string ZahlTextBereinigen(std::string_view text)
{
    std::string s = LoescheZeichen(text, " ()");
    if (s.empty()) {
        return s;
    }
    std::size_t anfang = 0;
    // Stops at the last digit and at a zero right before a comma: "007" becomes "7", "000" becomes
    // "0" and "00,5" becomes "0,5".
    while (s.size() - anfang >= 2 && s[anfang] == '0' && s[anfang + 1] != ',') {
        ++anfang;
    }
    s.erase(0, anfang);
    // Zeros at the end are worthless only behind a comma; "100" must keep them. "4,0" becomes "4,"
    // here and loses its comma in the next step.
    if (HatKomma(s)) {
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
        }
    }
    if (!s.empty() && s.back() == ',') {
        s.pop_back();
    }
    return s;
}

bool GleicherZahlwert(std::string_view a, std::string_view b)
{
    return a == b || ZahlTextBereinigen(a) == ZahlTextBereinigen(b);
}

std::string GrossAZ(std::string_view text)
{
    std::string s(text);
    for (char &c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

namespace {
bool IstFolgebyte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The character (all its bytes) that starts at `i`.
std::string_view ZeichenAb(std::string_view text, std::size_t i)
{
    // The byte at i is taken unchecked, so even a stray continuation byte gives a view of one byte
    // or more and the callers' loops move on.
    std::size_t ende = i + 1;
    while (ende < text.size() && IstFolgebyte(text[ende])) {
        ++ende;
    }
    return text.substr(i, ende - i);
}

bool EnthaeltZeichen(std::string_view menge, std::string_view zeichen)
{
    for (std::size_t i = 0; i < menge.size();) {
        const std::string_view eines = ZeichenAb(menge, i);
        if (eines == zeichen) {
            return true;
        }
        i += eines.size();
    }
    return false;
}
} // namespace

std::string LoescheZeichen(std::string_view text, std::string_view zeichen)
{
    // Whole characters: an "ä" in the set removes "ä", never a byte of "ü".
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view eines = ZeichenAb(text, i);
        if (!EnthaeltZeichen(zeichen, eines)) {
            ergebnis += eines;
        }
        i += eines.size();
    }
    return ergebnis;
}

std::size_t ZeichenAnzahl(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text) {
        if (!IstFolgebyte(c)) {
            ++n;
        }
    }
    return n;
}

std::string ErsteZeichen(std::string_view text, std::size_t anzahl)
{
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IstFolgebyte(text[i])) {
            // Tested at the start byte of the next character, so the cut falls behind the last
            // byte kept: "äb" with anzahl 1 is cut at i = 2.
            if (zeichen == anzahl) {
                return std::string(text.substr(0, i));
            }
            ++zeichen;
        }
    }
    return std::string(text);
}
