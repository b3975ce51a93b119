/*
 * Reads the newest match and its turns from the tables spiele and zuege and holds them against the
 * replay. The match's row is checked first; then the turns are rebuilt as TErwarteterZug values,
 * so that one comparison covers all their columns. The first difference ends the check and is
 * returned as text.
 */
#include "LernstandAbgleich.h"

#include "Protokoll.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string ZugText(const TErwarteterZug &zug)
{
    std::string text =
        zug.Spieler + " \"" + zug.Aufgabe + "\" = \"" + zug.Loesung + "\": " + zug.Ergebnis;
    if (!zug.Geklickt.empty()) {
        text += " (gewählt \"" + zug.Geklickt + "\")";
    }
    if (zug.LoesungAufBrett) {
        text += *zug.LoesungAufBrett ? " (Lösung auf dem Brett)" : " (Lösung nicht auf dem Brett)";
    }
    return text;
}

} // namespace

std::string LernstandAbgleichen(const QSqlDatabase &datei, const TNachspiel &nachspiel, long anzahl)
{
    QSqlQuery spiele(datei);
    // The highest id stands for the match just played. The subselect adds the number of all
    // matches to the same row as column 8, which shows a match recorded twice or not at all.
    if (!spiele.exec(QStringLiteral("SELECT id, links, rechts, art, level, negativ, sieger, ende, "
                                    "(SELECT count(*) FROM spiele) FROM spiele ORDER BY id DESC "
                                    "LIMIT 1"))
        || !spiele.next()) {
        return "der Lernstand hat keine Partie";
    }
    const TEinstellung &e = nachspiel.Einstellung();
    const auto text = [&](int spalte) {
        return spiele.value(spalte).toString().toStdString();
    };
    if (text(1) != e.Links || text(2) != e.Rechts || spiele.value(3).toInt() != e.Art
        || spiele.value(4).toInt() != e.Level || (spiele.value(5).toInt() != 0) != e.Negativ) {
        return "die Partie im Lernstand hat andere Spieler oder Einstellungen: " + text(1)
            + " gegen " + text(2) + ", Art " + text(3) + ", Level " + text(4);
    }
    if (spiele.value(7).isNull()) {
        return "die Partie im Lernstand ist nicht beendet";
    }
    // A null winner reads as an empty string, which is also what the replay holds for a match
    // closed before anyone won.
    if (text(6) != nachspiel.Sieger()) {
        return "der Sieger im Lernstand ist \"" + text(6) + "\", im Nachspiel \""
            + nachspiel.Sieger() + "\"";
    }
    if (spiele.value(8).toLongLong() != anzahl) {
        return "der Lernstand hat " + text(8) + " Partien nach " + std::to_string(anzahl);
    }

    QSqlQuery zuege(datei);
    zuege.prepare(QStringLiteral("SELECT spieler, aufgabe, loesung, ergebnis, geklickt, "
                                 "loesung_auf_brett FROM zuege WHERE spiel = ? ORDER BY id"));
    zuege.addBindValue(spiele.value(0));
    if (!zuege.exec()) {
        return "die Züge im Lernstand sind nicht zu lesen";
    }
    std::vector<TErwarteterZug> aufgezeichnet;
    while (zuege.next()) {
        TErwarteterZug zug;
        zug.Spieler = zuege.value(0).toString().toStdString();
        // The replay knows task and solution only as the commentary writes them, so the stored
        // texts go through ProtokollFeld first. The chosen answer does not, since the replay takes
        // it from the dealt boards.
        zug.Aufgabe = ProtokollFeld(zuege.value(1).toString().toStdString());
        zug.Loesung = ProtokollFeld(zuege.value(2).toString().toStdString());
        zug.Ergebnis = zuege.value(3).toString().toStdString();
        zug.Geklickt = zuege.value(4).toString().toStdString();
        if (!zuege.value(5).isNull()) {
            zug.LoesungAufBrett = zuege.value(5).toInt() != 0;
        }
        aufgezeichnet.push_back(std::move(zug));
    }
    const std::vector<TErwarteterZug> &erwartet = nachspiel.Zuege();
    // Running to the longer list also finds missing and surplus turns: with three expected and two
    // recorded, i = 2 reports turn 3 as "fehlt".
    for (size_t i = 0; i < std::max(erwartet.size(), aufgezeichnet.size()); ++i) {
        if (i >= erwartet.size() || i >= aufgezeichnet.size() || erwartet[i] != aufgezeichnet[i]) {
            return "Zug " + std::to_string(i + 1) + " im Lernstand: "
                + (i < aufgezeichnet.size() ? ZugText(aufgezeichnet[i]) : "fehlt")
                + ", im Nachspiel: " + (i < erwartet.size() ? ZugText(erwartet[i]) : "keiner");
        }
    }
    return {};
}
