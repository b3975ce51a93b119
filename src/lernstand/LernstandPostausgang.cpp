/*
 * Reads the rows of a local SQLite record that no server has yet, and writes back what became of
 * them. A row waits while its mark (gesendet, or ende_gesendet for a match's end) is NULL; 1 means
 * sent, 0 refused. One round is StapelLesen, then Vermerken or Beiseitelegen with the same batch.
 * Both go through Markieren, which works on the connection left by StapelLesen and opens none
 * itself. Until a batch is marked, StapelLesen gives the same rows again. The reading methods
 * begin with Oeffnen, which notices when another file has taken the path.
 */
#include "LernstandPostausgang.h"

#include "LernstandSchema.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>

#include <sys/stat.h>

namespace {

// The rows refused by the server: where they are in the file, and why.
const QString BeiseiteTabelle = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS beiseite (art TEXT NOT NULL, zeile INTEGER NOT NULL, uuid TEXT, "
    "grund TEXT NOT NULL, zeit TEXT NOT NULL, PRIMARY KEY (art, zeile))");

// Device and inode of a path; false when it does not exist.
bool Kennung(const std::string &pfad, unsigned long long &geraet, unsigned long long &knoten)
{
    struct stat angaben
    {
    };
    // A rename keeps the inode, so a file moved away and a new one at its path differ here
    // although the path is the same. The outputs are set only on success.
    if (::stat(pfad.c_str(), &angaben) != 0) {
        return false;
    }
    geraet = static_cast<unsigned long long>(angaben.st_dev);
    knoten = static_cast<unsigned long long>(angaben.st_ino);
    return true;
}

// How long the outbox waits for the match's record, which holds the file
// for a moment at each turn.
constexpr int WarteMillisekunden = 2000;

// NULL becomes an empty string, so a column where NULL has a meaning of its own must be tested
// with isNull first.
std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// In German, SQLite's own words in brackets.
std::string Fehler(const QSqlError &fehler)
{
    return FehlerText(fehler).toStdString();
}

// The row ids as a list for SQL's IN: rows 7, 9 and 12 give "7,9,12". They are formatted from
// numbers, so they can stand in the statement's text without being bound.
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

// The file need not exist yet: Oeffnen looks at the path anew on each call.
TPostausgang::TPostausgang(std::string datei)
    : datei(std::move(datei))
{
}

bool TPostausgang::Oeffnen(std::string &fehler)
{
    unsigned long long jetztGeraet = 0;
    unsigned long long jetztKnoten = 0;
    // Looked up before opening, because SQLite would create a missing file, and an empty database
    // would then stand where the record belongs.
    if (!Kennung(datei, jetztGeraet, jetztKnoten)) {
        verbindung.Schliessen();
        fehler = "Die Lernstand-Datei gibt es noch nicht.";
        return false;
    }
    // The record set a damaged file aside and began a new one at the path.
    if (verbindung.Da() && (jetztGeraet != geraet || jetztKnoten != knoten)) {
        verbindung.Schliessen();
    }
    // Device and inode are stored together with the new connection, so that the next call can
    // compare them with what the path names then. The options are set before open(), which is when
    // they take effect.
    if (!verbindung.Da()) {
        geraet = jetztGeraet;
        knoten = jetztKnoten;
        QSqlDatabase db = verbindung.Anlegen(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromStdString(datei));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(WarteMillisekunden));
    }
    QSqlDatabase db = verbindung.Db();
    // A connection that failed to open is kept, and the next call tries it again.
    if (!db.isOpen() && !db.open()) {
        fehler = Fehler(db.lastError());
        return false;
    }
    return true;
}

