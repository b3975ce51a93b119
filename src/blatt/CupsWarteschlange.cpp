/*
 * Lists the print queues, asks how they are, sends PDF files to them and follows the jobs, all
 * through a libcups that is loaded at run time. Each public method of TCups fetches the function
 * table from Cups() and gives an empty or failed answer when there is none. A queue travels as one
 * string, built in Drucker and taken apart again by NameUndInstanz. What libcups allocates is
 * given back in the method that asked for it, once the texts needed are copied.
 */
#include "Druckwarteschlange.h"

#include "Nachladen.h"

#include <cups/cups.h>

#include <cstring>
#include <utility>

namespace {

// The functions of libcups the program uses, loaded at the first question
// to the printing system; none when libcups is missing.
struct TCupsFunktionen
{
    // decltype takes just the type from cups.h and does not evaluate the address, so these fields
    // create no link to libcups. Their order must match the initialisers in Cups(), which are
    // matched by position.
    decltype(&cupsGetOption) GetOption;
    decltype(&cupsGetDests2) GetDests2;
    decltype(&cupsFreeDests) FreeDests;
    decltype(&cupsGetNamedDest) GetNamedDest;
    decltype(&cupsAddOption) AddOption;
    decltype(&cupsFreeOptions) FreeOptions;
    decltype(&cupsPrintFile2) PrintFile2;
    decltype(&cupsLastErrorString) LastErrorString;
    decltype(&cupsGetJobs2) GetJobs2;
    decltype(&cupsFreeJobs) FreeJobs;
    decltype(&ippNewRequest) NewRequest;
    decltype(&ippAddString) AddString;
    decltype(&ippAddStrings) AddStrings;
    decltype(&cupsDoRequest) DoRequest;
    decltype(&ippFindAttribute) FindAttribute;
    decltype(&ippGetString) GetString;
    decltype(&ippGetCount) GetCount;
    decltype(&ippDelete) Delete;
};

const TCupsFunktionen *Cups()
{
    // Must stand before funktionen, whose initialisers look their functions up in it. Both are set
    // up once, at the first call, and C++ guards that against two threads arriving together.
    static const TNachladen bibliothek("libcups.so.2");
    static const TCupsFunktionen funktionen {
        bibliothek.Funktion<decltype(&cupsGetOption)>("cupsGetOption"),
        bibliothek.Funktion<decltype(&cupsGetDests2)>("cupsGetDests2"),
        bibliothek.Funktion<decltype(&cupsFreeDests)>("cupsFreeDests"),
        bibliothek.Funktion<decltype(&cupsGetNamedDest)>("cupsGetNamedDest"),
        bibliothek.Funktion<decltype(&cupsAddOption)>("cupsAddOption"),
        bibliothek.Funktion<decltype(&cupsFreeOptions)>("cupsFreeOptions"),
        bibliothek.Funktion<decltype(&cupsPrintFile2)>("cupsPrintFile2"),
        bibliothek.Funktion<decltype(&cupsLastErrorString)>("cupsLastErrorString"),
        bibliothek.Funktion<decltype(&cupsGetJobs2)>("cupsGetJobs2"),
        bibliothek.Funktion<decltype(&cupsFreeJobs)>("cupsFreeJobs"),
        bibliothek.Funktion<decltype(&ippNewRequest)>("ippNewRequest"),
        bibliothek.Funktion<decltype(&ippAddString)>("ippAddString"),
        bibliothek.Funktion<decltype(&ippAddStrings)>("ippAddStrings"),
        bibliothek.Funktion<decltype(&cupsDoRequest)>("cupsDoRequest"),
        bibliothek.Funktion<decltype(&ippFindAttribute)>("ippFindAttribute"),
        bibliothek.Funktion<decltype(&ippGetString)>("ippGetString"),
        bibliothek.Funktion<decltype(&ippGetCount)>("ippGetCount"),
        bibliothek.Funktion<decltype(&ippDelete)>("ippDelete"),
    };
    // Callers get the whole table or null, so they test one pointer instead of each function.
    return bibliothek.Vollstaendig() ? &funktionen : nullptr;
}

// A queue's name and its instance: "Kopierer/duplex" is the queue
// "Kopierer" with the saved options of its instance "duplex".
std::pair<std::string, std::string> NameUndInstanz(const std::string &drucker)
{
    // The first slash divides the two. Without one the instance is empty, which the callers take
    // as "no instance".
    const std::size_t strich = drucker.find('/');
    if (strich == std::string::npos) {
        return {drucker, {}};
    }
    return {drucker.substr(0, strich), drucker.substr(strich + 1)};
}

// What the queue says of itself: its printer-state-message, else its
// printer-state-reasons (but "none"), asked of CUPS directly, since the
// list of queues does not carry them.
std::string Grund(const TCupsFunktionen &cups, const std::string &name)
{
    ipp_t *anfrage = cups.NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const std::string adresse = "ipp://localhost/printers/" + name;
    // IPP wants charset, language and then the target at the head of the operation group.
    // NewRequest has put in the first two, so the address comes next, before the list of wanted
    // attributes.
    cups.AddString(
        anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, adresse.c_str());
    // The 2 in the call below is the length of this array and has to change with it.
    const char *gefragt[] = {"printer-state-message", "printer-state-reasons"};
    cups.AddStrings(
        anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, gefragt);
    // DoRequest frees the request whatever happens, so anfrage must not be used or deleted after
    // this; the answer is ours to delete.
    ipp_t *antwort = cups.DoRequest(CUPS_HTTP_DEFAULT, anfrage, "/");
    if (antwort == nullptr) {
        return {};
    }
    std::string grund;
    if (ipp_attribute_t *meldung =
            cups.FindAttribute(antwort, "printer-state-message", IPP_TAG_TEXT)) {
        const char *text = cups.GetString(meldung, 0, nullptr);
        grund = text != nullptr ? text : "";
    }
    // An empty message counts as none and leads here too. The attribute can hold several words:
    // "media-empty-error" and "toner-low" become "media-empty-error, toner-low", while a lone
    // "none" leaves the result empty.
    if (ipp_attribute_t *gruende =
            cups.FindAttribute(antwort, "printer-state-reasons", IPP_TAG_KEYWORD);
        grund.empty() && gruende != nullptr) {
        for (int i = 0; i < cups.GetCount(gruende); ++i) {
            const char *wort = cups.GetString(gruende, i, nullptr);
            if (wort != nullptr && std::strcmp(wort, "none") != 0) {
                grund += (grund.empty() ? "" : ", ") + std::string(wort);
            }
        }
    }
    // The strings read above belong to the answer, so it may go only now that grund holds copies.
    cups.Delete(antwort);
    return grund;
}

// One option of a queue as CUPS lists it, empty when it is not there.
std::string Option(const TCupsFunktionen &cups, const cups_dest_t &ziel, const char *name)
{
    const char *wert = cups.GetOption(name, ziel.num_options, ziel.options);
    return wert != nullptr ? wert : "";
}

// Keeps nothing between calls: the caller holds the queue's name and the job number from Senden,
// and hands both to Stand.
class TCups : public TDruckwarteschlangen
{
public:
    std::vector<std::string> Drucker() override
    {
        const TCupsFunktionen *cups = Cups();
        if (cups == nullptr) {
            return {};
        }
        cups_dest_t *ziele = nullptr;
        const int anzahl = cups->GetDests2(CUPS_HTTP_DEFAULT, &ziele);
        std::vector<std::string> namen;
        for (int i = 0; i < anzahl; ++i) {
            // CUPS lists a queue once plain and once more for each instance. The joined form tells
            // them apart and is what the other methods accept.
            namen.emplace_back(ziele[i].instance == nullptr
                    ? std::string(ziele[i].name)
                    : std::string(ziele[i].name) + "/" + ziele[i].instance);
        }
        cups->FreeDests(anzahl, ziele);
        return namen;
    }

