#include "LernstandBote.h"

#include "LernstandPostausgang.h"
#include "ServerSpeicher.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>

bool LernstandSenden(TPostausgang &ausgang, TServerSpeicher &server, int &gesendet,
    std::string &fehler, std::vector<double> *zeiten)
{
    gesendet = 0;
    for (;;) {
        TSendeStapel stapel;
        if (!ausgang.StapelLesen(stapel, SendeStapelgroesse, fehler)) {
            fehler = "Die Lernstand-Datei kann nicht gelesen werden: " + fehler;
            return false;
        }
        if (stapel.Leer()) {
            return true;
        }
        QElapsedTimer uhr;
        uhr.start();
        if (!server.Aufnehmen(stapel, fehler)) {
            return false;
        }
        if (zeiten != nullptr) {
            zeiten->push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        }
        // Should this fail, the batch is sent again next time, which the
        // server takes as nothing new.
        if (!ausgang.Vermerken(stapel, fehler)) {
            fehler = "Der Schulserver hat die Züge, die Lernstand-Datei kann sie aber nicht als "
                     "übertragen vermerken: "
                + fehler;
            return false;
        }
        gesendet += static_cast<int>(stapel.Zuege.size());
    }
}

TLernstandBote::TLernstandBote(std::string datei, std::string adresse, int intervallMillisekunden)
    : datei(std::move(datei))
    , adresse(std::move(adresse))
    , intervall(intervallMillisekunden)
{
    thread.setObjectName(QStringLiteral("Lernstand-Bote"));
}

TLernstandBote::~TLernstandBote()
{
    if (thread.isRunning()) {
        QMetaObject::invokeMethod(
            arbeiter,
            [this] {
                delete uhr;
                uhr = nullptr;
                server.reset();
                ausgang.reset();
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

void TLernstandBote::Senden()
{
    if (!ausgang) {
        ausgang = std::make_unique<TPostausgang>(datei);
    }
    std::string fehler;
    // The record file is made by the match's record; until then nothing waits.
    if (!ausgang->Oeffnen(fehler)) {
        return;
    }
    if (ausgang->Ungesendet() <= 0) {
        emit Gesendet(0, 0);
        return;
    }
    if (!server) {
        server = std::make_unique<TServerSpeicher>(adresse);
    }
    int zuege = 0;
    const bool gut = LernstandSenden(*ausgang, *server, zuege, fehler);
    const int rest = ausgang->Ungesendet();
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
