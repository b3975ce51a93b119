// A PostgreSQL 15 of its own for each test of the school's server (a socket
// in a temporary folder, run as an unprivileged user), with the set-up of
// the teacher's program, children's and a teacher's roles, matches played
// through the match engine, and psql as any of them.
#pragma once

#include "Aufgabenarten.h"
#include "AufzeichnungAttrappe.h"
#include "FensterAttrappe.h"
#include "Lernstand.h"
#include "LernstandBote.h"
#include "LernstandHilfen.h"
#include "LernstandPostausgang.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "ServerSpeicher.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "ZuegeSpielen.h"
#include "Zufall.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// Runs a program, returns its exit code; its output in `ausgabe`.
inline int Ausfuehren(
    const QString &programm, const QStringList &argumente, QString *ausgabe = nullptr)
{
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000)) {
        prozess.kill();
        prozess.waitForFinished();
        return -1;
    }
    if (ausgabe != nullptr) {
        *ausgabe = QString::fromUtf8(prozess.readAll());
    }
    return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
}

// Lets the events of this thread run until `fertig` or 20 s have passed.
inline bool WartenBis(const std::function<bool()> &fertig)
{
    const QDeadlineTimer frist(20000);
    while (!fertig() && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return fertig();
}

// Plays one whole match of the person on the left: right, passed, run out
// and wrong by turns; `nachZug` is called after every turn.
inline void Partie(
    TAufzeichnung &aufzeichnung, uint64_t seed, const std::function<void(int)> &nachZug = {})
{
    TFensterAttrappe fenster;
    TSpiel spiel(fenster, ZellenTextBreite);
    spiel.Aufzeichnung = &aufzeichnung;
    double uhr = 0;
    spiel.Sekunden = [&] {
        return uhr;
    };
    spiel.Mischen = [seed] {
        Zufall::seed(seed);
    };
    spiel.Init();
    spiel.FormActivate();
    ZuegeSpielen(spiel, uhr, 1.5, nachZug);
}

class Schulserver : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // The server's user must reach its folder.
        QFile::setPermissions(
            ordner.path(), QFile::permissions(ordner.path()) | QFile::ExeOther | QFile::ExeGroup);
        socket = QDir(ordner.path()).filePath(QStringLiteral("pg"));
        ASSERT_TRUE(Server(QStringLiteral("start")));
        SpielstandZuruecksetzen();
        SpielerLinks = "Kim";
        CursorTempo = 6;
        Aufgabenart = 101;
        MaxBedenkzeit = 10;
    }
    void TearDown() override
    {
        Server(QStringLiteral("stop"));
        SpielstandZuruecksetzen();
    }

    bool Server(const QString &aktion)
    {
        QString ausgabe;
        const int code = Ausfuehren(
            QStringLiteral("bash"), {QStringLiteral(PG_SERVER), aktion, socket}, &ausgabe);
        EXPECT_EQ(code, 0) << ausgabe.toStdString();
        return code == 0;
    }

    std::string Adresse(const std::string &rolle) const
    {
        return "postgresql://" + rolle + "@/zifferlix?host=" + socket.toStdString();
    }

    // psql as `rolle`; its exit code, its output in `ausgabe`.
    int Psql(const std::string &rolle, const QString &sql, QString *ausgabe = nullptr)
    {
        return Ausfuehren(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-At"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), socket,
                QStringLiteral("-U"), QString::fromStdString(rolle), QStringLiteral("-d"),
                QStringLiteral("zifferlix"), QStringLiteral("-c"), sql},
            ausgabe);
    }

    std::string Wert(const QString &sql)
    {
        QString ausgabe;
        EXPECT_EQ(Psql("verwalter", sql, &ausgabe), 0) << ausgabe.toStdString();
        return ausgabe.trimmed().toStdString();
    }

    // The server's set-up by the teacher's program, run as the database's
    // owner; what it printed in `ausgabe`.
    void SchemaEinrichten(QString *ausgabe = nullptr)
    {
        QString text;
        ASSERT_EQ(Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                      {QStringLiteral("--schulserver-einrichten"),
                          QString::fromStdString(Adresse("verwalter"))},
                      &text),
            0)
            << text.toStdString();
        if (ausgabe != nullptr) {
            *ausgabe = text;
        }
    }

    // The class `name` registered by the teacher's program, and granted to `wer`.
    void KlasseEinrichten(const std::string &name, const std::vector<std::string> &wer)
    {
        QString ausgabe;
        ASSERT_EQ(
            Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                {QStringLiteral("--klasse-einrichten"),
                    QString::fromStdString(Adresse("verwalter")), QString::fromStdString(name)},
                &ausgabe),
            0)
            << ausgabe.toStdString();
        for (const std::string &rolle : wer) {
            ASSERT_EQ(Psql("verwalter",
                          QString::fromStdString("GRANT zifferlix_klasse_" + name + " TO " + rolle),
                          &ausgabe),
                0)
                << ausgabe.toStdString();
        }
    }

    // The set-up, two children's roles, one with a password, and a teacher's.
    void Einrichten()
    {
        ASSERT_NO_FATAL_FAILURE(SchemaEinrichten());
        QString ausgabe;
        ASSERT_EQ(Psql("verwalter",
                      QStringLiteral("CREATE ROLE kind_a LOGIN; CREATE ROLE kind_b LOGIN; "
                                     "CREATE ROLE lehrerin LOGIN; CREATE ROLE kind_pw LOGIN "
                                     "PASSWORD 'richtig'; GRANT zifferlix_kind TO kind_a, kind_b, "
                                     "kind_pw; GRANT zifferlix_lehrkraft TO lehrerin"),
                      &ausgabe),
            0)
            << ausgabe.toStdString();
        // The teacher's class holds every child.
        ASSERT_NO_FATAL_FAILURE(
            KlasseEinrichten("4a", {"kind_a", "kind_b", "kind_pw", "lehrerin"}));
    }

    std::string Ordner(const std::string &name) const
    {
        return QDir(ordner.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // The UUIDs of the turns in a record file.
    std::set<std::string> LokaleIds(const std::string &datei)
    {
        std::set<std::string> ids;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ids");
            db.setDatabaseName(QString::fromStdString(datei));
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT uuid FROM zuege")));
            while (q.next()) {
                ids.insert(q.value(0).toString().toStdString());
            }
        }
        QSqlDatabase::removeDatabase("ids");
        return ids;
    }

    std::vector<std::string> ServerIds(const std::string &besitzer)
    {
        QString ausgabe;
        EXPECT_EQ(Psql("verwalter",
                      QStringLiteral("SELECT id FROM zifferlix.zuege WHERE besitzer = '%1' ORDER "
                                     "BY id")
                          .arg(QString::fromStdString(besitzer)),
                      &ausgabe),
            0);
        std::vector<std::string> ids;
        for (const QString &zeile : ausgabe.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            ids.push_back(zeile.toStdString());
        }
        return ids;
    }

    QTemporaryDir ordner;
    QString socket;
    TPlattformAttrappe plattform;
};

