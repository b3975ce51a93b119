/*
 * Decides what a learning-record file is and brings its tables to the current layout, and turns
 * SQLite errors into German text. SchemaAnlegen reads the version stored in the file, takes the
 * write lock, reads the version again and then runs the statement lists that lead from that
 * version to the newest one. The tables, the indexes and the new version number are committed
 * together, so a failure leaves the file at its old version. The error helpers reduce a driver
 * error to SQLite's primary code, on which both the messages and the tests for a locked or damaged
 * file rest.
 */
#include "LernstandSchema.h"

#include "Lernstand.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// SQLite's primary result codes.
constexpr int SqliteFehler = 1;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadonly = 8;
constexpr int SqliteIoerr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantopen = 14;
constexpr int SqliteNotadb = 26;
constexpr int SqlitePerm = 3;
constexpr int SqliteAuth = 23;

// A random version-4 UUID as SQLite makes one, for rows written before
// every row had one.
const QString NeueUuid = QStringLiteral(
    "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), "
    "2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || "
    "'-' || hex(randomblob(6)))");

// The indexes of version 3: a row's UUID is unique, and the rows not yet
// sent to a school server are found without reading the others.
const QStringList Indizes3 = {
    QStringLiteral("CREATE INDEX IF NOT EXISTS zuege_zeit ON zuege (zeit)"),
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS spiele_uuid ON spiele (uuid)"),
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS zuege_uuid ON zuege (uuid)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS zuege_offen ON zuege (id) WHERE gesendet IS NULL"),
    QStringLiteral(
        "CREATE INDEX IF NOT EXISTS spiele_offen ON spiele (id) WHERE gesendet IS NULL OR "
        "(ende IS NOT NULL AND ende_gesendet IS NULL)"),
};

// The tables must stand before the indexes that name them. A file upgraded from version 1 has the
// same columns in another order, because ALTER TABLE appends login at the end, so address columns
// by name and not by position.
const QStringList Version3 =
    QStringList {
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS spiele (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, "
            "ende TEXT, login TEXT NOT NULL DEFAULT '', links TEXT NOT NULL, rechts TEXT NOT NULL, "
            "art INTEGER NOT NULL, level INTEGER NOT NULL, negativ INTEGER NOT NULL, sieger TEXT, "
            "uuid TEXT, gesendet INTEGER, ende_gesendet INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS zuege (id INTEGER PRIMARY KEY, spiel INTEGER "
                       "REFERENCES spiele(id), zeit TEXT NOT NULL, login TEXT NOT NULL DEFAULT '', "
                       "spieler TEXT NOT NULL, art INTEGER NOT NULL, level INTEGER NOT NULL, "
                       "negativ INTEGER NOT NULL, aufgabe TEXT NOT NULL, loesung TEXT NOT NULL, "
                       "ergebnis TEXT NOT NULL, geklickt TEXT, loesung_auf_brett INTEGER, "
                       "sekunden REAL NOT NULL, uuid TEXT, gesendet INTEGER)"),
    }
    + Indizes3;

// Every row gets its UUID; none is sent yet.
const QStringList Von2Auf3 =
    QStringList {
        QStringLiteral("ALTER TABLE spiele ADD COLUMN uuid TEXT"),
        QStringLiteral("ALTER TABLE spiele ADD COLUMN gesendet INTEGER"),
        QStringLiteral("ALTER TABLE spiele ADD COLUMN ende_gesendet INTEGER"),
        QStringLiteral("ALTER TABLE zuege ADD COLUMN uuid TEXT"),
        QStringLiteral("ALTER TABLE zuege ADD COLUMN gesendet INTEGER"),
        QStringLiteral("UPDATE spiele SET uuid = %1").arg(NeueUuid),
        QStringLiteral("UPDATE zuege SET uuid = %1").arg(NeueUuid),
    }
    + Indizes3;

