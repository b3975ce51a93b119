// A print job from the program's pages to a queue, and what the teacher is
// told about it: the queue is asked first whether it takes jobs, the chosen
// pages go to it as one PDF file (the copies as the queue's option), then
// the job is followed for a few seconds. The printing system is asked on a
// worker thread, never on the window's: a slow or hanging CUPS holds up no
// window. "geschickt" is said only once the
// queue has the job on its way; a queue that rejects jobs or is stopped, a
// job held, stopped, cancelled or aborted are said in German with the job's
// number, and so is a job the printing system does not know. A job that
// waits (its queue stopped, the job held) is looked after further, and its
// note follows it to its end. Each window that prints holds one of these.
#pragma once

#include "Druckwarteschlange.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// How long a job sent is followed, and how often it is asked after.
inline constexpr int AuftragFolgenMs = 6000;
inline constexpr int AuftragFragenMs = 200;
// A job still waiting then (a queue stopped, a job held) is looked after
// this often, up to this long, so that its note follows it to its end.
inline constexpr int AuftragNachsehenMs = 1000;
inline constexpr int AuftragNachsehenBisMs = 10 * 60 * 1000;

// What goes to the printer: the job's name, its pages as sent (one copy of
// the chosen ones), how they are written as a PDF file, and what they are
// called in a note ("das Blatt", "die Tabelle").
struct TDruckstueck
{
    std::string Titel;
    int Seiten = 0;
    std::function<bool(const std::string &datei, std::string *fehler)> PdfSchreiben;
    QString Was = QStringLiteral("das Blatt");
};

// Asks `schlangen` on a worker thread whether a printer is set up, and
// hands the answer to `dann` on the thread of `empfaenger` (unless it is
// gone by then).
void DruckerFragen(QObject *empfaenger, std::shared_ptr<TDruckwarteschlangen> schlangen,
    std::function<void(bool da)> dann);

class TDruckauftrag : public QObject
{
    Q_OBJECT

public:
    explicit TDruckauftrag(QObject *eltern = nullptr);

    // Sends `stueck` to `drucker` of `schlangen` and follows the job; every
    // note, good or bad, is Gemeldet. A job sent before is no longer
    // followed. `stueck` writes its PDF file on the caller's thread.
    void Schicken(std::shared_ptr<TDruckwarteschlangen> schlangen, const std::string &drucker,
        const TDruckstueck &stueck, const TDruckOptionen &optionen);
    // Handing the job over or following its first seconds; a job that waits
    // is looked after further, but the window is free again.
    bool Folgt() const { return folgt; }

signals:
    // A note for the window: what happened to the job, in German.
    void Gemeldet(const QString &text, bool fehler);
    // The job is no longer followed: printed, refused or failed.
    void Beendet();

private:
    // Asks the printing system `frage` on a worker thread; its answer goes
    // to `weiter` unless a job sent since has made it stale.
    template<typename Frage, typename Weiter>
    void Nachfragen(Frage frage, Weiter weiter);
    void Angefragt(
        const TWarteschlange &schlange, const TDruckstueck &stueck, const TDruckOptionen &optionen);
    void Gesendet(
        const TGesendet &gesendet, const TDruckstueck &stueck, const TDruckOptionen &optionen);
    void Verfolgen();
    void Erfahren(TAuftragsStand stand, const TWarteschlange &schlange);
    void Aufhoeren(const QString &fehler);
    void Melden(const QString &text, bool fehler);

    QTimer verfolgen; // single shot: the next question once the last is answered
    std::shared_ptr<TDruckwarteschlangen> schlangen;
    // Which job an answer belongs to: one sent since makes it stale.
    int lauf = 0;
    bool folgt = false;
    // The job followed: queue, number, pages and copies, and how often asked.
    std::string drucker;
    int nummer = 0;
    int seiten = 0;
    int kopien = 1;
    int gefragt = 0;
    // The job waits and is looked after; the note said why.
    bool nachsehen = false;
    QString wartetWeil;
};
