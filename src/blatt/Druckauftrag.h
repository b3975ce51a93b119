// A print job from the program's pages to a queue, and what the teacher is
// told about it: the queue is asked first whether it takes jobs, the chosen
// pages go to it as one PDF file (the copies as the queue's option), then
// the job is followed for a few seconds. "geschickt" is said only once the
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

class TDruckauftrag : public QObject
{
    Q_OBJECT

public:
    explicit TDruckauftrag(QObject *eltern = nullptr);

    // Sends `stueck` to `drucker` of `schlangen` and follows the job; every
    // note, good or bad, is Gemeldet. `schlangen` must outlive the following.
    void Schicken(TDruckwarteschlangen &schlangen, const std::string &drucker,
        const TDruckstueck &stueck, const TDruckOptionen &optionen);
    // Following the job's first seconds; a job that waits is looked after
    // further, but the window is free again.
    bool Folgt() const { return verfolgen.isActive() && !nachsehen; }

signals:
    // A note for the window: what happened to the job, in German.
    void Gemeldet(const QString &text, bool fehler);
    // The job is no longer followed: printed, refused or failed.
    void Beendet();

private:
    void Verfolgen();
    void Melden(const QString &text, bool fehler);

    QTimer verfolgen;
    TDruckwarteschlangen *schlangen = nullptr;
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