    TWarteschlange Fragen(const std::string &drucker) override
    {
        TWarteschlange schlange;
        const TCupsFunktionen *cups = Cups();
        const auto [name, instanz] = NameUndInstanz(drucker);
        // A missing libcups and an unknown queue both end as a null ziel, so one test covers them
        // and schlange goes back as it was created. CUPS takes a null instance, not an empty text,
        // for the plain queue.
        cups_dest_t *ziel = cups != nullptr ? cups->GetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(),
                                instanz.empty() ? nullptr : instanz.c_str())
                                            : nullptr;
        if (ziel == nullptr) {
            return schlange;
        }
        schlange.Gefunden = true;
        // Option gives an empty text for an attribute that CUPS does not list, so a missing one
        // reads as false here and in the next test.
        schlange.NimmtAn = Option(*cups, *ziel, "printer-is-accepting-jobs") == "true";
        // CUPS hands the state over as a number in text form; stopped is 5, so the comparison is
        // with "5".
        schlange.Angehalten =
            Option(*cups, *ziel, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
        cups->FreeDests(1, ziel);
        // Asked by the bare name, since the address in Grund names a queue and knows no instances.
        schlange.Meldung = Grund(*cups, name);
        return schlange;
    }

    TGesendet Senden(const std::string &drucker, const std::string &pdfDatei,
        const std::string &titel, const TDruckOptionen &optionen) override
    {
        const TCupsFunktionen *cups = Cups();
        if (cups == nullptr) {
            return {0, "Das Drucksystem CUPS fehlt (libcups.so.2 lässt sich nicht laden)."};
        }
        // An instance's saved options go with the job; the choices made in
        // the print dialog come after them and win.
        const auto [name, instanz] = NameUndInstanz(drucker);
        // AddOption allocates and grows this list and returns the new count, so it has to start as
        // null with 0, and each call must pass on the count of the one before.
        cups_option_t *liste = nullptr;
        int anzahl = 0;
        if (!instanz.empty()) {
            if (cups_dest_t *ziel =
                    cups->GetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), instanz.c_str())) {
                for (int i = 0; i < ziel->num_options; ++i) {
                    anzahl = cups->AddOption(
                        ziel->options[i].name, ziel->options[i].value, anzahl, &liste);
                }
                cups->FreeDests(1, ziel);
            }
        }
        // AddOption replaces an option of the same name instead of adding a second: "copies" saved
        // as 3 in the instance becomes 1 when the dialog says 1. It copies the text, so the
        // temporary string may end with the statement.
        anzahl = cups->AddOption("copies", std::to_string(optionen.Kopien).c_str(), anzahl, &liste);
        // Two copies of three pages come out as 1 2 3 1 2 3 when collated, else as 1 1 2 2 3 3.
        anzahl = cups->AddOption("multiple-document-handling",
            optionen.Sortiert ? "separate-documents-collated-copies"
                              : "separate-documents-uncollated-copies",
            anzahl, &liste);
        // KurzeKante counts only together with Beidseitig; a one-sided job ignores it.
        anzahl = cups->AddOption("sides",
            !optionen.Beidseitig      ? "one-sided"
                : optionen.KurzeKante ? "two-sided-short-edge"
                                      : "two-sided-long-edge",
            anzahl, &liste);
        // Sent for grey only; otherwise a colour mode saved with the instance, or the queue's own
        // default, stays in force.
        if (optionen.Graustufen) {
            anzahl = cups->AddOption("print-color-mode", "monochrome", anzahl, &liste);
        }
        anzahl = cups->AddOption("media", "iso_a4_210x297mm", anzahl, &liste);
        // Portrait pages are set upright; landscape pages are left to the
        // filters, which turn them to fit the sheet.
        if (!optionen.Quer) {
            // IPP's number for portrait is 3.
            anzahl = cups->AddOption("orientation-requested", "3", anzahl, &liste);
        }
        anzahl = cups->AddOption("print-scaling", "fit", anzahl, &liste);
        TGesendet gesendet;
        gesendet.Auftrag = cups->PrintFile2(
            CUPS_HTTP_DEFAULT, name.c_str(), pdfDatei.c_str(), titel.c_str(), anzahl, liste);
        cups->FreeOptions(anzahl, liste);
        // Job numbers start at 1, and 0 means that CUPS did not take the job. The error text
        // belongs to the latest request, so it is read before anything else is asked.
        if (gesendet.Auftrag == 0) {
            const char *grund = cups->LastErrorString();
            gesendet.Fehler = grund != nullptr ? grund : "";
        }
        return gesendet;
    }

    TAuftragsStand Stand(const std::string &drucker, int auftrag) override
    {
        TAuftragsStand stand = TAuftragsStand::Unbekannt;
        const TCupsFunktionen *cups = Cups();
        if (cups == nullptr) {
            return stand;
        }
        cups_job_t *auftraege = nullptr;
        // Jobs belong to the queue, so the instance is dropped. The 0 asks for the jobs of all
        // users, and ALL includes ended ones; with active jobs alone a printed job would come back
        // as Unbekannt instead of Fertig.
        const int anzahl = cups->GetJobs2(CUPS_HTTP_DEFAULT, &auftraege,
            NameUndInstanz(drucker).first.c_str(), 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < anzahl; ++i) {
            if (auftraege[i].id == auftrag) {
                stand = StandVon(auftraege[i].state);
            }
        }
        cups->FreeJobs(anzahl, auftraege);
        return stand;
    }

private:
    static TAuftragsStand StandVon(ipp_jstate_t zustand)
    {
        // Without a default label a compiler can warn when a state has no case; a number outside
        // the enumeration drops through to Unbekannt.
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

// Succeeds without libcups as well, since nothing is loaded here. The lack shows later, as an
// empty list of queues or as the message from Senden.
std::unique_ptr<TDruckwarteschlangen> CupsWarteschlangen()
{
    return std::make_unique<TCups>();
}
