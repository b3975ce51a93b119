// The CSV of turns that the teacher's program writes, read back by a
// reader of its dialect: every text field comes back as the row's text
// shows it (its controls as visible marks), marked with a leading "'" only
// when a spreadsheet would take it for a formula or a truth value; no field
// starts a formula, except a number that the writer keeps a number. The
// input is a turn: its numbers first, then its texts cut at "\n%%\n".
#include "FuzzHilfe.h"

#include "LernstandCsv.h"
#include "LernstandTexte.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

enum Spalte {
    Login,
    Spieler,
    Datum,
    Uhrzeit,
    Art,
    Level,
    Negativ,
    Aufgabe,
    Loesung,
    Ergebnis,
    Geklickt,
    AufBrett,
    Sekunden,
    Spalten
};

// Whether a spreadsheet reads the text as a truth value.
bool Wahrheitswert(const std::string &text)
{
    const QString wort = QString::fromStdString(text).trimmed().toLower();
    return wort == QLatin1String("wahr") || wort == QLatin1String("falsch")
        || wort == QLatin1String("true") || wort == QLatin1String("false");
}

// A text field: as Sichtbar shows the text, with a "'" in front exactly
// when it would not stay text otherwise.
void TextPruefen(const std::string &gelesen, const std::string &text)
{
    const std::string sichtbar = Sichtbar(text);
    FUZZ_PRUEFEN(fuzz::IstUtf8(sichtbar));
    for (const char zeichen : sichtbar) {
        FUZZ_PRUEFEN(static_cast<unsigned char>(zeichen) >= 0x20 && zeichen != 0x7F);
    }
    if (fuzz::IstUtf8(text) && sichtbar.find("\\u{") == std::string::npos) {
        FUZZ_PRUEFEN(sichtbar == text);
    }
    const bool umgedeutet = fuzz::WaereFormel(sichtbar) || Wahrheitswert(sichtbar);
    FUZZ_PRUEFEN(gelesen == (umgedeutet ? "'" + sichtbar : sichtbar));
}

// The seconds with two decimals and a comma, whole, however large.
std::string Sekundentext(double sekunden)
{
    if (!std::isfinite(sekunden)) {
        return {};
    }
    // The largest double has 309 digits before the point.
    char puffer[400];
    std::snprintf(puffer, sizeof puffer, "%.2f", sekunden);
    std::string text = puffer;
    for (char &zeichen : text) {
        zeichen = zeichen == '.' ? ',' : zeichen;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    fuzz::TZahlen zahlen(fuzz::Eingabe(daten, groesse));
    TZugZeile zug;
    zug.Art = zahlen.Nimm<int32_t>();
    zug.Level = zahlen.Nimm<int32_t>();
    const auto schalter = zahlen.Nimm<uint8_t>();
    zug.Negativ = (schalter & 1) != 0;
    if ((schalter & 2) != 0) {
        zug.LoesungAufBrett = (schalter & 4) != 0;
    }
    zug.Sekunden = zahlen.Nimm<double>();
    const auto teile = fuzz::Teile(zahlen.Rest(), 7);
    zug.Login = teile[0];
    zug.Spieler = teile[1];
    zug.Zeit = teile[2];
    zug.Aufgabe = teile[3];
    zug.Loesung = teile[4];
    zug.Ergebnis = teile[5];
    zug.Geklickt = teile[6];

    const auto kopf = fuzz::CsvLesen(CsvKopf());
    FUZZ_PRUEFEN(kopf.has_value() && kopf->size() == 1 && kopf->front().size() == Spalten);
    const std::string zeile = CsvZeile(zug);
    const auto gelesen = fuzz::CsvLesen(zeile);
    FUZZ_PRUEFEN(gelesen.has_value() && gelesen->size() == 1);
    const std::vector<std::string> &felder = gelesen->front();
    FUZZ_PRUEFEN(felder.size() == Spalten);

    for (const std::string &feld : felder) {
        FUZZ_PRUEFEN(!fuzz::WaereFormel(feld));
    }
    TextPruefen(felder[Login], zug.Login);
    TextPruefen(felder[Spieler], zug.Spieler);
    TextPruefen(felder[Aufgabe], zug.Aufgabe);
    TextPruefen(felder[Loesung], zug.Loesung);
    TextPruefen(felder[Geklickt], zug.Geklickt);
    const bool geklickt = zug.Ergebnis == "richtig" || zug.Ergebnis == "falsch";
    TextPruefen(felder[Ergebnis], geklickt ? zug.Ergebnis + " geklickt" : zug.Ergebnis);

    FUZZ_PRUEFEN(felder[Art] == std::to_string(zug.Art));
    FUZZ_PRUEFEN(felder[Level] == std::to_string(zug.Level));
    FUZZ_PRUEFEN(felder[Negativ] == (zug.Negativ ? "ja" : "nein"));
    FUZZ_PRUEFEN(
        felder[AufBrett] == (zug.LoesungAufBrett ? (*zug.LoesungAufBrett ? "ja" : "nein") : ""));
    FUZZ_PRUEFEN(felder[Sekunden] == Sekundentext(zug.Sekunden));
    // A date and a time, or nothing when the turn's time is none.
    FUZZ_PRUEFEN(felder[Datum].empty() == felder[Uhrzeit].empty());
    FUZZ_PRUEFEN(felder[Datum].empty() || felder[Datum].size() >= 10);
    return 0;
}
