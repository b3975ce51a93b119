/*
 * Hands out a SQLite record file as CSV, or erases it and says what was in it. Both public file
 * functions pass a lambda to Lesen, which opens a read-only connection, runs the lambda and
 * returns its result. The helpers share one convention: an empty optional means success, a text is
 * the German reason for failure. For the CSV that reason ends the work, while for erasing it only
 * changes the report.
 */
#include "LernstandAuskunft.h"

#include "LernstandTexte.h"
#include "LernstandVerbindung.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace {

// Opens `datei` read-only for `lesen`; the file is let go before it returns.
std::optional<std::string> Lesen(const std::string &datei,
    const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen)
{
    const QFileInfo info(QString::fromStdString(datei));
    if (!info.isFile()) {
        return "Die Datei \"" + datei + "\" gibt es nicht.";
    }
    // Declared before `db`, so `db` is destroyed first: Qt wants no QSqlDatabase handle left when
    // a connection is removed.
    TSqlVerbindung verbindung("lernstand-auskunft");
    QSqlDatabase db = verbindung.Anlegen(QStringLiteral("QSQLITE"));
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
        return "Die Datei \"" + datei + "\" kann nicht gelesen werden ("
            + db.lastError().text().toStdString() + ").";
    }
    // SQLite reads the file only with the first statement, so a file that is no database passes
    // open() and fails in `lesen`.
    return lesen(db);
}

std::optional<std::string> Fehler(const std::string &datei, const QSqlQuery &abfrage)
{
    return "Die Datei \"" + datei + "\" kann nicht gelesen werden ("
        + abfrage.lastError().text().toStdString() + ").";
}

// The names of the file's tables, as the file itself lists them.
std::optional<std::string> Tabellen(
    const std::string &datei, QSqlDatabase &db, QStringList &tabellen)
{
    QSqlQuery abfrage(db);
    // The underscore is a wildcard in LIKE, hence the escape: sqlite_sequence is left out, but a
    // table called sqlitedaten stays, which a bare 'sqlite_%' would drop.
    if (!abfrage.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name"))) {
        return Fehler(datei, abfrage);
    }
    while (abfrage.next()) {
        tabellen << abfrage.value(0).toString();
    }
    return std::nullopt;
}

// A table name cannot be bound as a parameter, so it is quoted, with quotes inside it doubled: a"b
// becomes "a""b".
QString Bezeichner(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

} // namespace

// The heading comes from the query's record, so a table without rows still gets one. A read error
// ends the loop just as the last row does; the caller must check lastError() afterwards.
void AuskunftTabelle(std::string &csv, const std::string &tabelle, QSqlQuery &abfrage)
{
    const QSqlRecord spalten = abfrage.record();
    csv += "Tabelle";
    for (int i = 0; i < spalten.count(); ++i) {
        csv += ";" + CsvFeld(spalten.fieldName(i).toStdString());
    }
    csv += "\n";
    while (abfrage.next()) {
        csv += CsvFeld(tabelle);
        for (int i = 0; i < spalten.count(); ++i) {
            const QVariant wert = abfrage.value(i);
            csv += ";" + (wert.isNull() ? std::string() : CsvFeld(wert.toString().toStdString()));
        }
        csv += "\n";
    }
    csv += "\n";
}

bool DateiAuskunft(const std::string &datei, std::string &csv, std::string &fehler)
{
    // Collected apart from `csv`, which so stays unchanged when a later table fails.
    std::string text = "\xEF\xBB\xBF";
    const auto grund = Lesen(datei, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QStringList tabellen;
        if (auto nicht = Tabellen(datei, db, tabellen)) {
            return nicht;
        }
        for (const QString &tabelle : tabellen) {
            QSqlQuery abfrage(db);
            abfrage.setForwardOnly(true);
            if (!abfrage.exec(QStringLiteral("SELECT * FROM ") + Bezeichner(tabelle))) {
                return Fehler(datei, abfrage);
            }
            AuskunftTabelle(text, tabelle.toStdString(), abfrage);
            if (abfrage.lastError().isValid()) {
                return Fehler(datei, abfrage);
            }
        }
        return std::nullopt;
    });
    if (grund) {
        fehler = *grund;
        return false;
    }
    csv = text;
    return true;
}

bool DateiLoeschen(const std::string &datei, std::string &bericht, std::string &fehler)
{
    int spiele = 0;
    int zuege = 0;
    const auto grund = Lesen(datei, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QStringList tabellen;
        if (auto nicht = Tabellen(datei, db, tabellen)) {
            return nicht;
        }
        // A missing table or a failed count leaves its 0, and neither stops the erasing.
        for (const auto &[tabelle, zahl] : {std::pair {QStringLiteral("spiele"), &spiele},
                 std::pair {QStringLiteral("zuege"), &zuege}}) {
            QSqlQuery abfrage(db);
            if (tabellen.contains(tabelle)
                && abfrage.exec(QStringLiteral("SELECT count(*) FROM ") + Bezeichner(tabelle))
                && abfrage.next()) {
                *zahl = abfrage.value(0).toInt();
            }
        }
        return std::nullopt;
    });
    QFile akte(QString::fromStdString(datei));
    if (!akte.exists()) {
        fehler = "Die Datei \"" + datei + "\" gibt es nicht.";
        return false;
    }
    if (!akte.remove()) {
        fehler = "Die Datei \"" + datei + "\" kann nicht gelöscht werden ("
            + akte.errorString().toStdString()
            + "). Löschen darf, wem der Ordner gehört oder wer die Datei angelegt hat.";
        return false;
    }
    // Reached only once the file is gone: a journal left beside it could be rolled back into a new
    // database of that name, while one beside a file that stays may be needed for its recovery.
    for (const char *anhang : {"-journal", "-wal", "-shm"}) {
        QFile::remove(QString::fromStdString(datei + anhang));
    }
    // A file that is no record any more is erased all the same.
    bericht = "\"" + datei + "\" gelöscht: "
        + (grund ? std::string("die Datei war kein lesbarer Lernstand")
                 : std::to_string(spiele) + " Spiele, " + std::to_string(zuege) + " Züge")
        + ".\n";
    return true;
}
