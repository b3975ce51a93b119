#include "LernstandSchema.h"

#include "Lernstand.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

const QStringList Version2 = {
    QStringLiteral("CREATE TABLE spiele (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, ende TEXT, "
                   "login TEXT NOT NULL DEFAULT '', links TEXT NOT NULL, rechts TEXT NOT NULL, "
                   "art INTEGER NOT NULL, level INTEGER NOT NULL, negativ INTEGER NOT NULL, "
                   "sieger TEXT)"),
    QStringLiteral("CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel INTEGER REFERENCES "
                   "spiele(id), zeit TEXT NOT NULL, login TEXT NOT NULL DEFAULT '', "
                   "spieler TEXT NOT NULL, art INTEGER NOT NULL, level INTEGER NOT NULL, "
                   "negativ INTEGER NOT NULL, aufgabe TEXT NOT NULL, loesung TEXT NOT NULL, "
                   "ergebnis TEXT NOT NULL, geklickt TEXT, loesung_auf_brett INTEGER, "
                   "sekunden REAL NOT NULL)"),
    QStringLiteral("CREATE INDEX zuege_zeit ON zuege (zeit)"),
};

const QStringList Von1Auf2 = {
    QStringLiteral("ALTER TABLE spiele ADD COLUMN login TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN login TEXT NOT NULL DEFAULT ''"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN geklickt TEXT"),
    QStringLiteral("ALTER TABLE zuege ADD COLUMN loesung_auf_brett INTEGER"),
    QStringLiteral("UPDATE spiele SET login = :login"),
    QStringLiteral("UPDATE zuege SET login = :login"),
    QStringLiteral("CREATE INDEX zuege_zeit ON zuege (zeit)"),
};

bool Ausfuehren(
    QSqlDatabase &db, const QStringList &befehle, const std::string &login, QString &fehler)
{
    for (const QString &befehl : befehle) {
        QSqlQuery abfrage(db);
        abfrage.prepare(befehl);
        if (befehl.contains(QStringLiteral(":login"))) {
            abfrage.bindValue(QStringLiteral(":login"), QString::fromStdString(login));
        }
        if (!abfrage.exec()) {
            fehler = abfrage.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

int SchemaVersion(QSqlDatabase &db)
{
    QSqlQuery abfrage(db);
    if (!abfrage.exec(QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
        return -1;
    }
    return abfrage.value(0).toInt();
}

bool SchemaAnlegen(QSqlDatabase &db, const std::string &login, QString &fehler)
{
    const int version = SchemaVersion(db);
    if (version == LernstandSchemaVersion) {
        return true;
    }
    if (version < 0 || version > LernstandSchemaVersion) {
        fehler = version < 0
            ? db.lastError().text()
            : QStringLiteral("Die Datei stammt von einer neueren Version (%1).").arg(version);
        return false;
    }
    if (!db.transaction()) {
        fehler = db.lastError().text();
        return false;
    }
    const QStringList &befehle = version == 0 ? Version2 : Von1Auf2;
    const bool gut = Ausfuehren(db, befehle, login, fehler)
        && Ausfuehren(db, {QStringLiteral("PRAGMA user_version = %1").arg(LernstandSchemaVersion)},
            login, fehler);
    if (!gut) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        fehler = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
