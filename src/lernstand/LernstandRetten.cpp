#include "LernstandRetten.h"

#include "LernstandSchema.h"
#include "LernstandVerbindung.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace {

struct TTabelle
{
    QString name;
    // The columns of version 2, and those a version-1 file has.
    QStringList spalten;
    QStringList spaltenVersion1;
    // What version 3 adds: a row keeps its UUID and what a server has of it,
    // so that a rescued row is never sent twice.
    QStringList spaltenVersion3;
};

const TTabelle Tabellen[] = {
    {QStringLiteral("spiele"),
        {QStringLiteral("beginn"), QStringLiteral("ende"), QStringLiteral("login"),
            QStringLiteral("links"), QStringLiteral("rechts"), QStringLiteral("art"),
            QStringLiteral("level"), QStringLiteral("negativ"), QStringLiteral("sieger")},
        {QStringLiteral("beginn"), QStringLiteral("ende"), QStringLiteral("links"),
            QStringLiteral("rechts"), QStringLiteral("art"), QStringLiteral("level"),
            QStringLiteral("negativ"), QStringLiteral("sieger")},
        {QStringLiteral("uuid"), QStringLiteral("gesendet"), QStringLiteral("ende_gesendet")}},
    {QStringLiteral("zuege"),
        {QStringLiteral("spiel"), QStringLiteral("zeit"), QStringLiteral("login"),
            QStringLiteral("spieler"), QStringLiteral("art"), QStringLiteral("level"),
            QStringLiteral("negativ"), QStringLiteral("aufgabe"), QStringLiteral("loesung"),
            QStringLiteral("ergebnis"), QStringLiteral("geklickt"),
            QStringLiteral("loesung_auf_brett"), QStringLiteral("sekunden")},
        {QStringLiteral("spiel"), QStringLiteral("zeit"), QStringLiteral("spieler"),
            QStringLiteral("art"), QStringLiteral("level"), QStringLiteral("negativ"),
            QStringLiteral("aufgabe"), QStringLiteral("loesung"), QStringLiteral("ergebnis"),
            QStringLiteral("sekunden")},
        {QStringLiteral("uuid"), QStringLiteral("gesendet")}},
};

// A damaged page is jumped over in steps that double, this many times at most.
constexpr int MaxSpruenge = 64;

// Copies the rows of one table that can be read, in the order of their ids.
int Kopieren(
    QSqlDatabase &quelle, QSqlDatabase &neu, const QString &tabelle, const QStringList &spalten)
{
    const QString liste = spalten.join(QStringLiteral(", "));
    QSqlQuery schreiben(neu);
    schreiben.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (id, %2) VALUES (?%3)")
                          .arg(tabelle, liste, QStringLiteral(", ?").repeated(spalten.size())));
    QSqlQuery lesen(quelle);
    lesen.setForwardOnly(true);
    int kopiert = 0;
    qint64 letzte = 0;
    qint64 sprung = 1;
    for (int versuch = 0; versuch < MaxSpruenge; ++versuch) {
        lesen.prepare(
            QStringLiteral("SELECT id, %1 FROM %2 WHERE id > ? ORDER BY id").arg(liste, tabelle));
        lesen.addBindValue(letzte);
        if (lesen.exec()) {
            while (lesen.next()) {
                letzte = lesen.value(0).toLongLong();
                sprung = 1;
                for (int i = 0; i <= spalten.size(); ++i) {
                    schreiben.bindValue(i, lesen.value(i));
                }
                if (schreiben.exec() && schreiben.numRowsAffected() == 1) {
                    ++kopiert;
                }
            }
            if (lesen.lastError().type() == QSqlError::NoError) {
                break;
            }
        } else if (!Beschaedigt(lesen.lastError())) {
            // Not a damaged page: no such table or column.
            break;
        }
        lesen.finish();
        // Past the damaged page: the next ids, then further and further on.
        if (letzte > std::numeric_limits<qint64>::max() - sprung) {
            break;
        }
        letzte += sprung;
        sprung *= 2;
    }
    return kopiert;
}

} // namespace

int ZuegeRetten(const QString &alt, QSqlDatabase &neu)
{
    TSqlVerbindung verbindung("lernstand-retten");
    int gerettet = 0;
    {
        QSqlDatabase quelle = verbindung.Anlegen(QStringLiteral("QSQLITE"));
        quelle.setDatabaseName(alt);
        if (quelle.open()) {
            const int version = SchemaVersion(quelle);
            QSqlQuery halten(neu);
            if (halten.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                for (const TTabelle &tabelle : Tabellen) {
                    int kopiert = 0;
                    // A damaged header may hide the version: the newer layout first.
                    if (version >= 3 || version < 0) {
                        kopiert = Kopieren(
                            quelle, neu, tabelle.name, tabelle.spalten + tabelle.spaltenVersion3);
                    }
                    if (version == 2 || (version < 0 && kopiert == 0)) {
                        kopiert = Kopieren(quelle, neu, tabelle.name, tabelle.spalten);
                    }
                    if (version == 1 || (version < 0 && kopiert == 0)) {
                        kopiert = Kopieren(quelle, neu, tabelle.name, tabelle.spaltenVersion1);
                    }
                    if (tabelle.name == QLatin1String("zuege")) {
                        gerettet = kopiert;
                    }
                }
                // Rows of a version-1 or version-2 file had none: with one,
                // they can be sent to a school server.
                if (!UuidsVergeben(neu) || !halten.exec(QStringLiteral("COMMIT"))) {
                    QSqlQuery(neu).exec(QStringLiteral("ROLLBACK"));
                    gerettet = 0;
                }
            }
        }
    }
    return gerettet;
}
