// A printing system as a test sets it up: its queues, how the queue stands,
// and the states a job sent goes through (the last one stays). What it was
// sent is read back as poppler reads it. It counts the questions asked on
// the windows' thread (there should be none), and a test may close it like
// a gate, so that every question hangs until it is opened again, as a CUPS
// that does not answer.
#pragma once

#include "Druckwarteschlange.h"
#include "PdfLesen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Lets the events run until `erfuellt()` holds (at most 30 s); whether it
// does. The printing system is asked on worker threads: its answers come
// as events.
template<typename Bedingung>
bool Bis(Bedingung erfuellt)
{
    QElapsedTimer uhr;
    uhr.start();
    QTimer wecker;
    wecker.start(20);
    while (!erfuellt() && uhr.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return erfuellt();
}

struct TProbeDruck : TDruckwarteschlangen
{
    std::atomic<int> imFensterFaden {0}; // questions asked on the windows' thread
    std::atomic<int> fragen {0}; // all questions asked

    // Changes what the system answers while a question may be under way.
    template<typename Aenderung>
    void Aendern(Aenderung aenderung)
    {
        const std::lock_guard sperre(zustand);
        aenderung();
    }

    void Tor(bool offen)
    {
        {
            const std::lock_guard sperre(tor);
            torOffen = offen;
        }
        torAuf.notify_all();
    }

    std::vector<std::string> drucker {"Klassendrucker"};
    int gefragt = 0; // how often the printers were asked for
    TWarteschlange schlange {true, true, false, ""};
    std::deque<TAuftragsStand> staende {TAuftragsStand::Fertig};
    int gesendet = 0;
    int gesendeteSeiten = 0; // of the PDF file handed over
    TGelesen gesendetesPdf;
    std::string titel;
    TDruckOptionen optionen;

    std::vector<std::string> Drucker() override
    {
        const auto sperre = Frage();
        ++gefragt;
        return drucker;
    }
    TWarteschlange Fragen(const std::string &name) override
    {
        const auto sperre = Frage();
        TWarteschlange antwort = schlange;
        antwort.Gefunden = antwort.Gefunden && name == drucker.front();
        return antwort;
    }
    TGesendet Senden(const std::string &, const std::string &pdfDatei, const std::string &name,
        const TDruckOptionen &mit) override
    {
        const auto sperre = Frage();
        ++gesendet;
        optionen = mit;
        titel = name;
        gesendetesPdf = PdfLesen(QString::fromStdString(pdfDatei));
        gesendeteSeiten = gesendetesPdf.Seiten;
        return {17, ""};
    }
    TAuftragsStand Stand(const std::string &, int auftrag) override
    {
        const auto sperre = Frage();
        EXPECT_EQ(auftrag, 17);
        const TAuftragsStand stand = staende.front();
        if (staende.size() > 1) {
            staende.pop_front();
        }
        return stand;
    }

private:
    // Every question: counted, held while the gate is closed, and answered
    // under the lock that Aendern takes.
    std::unique_lock<std::mutex> Frage()
    {
        ++fragen;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            ++imFensterFaden;
        }
        {
            std::unique_lock sperre(tor);
            torAuf.wait(sperre, [this] { return torOffen; });
        }
        return std::unique_lock(zustand);
    }
    std::mutex zustand;
    std::mutex tor;
    std::condition_variable torAuf;
    bool torOffen = true;
};