// A match counts once for its beginning and once for its end: one match begun and ended with 12
// turns, all unsent, gives 1 + 1 + 12 = 14. Once its beginning is marked, 13 are left. Rows
// without a uuid are not counted.
int TPostausgang::Ungesendet()
{
    std::string fehler;
    if (!Oeffnen(fehler)) {
        return -1;
    }
    QSqlQuery abfrage(verbindung.Db());
    // Checked before the count, so that a file of an older layout gives -1 without the count being
    // tried on it.
    if (!abfrage.exec(QStringLiteral("PRAGMA user_version")) || !abfrage.next()
        || abfrage.value(0).toInt() < 3) {
        return -1;
    }
    abfrage.finish();
    // Exactly what StapelLesen reads.
    if (!abfrage.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM zuege WHERE gesendet IS NULL AND uuid IS NOT NULL) + "
            "(SELECT count(*) FROM spiele WHERE gesendet IS NULL AND uuid IS NOT NULL) + (SELECT "
            "count(*) FROM spiele WHERE ende IS NOT NULL AND ende_gesendet IS NULL AND uuid IS NOT "
            "NULL)"))
        || !abfrage.next()) {
        return -1;
    }
    return abfrage.value(0).toInt();
}

// The limit holds for each list, not for their sum: with 100, a batch has up to 300 entries. Of
// 250 waiting turns, three rounds take 100, 100 and 50, as each marking removes its rows from the
// next selection. Nothing waiting gives true with empty lists. On false, lists read before the
// failure may still be filled, so the batch counts only on true.
bool TPostausgang::StapelLesen(TSendeStapel &stapel, int hoechstens, std::string &fehler)
{
    stapel = {};
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlQuery lesen(verbindung.Db());
    // The rows are walked once from front to back, so Qt need not cache them.
    lesen.setForwardOnly(true);
    // One read transaction: the three lists agree with each other.
    if (!lesen.exec(QStringLiteral("BEGIN"))) {
        fehler = Fehler(lesen.lastError());
        return false;
    }
    // Runs one SELECT with the limit put in for %1 and calls `je` for each row, while `lesen`
    // stands on that row. The callbacks read the columns by position, so a change to a SELECT's
    // column list must be matched in its callback.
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
    // The chain stops at the first list that fails, which keeps that list's error in `fehler`.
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
                // Without a winner the field keeps its default instead of being assigned an empty
                // name.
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
                // The LEFT JOIN keeps turns for which no match is found; they are sent too, with
                // Spiel left at its default.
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
                // NULL means not known. Read through toInt alone it would become 0 and so claim
                // that the answer was not on the board.
                const QVariant aufBrett = lesen.value(13);
                zug.Zug.LoesungAufBrett =
                    aufBrett.isNull() ? std::nullopt : std::optional<bool>(aufBrett.toInt() != 0);
                zug.Zug.Sekunden = lesen.value(14).toDouble();
                stapel.Zuege.push_back(zug);
            });
    // Ends the transaction after a failed list as well; only reading was done, so there is nothing
    // to roll back.
    lesen.exec(QStringLiteral("COMMIT"));
    return gelesen;
}

