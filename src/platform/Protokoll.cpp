/*
 * Joins the fields of an event into one line and hands it to the installed receiver or, without
 * one, to standard error. The environment is read again on each call, before any text is built.
 */
#include "Protokoll.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::function<void(const std::string &)> &Umleitung()
{
    // Local to the function, so it is constructed on first use, even when that happens during
    // another static's initialisation.
    static std::function<void(const std::string &)> ziel;
    return ziel;
}

} // namespace

void ProtokollUmleiten(std::function<void(const std::string &zeile)> ziel)
{
    Umleitung() = std::move(ziel);
}

std::string ProtokollFeld(std::string_view feld)
{
    std::string text;
    for (const char zeichen : feld) {
        if (zeichen == '\r' || zeichen == '\n') {
            // A raw line break or TAB inside a field would look to a reader like the end of the
            // line or field.
            text += " / ";
        } else if (zeichen == '\t') {
            text += ' ';
        } else {
            text += zeichen;
        }
    }
    return text;
}

bool ProtokollAn()
{
    const char *wert = std::getenv("ZIFFERLIX_PROTOKOLL");
    return wert != nullptr && *wert != '\0' && std::string_view(wert) != "0";
}

void Protokollieren(std::initializer_list<std::string_view> felder)
{
    if (!ProtokollAn()) {
        return;
    }
    std::string zeile;
    for (const std::string_view feld : felder) {
        if (!zeile.empty()) {
            zeile += '\t';
        }
        zeile += ProtokollFeld(feld);
    }
    if (Umleitung()) {
        Umleitung()(zeile);
        return;
    }
    zeile += '\n';
    std::fputs(zeile.c_str(), stderr);
    std::fflush(stderr);
}
