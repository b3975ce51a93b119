/*
 * Keeps a local copy of one round in step with the server: a command goes out through draht, and
 * runde takes the new state once it is accepted. A ring leads through Klingeln and Nachsehen to a
 * reading, whole (Lesen) while stand is empty, otherwise of what is new since that snapshot
 * (NeuesLesen). Both count answers through Antwort, where the set antworten lets each count once.
 * The timer uhr drives Takt, which calls the next task or ends the round. Anlegen leads into
 * Oeffnen, which sets the runde.Id that the other calls on a round need.
 */
#include "BingoLeitung.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

TBingoLeitung::TBingoLeitung(std::string adresse, QObject *eltern)
    : QObject(eltern)
    , draht(std::move(adresse))
{
    // The timer fires once per start and has to be started again for each task, so no further
    // ticks follow a refused call.
    uhr.setSingleShot(true);
    connect(&uhr, &QTimer::timeout, this, &TBingoLeitung::Takt);
    connect(&draht, &TBingoDraht::Geklingelt, this, &TBingoLeitung::Klingeln);
    connect(&draht, &TBingoDraht::Getrennt, this, &TBingoLeitung::Getrennt);
    // Back again: what happened meanwhile is read anew.
    connect(&draht, &TBingoDraht::Wieder, this, [this] {
        // No list for new answers is passed, so those given during the break are counted but not
        // announced through Beantwortet.
        std::string fehler;
        if (Lesen(fehler)) {
            emit Wieder();
            emit Geaendert();
        }
    });
}

bool TBingoLeitung::Klassen(std::vector<std::string> &klassen, std::string &fehler)
{
    return (draht.Verbunden() || draht.Oeffnen(fehler)) && draht.Klassen(klassen, fehler);
}

bool TBingoLeitung::OffeneRunden(std::vector<TRunde> &runden, std::string &fehler)
{
    return (draht.Verbunden() || draht.Oeffnen(fehler)) && draht.RundenDerLehrkraft(runden, fehler);
}

// Class, tasks and cards are settled before RundeAnlegen is called, so a class without children or
// a failed drawing leaves no round behind. Oeffnen then takes the new round up like any other.
bool TBingoLeitung::Anlegen(const TRundenWahl &wahl, std::string &fehler)
{
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    // Every child of the class gets a card, whether it joins or not.
    std::vector<std::string> logins;
    if (!draht.KlassenKinder(wahl.Klasse, logins, fehler)) {
        return false;
    }
    if (logins.empty()) {
        fehler = "Die Klasse " + wahl.Klasse + " hat auf dem Schulserver keine Kinder.";
        return false;
    }
    // The seed decides every task and card: drawn from the system's
    // cryptographic source, so that nothing a child can read (a clock, say)
    // tells it.
    uint64_t saat = wahl.Saat;
    // Zero stands for "no seed chosen", so a zero from the generator is drawn again.
    while (saat == 0) {
        saat = QRandomGenerator::system()->generate64();
    }
    const std::vector<TBlattAufgabe> gezogen = RundenAufgabenZiehen(wahl, saat, fehler);
    // RundenAufgabenZiehen overwrites fehler each time, so a text here comes from this drawing and
    // not from an earlier step.
    if (!fehler.empty()) {
        return false;
    }
    std::vector<TAufruf> aufgaben;
    for (const TBlattAufgabe &aufgabe : gezogen) {
        aufgaben.push_back(
            {static_cast<int>(aufgaben.size()) + 1, aufgabe.Aufgabe, aufgabe.Loesung});
    }
    // One flat list, card after card in the order of logins. Places count from 0 and task numbers
    // from 1, so place 0 becomes task 1; with 25 cells a card, the second child's cells begin at
    // index 25.
    std::vector<int> felder;
    for (const std::string &login : logins) {
        for (const int platz : KarteAusteilen(gezogen.size(), saat, login)) {
            felder.push_back(platz + 1);
        }
    }
    TRunde neu;
    neu.Klasse = wahl.Klasse;
    neu.Art = wahl.Art;
    neu.Level = wahl.Level;
    neu.Negativ = wahl.Negativ;
    neu.Sekunden = wahl.Sekunden;
    int64_t id = 0;
    return draht.RundeAnlegen(neu, saat, aufgaben, logins, felder, id, fehler)
        && Oeffnen(id, fehler);
}

