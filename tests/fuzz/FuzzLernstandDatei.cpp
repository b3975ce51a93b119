// A learning-record file from disk, read as the teacher's class window
// reads it: the input is written to NAME.sqlite and the class read from
// it, its figures under the default filter, each child's window, the last
// wrong clicks with their slips, and the CSV. An input that is no SQLite
// file is three texts instead (task, answer, value clicked, cut at
// "\n%%\n") for the slips of a wrong click, checked against exact
// arithmetic.
#include "FuzzHilfe.h"

#include "LernstandKlasse.h"
#include "LernstandTexte.h"
#include "Rechenfehler.h"

#include <QDate>

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

__extension__ typedef __int128 Gross;

const QDate Heute(2026, 3, 20);

const std::string &Datei()
{
    static const std::string datei = [] {
        return fuzz::EigenerOrdner("zifferlix-fuzz-lernstand") + "/kind.sqlite";
    }();
    return datei;
}

void Schreiben(std::string_view inhalt)
{
    for (const char *rest : {"-journal", "-wal", "-shm"}) {
        ::unlink((Datei() + rest).c_str());
    }
    std::ofstream(Datei(), std::ios::binary | std::ios::trunc)
        .write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

// Nothing in a text for the teacher acts instead of showing itself.
bool OhneSteuerzeichen(const std::string &text)
{
    for (const char zeichen : text) {
        const auto c = static_cast<unsigned char>(zeichen);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return text.find("\xE2\x80\xAE") == std::string::npos; // U+202E
}

void CsvPruefen(const std::string &csv, std::size_t zuege)
{
    const auto zeilen = fuzz::CsvLesen(csv);
    FUZZ_PRUEFEN(zeilen.has_value() && zeilen->size() == zuege + 1);
    for (const std::vector<std::string> &zeile : *zeilen) {
        FUZZ_PRUEFEN(zeile.size() == 13);
        for (const std::string &feld : zeile) {
            FUZZ_PRUEFEN(!fuzz::WaereFormel(feld));
        }
    }
}

void KlasseLesenPruefen()
{
    const TKlasse klasse = KlasseLesen({Datei()});
    FUZZ_PRUEFEN(klasse.Kinder.empty() || klasse.NichtLesbar.size() <= 1);
    const TKlassenFilter filter = StandardFilter(Heute);
    const TKlassenStand stand = KlassenStand(klasse, filter);
    FUZZ_PRUEFEN(stand.Zeilen.size() == klasse.Kinder.size());
    for (const TKlassenZeile &zeile : stand.Zeilen) {
        FUZZ_PRUEFEN(zeile.JeArt.size() == stand.Arten.size());
        TZahlen summe;
        for (const TZahlen &zahlen : zeile.JeArt) {
            FUZZ_PRUEFEN(zahlen.Richtig >= 0 && zahlen.Richtig <= zahlen.Anzahl);
            FUZZ_PRUEFEN(zahlen.Prozent() >= 0 && zahlen.Prozent() <= 100);
            summe.Anzahl += zahlen.Anzahl;
            summe.Richtig += zahlen.Richtig;
        }
        FUZZ_PRUEFEN(summe.Anzahl == zeile.Summe.Anzahl && summe.Richtig == zeile.Summe.Richtig);
    }
    std::size_t zuege = 0;
    for (const TKind &kind : klasse.Kinder) {
        zuege += kind.Zuege.size();
        FUZZ_PRUEFEN(OhneSteuerzeichen(KindName(kind)));
        const std::vector<TArtStand> staende = KindStaende(kind, Heute);
        for (const TArtStand &art : staende) {
            FUZZ_PRUEFEN(art.ProzentRichtig() >= 0 && art.ProzentRichtig() <= 100);
            FUZZ_PRUEFEN(art.Anzahl == art.Ausgaenge.Summe());
            // The seconds as the child's window shows them, whole.
            const std::string sekunden = SekundenText(art.MedianSekunden);
            FUZZ_PRUEFEN(sekunden.ends_with(" s"));
        }
        FUZZ_PRUEFEN(HoechsterTag(staende) >= 1);
        UebenText(staende, TAnrede::Kind);
        UebenText(staende, TAnrede::Lehrkraft);
        for (const TZugZeile *zug : LetzteFehler(kind)) {
            FUZZ_PRUEFEN(ZugAusgang(*zug) == TAusgang::Falsch);
            RechenfehlerText(Rechenfehler(zug->Aufgabe, zug->Loesung, zug->Geklickt));
            for (const std::string *text : {&zug->Aufgabe, &zug->Loesung, &zug->Geklickt}) {
                FUZZ_PRUEFEN(OhneSteuerzeichen(Sichtbar(*text)));
            }
        }
    }
    CsvPruefen(KlassenCsv(klasse, nullptr), zuege);
    KlassenCsv(klasse, &filter);
}

// An exact decimal: its value in units of 10^-Stellen.
struct TGenau
{
    Gross Wert = 0;
    int Stellen = 0;
};

// A number in the plain form of the record ("-12,5", "0,123 4", "(-3)"):
// the same numbers the slips read, where they are written in ASCII.
std::optional<TGenau> GenauLesen(const std::string &text)
{
    TGenau zahl;
    bool negativ = false;
    bool komma = false;
    int ziffern = 0;
    bool anfang = true;
    for (const char zeichen : text) {
        if (zeichen == ' ' || zeichen == '(' || zeichen == ')') {
            continue;
        }
        if (zeichen == '-' && anfang) {
            negativ = true;
        } else if (zeichen == ',' && !komma) {
            komma = true;
        } else if (zeichen >= '0' && zeichen <= '9' && ++ziffern <= 9) {
            zahl.Wert = zahl.Wert * 10 + (zeichen - '0');
            zahl.Stellen += komma ? 1 : 0;
        } else {
            return std::nullopt;
        }
        anfang = false;
    }
    if (ziffern == 0) {
        return std::nullopt;
    }
    zahl.Wert = negativ ? -zahl.Wert : zahl.Wert;
    return zahl;
}

Gross Zehnhoch(int n)
{
    Gross p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// a == b * 10^schieben exactly.
bool GleichGeschoben(const TGenau &a, const TGenau &b, int schieben)
{
    // a.Wert * 10^-a.Stellen == b.Wert * 10^(schieben - b.Stellen)
    const int links = b.Stellen - schieben;
    const int rechts = a.Stellen;
    const int gemeinsam = std::max(links, rechts);
    return a.Wert * Zehnhoch(gemeinsam - rechts) == b.Wert * Zehnhoch(gemeinsam - links);
}

TGenau Plus(const TGenau &a, const TGenau &b, int vorzeichen)
{
    const int stellen = std::max(a.Stellen, b.Stellen);
    return {a.Wert * Zehnhoch(stellen - a.Stellen)
            + vorzeichen * b.Wert * Zehnhoch(stellen - b.Stellen),
        stellen};
}

bool Gleich(const TGenau &a, const TGenau &b)
{
    return GleichGeschoben(a, b, 0);
}

// Every slip named is exactly what the value clicked shows.
void RechenfehlerPruefen(
    const std::string &aufgabe, const std::string &loesung, const std::string &geklickt)
{
    const std::vector<TRechenfehler> fehler = Rechenfehler(aufgabe, loesung, geklickt);
    RechenfehlerText(fehler);
    const auto richtig = GenauLesen(loesung);
    const auto wert = GenauLesen(geklickt);
    if (!richtig || !wert) {
        return;
    }
    FUZZ_PRUEFEN(fehler.empty() || !Gleich(*richtig, *wert));
    for (const TRechenfehler &einer : fehler) {
        if (einer.Art == TRechenfehlerArt::KommaVerschoben) {
            const int stellen = einer.Text[9] - '0'; // "Komma um N Stelle..."
            const bool rechts = einer.Text.ends_with("rechts verschoben");
            FUZZ_PRUEFEN(GleichGeschoben(*wert, *richtig, rechts ? stellen : -stellen));
        } else if (einer.Art == TRechenfehlerArt::VorzeichenVerloren) {
            FUZZ_PRUEFEN(richtig->Wert < 0 && Gleich(*wert, {-richtig->Wert, richtig->Stellen}));
        } else {
            // "ANDERS statt ART gerechnet", checked for "a ART b =" only; the
            // gap forms turn the task round.
            const std::array<std::pair<std::string_view, std::string_view>, 4> zeichen = {
                {{"plus", " + "}, {"minus", " - "}, {"mal", " x "}, {"geteilt", " : "}}};
            const std::size_t gleich = aufgabe.find(" =");
            if (aufgabe.find("??") != std::string::npos || gleich == std::string::npos) {
                continue;
            }
            const std::string_view anders =
                std::string_view(einer.Text).substr(0, einer.Text.find(' '));
            for (const auto &[name, op] : zeichen) {
                const std::size_t bei = aufgabe.find(op);
                if (!einer.Text.ends_with(" statt " + std::string(name) + " gerechnet")
                    || bei == std::string::npos || bei > gleich) {
                    continue;
                }
                const auto a = GenauLesen(aufgabe.substr(0, bei));
                const auto b = GenauLesen(aufgabe.substr(bei + 3, gleich - bei - 3));
                if (!a || !b) {
                    continue;
                }
                if (anders == "plus" || anders == "minus") {
                    FUZZ_PRUEFEN(Gleich(Plus(*a, *b, anders == "plus" ? 1 : -1), *wert));
                } else if (anders == "mal") {
                    FUZZ_PRUEFEN(Gleich({a->Wert * b->Wert, a->Stellen + b->Stellen}, *wert));
                } else {
                    FUZZ_PRUEFEN(b->Wert != 0
                        && Gleich({wert->Wert * b->Wert, wert->Stellen + b->Stellen}, *a));
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    const std::string_view eingabe = fuzz::Eingabe(daten, groesse);
    if (eingabe.starts_with(std::string_view("SQLite format 3\0", 16))) {
        Schreiben(eingabe);
        KlasseLesenPruefen();
        return 0;
    }
    const auto teile = fuzz::Teile(eingabe, 3);
    RechenfehlerPruefen(teile[0], teile[1], teile[2]);
    return 0;
}
