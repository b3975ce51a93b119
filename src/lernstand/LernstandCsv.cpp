#include "LernstandCsv.h"

#include "LernstandTexte.h"

#include <QDateTime>

#include <cstdio>

namespace {

std::string Komma(double wert, const char *format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, wert);
    std::string ergebnis = text;
    for (char &zeichen : ergebnis) {
        zeichen = zeichen == '.' ? ',' : zeichen;
    }
    return ergebnis;
}

} // namespace

std::string CsvKopf()
{
    // The byte-order mark tells spreadsheets that the file is UTF-8.
    return "\xEF\xBB\xBF"
           "Login;Spieler;Datum;Uhrzeit;Aufgabenart;Level;Negative Zahlen;Aufgabe;"
           "Lösung;Ergebnis;Geklickt;Lösung auf dem Brett;Sekunden\n";
}

std::string CsvZeile(const TZugZeile &zug)
{
    const QDateTime zeit = QDateTime::fromString(QString::fromStdString(zug.Zeit), Qt::ISODate);
    const std::string aufBrett = zug.LoesungAufBrett ? (*zug.LoesungAufBrett ? "ja" : "nein") : "";
    // The login and the player's name come from people; the rest from the game.
    const auto feld = [](const std::string &text) {
        return CsvFeld(text, false);
    };
    return CsvFeld(zug.Login, true) + ";" + CsvFeld(zug.Spieler, true) + ";"
        + zeit.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + ";"
        + zeit.toString(QStringLiteral("HH:mm:ss")).toStdString() + ";" + std::to_string(zug.Art)
        + ";" + std::to_string(zug.Level) + ";" + (zug.Negativ ? "ja" : "nein") + ";"
        + feld(zug.Aufgabe) + ";" + feld(zug.Loesung) + ";" + feld(zug.Ergebnis) + ";"
        + feld(zug.Geklickt) + ";" + aufBrett + ";" + Komma(zug.Sekunden, "%.2f") + "\n";
}