bool TBingoLeitung::Oeffnen(int64_t id, std::string &fehler)
{
    // A clock still running for the round opened before must not call tasks in this one.
    uhr.stop();
    if (!draht.Verbunden() && !draht.Oeffnen(fehler)) {
        return false;
    }
    QString kanal;
    // Listening first: nothing that happens while the round is read is missed.
    if (!draht.LehrkraftKanal(id, kanal, fehler) || !draht.Hoeren(kanal, fehler)) {
        return false;
    }
    runde.Id = id;
    // With stand empty, the next ring reads the round whole, which also makes up for a reading
    // that fails here.
    stand.clear();
    return Lesen(fehler);
}

// Whatever can fail comes before the first change to the members, so a failed reading leaves
// tasks, cards and counts as they were.
bool TBingoLeitung::Lesen(std::string &fehler, std::vector<TRundenAntwort> *neu)
{
    TRundenBild bild;
    if (!draht.RundeLesen(runde.Id, bild, fehler)) {
        return false;
    }
    // The counts of a task are kept at its place: a round whose tasks are
    // not numbered 1 to n is none this program made, and is not shown.
    for (std::size_t i = 0; i < bild.Aufgaben.size(); ++i) {
        if (bild.Aufgaben[i].Nr != static_cast<int>(i) + 1) {
            fehler = "Der Schulserver schickt eine Runde mit Aufgabennummern, die es nicht geben "
                     "kann (Aufgabe "
                + std::to_string(bild.Aufgaben[i].Nr) + " an Stelle " + std::to_string(i + 1)
                + "); Zifferlix zeigt sie nicht.";
            return false;
        }
    }
    // Compared before antworten is emptied below; after that every answer would look new.
    if (neu != nullptr) {
        for (const TRundenAntwort &antwort : bild.Antworten) {
            if (!antworten.contains(antwort.Lfd)) {
                neu->push_back(antwort);
            }
        }
    }
    runde = bild.Runde;
    aufgaben.clear();
    for (const TAufruf &aufgabe : bild.Aufgaben) {
        aufgaben.push_back({aufgabe.Nr, aufgabe.Aufgabe, aufgabe.Loesung});
    }
    karten = std::move(bild.Karten);
    stand = bild.Stand;
    // Antwort only adds, so the lists start empty. The tasks must already stand in aufgaben, where
    // it counts, and the children are entered first so that they keep the server's order and their
    // names.
    mitspieler.clear();
    antworten.clear();
    for (const auto &[login, name] : bild.Mitspieler) {
        Kind(login).Name = name;
    }
    for (const TRundenAntwort &antwort : bild.Antworten) {
        Antwort(
            antwort.Lfd, antwort.Login, antwort.Nr, antwort.Feld, antwort.Richtig, antwort.Platz);
    }
    return true;
}

// Adds to the present state instead of rebuilding it: tasks and cards stay as the last Lesen left
// them, and stand moves on to the snapshot the next call asks from.
bool TBingoLeitung::NeuesLesen(std::string &fehler, std::vector<TRundenAntwort> &neu)
{
    TRundenBild bild;
    if (!draht.Neues(runde.Id, stand, bild, fehler)) {
        return false;
    }
    runde = bild.Runde;
    stand = bild.Stand;
    for (const auto &[login, name] : bild.Mitspieler) {
        Kind(login).Name = name;
    }
    for (const TRundenAntwort &antwort : bild.Antworten) {
        if (!antworten.contains(antwort.Lfd)) {
            neu.push_back(antwort);
            Antwort(antwort.Lfd, antwort.Login, antwort.Nr, antwort.Feld, antwort.Richtig,
                antwort.Platz);
        } else if (antwort.Platz > 0) {
            // An answer counted earlier may come again with a bingo place; then only the place is
            // taken over.
            Kind(antwort.Login).Platz = antwort.Platz;
        }
    }
    return true;
}

