#include "LernstandPostausgang.h"

#include "LernstandSchema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace {

// How long the outbox waits for the match's record, which holds the file
// for a moment at each turn.
constexpr int WarteMillisekunden = 2000;

std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// In German, SQLite's own words in brackets.
std::string Fehler(const QSqlError &fehler)
{
    return FehlerText(fehler).toStdString();
}

template<typename T>
QString Zeilen(const std::vector<T> &zeilen)
{
    QStringList teile;
    for (const T &zeile : zeilen) {
        teile << QString::number(zeile.Zeile);
    }
    return teile.join(QLatin1Char(','));
}

} // namespace

TPostausgang::TPostausgang(std::string datei)
    : datei(std::move(datei))
{
}

bool TPostausgang::Oeffnen(std::string &fehler)
{
    if (!QFileInfo::exists(QString::fromStdString(datei))) {
        fehler = "Die Lernstand-Datei gibt es noch nicht.";
        return false;
    }
    if (!verbindung.Da()) {
        QSqlDatabase db = verbindung.Anlegen(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromStdString(datei));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(WarteMillisekunden));
    }
    QSqlDatabase db = verbindung.Db();
    if (!db.isOpen() && !db.open()) {
        fehler = Fehler(db.lastError());
        return false;
    }
    return true;
}

int TPostausgang::Ungesendet()
{
    std::string fehler;
    if (!Oeffnen(fehler)) {
        return -1;
    }
    QSqlQuery abfrage(verbindung.Db());
    if (!abfrage.exec(QStringLiteral("PRAGMA user_version")) || !abfrage.next()
        || abfrage.value(0).toInt() < 3) {
        return -1;
    }
    abfrage.finish();
    if (!abfrage.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM zuege WHERE gesendet IS NULL) + (SELECT count(*) FROM "
            "spiele WHERE gesendet IS NULL OR (ende IS NOT NULL AND ende_gesendet IS NULL))"))
        || !abfrage.next()) {
        return -1;
    }
    return abfrage.value(0).toInt();
}

bool TPostausgang::StapelLesen(TSendeStapel &stapel, int hoechstens, std::string &fehler)
{
    stapel = {};
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlQuery lesen(verbindung.Db());
    lesen.setForwardOnly(true);
    // One read transaction: the three lists agree with each other.
    if (!lesen.exec(QStringLiteral("BEGIN"))) {
        fehler = Fehler(lesen.lastError());
        return false;
    }
    const auto lies = [&](const QString &sql, const std::function<void()> &je) {
        if (!lesen.exec(sql.arg(hoechstens))) {
            fehler = Fehler(lesen.lastError());
            return false;
        }
        while (lesen.next()) {
            je();
        }
        lesen.finish();
        return true;
    };
    const bool gelesen =
        lies(QStringLiteral("SELECT id, uuid, login, beginn, links, rechts, art, level, negativ "
                            "FROM spiele WHERE gesendet IS NULL AND uuid IS NOT NULL ORDER BY id "
                            "LIMIT %1"),
            [&] {
                TSpielZeile spiel;
                spiel.Zeile = lesen.value(0).toLongLong();
                spiel.Uuid = Text(lesen.value(1));
                spiel.Login = Text(lesen.value(2));
                spiel.Beginn = Text(lesen.value(3));
                spiel.Links = Text(lesen.value(4));
                spiel.Rechts = Text(lesen.value(5));
                spiel.Art = lesen.value(6).toInt();
                spiel.Level = lesen.value(7).toInt();
                spiel.Negativ = lesen.value(8).toInt() != 0;
                stapel.Spiele.push_back(spiel);
            })
        && lies(QStringLiteral("SELECT id, uuid, ende, sieger FROM spiele WHERE ende IS NOT NULL "
                               "AND ende_gesendet IS NULL AND uuid IS NOT NULL ORDER BY id LIMIT "
                               "%1"),
            [&] {
                TSpielEnde ende;
                ende.Zeile = lesen.value(0).toLongLong();
                ende.Spiel = Text(lesen.value(1));
                ende.Ende = Text(lesen.value(2));
                if (!lesen.value(3).isNull()) {
                    ende.Sieger = Text(lesen.value(3));
                }
                stapel.Enden.push_back(ende);
            })
        && lies(QStringLiteral(
                    "SELECT z.id, z.uuid, s.uuid, z.login, z.zeit, z.spieler, z.art, z.level, "
                    "z.negativ, z.aufgabe, z.loesung, z.ergebnis, z.geklickt, "
                    "z.loesung_auf_brett, z.sekunden FROM zuege z LEFT JOIN spiele s ON s.id = "
                    "z.spiel WHERE z.gesendet IS NULL AND z.uuid IS NOT NULL ORDER BY z.id LIMIT "
                    "%1"),
            [&] {
                TSendeZug zug;
                zug.Zeile = lesen.value(0).toLongLong();
                zug.Uuid = Text(lesen.value(1));
                if (!lesen.value(2).isNull()) {
                    zug.Spiel = Text(lesen.value(2));
                }
                zug.Zug.Login = Text(lesen.value(3));
                zug.Zug.Zeit = Text(lesen.value(4));
                zug.Zug.Spieler = Text(lesen.value(5));
                zug.Zug.Art = lesen.value(6).toInt();
                zug.Zug.Level = lesen.value(7).toInt();
                zug.Zug.Negativ = lesen.value(8).toInt() != 0;
                zug.Zug.Aufgabe = Text(lesen.value(9));
                zug.Zug.Loesung = Text(lesen.value(10));
                zug.Zug.Ergebnis = Text(lesen.value(11));
                zug.Zug.Geklickt = Text(lesen.value(12));
                const QVariant aufBrett = lesen.value(13);
                zug.Zug.LoesungAufBrett =
                    aufBrett.isNull() ? std::nullopt : std::optional<bool>(aufBrett.toInt() != 0);
                zug.Zug.Sekunden = lesen.value(14).toDouble();
                stapel.Zuege.push_back(zug);
            });
    lesen.exec(QStringLiteral("COMMIT"));
    return gelesen;
}

bool TPostausgang::Vermerken(const TSendeStapel &stapel, std::string &fehler)
{
    QSqlDatabase db = verbindung.Db();
    QSqlQuery abfrage(db);
    if (!abfrage.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fehler = Fehler(abfrage.lastError());
        return false;
    }
    const std::pair<bool, QString> teile[] = {
        {stapel.Spiele.empty(),
            QStringLiteral("UPDATE spiele SET gesendet = 1 WHERE id IN (%1)")
                .arg(Zeilen(stapel.Spiele))},
        {stapel.Enden.empty(),
            QStringLiteral("UPDATE spiele SET ende_gesendet = 1 WHERE id IN (%1)")
                .arg(Zeilen(stapel.Enden))},
        {stapel.Zuege.empty(),
            QStringLiteral("UPDATE zuege SET gesendet = 1 WHERE id IN (%1)")
                .arg(Zeilen(stapel.Zuege))},
    };
    for (const auto &[leer, befehl] : teile) {
        if (!leer && !abfrage.exec(befehl)) {
            fehler = Fehler(abfrage.lastError());
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if (!abfrage.exec(QStringLiteral("COMMIT"))) {
        fehler = Fehler(abfrage.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}
