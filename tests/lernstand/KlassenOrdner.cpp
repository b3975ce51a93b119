/*
 * Fills a temporary folder with learning records by replaying scripted matches through TLernstand,
 * so tests read files made by the real writing code. One helper does the replay for both the fixed
 * class in the constructor and the single child of KindSchreiben. It drives the record with a
 * simulated clock, which makes the time stamps independent of the day the tests run. Any step that
 * fails throws, so a test does not go on with a half-built folder.
 */
#include "KlassenOrdner.h"

#include "Lernstand.h"
#include "LernstandOrt.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct TZuege
{
    int32_t Art;
    int32_t Level;
    int Richtig;
    std::vector<TFalschGeklickt> Falsch;
    // Wrong turns where just the number matters; they share one fixed task and click and come
    // after those in Falsch.
    int FalschOhneText = 0;
};

void Schreiben(const std::string &ordner, const std::string &login, const std::string &spieler,
    const std::vector<std::pair<QDate, TZuege>> &tage)
{
    TLernstand lernstand(ordner, login);
    QDateTime zeit;
    // The record reads the clock through this reference, so each change to zeit below shows in its
    // next time stamp.
    lernstand.Jetzt = [&zeit] {
        return zeit;
    };
    lernstand.WarteMillisekunden = 5000;
    for (const auto &[tag, zuege] : tage) {
        // A day's matches follow each other from 10 o'clock on.
        if (!zeit.isValid() || zeit.date() != tag) {
            zeit = QDateTime(tag, QTime(10, 0));
        }
        if (!lernstand.Oeffnen()) {
            throw std::runtime_error("Lernstand nicht geöffnet");
        }
        lernstand.SpielBegonnen(spieler, "PC", zuege.Art, zuege.Level, false);
        const auto zug = [&](TZugErgebnis ergebnis, const char *aufgabe, const char *loesung,
                             const char *geklickt) {
            TZug z;
            z.Spieler = spieler;
            z.Art = zuege.Art;
            z.Level = zuege.Level;
            z.Aufgabe = aufgabe;
            z.Loesung = loesung;
            z.Ergebnis = ergebnis;
            z.Geklickt = geklickt;
            z.Sekunden = 4.5;
            lernstand.ZugBeendet(z);
            zeit = zeit.addSecs(7);
        };
        for (int i = 0; i < zuege.Richtig; ++i) {
            zug(TZugErgebnis::Richtig, "1,5 + 2,5 =", "4", "");
        }
        for (const auto &[aufgabe, loesung, geklickt] : zuege.Falsch) {
            zug(TZugErgebnis::Falsch, aufgabe, loesung, geklickt);
        }
        for (int i = 0; i < zuege.FalschOhneText; ++i) {
            zug(TZugErgebnis::Falsch, "1,5 + 2,5 =", "4", "3,5");
        }
        lernstand.SpielBeendet("PC");
    }
}

} // namespace

TKlassenOrdner::TKlassenOrdner()
{
    // QTemporaryDir reports failure only through isValid(), not by throwing.
    if (!ordner.isValid()) {
        throw std::runtime_error("kein temporärer Ordner");
    }
    const std::string pfad = Ordner();
    Schreiben(pfad, "anna", "Anna",
        {{QDate(2026, 2, 1), {101, 1, 10, {}}}, {QDate(2026, 3, 18), {101, 1, 9, {}, 1}},
            {QDate(2026, 3, 18),
                {201, 2, 2,
                    {{{"12,5 - 3,25 =", "9,25", "15,75"}}, {{"12,5 - 3,25 =", "9,25", "92,5"}},
                        {{"12,5 - 3,25 =", "9,25", "9,35"}}}}}});
    Schreiben(pfad, "ben", "Ben", {{QDate(2026, 3, 6), {301, 2, 6, {}, 6}}});
    Schreiben(pfad, "cem", "Cem",
        {{QDate(2026, 1, 1), {401, 1, 5, {}}}, {QDate(2026, 3, 7), {101, 1, 4, {}}},
            {QDate(2026, 3, 7), {401, 1, 7, {}, 3}}});
    QFile kaputt(QString::fromStdString(Datei("kaputt")));
    if (!kaputt.open(QIODevice::WriteOnly) || kaputt.write("Das ist keine Datenbank.\n") < 0) {
        throw std::runtime_error("kaputt.sqlite nicht geschrieben");
    }
}

std::string TKlassenOrdner::Datei(const std::string &name) const
{
    return QDir(ordner.path()).filePath(QString::fromStdString(name + ".sqlite")).toStdString();
}

std::string KindSchreiben(const std::string &ordner, const std::string &login,
    const std::string &spieler, int richtig, const std::vector<TFalschGeklickt> &falsch)
{
    // Each call starts a new clock at 10:00, even for a login already written.
    Schreiben(ordner, login, spieler, {{KlassenHeute, {101, 1, richtig, falsch}}});
    return LernstandDatei(ordner, login);
}

void DateiGeben(const std::string &datei, uid_t besitzer)
{
    for (const std::string &pfad : {datei, datei + "-journal"}) {
        // A journal that another writer removed after it is none to hand on.
        const bool da = pfad == datei || QFile::exists(QString::fromStdString(pfad));
        // The record itself is tried without a check, so a missing one throws. Group -1 leaves the
        // group unchanged.
        if (da && ::chown(pfad.c_str(), besitzer, static_cast<gid_t>(-1)) != 0) {
            throw std::runtime_error(pfad + " nicht übergeben");
        }
    }
}
