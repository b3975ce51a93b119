// What the learning record's tests share: a right turn, the turns of a file as the
// readers see them, its bytes, SQL run on a file and one value of a query, a
// hold on a file as another program would take it, and a writer stopped
// halfway.
#pragma once

#include "Aufzeichnung.h"
#include "LernstandLesen.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A right turn of `spieler` at simple additions, its task `aufgabe`.
inline TZug RichtigerZug(const std::string &aufgabe, const std::string &spieler = "Kim")
{
    TZug zug;
    zug.Spieler = spieler;
    zug.Art = 101;
    zug.Aufgabe = aufgabe;
    zug.Loesung = "7";
    zug.Ergebnis = TZugErgebnis::Richtig;
    zug.Sekunden = 1.5;
    return zug;
}

inline std::vector<TZugZeile> Zeilen(const std::string &datei, const std::string &seit = {})
{
    std::vector<TZugZeile> zeilen;
    std::string fehler;
    EXPECT_TRUE(ZuegeLesen(
        datei, seit, [&](const TZugZeile &zug) { zeilen.push_back(zug); }, &fehler))
        << fehler;
    return zeilen;
}

// A file's bytes; empty for none.
inline std::string Inhalt(const std::string &pfad)
{
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// Runs SQL on a file in a connection of its own.
inline void Ausfuehren(const std::string &datei, const std::vector<QString> &befehle)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ausfuehren");
        db.setDatabaseName(QString::fromStdString(datei));
        ASSERT_TRUE(db.open());
        QSqlQuery abfrage(db);
        for (const QString &befehl : befehle) {
            EXPECT_TRUE(abfrage.exec(befehl))
                << befehl.toStdString() << ": " << abfrage.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("ausfuehren");
}

// One value of a query on the file, as text.
inline std::string Abfragen(const std::string &datei, const QString &sql)
{
    std::string wert;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "pruefen");
        db.setDatabaseName(QString::fromStdString(datei));
        EXPECT_TRUE(db.open());
        QSqlQuery abfrage(db);
        if (abfrage.exec(sql) && abfrage.next()) {
            wert = abfrage.value(0).toString().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("pruefen");
    return wert;
}

// Another program holding the file for writing, as long as it lives.
class TSperre
{
public:
    explicit TSperre(const std::string &datei, const QString &name = QStringLiteral("sperre"))
        : name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QString::fromStdString(datei));
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~TSperre() { Loesen(); }
    TSperre(const TSperre &) = delete;
    TSperre &operator=(const TSperre &) = delete;
    void Loesen()
    {
        if (!QSqlDatabase::contains(name)) {
            return;
        }
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString name;
};

// A writer (sqlite3) killed in the middle of a transaction on a record: its
// journal is left hot, with the turns written before in it.
inline void HalbGeschrieben(const std::string &datei)
{
    QProcess schreiber;
    schreiber.start(QStringLiteral("sqlite3"), {QString::fromStdString(datei)});
    ASSERT_TRUE(schreiber.waitForStarted());
    // A small cache makes the writer put changed pages into the file before
    // its commit; then it waits for more input and is killed.
    schreiber.write(
        "PRAGMA cache_size = 2;\nBEGIN;\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO zuege (spiel, zeit, login, spieler, art, level, negativ, aufgabe, "
        "loesung, ergebnis, sekunden) SELECT 1, '2026-01-01T00:00:00', 'kim', 'X', "
        "101, 1, 0, hex(randomblob(200)), '1', 'richtig', 1 FROM n;\n"
        "SELECT 'halbfertig';\n");
    ASSERT_TRUE(schreiber.waitForReadyRead(20000));
    ASSERT_EQ(schreiber.readAll().trimmed().toStdString(), "halbfertig");
    schreiber.kill();
    schreiber.waitForFinished();
    ASSERT_GT(QFile(QString::fromStdString(datei + "-journal")).size(), 512);
}