// Finds the child or adds it, with the login as its name for the time being. The reference leads
// into the vector mitspieler and holds only until a child is added or the list is cleared.
TMitspielerStand &TBingoLeitung::Kind(const std::string &login)
{
    const auto gefunden = std::find_if(mitspieler.begin(), mitspieler.end(),
        [&](const TMitspielerStand &kind) { return kind.Login == login; });
    if (gefunden != mitspieler.end()) {
        return *gefunden;
    }
    mitspieler.push_back({login, login, {}, 0});
    return mitspieler.back();
}

void TBingoLeitung::Antwort(
    qint64 lfd, const std::string &login, int nr, int feld, bool richtig, int platz)
{
    // A mark read and also heard counts once.
    if (!antworten.insert(lfd).second) {
        return;
    }
    // Task 7 is counted in aufgaben[6]. A number outside the list adds to no count, but the
    // child's cell and place below still apply.
    if (nr >= 1 && nr <= static_cast<int>(aufgaben.size())) {
        ++(richtig ? aufgaben[nr - 1].Richtig : aufgaben[nr - 1].Falsch);
    }
    TMitspielerStand &kind = Kind(login);
    if (richtig && feld >= 0 && feld < KartenFelder) {
        kind.Gedeckt[feld] = true;
    }
    if (platz > 0) {
        kind.Platz = platz;
    }
}

void TBingoLeitung::Klingeln()
{
    // A ring says only that the round changed, whoever rang: the round is
    // read again from the server, once for all rings that came meanwhile.
    if (!nachsehen) {
        nachsehen = true;
        QTimer::singleShot(0, this, &TBingoLeitung::Nachsehen);
    }
}

void TBingoLeitung::Nachsehen()
{
    // Cleared before the reading, so that a ring from here on plans another look.
    nachsehen = false;
    std::vector<TRundenAntwort> neu;
    std::string fehler;
    if (runde.Id == 0 || !(stand.empty() ? Lesen(fehler, &neu) : NeuesLesen(fehler, neu))) {
        return;
    }
    for (const TRundenAntwort &antwort : neu) {
        emit Beantwortet(QString::fromStdString(antwort.Login), antwort.Nr);
    }
    emit Geaendert();
}