// The catalogue of the database as pg_dump writes it, without the random
// key it marks its output with, and the roles.
inline std::string Katalog(const QString &socket)
{
    QString dump;
    Ausfuehren(QStringLiteral("pg_dump"),
        {QStringLiteral("-s"), QStringLiteral("-h"), socket, QStringLiteral("-U"),
            QStringLiteral("verwalter"), QStringLiteral("zifferlix")},
        &dump);
    QString rollen;
    Ausfuehren(QStringLiteral("psql"),
        {QStringLiteral("-XAt"), QStringLiteral("-h"), socket, QStringLiteral("-U"),
            QStringLiteral("verwalter"), QStringLiteral("-d"), QStringLiteral("zifferlix"),
            QStringLiteral("-c"),
            QStringLiteral("SELECT rolname, rolcanlogin FROM pg_roles WHERE rolname LIKE "
                           "'zifferlix%' ORDER BY 1")},
        &rollen);
    QStringList zeilen;
    for (const QString &zeile : dump.split(QLatin1Char('\n'))) {
        if (!zeile.startsWith(QLatin1String("\\restrict"))
            && !zeile.startsWith(QLatin1String("\\unrestrict"))) {
            zeilen << zeile;
        }
    }
    return (zeilen.join(QLatin1Char('\n')) + rollen).toStdString();
}

// Sends a record file to the server as `adresse`'s login; the turns sent.
inline int Senden(const std::string &datei, const std::string &adresse)
{
    int gesendet = -1;
    std::string fehler;
    TServerSpeicher server(adresse);
    TPostausgang ausgang(datei);
    EXPECT_TRUE(LernstandSenden(ausgang, server, gesendet, fehler)) << fehler;
    return gesendet;
}
