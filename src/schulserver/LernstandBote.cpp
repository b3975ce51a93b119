/*
 * Sends the outbox's rows to the server batch by batch, on a thread of its own. LernstandSenden
 * reads a batch and TSendung hands it over, cut up by Haelften where the server refuses it; each
 * row is marked or set aside in the outbox before the next read. TLernstandBote runs the start,
 * the timer's ticks, Anstossen and the clearing up one after another in that thread's event loop,
 * so the timer, the outbox and the server object need no lock.
 */
#include "LernstandBote.h"

#include "LernstandPostausgang.h"
#include "ServerSpeicher.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>

namespace {

// The halves of a batch the server refused: its kinds one by one (matches
// begun before their ends and turns, which need them), else its one list
// cut in two.
std::vector<TSendeStapel> Haelften(const TSendeStapel &stapel)
{
    // Matches and turns without ends count as 2; the middle batch below is then empty and the
    // caller skips it.
    const int arten = !stapel.Spiele.empty() + !stapel.Enden.empty() + !stapel.Zuege.empty();
    if (arten > 1) {
        return {{stapel.Spiele, {}, {}}, {{}, stapel.Enden, {}}, {{}, {}, stapel.Zuege}};
    }
    const auto teilen = [](const auto &liste, auto &links, auto &rechts) {
        // Rounded down: 5 rows become 2 and 3. One row would become 0 and 1, the same batch again,
        // so Senden must settle a single row before it asks for halves.
        const auto mitte = liste.begin() + static_cast<std::ptrdiff_t>(liste.size() / 2);
        links.assign(liste.begin(), mitte);
        rechts.assign(mitte, liste.end());
    };
    std::vector<TSendeStapel> teile(2);
    teilen(stapel.Spiele, teile[0].Spiele, teile[1].Spiele);
    teilen(stapel.Enden, teile[0].Enden, teile[1].Enden);
    teilen(stapel.Zuege, teile[0].Zuege, teile[1].Zuege);
    return teile;
}

// Holds the counts of one run, so that halves at every depth of the recursion add to the same
// totals.
struct TSendung
{
    TPostausgang &ausgang;
    TServerSpeicher &server;
    std::vector<double> *zeiten;
    int gesendet = 0;
    int beiseite = 0;

    // Sends the batch, in halves where the server refuses it.
    bool Senden(const TSendeStapel &stapel, std::string &fehler)
    {
        QElapsedTimer uhr;
        uhr.start();
        bool abgelehnt = false;
        if (!server.Aufnehmen(stapel, fehler, &abgelehnt)) {
            // Not refused for its rows, so halves would not help: the run ends and these rows stay
            // unmarked.
            if (!abgelehnt) {
                return false;
            }
            if (stapel.Anzahl() == 1) {
                std::string grund;
                if (!ausgang.Beiseitelegen(stapel, fehler, grund)) {
                    fehler = "Der Schulserver nimmt einen Zug nicht an (" + fehler
                        + "), die Lernstand-Datei kann ihn aber nicht beiseitelegen: " + grund;
                    return false;
                }
                ++beiseite;
                // True, since the row is settled and the rest can go on. `fehler` still holds the
                // refusal, so callers must go by the return value.
                return true;
            }
            for (const TSendeStapel &teil : Haelften(stapel)) {
                if (!teil.Leer() && !Senden(teil, fehler)) {
                    return false;
                }
            }
            return true;
        }
        // Only accepted batches are timed, each half by its own clock.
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
        return true;
    }
};

} // namespace

bool LernstandSenden(TPostausgang &ausgang, TServerSpeicher &server, int &gesendet,
    std::string &fehler, std::vector<double> *zeiten, int *beiseite)
{
    TSendung sendung {ausgang, server, zeiten};
    // Every return passes through here, so a failure reports its part too: 500 turns sent before a
    // failing batch give `gesendet` 500.
    const auto ende = [&](bool gut) {
        gesendet = sendung.gesendet;
        if (beiseite != nullptr) {
            *beiseite = sendung.beiseite;
        }
        return gut;
    };
    // Ends well only on an empty batch. Senden may therefore return true only when all rows are
    // marked or set aside, or the same ones would be read again.
    for (;;) {
        TSendeStapel stapel;
        if (!ausgang.StapelLesen(stapel, SendeStapelgroesse, fehler)) {
            fehler = "Die Lernstand-Datei kann nicht gelesen werden: " + fehler;
            return ende(false);
        }
        if (stapel.Leer()) {
            return ende(true);
        }
        if (!sendung.Senden(stapel, fehler)) {
            return ende(false);
        }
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
    Beenden(-1);
}

bool TLernstandBote::Beenden(int millisekunden)
{
    if (!thread.isRunning()) {
        return true;
    }
    // Queued once only, as the lambda deletes `arbeiter`. If a first call's wait runs out, the
    // destructor's call just waits on, with -1 for as long as it takes.
    if (!beendet) {
        beendet = true;
        QMetaObject::invokeMethod(
            arbeiter,
            [this] {
                // A QTimer must be stopped on its own thread, so the clearing up happens here and
                // not in the destructor.
                delete uhr;
                uhr = nullptr;
                server.reset();
                ausgang.reset();
                delete arbeiter;
                arbeiter = nullptr;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
    }
    return millisekunden < 0 ? thread.wait() : thread.wait(QDeadlineTimer(millisekunden));
}

void TLernstandBote::Starten()
{
    if (thread.isRunning()) {
        return;
    }
    // Without a parent, since Qt moves no object that has one to another thread.
    arbeiter = new QObject;
    arbeiter->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(
        arbeiter,
        [this] {
            uhr = new QTimer;
            uhr->setInterval(intervall);
            // `uhr` as context keeps Senden on this thread; `this` belongs to the thread that made
            // the bote.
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
        server = std::make_unique<TServerSpeicher>(adresse, BoteWartenSekunden);
    }
    int zuege = 0;
    const bool gut = LernstandSenden(*ausgang, *server, zuege, fehler);
    const int rest = ausgang->Ungesendet();
    // Only a change is reported: three failures and then a success give one Wartet and one
    // Uebertragen.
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