// Calls the next task, by hand or from Takt; a refusal leaves state and clock untouched.
bool TBingoLeitung::Weiter(std::string &fehler)
{
    if (!draht.Weiter(runde.Id, runde.Aufgerufen, fehler)) {
        return false;
    }
    runde.Zustand = "laeuft";
    // A running clock, or one paused with time left, gives the new task its full seconds.
    // Otherwise the clock stays off, as in a round called by hand; Takt, whose timer has just run
    // out, starts it again itself.
    if (uhr.isActive() || restMillisekunden > 0) {
        restMillisekunden = 0;
        uhr.start(runde.Sekunden * 1000);
    }
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Pause(std::string &fehler)
{
    if (!draht.ZustandSetzen(runde.Id, "pause", fehler)) {
        return false;
    }
    if (uhr.isActive()) {
        // At least 1 is kept, because 0 means that no clock was paused and Fortsetzen would not
        // start it again.
        restMillisekunden = std::max(1, uhr.remainingTime());
        uhr.stop();
    }
    runde.Zustand = "pause";
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Beenden(std::string &fehler)
{
    // Stopped before the server is asked, so the clock calls nothing more even if the server
    // refuses the end.
    uhr.stop();
    restMillisekunden = 0;
    if (!draht.ZustandSetzen(runde.Id, "beendet", fehler)) {
        return false;
    }
    runde.Zustand = "beendet";
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Starten(std::string &fehler)
{
    // A fresh round gets its first task through Weiter; in one taken up again only the state is
    // set and the last task stays the current one.
    if (runde.Aufgerufen == 0) {
        if (!Weiter(fehler)) {
            return false;
        }
    } else if (!draht.ZustandSetzen(runde.Id, "laeuft", fehler)) {
        return false;
    }
    // A round taken up again gives its task called last the whole time.
    restMillisekunden = 0;
    runde.Zustand = "laeuft";
    uhr.start(runde.Sekunden * 1000);
    emit Geaendert();
    return true;
}

bool TBingoLeitung::Fortsetzen(std::string &fehler)
{
    if (!draht.ZustandSetzen(runde.Id, "laeuft", fehler)) {
        return false;
    }
    runde.Zustand = "laeuft";
    if (restMillisekunden > 0) {
        uhr.start(restMillisekunden);
        restMillisekunden = 0;
    }
    emit Geaendert();
    return true;
}

int TBingoLeitung::Restsekunden() const
{
    const int millisekunden = uhr.isActive() ? uhr.remainingTime() : restMillisekunden;
    // Rounded up, so 0 appears only when the time is over: 29001 ms give 30, 1 ms gives 1.
    return std::max(0, (millisekunden + 999) / 1000);
}

void TBingoLeitung::Takt()
{
    std::string fehler;
    // With Anzahl 40, a timeout at 39 calls another task and one at 40 ends the round, so the last
    // task has its full time too.
    const bool gut = runde.Aufgerufen < runde.Anzahl ? Weiter(fehler) : Beenden(fehler);
    if (!gut) {
        // A timer has no caller to hand the reason to, so it is kept here and Geaendert tells the
        // window to look.
        LetzterFehler = fehler;
        emit Geaendert();
    } else if (runde.Zustand == "laeuft" && !uhr.isActive()) {
        uhr.start(runde.Sekunden * 1000);
    }
}

std::vector<TAufgabenStand> TBingoLeitung::Aufgerufene() const
{
    // The count is held within the list before it becomes an iterator offset: 12 called of 40 give
    // the first 12.
    const auto ende =
        aufgaben.begin() + std::clamp(runde.Aufgerufen, 0, static_cast<int>(aufgaben.size()));
    return {aufgaben.begin(), ende};
}

// The pointers lead into mitspieler, so the next reading can invalidate them; they are for use at
// once, not for keeping.
std::vector<const TMitspielerStand *> TBingoLeitung::Bingos() const
{
    std::vector<const TMitspielerStand *> bingos;
    for (const TMitspielerStand &kind : mitspieler) {
        if (kind.Platz > 0) {
            bingos.push_back(&kind);
        }
    }
    std::sort(bingos.begin(), bingos.end(),
        [](const TMitspielerStand *a, const TMitspielerStand *b) { return a->Platz < b->Platz; });
    return bingos;
}

std::vector<const TMitspielerStand *> TBingoLeitung::EinsFehlt() const
{
    std::vector<const TMitspielerStand *> knapp;
    for (const TMitspielerStand &kind : mitspieler) {
        // Four covered cells of five in some line. A child with a full line but no confirmed place
        // is left out, since no cell is lacking.
        if (kind.Platz == 0 && MeisteInEinerLinie(kind.Gedeckt) == KartenSeite - 1) {
            knapp.push_back(&kind);
        }
    }
    return knapp;
}

std::vector<std::string> TBingoLeitung::Zusammenfassung() const
{
    std::vector<std::string> zeilen;
    const int kinder = static_cast<int>(mitspieler.size());
    for (const TAufgabenStand &aufgabe : aufgaben) {
        std::string zeile = std::to_string(aufgabe.Nr) + ". " + aufgabe.Aufgabe + " (Lösung "
            + aufgabe.Loesung + "): ";
        if (aufgabe.Nr > runde.Aufgerufen) {
            zeile += "nicht aufgerufen";
        } else {
            // Measured against the children who joined, not the whole class: 20 joined, 12 right
            // and 5 wrong leave 3 without an answer.
            zeile += std::to_string(aufgabe.Richtig) + " richtig, " + std::to_string(aufgabe.Falsch)
                + " falsch, "
                + std::to_string(std::max(0, kinder - aufgabe.Richtig - aufgabe.Falsch))
                + " ohne Antwort";
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}
