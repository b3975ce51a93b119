#include "LernstandTexte.h"

#include "Aufgabenarten.h"
#include "LernstandLesen.h"

#include <cmath>
#include <cstdio>
#include <string_view>

std::string ArtName(int32_t art)
{
    const TAufgabenartInfo *info = AufgabenartZu(art);
    if (info == nullptr) {
        return "Art " + std::to_string(art);
    }
    return MenueName(*info);
}

std::string UebenText(const std::vector<int32_t> &arten)
{
    std::string text = "Das solltest du üben: ";
    if (arten.empty()) {
        return text + "Sobald du eine Aufgabenart " + std::to_string(UebenAbAufgaben)
            + "-mal geübt hast, steht hier ein Vorschlag.";
    }
    for (std::size_t i = 0; i < arten.size(); ++i) {
        text += (i == 0 ? "" : " und ") + ArtName(arten[i]);
    }
    return text + ".";
}

std::string SekundenText(double sekunden)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::round(sekunden * 10) / 10);
    std::string ergebnis = text;
    std::replace(ergebnis.begin(), ergebnis.end(), '.', ',');
    return ergebnis;
}

std::string CsvFeld(const std::string &text, bool eingegeben)
{
    std::string feld = "\"";
    if (eingegeben && !text.empty()
        && std::string_view("=+-@\t\r\n").find(text.front()) != std::string_view::npos) {
        feld += '\'';
    }
    for (const char zeichen : text) {
        feld += zeichen == '"' ? std::string("\"\"") : std::string(1, zeichen);
    }
    return feld + "\"";
}
