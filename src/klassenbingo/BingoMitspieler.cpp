/*
 * Keeps a child's copy of a round and turns what happens in it into entries of the learning
 * record. Beitreten stores the code, and Lesen joins, listens and loads card, marks and calls; the
 * same Lesen runs again after a break. Rings lead through Klingeln to Nachsehen, which takes over
 * new calls, books a task left unanswered as run out and handles the end. Markieren works on the
 * task that Offen yields and changes the marks only after the server has judged. The flag begonnen
 * ties the start of a match in the record to its end.
 */
#include "BingoMitspieler.h"

#include <QTimer>

#include <algorithm>
#include <utility>

TBingoMitspieler::TBingoMitspieler(std::string adresse, std::string name, QObject *eltern)
    : QObject(eltern)
    , draht(std::move(adresse))
    , name(std::move(name))
{
    // Jetzt reads this timer, so it has to run before the first task is shown.
    uhr.start();
    connect(&draht, &TBingoDraht::Geklingelt, this, &TBingoMitspieler::Klingeln);
    connect(&draht, &TBingoDraht::Getrennt, this, &TBingoMitspieler::Getrennt);
    connect(&draht, &TBingoDraht::Wieder, this, [this] {
        std::string fehler;
        if (Lesen(fehler)) {
            emit Wieder();
            emit ZustandGeaendert();
        }
    });
}

// The record is borrowed, not owned, and must outlive this object. Ende clears begonnen, so a
// round that is over is not ended a second time here.
TBingoMitspieler::~TBingoMitspieler()
{
    // A round left before its end is a match left unfinished.
    if (begonnen && Aufzeichnung != nullptr) {
        Aufzeichnung->SpielBeendet(platz > 0 ? name : std::string());
    }
}

double TBingoMitspieler::Jetzt() const
{
    return Sekunden ? Sekunden() : static_cast<double>(uhr.elapsed()) / 1000.0;
}

bool TBingoMitspieler::OffeneRunden(std::vector<TRunde> &runden, std::string &fehler)
{
    return (draht.Verbunden() || draht.Oeffnen(fehler)) && draht.OffeneRunden(runden, fehler);
}

bool TBingoMitspieler::Beitreten(const std::string &neu, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    code = neu;
    return Lesen(fehler);
}

bool TBingoMitspieler::Lesen(std::string &fehler)
{
    QString kanal;
    // Listening before the round is read: no call falls between.
    if (!draht.Beitreten(code, name, runde, kanal, fehler) || !draht.Hoeren(kanal, fehler)) {
        return false;
    }
    TKartenBild bild;
    if (!draht.KarteLesen(runde.Id, bild, fehler)) {
        return false;
    }
    // The card is read after joining, so its state and count are the later ones and replace those
    // from Beitreten.
    runde.Zustand = bild.Zustand;
    runde.Aufgerufen = bild.Aufgerufen;
    std::copy_n(bild.Karte.begin(), KartenFelder, karte.begin());
    gedeckt.fill(false);
    beantwortet.clear();
    for (const TRundenAntwort &antwort : bild.Antworten) {
        beantwortet.insert(antwort.Nr);
        if (antwort.Richtig && antwort.Feld >= 0 && antwort.Feld < KartenFelder) {
            gedeckt[antwort.Feld] = true;
        }
    }
    platz = bild.Platz;
    if (!AufrufeLesen(fehler)) {
        return false;
    }
    // begonnen keeps another reading after a break from starting a second match in the record.
    if (!begonnen && Aufzeichnung != nullptr && runde.Zustand != "beendet") {
        Aufzeichnung->SpielBegonnen(name, "Klassenbingo", runde.Art, runde.Level, runde.Negativ);
        begonnen = true;
    }
    // The open task is shown from now on.
    if (const TAufruf *offen = Offen(); offen != nullptr && gezeigt.insert(offen->Nr).second) {
        // The insert succeeds only the first time, so a task read again after a break is still
        // timed from when it was first shown.
        gezeigtUm = Jetzt();
    }
    return true;
}

bool TBingoMitspieler::AufrufeLesen(std::string &fehler)
{
    return draht.Aufrufe(runde.Id, aufrufe, fehler);
}

// Only the task called last can be open; an unanswered one is closed by the next call. The pointer
// leads into aufrufe and is good only until that list changes.
const TAufruf *TBingoMitspieler::Offen() const
{
    if (aufrufe.empty() || runde.Zustand == "beendet" || beantwortet.contains(aufrufe.back().Nr)) {
        return nullptr;
    }
    return &aufrufe.back();
}

void TBingoMitspieler::Klingeln()
{
    // A ring says only that the round changed, whoever rang; what changed
    // is asked of the server, once for all rings that came meanwhile.
    if (!nachsehen) {
        nachsehen = true;
        QTimer::singleShot(0, this, &TBingoMitspieler::Nachsehen);
    }
}

