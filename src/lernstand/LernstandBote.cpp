/*
 * Sends the waiting turns of a local record file to a server on a thread of its own, so Starten
 * and Anstossen return at once. Starten sets up a timer there, Anstossen asks for an extra run,
 * and both lead to Senden, whose signals tell the outcome. The connections and the timer are made,
 * used and destroyed on that thread, as Qt demands, which is why work is posted to `arbeiter`
 * instead of being called directly.
 */
#include "LernstandBote.h"

#include "LernstandServer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

// How long the bote waits for another program holding the record file.
constexpr int DateiWarteMillisekunden = 2000;

} // namespace

TLernstandBote::TLernstandBote(std::string datei, std::string adresse, int intervallMillisekunden)
    : datei(std::move(datei))
    , adresse(std::move(adresse))
    , intervall(intervallMillisekunden)
{
    // Qt's connection names hold for the whole process, so each object takes its own:
    // lernstand-bote-1, then lernstand-bote-2.
    static std::atomic<int> zaehler {0};
    lokal = QStringLiteral("lernstand-bote-%1").arg(++zaehler);
    thread.setObjectName(QStringLiteral("Lernstand-Bote"));
}

// The cleanup runs after a Senden already under way, and wait() keeps the members alive until the
// thread has ended.
TLernstandBote::~TLernstandBote()
{
    if (thread.isRunning()) {
        QMetaObject::invokeMethod(
            arbeiter,
            [this] {
                delete uhr;
                uhr = nullptr;
                server.reset();
                if (QSqlDatabase::contains(lokal)) {
                    {
                        // The handle must be gone before removeDatabase, hence the inner block;
                        // `false` keeps this lookup from opening the file.
                        QSqlDatabase db = QSqlDatabase::database(lokal, false);
                        db.close();
                    }
                    QSqlDatabase::removeDatabase(lokal);
                }
                delete arbeiter;
                arbeiter = nullptr;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        thread.wait();
    }
}

void TLernstandBote::Starten()
{
    if (thread.isRunning()) {
        return;
    }
    arbeiter = new QObject;
    arbeiter->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        arbeiter,
        [this] {
            uhr = new QTimer;
            uhr->setInterval(intervall);
            QObject::connect(uhr, &QTimer::timeout, uhr, [this] { Senden(); });
            uhr->start();
            Senden();
        },
        Qt::QueuedConnection);
}

void TLernstandBote::Anstossen()
{
    if (arbeiter != nullptr) {
        QMetaObject::invokeMethod(
            arbeiter, [this] { Senden(); }, Qt::QueuedConnection);
    }
}

// Without the check for the file, opening would make an empty one, since SQLite creates a missing
// database.
void TLernstandBote::Senden()
{
    // The record file is made by the match's record; until then nothing waits.
    if (!QFileInfo::exists(QString::fromStdString(datei))) {
        return;
    }
    if (!QSqlDatabase::contains(lokal)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lokal);
        db.setDatabaseName(QString::fromStdString(datei));
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DateiWarteMillisekunden));
    }
    QSqlDatabase db = QSqlDatabase::database(lokal, false);
    if (!db.isOpen() && !db.open()) {
        return;
    }
    if (Ungesendet(db) <= 0) {
        emit Gesendet(0, 0);
        return;
    }
    if (!server) {
        server = std::make_unique<TServerVerbindung>(adresse);
    }
    std::string fehler;
    int zuege = 0;
    bool gut = server->Oeffnen(fehler);
    if (gut) {
        {
            // This handle ends with its block, before Schliessen below.
            QSqlDatabase serverDb = server->Db();
            gut = LernstandSenden(db, serverDb, zuege, fehler);
        }
        if (!gut) {
            // A broken connection is made anew next time.
            server->Schliessen();
        }
    }
    const int rest = Ungesendet(db);
    // Only a change is told: three failures in a row give one Wartet, the next success one
    // Uebertragen, but each of the four runs emits Gesendet.
    if (!gut && !wartet) {
        wartet = true;
        std::fprintf(
            stderr, "Zifferlix: Der Lernstand wird später übertragen: %s\n", fehler.c_str());
        emit Wartet(QString::fromStdString(fehler));
    } else if (gut && wartet) {
        wartet = false;
        std::fprintf(stderr, "Zifferlix: Der Lernstand ist wieder übertragen.\n");
        emit Uebertragen();
    }
    emit Gesendet(zuege, rest);
}