// Run only with the file held and its version read again: an ALTER cannot
// say IF NOT EXISTS.
const QStringList Von1Auf2 = {
    QStringLiteral("ALTER TABLE spiele ADD COLUMN login TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN login TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN geklickt TEXT"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN loesung_auf_brett INTEGER"),
    QStringLiteral("UPDATE spiele SET login = :login"),
    QStringLiteral("UPDATE zuege SET login = :login"),
};

// Stops at the first statement that fails and leaves the earlier ones in place; undoing them is up
// to the caller, who must hold a transaction around the call.
bool Ausfuehren(
    QSqlDatabase &db, const QStringList &befehle, const std::string &login, QString &fehler)
{
    for (const QString &befehl : befehle) {
        QSqlQuery abfrage(db);
        abfrage.prepare(befehl);
        // Only the two UPDATE statements of the step from version 1 have this placeholder; binding
        // the value keeps quotes in a login from ending the SQL text.
        if (befehl.contains(QStringLiteral(":login"))) {
            abfrage.bindValue(QStringLiteral(":login"), QString::fromStdString(login));
        }
        if (!abfrage.exec()) {
            fehler = FehlerText(abfrage.lastError());
            return false;
        }
    }
    return true;
}

// Tables of the file other than a record's own.
bool FremdeTabellen(QSqlDatabase &db)
{
    QSqlQuery abfrage(db);
    // sqlite_master lists indexes as well as tables, so each index of a record has to be named
    // here too. A new table or index missing from this list would make a version-0 file that holds
    // it count as foreign.
    return abfrage.exec(QStringLiteral(
               "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('spiele', 'zuege', "
               "'zuege_zeit', 'nachtraege', 'spiele_uuid', 'zuege_uuid', 'zuege_offen', "
               "'spiele_offen') AND name NOT LIKE 'sqlite_%'"))
        && abfrage.next() && abfrage.value(0).toInt() > 0;
}

} // namespace

// SQLite reports 0 for a database whose user_version was never set, so 0 alone does not prove that
// the file is new.
int SchemaVersion(QSqlDatabase &db, QSqlError *fehler)
{
    QSqlQuery abfrage(db);
    if (!abfrage.exec(QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
        if (fehler != nullptr) {
            *fehler = abfrage.lastError();
        }
        return -1;
    }
    return abfrage.value(0).toInt();
}

// Both numbers go in as strings through one call of arg, which fills the two places in a single
// pass.
QString NeuereVersionText(int version)
{
    return QStringLiteral("Die Datei stammt von einer neueren Version von Zifferlix "
                          "(Lernstand-Version %1, dieses Programm kennt %2); sie bleibt, wie "
                          "sie ist.")
        .arg(QString::number(version), QString::number(LernstandSchemaVersion));
}

TSchema SchemaAnlegen(QSqlDatabase &db, const std::string &login, QString &fehler)
{
    // Read once without holding the file: the usual case, a current file.
    QSqlError lesefehler;
    int version = SchemaVersion(db, &lesefehler);
    if (version == LernstandSchemaVersion) {
        return TSchema::Gut;
    }
    // A failed first reading gives -1 and passes both checks; it is judged only after the second
    // reading below.
    if (version > LernstandSchemaVersion) {
        fehler = NeuereVersionText(version);
        return TSchema::Neuer;
    }
    QSqlQuery halten(db);
    // IMMEDIATE takes the write lock now. A plain BEGIN would wait until the first write, and two
    // programs could both read the old version and both try to upgrade.
    if (!halten.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fehler = FehlerText(halten.lastError());
        return TSchema::Fehler;
    }
    // Ends the transaction on every early exit after BEGIN, so that the lock is not kept. Set the
    // error text before calling it.
    const auto aufgeben = [&](TSchema ergebnis) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return ergebnis;
    };
    // Another program may have created or upgraded the file meanwhile.
    lesefehler = QSqlError();
    version = SchemaVersion(db, &lesefehler);
    if (version == LernstandSchemaVersion) {
        return aufgeben(TSchema::Gut);
    }
    if (version > LernstandSchemaVersion) {
        fehler = NeuereVersionText(version);
        return aufgeben(TSchema::Neuer);
    }
    // The error was cleared before the second reading, so one left from the first cannot count
    // here. A negative version without an error goes on to the next check and is called foreign.
    if (version < 0 && lesefehler.type() != QSqlError::NoError) {
        fehler = FehlerText(lesefehler);
        return aufgeben(TSchema::Fehler);
    }
    // Any SQLite database that does not use user_version also reads 0; tables of other names tell
    // it from a new, empty file.
    if (version < 0 || (version == 0 && FremdeTabellen(db))) {
        fehler = QStringLiteral("Die Datei ist eine Datenbank, aber kein Lernstand von Zifferlix.");
        return aufgeben(TSchema::Fremd);
    }
    // The steps are chained: a version-1 file runs the 6 statements to version 2 and then the 12
    // to version 3, a version-2 file just the 12.
    const QStringList befehle = version == 0 ? Version3
        : version == 1                       ? Von1Auf2 + Von2Auf3
                                             : Von2Auf3;
    const bool gut = Ausfuehren(db, befehle, login, fehler)
        && Ausfuehren(db, {QStringLiteral("PRAGMA user_version = %1").arg(LernstandSchemaVersion)},
            login, fehler);
    if (!gut) {
        return aufgeben(TSchema::Fehler);
    }
    QSqlQuery fertig(db);
    // COMMIT can fail as well, for instance on a full disk; the transaction may then still be open
    // and has to be rolled back.
    if (!fertig.exec(QStringLiteral("COMMIT"))) {
        fehler = FehlerText(fertig.lastError());
        return aufgeben(TSchema::Fehler);
    }
    return TSchema::Gut;
}