void TBingoMitspieler::Nachsehen()
{
    nachsehen = false;
    std::string fehler;
    std::string zustand;
    int nr = 0;
    std::vector<TAufruf> gelesen;
    if (runde.Id == 0 || !draht.Stand(runde.Id, zustand, nr, gelesen, fehler)) {
        return;
    }
    const int vorher = aufrufe.empty() ? 0 : aufrufe.back().Nr;
    if (nr > vorher) {
        // The server names a newer call than its list holds: nothing is taken over, not even the
        // state, and the next ring asks again.
        if (gelesen.empty() || gelesen.back().Nr <= vorher) {
            return;
        }
        // The order matters: Abgelaufen looks for the old task's answer in the new list and times
        // its turn from gezeigtUm, so it runs after the one is replaced and before the other is.
        // If the calls jump from 4 to 6, task 4 is booked but 5, never shown here, is not.
        aufrufe = std::move(gelesen);
        runde.Aufgerufen = aufrufe.back().Nr;
        Abgelaufen(vorher);
        gezeigt.insert(runde.Aufgerufen);
        gezeigtUm = Jetzt();
        emit Aufgerufen(runde.Aufgerufen);
    }
    if (zustand != runde.Zustand) {
        runde.Zustand = zustand;
        if (runde.Zustand == "beendet") {
            Ende();
        }
        emit ZustandGeaendert();
    }
}

void TBingoMitspieler::Abgelaufen(int nr)
{
    // Nothing is booked for 0 (no task before), for an answered task or for one this machine never
    // showed.
    if (nr <= 0 || beantwortet.contains(nr) || !gezeigt.contains(nr) || Aufzeichnung == nullptr) {
        return;
    }
    // Its answer is known to the server's list now that it is over: read
    // again unless the list read last has it already.
    const auto bekannt = std::find_if(aufrufe.begin(), aufrufe.end(),
        [nr](const TAufruf &aufruf) { return aufruf.Nr == nr && !aufruf.Loesung.empty(); });
    std::string fehler;
    if (bekannt == aufrufe.end() && !AufrufeLesen(fehler)) {
        return;
    }
    for (const TAufruf &aufruf : aufrufe) {
        if (aufruf.Nr == nr) {
            bool aufKarte = false;
            for (std::size_t i = 0; i < karte.size(); ++i) {
                // Only an uncovered cell counts: the turn records whether the child could still
                // have marked the answer.
                aufKarte = aufKarte || (karte[i] == aufruf.Loesung && !gedeckt[i]);
            }
            Zug(aufruf, TZugErgebnis::ZeitAbgelaufen, {}, aufKarte);
        }
    }
}

void TBingoMitspieler::Ende()
{
    // No further call follows the last task, so it is booked here, before the match is closed in
    // the record.
    if (!aufrufe.empty()) {
        Abgelaufen(aufrufe.back().Nr);
    }
    if (begonnen && Aufzeichnung != nullptr) {
        Aufzeichnung->SpielBeendet(platz > 0 ? name : std::string());
    }
    begonnen = false;
}

void TBingoMitspieler::Zug(
    const TAufruf &aufruf, TZugErgebnis ergebnis, const std::string &geklickt, bool loesungAufBrett)
{
    if (Aufzeichnung == nullptr) {
        return;
    }
    TZug zug;
    zug.Spieler = name;
    zug.Art = runde.Art;
    zug.Level = runde.Level;
    zug.Negativ = runde.Negativ;
    zug.Aufgabe = aufruf.Aufgabe;
    zug.Loesung = aufruf.Loesung;
    zug.Ergebnis = ergebnis;
    zug.Geklickt = geklickt;
    zug.LoesungAufBrett = loesungAufBrett;
    // Held at 0 or above, in case the clock set in Sekunden steps back.
    zug.Sekunden = std::max(0.0, Jetzt() - gezeigtUm);
    Aufzeichnung->ZugBeendet(zug);
}

bool TBingoMitspieler::Markieren(int feld, TMarkierung &ergebnis, std::string &fehler)
{
    const TAufruf *offen = Offen();
    if (offen == nullptr) {
        fehler = "Gerade ist keine Aufgabe offen.";
        return false;
    }
    // The range is tested before gedeckt[feld] is read; NichtAufDerKarte skips both tests.
    if (feld != NichtAufDerKarte && (feld < 0 || feld >= KartenFelder || gedeckt[feld])) {
        fehler = "Dieses Feld ist schon bedeckt.";
        return false;
    }
    // On failure nothing has changed yet, so the task stays open and can be answered again.
    if (!draht.Markieren(runde.Id, offen->Nr, feld, ergebnis, fehler)) {
        return false;
    }
    // The record needs the answer, which the server reveals only with its judgement; the copy and
    // the list both get it.
    TAufruf aufruf = *offen;
    aufruf.Loesung = ergebnis.Loesung;
    aufrufe.back().Loesung = ergebnis.Loesung;
    beantwortet.insert(aufruf.Nr);
    if (feld == NichtAufDerKarte) {
        // A pass is right when the answer is not on the card, so a wrong pass means that it was
        // there.
        Zug(aufruf, TZugErgebnis::Gepasst, {}, !ergebnis.Richtig);
    } else if (ergebnis.Richtig) {
        gedeckt[feld] = true;
        Zug(aufruf, TZugErgebnis::Richtig, {}, false);
    } else {
        Zug(aufruf, TZugErgebnis::Falsch, karte[feld], false);
    }
    if (ergebnis.Platz > 0) {
        platz = ergebnis.Platz;
    }
    return true;
}

bool TBingoMitspieler::BingoMelden(int &ort, std::string &grund)
{
    if (!draht.Bingo(runde.Id, ort, grund)) {
        return false;
    }
    platz = ort;
    return true;
}
