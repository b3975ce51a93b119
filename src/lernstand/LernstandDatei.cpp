/*
 * Binds one file path to ::ZuegeLesen and keeps the latest read's hint for Hinweis().
 */
#include "LernstandDatei.h"

#include <utility>

TDateiSpeicher::TDateiSpeicher(std::string datei)
    : datei(std::move(datei))
{
}

bool TDateiSpeicher::ZuegeLesen(
    const std::string &seit, const std::function<void(const TZugZeile &)> &je, std::string *fehler)
{
    return ::ZuegeLesen(datei, seit, je, fehler, &hinweis);
}
