#include "LernstandCsv.h"

#include "LernstandTexte.h"

#include <QDateTime>

#include <cmath>

namespace {

// The outcome in words that no spreadsheet turns into something else: a
// German one would read a bare "falsch" as the truth value FALSCH, beside
// the text "richtig" in the same column.
std::string ErgebnisWort(const std::string &ergebnis)
{
    return ergebnis == "richtig" || ergebnis == "falsch" ? ergebnis + " geklickt" : ergebnis;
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
    // Every text through CsvFeld; the dates, figures and "ja"/"nein" are the
    // program's own, which no spreadsheet takes for a formula.
    return CsvFeld(zug.Login) + ";" + CsvFeld(zug.Spieler) + ";"
        + zeit.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + ";"
        + zeit.toString(QStringLiteral("HH:mm:ss")).toStdString() + ";" + std::to_string(zug.Art)
        + ";" + std::to_string(zug.Level) + ";" + (zug.Negativ ? "ja" : "nein") + ";"
        + CsvFeld(zug.Aufgabe) + ";" + CsvFeld(zug.Loesung) + ";"
        + CsvFeld(ErgebnisWort(zug.Ergebnis)) + ";" + CsvFeld(zug.Geklickt) + ";" + aufBrett + ";"
        + (std::isfinite(zug.Sekunden) ? KommaZahl(zug.Sekunden, 2) : std::string()) + "\n";
}