int SqliteCode(const QSqlError &fehler)
{
    bool zahl = false;
    const int code = fehler.nativeErrorCode().toInt(&zahl);
    // An extended code keeps the primary one in its low byte: 261 & 0xff is 5, busy. A missing or
    // non-numeric code gives 0, which matches none of the constants above.
    return zahl ? code & 0xff : 0;
}

bool Gesperrt(const QSqlError &fehler)
{
    const int code = SqliteCode(fehler);
    return code == SqliteBusy || code == SqliteLocked;
}

// A damaged header can make SQLite take the file for no database, so both codes count. When rows
// are rescued, this decides between jumping on past a page and giving up on the table.
bool Beschaedigt(const QSqlError &fehler)
{
    const int code = SqliteCode(fehler);
    return code == SqliteCorrupt || code == SqliteNotadb;
}

QString FehlerText(const QSqlError &fehler)
{
    QString text;
    switch (SqliteCode(fehler)) {
    case SqliteBusy:
    case SqliteLocked:
        text = QStringLiteral("Die Datei wird gerade geschrieben (ein anderes Programm hält sie); "
                              "bitte später noch einmal versuchen.");
        break;
    case SqliteCorrupt:
        text = QStringLiteral("Die Datei ist beschädigt.");
        break;
    case SqliteNotadb:
        text = QStringLiteral("Die Datei ist kein Lernstand von Zifferlix (keine SQLite-Datei).");
        break;
    case SqliteReadonly:
        text = QStringLiteral("Die Datei darf nicht geschrieben werden, oder ein unterbrochenes "
                              "Schreiben muss erst mit Schreibrecht zurückgenommen werden.");
        break;
    case SqliteFull:
        text = QStringLiteral("Der Datenträger ist voll.");
        break;
    case SqliteIoerr:
        text = QStringLiteral("Der Datenträger meldet einen Lese- oder Schreibfehler.");
        break;
    case SqliteCantopen:
        text = QStringLiteral("Die Datei kann nicht geöffnet werden.");
        break;
    case SqlitePerm:
    case SqliteAuth:
        text = QStringLiteral("Der Zugriff auf die Datei ist nicht erlaubt.");
        break;
    // SQLite's general error covers a missing table or column, so here the file could be opened
    // but its layout does not fit.
    case SqliteFehler:
        text = QStringLiteral("Die Datei ist kein Lernstand von Zifferlix, wie dieses Programm "
                              "ihn kennt.");
        break;
    default:
        text = QStringLiteral("Die Datei kann nicht gelesen oder geschrieben werden.");
    }
    // text() joins the driver's words with the database's, so it serves only when SQLite's own are
    // empty.
    const QString sqlite = fehler.databaseText().isEmpty() ? fehler.text() : fehler.databaseText();
    return sqlite.trimmed().isEmpty() ? text : text + QStringLiteral(" (SQLite: %1)").arg(sqlite);
}

// Needs the uuid columns of version 3 and opens no transaction itself: if the second table fails,
// the first stays changed until the caller rolls back.
bool UuidsVergeben(QSqlDatabase &db)
{
    QSqlQuery abfrage(db);
    for (const QString &tabelle : {QStringLiteral("spiele"), QStringLiteral("zuege")}) {
        // The random expression is worked out anew for each row. Rows that have a UUID keep it,
        // since a server knows them by it.
        if (!abfrage.exec(QStringLiteral("UPDATE %1 SET uuid = %2 WHERE uuid IS NULL")
                              .arg(tabelle, NeueUuid))) {
            return false;
        }
    }
    return true;
}
