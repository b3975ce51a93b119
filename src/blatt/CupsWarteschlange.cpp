#include "Druckwarteschlange.h"

#include <cups/cups.h>

#include <cstring>

namespace {

// One option of a queue as CUPS lists it, empty when it is not there.
std::string Option(const cups_dest_t &ziel, const char *name)
{
    const char *wert = cupsGetOption(name, ziel.num_options, ziel.options);
    return wert != nullptr ? wert : "";
}

class TCups : public TDruckwarteschlangen
{
public:
    std::vector<std::string> Drucker() override
    {
        cups_dest_t *ziele = nullptr;
        const int anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &ziele);
        std::vector<std::string> namen;
        for (int i = 0; i < anzahl; ++i) {
            if (ziele[i].instance == nullptr) {
                namen.emplace_back(ziele[i].name);
            }
        }
        cupsFreeDests(anzahl, ziele);
        return namen;
    }

    TWarteschlange Fragen(const std::string &drucker) override
    {
        TWarteschlange schlange;
        cups_dest_t *ziel = cupsGetNamedDest(CUPS_HTTP_DEFAULT, drucker.c_str(), nullptr);
        if (ziel == nullptr) {
            return schlange;
        }
        schlange.Gefunden = true;
        schlange.NimmtAn = Option(*ziel, "printer-is-accepting-jobs") == "true";
        schlange.Angehalten = Option(*ziel, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
        schlange.Meldung = Option(*ziel, "printer-state-message");
        cupsFreeDests(1, ziel);
        return schlange;
    }

    TGesendet Senden(const std::string &drucker, const std::string &pdfDatei,
        const std::string &titel, const TDruckOptionen &optionen) override
    {
        cups_option_t *liste = nullptr;
        int anzahl = 0;
        anzahl = cupsAddOption("copies", std::to_string(optionen.Kopien).c_str(), anzahl, &liste);
        anzahl = cupsAddOption("multiple-document-handling",
            optionen.Sortiert ? "separate-documents-collated-copies"
                              : "separate-documents-uncollated-copies",
            anzahl, &liste);
        anzahl = cupsAddOption("sides",
            !optionen.Beidseitig      ? "one-sided"
                : optionen.KurzeKante ? "two-sided-short-edge"
                                      : "two-sided-long-edge",
            anzahl, &liste);
        if (optionen.Graustufen) {
            anzahl = cupsAddOption("print-color-mode", "monochrome", anzahl, &liste);
        }
        anzahl = cupsAddOption("media", "iso_a4_210x297mm", anzahl, &liste);
        anzahl = cupsAddOption("orientation-requested", "3", anzahl, &liste);
        anzahl = cupsAddOption("print-scaling", "fit", anzahl, &liste);
        TGesendet gesendet;
        gesendet.Auftrag = cupsPrintFile2(
            CUPS_HTTP_DEFAULT, drucker.c_str(), pdfDatei.c_str(), titel.c_str(), anzahl, liste);
        cupsFreeOptions(anzahl, liste);
        if (gesendet.Auftrag == 0) {
            const char *grund = cupsLastErrorString();
            gesendet.Fehler = grund != nullptr ? grund : "";
        }
        return gesendet;
    }

    TAuftragsStand Stand(const std::string &drucker, int auftrag) override
    {
        cups_job_t *auftraege = nullptr;
        const int anzahl =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &auftraege, drucker.c_str(), 0, CUPS_WHICHJOBS_ALL);
        TAuftragsStand stand = TAuftragsStand::Unbekannt;
        for (int i = 0; i < anzahl; ++i) {
            if (auftraege[i].id == auftrag) {
                stand = StandVon(auftraege[i].state);
            }
        }
        cupsFreeJobs(anzahl, auftraege);
        return stand;
    }

private:
    static TAuftragsStand StandVon(ipp_jstate_t zustand)
    {
        switch (zustand) {
        case IPP_JSTATE_PENDING:
            return TAuftragsStand::Wartet;
        case IPP_JSTATE_HELD:
            return TAuftragsStand::Zurueckgehalten;
        case IPP_JSTATE_PROCESSING:
            return TAuftragsStand::Druckt;
        case IPP_JSTATE_STOPPED:
            return TAuftragsStand::Angehalten;
        case IPP_JSTATE_CANCELED:
            return TAuftragsStand::Storniert;
        case IPP_JSTATE_ABORTED:
            return TAuftragsStand::Abgebrochen;
        case IPP_JSTATE_COMPLETED:
            return TAuftragsStand::Fertig;
        }
        return TAuftragsStand::Unbekannt;
    }
};

} // namespace

std::unique_ptr<TDruckwarteschlangen> CupsWarteschlangen()
{
    return std::make_unique<TCups>();
}
