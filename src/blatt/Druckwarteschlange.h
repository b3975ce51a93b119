// The printing system as the worksheet dialog needs it: the queues set up,
// whether one takes jobs now, sending it a PDF file, and how a job stands.
// The program's own narrow view of CUPS, so that the dialog works and is
// tested without one; CupsWarteschlangen() asks the real one through libcups.
#pragma once

#include <memory>
#include <string>
#include <vector>

// A queue as CUPS reports it (printer-is-accepting-jobs, printer-state).
struct TWarteschlange
{
    bool Gefunden = false;
    bool NimmtAn = false; // takes new jobs
    bool Angehalten = false; // holds its jobs instead of printing them
    std::string Meldung; // the queue's own note (printer-state-message), maybe empty
};

// How a job stands (job-state).
enum class TAuftragsStand {
    Wartet, // pending in the queue
    Zurueckgehalten, // held
    Druckt, // processing
    Angehalten, // stopped: the printer holds it
    Storniert, // canceled by someone
    Abgebrochen, // aborted by the printing system
    Fertig, // completed
    Unbekannt, // not (or no longer) found
};

// What goes with a job: the choices of the system's print dialog that the
// queue carries out.
struct TDruckOptionen
{
    int Kopien = 1;
    bool Sortiert = true; // copies one after the other, not page by page
    bool Beidseitig = false;
    bool KurzeKante = false; // turned at the short edge when both sides
    bool Graustufen = false;
};

// A job sent: its number, or 0 and why not (German, with the system's words).
struct TGesendet
{
    int Auftrag = 0;
    std::string Fehler;
};

class TDruckwarteschlangen
{
public:
    virtual ~TDruckwarteschlangen() = default;

    // The queues set up on this machine or its print server; empty when
    // there are none or the printing system does not answer.
    virtual std::vector<std::string> Drucker() = 0;
    virtual TWarteschlange Fragen(const std::string &drucker) = 0;
    virtual TGesendet Senden(const std::string &drucker, const std::string &pdfDatei,
        const std::string &titel, const TDruckOptionen &optionen) = 0;
    virtual TAuftragsStand Stand(const std::string &drucker, int auftrag) = 0;
};

// The printing system of this machine (its CUPS server, or CUPS_SERVER's).
std::unique_ptr<TDruckwarteschlangen> CupsWarteschlangen();
