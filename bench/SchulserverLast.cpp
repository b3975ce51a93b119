// The school server under load, run once by bench/schulserver_last.sh
// against a PostgreSQL of its own (the socket folder is the argument):
//   1. 300 children, each on a thread with its own record file and its own
//      server connection, set up first and then at once record a turn every
//      second for 60 s and send it at once. Taken: each commit of a batch
//      as the child waits for it and as the server's log says, and each
//      whole sending (reading the file, the commit, marking the file); at
//      the end the server must hold every turn of every file.
//   2. The teacher's overview of 1,000 children with 2,000 turns each,
//      added up by the server from the sums it keeps per day.

#include "Lernstand.h"
#include "LernstandBote.h"
#include "LernstandPostausgang.h"
#include "ServerBefehl.h"
#include "ServerSpeicher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Kinder = 300;
constexpr int Sekunden = 60;

double Perzentil(std::vector<double> werte, double anteil)
{
    if (werte.empty()) {
        return 0;
    }
    std::sort(werte.begin(), werte.end());
    const auto index = static_cast<std::size_t>(anteil * static_cast<double>(werte.size() - 1));
    return werte[index];
}

// How long the server took for each batch of turns it was sent on the clock,
// as its log says (log_min_duration_statement): the statement and its
// commit. A connection's first batch of turns was sent before the clock.
std::vector<double> ServerDauern(const std::string &socket)
{
    std::vector<double> dauern;
    QFile log(QDir(QString::fromStdString(socket)).filePath(QStringLiteral("server.log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return dauern;
    }
    const QRegularExpression zeile(
        QStringLiteral(R"(\[([0-9]+)\] LOG: +duration: ([0-9.]+) ms +statement: .*INSERT INTO )"
                       R"(zifferlix\.zuege)"));
    std::set<QString> vorDerUhr;
    while (!log.atEnd()) {
        const QRegularExpressionMatch treffer = zeile.match(QString::fromUtf8(log.readLine()));
        if (treffer.hasMatch() && !vorDerUhr.insert(treffer.captured(1)).second) {
            dauern.push_back(treffer.captured(2).toDouble());
        }
    }
    return dauern;
}

// A child's turn: right, and wrong every third.
TZug Zug(int nummer)
{
    TZug zug;
    zug.Spieler = "Kind";
    zug.Art = 101;
    zug.Aufgabe = "3 + 4 =";
    zug.Loesung = "7";
    zug.Ergebnis = nummer % 3 == 0 ? TZugErgebnis::Falsch : TZugErgebnis::Richtig;
    zug.Geklickt = "8";
    zug.Sekunden = 2.5;
    return zug;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: schulserver-last SOCKETORDNER\n");
        return 2;
    }
    const std::string socket = argv[1];
    if (!ServerEinrichten(socket)) {
        return 1;
    }
    QString rollen;
    for (int i = 0; i < Kinder; ++i) {
        // The server logs how long each of their statements took.
        rollen += QStringLiteral("CREATE ROLE last_%1 LOGIN IN ROLE zifferlix_kind; ALTER ROLE "
                                 "last_%1 SET log_min_duration_statement = 0;")
                      .arg(i);
    }
    if (!Ausfuehren(socket, rollen)
        || !Ausfuehren(socket,
            QStringLiteral("CREATE ROLE last_lehrerin LOGIN IN ROLE "
                           "zifferlix_schulleitung"))) {
        return 1;
    }

    // 1. The children. Their record files stand for 300 machines, each with
    // a disk of its own: in memory, so that one shared disk's flushes are
    // not what is measured.
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir ordner((QFileInfo(shm).isDir() ? shm : QDir::tempPath())
        + QStringLiteral("/zifferlix-last-XXXXXX"));
    std::mutex zeitenSperre;
    std::vector<double> zeiten;
    std::vector<double> commits;
    std::atomic<int> fehler {0};
    std::vector<std::string> dateien(Kinder);
    std::vector<std::thread> threads;
    // The machines are set up first (their record, a match begun and sent, a
    // connection), then the clock starts for all of them at once.
    std::latch bereit(Kinder);
    std::latch los(1);
    std::latch fertig(Kinder);
    std::chrono::steady_clock::time_point beginn;
    for (int i = 0; i < Kinder; ++i) {
        threads.emplace_back([&, i] {
            const std::string login = "last_" + std::to_string(i);
            std::vector<double> eigene;
            std::vector<double> eigeneCommits;
            {
                TLernstand lernstand(ordner.path().toStdString(), login);
                dateien[static_cast<std::size_t>(i)] = lernstand.Datei();
                TServerSpeicher server(Adresse(socket, login), 10);
                TPostausgang ausgang(lernstand.Datei());
                lernstand.SpielBegonnen("Kind", "PC", 101, 1, false);
                // A first turn before the clock: a machine's connection that
                // has sent once is what the morning has, 300 at once is not.
                lernstand.ZugBeendet(Zug(0));
                std::string verbinden;
                int gesendet = 0;
                bool verbunden = false;
                for (int versuch = 0; versuch < 10 && !verbunden; ++versuch) {
                    verbunden = LernstandSenden(ausgang, server, gesendet, verbinden);
                }
                if (!verbunden) {
                    ++fehler;
                    std::fprintf(stderr, "%s: %s\n", login.c_str(), verbinden.c_str());
                }
                bereit.count_down();
                los.wait();
                for (int s = 0; s < Sekunden; ++s) {
                    // Each child's turns spread over the second.
                    std::this_thread::sleep_until(beginn + std::chrono::seconds(s)
                        + std::chrono::milliseconds(i * 1000 / Kinder));
                    lernstand.ZugBeendet(Zug(s));
                    std::string grund;
                    int gesendet = 0;
                    QElapsedTimer uhr;
                    uhr.start();
                    const bool gut =
                        LernstandSenden(ausgang, server, gesendet, grund, &eigeneCommits);
                    eigene.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
                    if (!gut) {
                        ++fehler;
                        std::fprintf(stderr, "%s: %s\n", login.c_str(), grund.c_str());
                    }
                }
                // Ended together, after the last turn of all.
                fertig.arrive_and_wait();
                lernstand.SpielBeendet("PC");
            }
            const std::lock_guard<std::mutex> sperre(zeitenSperre);
            zeiten.insert(zeiten.end(), eigene.begin(), eigene.end());
            commits.insert(commits.end(), eigeneCommits.begin(), eigeneCommits.end());
        });
    }
    bereit.wait();
    beginn = std::chrono::steady_clock::now();
    los.count_down();
    for (std::thread &t : threads) {
        t.join();
    }
    const double dauer =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    // What reached the server: the turns of every file, each once.
    long long lokalGesamt = 0;
    for (const std::string &datei : dateien) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "zaehlen");
        db.setDatabaseName(QString::fromStdString(datei));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT count(*) FROM zuege"));
        q.next();
        lokalGesamt += q.value(0).toLongLong();
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("zaehlen");
    }
    long long serverGesamt = -1;
    {
        TServerSpeicher server(Adresse(socket, "last_lehrerin"));
        std::string grund;
        if (server.Oeffnen(grund)) {
            QSqlQuery q(server.Db());
            q.exec(QStringLiteral("SELECT count(*), count(DISTINCT id) FROM zifferlix.zuege"));
            q.next();
            serverGesamt = q.value(0).toLongLong();
        }
    }
    std::printf("300 Kinder, je ein Zug pro Sekunde, %d s (%.1f s gelaufen):\n", Sekunden, dauer);
    std::printf("  Züge lokal %lld, auf dem Server %lld, Fehler beim Senden %d\n", lokalGesamt,
        serverGesamt, fehler.load());
    std::printf("  Commit auf dem Server (eine Anweisung je Stapel): n=%zu, Median %.2f ms, p99 "
                "%.2f ms, Höchstwert %.2f ms\n",
        commits.size(), Perzentil(commits, 0.5), Perzentil(commits, 0.99), Perzentil(commits, 1.0));
    const std::vector<double> amServer = ServerDauern(socket);
    std::printf("  Commit im Server selbst (sein Protokoll, je Stapel): n=%zu, Median %.2f ms, "
                "p99 %.2f ms, Höchstwert %.2f ms\n",
        amServer.size(), Perzentil(amServer, 0.5), Perzentil(amServer, 0.99),
        Perzentil(amServer, 1.0));
    std::printf("  Senden (Datei lesen, Server-Commit, Datei vermerken): n=%zu, Median %.2f ms, "
                "p99 %.2f ms, Höchstwert %.2f ms\n",
        zeiten.size(), Perzentil(zeiten, 0.5), Perzentil(zeiten, 0.99), Perzentil(zeiten, 1.0));

    // 2. The overview of 1,000 children with 2,000 turns each.
    if (!Ausfuehren(socket,
            QStringLiteral(
                "INSERT INTO zifferlix.zuege (id, besitzer, login, zeit, spieler, art, level, "
                "negativ, aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden) "
                "SELECT gen_random_uuid(), 'kind_' || k, 'kind_' || k, timestamp '2026-09-01' + "
                "z * interval '1 minute', 'Kind ' || k, (ARRAY[101, 201, 301, 401, 501, 102, "
                "202, 302])[1 + z % 8], 1, false, '3 + 4 =', '7', (ARRAY['richtig', 'falsch', "
                "'gepasst', 'Zeit abgelaufen'])[1 + (z * 7 + k) % 4], NULL, (z % 2) = 0, 1 + (z "
                "* 13 + k) % 40 FROM generate_series(1, 1000) k, generate_series(1, 2000) z"))
        // What autovacuum does on its own soon after so many new rows.
        || !Ausfuehren(socket, QStringLiteral("VACUUM ANALYZE zifferlix.zuege"))) {
        return 1;
    }
    for (int lauf = 0; lauf < 3; ++lauf) {
        std::vector<TKindStand> staende;
        TServerSpeicher lehrerin(Adresse(socket, "last_lehrerin"));
        std::string grund;
        QElapsedTimer uhr;
        uhr.start();
        bool gut = lehrerin.UebersichtLesen({}, staende, &grund);
        std::printf("Übersicht (%s): %zu Zeilen in %.0f ms %s\n",
            lauf == 0 ? "erster Lauf" : "wieder", staende.size(),
            static_cast<double>(uhr.nsecsElapsed()) / 1e6, grund.c_str());
        if (!gut) {
            return 1;
        }
        uhr.restart();
        gut = lehrerin.UebersichtLesen("2026-09-02", staende, &grund);
        std::printf("  mit --seit 2026-09-02: %zu Zeilen in %.0f ms\n", staende.size(),
            static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    return fehler.load() == 0 && serverGesamt == lokalGesamt ? 0 : 1;
}
