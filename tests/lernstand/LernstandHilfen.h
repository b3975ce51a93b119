// What the learning record's tests share: the turns of a file as the
// readers see them, one value of a query, and a hold on a file as another
// program would take it.
#pragma once

#include "LernstandLesen.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::vector<TZugZeile> Zeilen(const std::string &datei, const std::string &seit = {})
{
    std::vector<TZugZeile> zeilen;
    std::string fehler;
    EXPECT_TRUE(ZuegeLesen(
        datei, seit, [&](const TZugZeile &zug) { zeilen.push_back(zug); }, &fehler))
        << fehler;
    return zeilen;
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
