#include "LernstandTexte.h"

#include "Aufgabenarten.h"
#include "LernstandLesen.h"

#include <algorithm>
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

std::string UebenText(const std::vector<TArtStand> &staende)
{
    const std::vector<int32_t> arten = UebenVorschlag(staende);
    if (!arten.empty()) {
        std::string text = "Das solltest du üben: ";
        for (std::size_t i = 0; i < arten.size(); ++i) {
            text += (i == 0 ? "" : " und ") + ArtName(arten[i]);
        }
        return text + ".";
    }
    if (std::any_of(staende.begin(), staende.end(),
            [](const TArtStand &stand) { return stand.Anzahl >= UebenAbAufgaben; })) {
        return "Super, weiter so!";
    }
    return "Das solltest du üben: Sobald du eine Aufgabenart " + std::to_string(UebenAbAufgaben)
        + "-mal geübt hast, steht hier ein Vorschlag.";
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