// The ids in `stapel` mean rows of the file that was open when they were read. As the path is not
// looked up again here, the marks go to that file even if a new one has taken its place meanwhile.
// Either all three lists and `dazu` take effect, or none of them.
bool TPostausgang::Markieren(const TSendeStapel &stapel, int wert,
    const std::function<bool(QSqlQuery &)> &dazu, std::string &fehler)
{
    QSqlDatabase db = verbindung.Db();
    QSqlQuery abfrage(db);
    // Takes the write lock at once, so that waiting for another writer, up to WarteMillisekunden,
    // happens before anything is changed.
    if (!abfrage.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fehler = Fehler(abfrage.lastError());
        return false;
    }
    const QString zahl = QString::number(wert);
    // The flag says that a list is empty; its statement is then built but not run.
    const std::pair<bool, QString> teile[] = {
        {stapel.Spiele.empty(),
            QStringLiteral("UPDATE spiele SET gesendet = %1 WHERE id IN (%2)")
                .arg(zahl, Zeilen(stapel.Spiele))},
        {stapel.Enden.empty(),
            QStringLiteral("UPDATE spiele SET ende_gesendet = %1 WHERE id IN (%2)")
                .arg(zahl, Zeilen(stapel.Enden))},
        {stapel.Zuege.empty(),
            QStringLiteral("UPDATE zuege SET gesendet = %1 WHERE id IN (%2)")
                .arg(zahl, Zeilen(stapel.Zuege))},
    };
    bool gut = true;
    for (const auto &[leer, befehl] : teile) {
        // After a failure nothing more is run on `abfrage`, so lastError below still belongs to
        // the statement that failed.
        gut = gut && (leer || abfrage.exec(befehl));
    }
    // `dazu` runs before COMMIT and on the same query, so its failure undoes the marks and its
    // error is the one reported.
    if (!gut || (dazu && !dazu(abfrage)) || !abfrage.exec(QStringLiteral("COMMIT"))) {
        fehler = Fehler(abfrage.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

// To be called once the server has the batch. If it fails, the rows stay unmarked and come again
// with the same uuids.
bool TPostausgang::Vermerken(const TSendeStapel &stapel, std::string &fehler)
{
    return Markieren(stapel, 1, {}, fehler);
}

// Only the rows in `stapel` are touched: setting a match's beginning aside leaves its end and its
// turns waiting unless they are in the batch too.
bool TPostausgang::Beiseitelegen(
    const TSendeStapel &stapel, const std::string &grund, std::string &fehler)
{
    // Marked 0 (neither waiting nor sent), and listed with the reason.
    return Markieren(
        stapel, 0,
        [&](QSqlQuery &abfrage) {
            // Taken once, so all rows of a batch carry the same time.
            const QString zeit =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            // The key is kind and row together, since a match's beginning and end share one row
            // number. Setting the same one aside again replaces the earlier entry.
            const auto eintragen = [&](const char *art, long long zeile, const std::string &uuid) {
                if (!abfrage.prepare(
                        QStringLiteral("INSERT OR REPLACE INTO beiseite (art, zeile, uuid, grund, "
                                       "zeit) VALUES (?, ?, ?, ?, ?)"))) {
                    return false;
                }
                abfrage.addBindValue(QString::fromLatin1(art));
                abfrage.addBindValue(zeile);
                abfrage.addBindValue(QString::fromStdString(uuid));
                abfrage.addBindValue(QString::fromStdString(grund));
                abfrage.addBindValue(zeit);
                return abfrage.exec();
            };
            // Made inside the transaction, so a rollback takes a newly made table away again.
            bool gut = abfrage.exec(BeiseiteTabelle);
            for (const TSpielZeile &spiel : stapel.Spiele) {
                gut = gut && eintragen("Spiel", spiel.Zeile, spiel.Uuid);
            }
            for (const TSpielEnde &ende : stapel.Enden) {
                // An end has no uuid of its own and is listed under its match's.
                gut = gut && eintragen("Spielende", ende.Zeile, ende.Spiel);
            }
            for (const TSendeZug &zug : stapel.Zuege) {
                gut = gut && eintragen("Zug", zug.Zeile, zug.Uuid);
            }
            return gut;
        },
        fehler);
}

// Times are whole seconds and equal within a batch, so rowid settles the order among them.
bool TPostausgang::Beiseite(std::vector<TBeiseite> &zeilen, std::string &fehler)
{
    zeilen.clear();
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlQuery abfrage(verbindung.Db());
    // A file from which nothing was ever refused has no list.
    if (!abfrage.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'beiseite'"))
        || !abfrage.next()) {
        fehler = Fehler(abfrage.lastError());
        return false;
    }
    if (abfrage.value(0).toInt() == 0) {
        return true;
    }
    abfrage.finish();
    if (!abfrage.exec(
            QStringLiteral("SELECT art, uuid, grund, zeit FROM beiseite ORDER BY zeit, rowid"))) {
        fehler = Fehler(abfrage.lastError());
        return false;
    }
    while (abfrage.next()) {
        zeilen.push_back({Text(abfrage.value(0)), Text(abfrage.value(1)), Text(abfrage.value(2)),
            Text(abfrage.value(3))});
    }
    return true;
}
