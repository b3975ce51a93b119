// A printing system as a test sets it up: its queues, how the queue stands,
// and the states a job sent goes through (the last one stays). What it was
// sent is read back as poppler reads it.
#pragma once

#include "Druckwarteschlange.h"
#include "PdfLesen.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

struct TProbeDruck : TDruckwarteschlangen
{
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
        ++gefragt;
        return drucker;
    }
    TWarteschlange Fragen(const std::string &name) override
    {
        TWarteschlange antwort = schlange;
        antwort.Gefunden = antwort.Gefunden && name == drucker.front();
        return antwort;
    }
    TGesendet Senden(const std::string &, const std::string &pdfDatei, const std::string &name,
        const TDruckOptionen &mit) override
    {
        ++gesendet;
        optionen = mit;
        titel = name;
        gesendetesPdf = PdfLesen(QString::fromStdString(pdfDatei));
        gesendeteSeiten = gesendetesPdf.Seiten;
        return {17, ""};
    }
    TAuftragsStand Stand(const std::string &, int auftrag) override
    {
        EXPECT_EQ(auftrag, 17);
        const TAuftragsStand stand = staende.front();
        if (staende.size() > 1) {
            staende.pop_front();
        }
        return stand;
    }
};
