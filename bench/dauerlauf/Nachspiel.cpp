/*
 * Follows a match as a state machine that is fed one entry at a time through Lesen. Boards,
 * commentary lines and inputs each move the phase on, and an entry that does not fit the phase is
 * a disagreement. A turn opens with a task line and ends through a choice, a pass or the next task
 * after the think time; the move then goes to the other board, or the match to its winning
 * message. The board to move, its task and the covered cells are shared by all these steps, so a
 * turn must be recorded before the move is handed on.
 */
#include "Nachspiel.h"

#include "TermRechner.h"

#include <algorithm>

namespace {

const std::string Computername = "PC";

// Two answers are the same when they are written alike or have the same
// exact value ("4" and "4,0").
bool GleicherWert(const std::string &a, const std::string &b)
{
    if (a == b) {
        return true;
    }
    // Texts that ZahlLesen cannot read match only when written alike, which the test above has
    // settled.
    const auto x = ZahlLesen(a);
    const auto y = ZahlLesen(b);
    return x && y && *x == *y;
}

std::string Zellname(std::optional<std::pair<int, int>> zelle)
{
    if (!zelle) {
        return "keine";
    }
    return "[" + std::to_string(zelle->first) + ", " + std::to_string(zelle->second) + "]";
}

} // namespace

const std::string &TNachspiel::Name(int brett) const
{
    return brett == 0 ? einstellung.Links : einstellung.Rechts;
}

// The name alone marks the computer, so it can sit on either side or on both.
bool TNachspiel::Computer(int brett) const
{
    return Name(brett) == Computername;
}

// Keeps the first disagreement, since later ones may only follow from it. It returns false so that
// callers can pass the result straight on.
bool TNachspiel::Abweichung(const std::string &was)
{
    if (fehler.empty()) {
        fehler = was;
    }
    return false;
}

bool TNachspiel::Lesen(const TGeschehen &eintrag)
{
    if (!fehler.empty()) {
        return false;
    }
    switch (eintrag.Art) {
    case TGeschehen::TArt::Sitzung:
        einstellung = eintrag.Einstellung;
        // Set per window and not per match: new boards leave it alone, so the keys' cell carries
        // over from one match to the next in the same window.
        fokus = {std::pair {1, 1}, std::pair {1, 1}};
        tastenBrett = -1;
        phase = TPhase::KeinePartie;
        return true;
    case TGeschehen::TArt::Brett:
        if (phase != TPhase::KeinePartie) {
            return Abweichung("neue Bretter mitten in einer Partie");
        }
        if (eintrag.Felder.size() != 2 * BrettSeite * BrettSeite) {
            return Abweichung("die Bretter haben nicht 50 Felder");
        }
        // The fields come board by board, then column by column. Field 37 gives board 1, column
        // index 12 / 5 = 2 and row index 37 % 5 = 2: the right board's cell [3, 3].
        for (int i = 0; i < 2 * BrettSeite * BrettSeite; ++i) {
            antworten[i / 25][i % 25 / BrettSeite][i % BrettSeite] = eintrag.Felder[i];
        }
        bedeckt = {};
        sieger.clear();
        zuege.clear();
        amZug = 0;
        tastenBrett = -1;
        phase = TPhase::ErwarteZug;
        return true;
    case TGeschehen::TArt::Zeile:
        if (!eintrag.Felder.empty() && eintrag.Felder[0] == "Zug") {
            return ZugBeginnt(eintrag.Felder);
        }
        if (!eintrag.Felder.empty() && eintrag.Felder[0] == "Meldung") {
            return MeldungGezeigt(eintrag.Felder);
        }
        return true;
    case TGeschehen::TArt::Ende:
        if (phase == TPhase::ErwarteMeldung) {
            return Abweichung("das Fenster ging zu, ehe die Meldung \"" + meldungText + "\" kam");
        }
        // Strictly more, because the tick that exactly reaches the think time may or may not end
        // the turn. With 5 seconds, tick 50 is still open and tick 51 is too late.
        if (phase == TPhase::PersonZug && einstellung.Bedenkzeit > 0
            && ticks > 10 * einstellung.Bedenkzeit) {
            return Abweichung("die Bedenkzeit lief ab, aber der Zug ging nicht weiter");
        }
        // A won match was already counted in Gewonnen. The turn under way when the window closes
        // adds nothing to zuege.
        if (phase != TPhase::Vorbei && phase != TPhase::KeinePartie) {
            ++Zaehler.Unbeendet;
            ++Zaehler.Partien;
        }
        tastenBrett = -1;
        phase = TPhase::Geschlossen;
        return true;
    default:
        return Eingabe(eintrag);
    }
}

bool TNachspiel::ZugBeginnt(const std::vector<std::string> &felder)
{
    // A task after the person's think time was up: the time ran out.
    if (phase == TPhase::PersonZug && einstellung.Bedenkzeit > 0
        && ticks >= 10 * einstellung.Bedenkzeit) {
        // The task and the mover are still those of the turn that ran out; they must be recorded
        // before Weitergeben switches the board and the new task overwrites them. Afterwards the
        // line is checked like any other new turn.
        ZugZuEnde("Zeit abgelaufen");
        ++Zaehler.ZeitAbgelaufen;
        Weitergeben(TPhase::ErwarteZug);
    }
    if (phase != TPhase::ErwarteZug) {
        switch (phase) {
        case TPhase::PersonZug:
            return Abweichung("eine neue Aufgabe, ehe der Zug des Kindes endete (Takt "
                + std::to_string(ticks) + ")");
        case TPhase::ErwarteMeldung:
            return Abweichung("eine neue Aufgabe statt der Meldung \"" + meldungText + "\"");
        case TPhase::Vorbei:
            return Abweichung("eine neue Aufgabe nach dem Ende der Partie");
        default:
            return Abweichung("eine Aufgabe ohne Partie");
        }
    }
    if (felder.size() != 5) {
        return Abweichung("eine Zug-Zeile ohne ihre fünf Felder");
    }
    if (felder[1] != Name(amZug)) {
        return Abweichung("die Aufgabe ging an \"" + felder[1] + "\", am Zug ist " + Name(amZug)
            + " (" + (amZug == 0 ? "links" : "rechts") + ")");
    }
    aufgabe = felder[2];
    loesung = felder[3];
    // Searched before the computer's move covers anything, so the result serves both to check the
    // announced cell and as the cell the computer takes.
    const auto zelle = OffeneZelle(loesung);
    if (felder[4] != Zellname(zelle)) {
        return Abweichung("die Lösung \"" + loesung + "\" steht auf " + Zellname(zelle)
            + ", das Programm sagt " + felder[4]);
    }
    ++Zaehler.Zuege;
    ticks = 0;
    if (!Computer(amZug)) {
        tastenBrett = amZug;
        phase = TPhase::PersonZug;
        return true;
    }
    // The computer moves at once and never errs.
    tastenBrett = -1;
    // The computer's passes are counted but bring no message, and none of its turns enter zuege.
    if (!zelle) {
        ++Zaehler.Paesse;
        Weitergeben(TPhase::ErwarteZug);
        return true;
    }
    bedeckt[amZug][zelle->first - 1][zelle->second - 1] = true;
    if (HatReihe(amZug)) {
        Gewonnen();
    } else {
        Weitergeben(TPhase::ErwarteZug);
    }
    return true;
}

bool TNachspiel::MeldungGezeigt(const std::vector<std::string> &felder)
{
    if (phase != TPhase::ErwarteMeldung) {
        return Abweichung("eine Meldung, wo keine hingehört: \""
            + (felder.size() > 2 ? felder[2] : std::string()) + "\"");
    }
    // The fields are the word "Meldung", the title and the text. For a wrong choice the text may
    // go on after the expected beginning; otherwise it must match in full.
    const bool passt = felder.size() == 3 && felder[1] == meldungTitel
        && (meldungBeginnt ? felder[2].starts_with(meldungText) : felder[2] == meldungText);
    if (!passt) {
        return Abweichung("die Meldung \"" + (felder.size() > 2 ? felder[2] : std::string())
            + "\", erwartet \"" + meldungText + "\" unter \"" + meldungTitel + "\"");
    }
    phase = nachMeldung;
    return true;
}

bool TNachspiel::Eingabe(const TGeschehen &eintrag)
{
    // Checked before anything else, so that an overdue turn is noticed at whatever input comes
    // next, even one under a message.
    if (phase == TPhase::PersonZug && einstellung.Bedenkzeit > 0
        && ticks > 10 * einstellung.Bedenkzeit) {
        return Abweichung("die Bedenkzeit von " + std::to_string(einstellung.Bedenkzeit)
            + " s lief bei Takt " + std::to_string(ticks) + " ab, aber der Zug ging nicht weiter");
    }
    // A message box keeps every input from the match.
    if (eintrag.InMeldung) {
        return true;
    }
    using A = TGeschehen::TArt;
    if (phase == TPhase::Vorbei) {
        if (eintrag.Art == A::Passknopf || eintrag.Art == A::AltN) {
            phase = TPhase::KeinePartie; // "Nochmal"
        }
        return true;
    }
    // Otherwise only a person's turn takes input.
    if (phase != TPhase::PersonZug) {
        return true;
    }
    switch (eintrag.Art) {
    case A::Klick:
        if (eintrag.Brett == amZug && eintrag.Spalte > 0) {
            return Waehlen(eintrag.Spalte, eintrag.Zeile);
        }
        return true;
    case A::Taste: {
        if (eintrag.Brett != tastenBrett) {
            return true;
        }
        auto &[spalte, zeile] = fokus[eintrag.Brett];
        switch (eintrag.Taste) {
        case TTaste::Links:
            // The arrow keys stop at the edge and do not wrap: from column 1, left stays on 1.
            spalte = std::max(1, spalte - 1);
            break;
        case TTaste::Rechts:
            spalte = std::min(BrettSeite, spalte + 1);
            break;
        case TTaste::Hoch:
            zeile = std::max(1, zeile - 1);
            break;
        case TTaste::Runter:
            zeile = std::min(BrettSeite, zeile + 1);
            break;
        case TTaste::Pos1:
            spalte = 1;
            break;
        case TTaste::Ende:
            spalte = BrettSeite;
            break;
        case TTaste::Return:
        case TTaste::Leertaste:
            return Waehlen(spalte, zeile);
        }
        return true;
    }
    case A::Passknopf:
    case A::AltP:
        return Passen();
    case A::Takt:
        // Without a think time the count stays 0 and the turn can never run out.
        if (einstellung.Bedenkzeit > 0) {
            ++ticks;
        }
        return true;
    default:
        return true;
    }
}

bool TNachspiel::Waehlen(int spalte, int zeile)
{
    // Whether the cell is already covered is not asked: a right answer there ends the turn as
    // right and leaves the covered cells as they were.
    const std::string &antwort = antworten[amZug][spalte - 1][zeile - 1];
    if (!GleicherWert(antwort, loesung)) {
        ZugZuEnde("falsch", antwort);
        ++Zaehler.Falsch;
        Weitergeben(TPhase::ErwarteMeldung, "Fehler", "Schade! Das war leider falsch!");
        // Must follow Weitergeben, which resets the flag to false.
        meldungBeginnt = true;
        return true;
    }
    ZugZuEnde("richtig");
    bedeckt[amZug][spalte - 1][zeile - 1] = true;
    if (HatReihe(amZug)) {
        Gewonnen();
    } else {
        Weitergeben(TPhase::ErwarteZug);
    }
    return true;
}

bool TNachspiel::Passen()
{
    // Looked up while amZug is still the one who passes; after Weitergeben the search would run on
    // the opponent's board.
    const bool aufBrett = OffeneZelle(loesung).has_value();
    ZugZuEnde("gepasst", {}, aufBrett);
    ++Zaehler.Paesse;
    if (aufBrett) {
        Weitergeben(TPhase::ErwarteMeldung, "Fehler", "Das ist die Lösung!");
    } else {
        Weitergeben(TPhase::ErwarteZug);
    }
    return true;
}

void TNachspiel::ZugZuEnde(
    const std::string &ergebnis, const std::string &geklickt, std::optional<bool> aufBrett)
{
    zuege.push_back({Name(amZug), aufgabe, loesung, ergebnis, geklickt, aufBrett});
}

void TNachspiel::Weitergeben(TPhase naechste, const std::string &titel, const std::string &text)
{
    amZug = 1 - amZug;
    if (naechste == TPhase::ErwarteMeldung) {
        meldungTitel = titel;
        meldungText = text;
        meldungBeginnt = false;
        nachMeldung = TPhase::ErwarteZug;
    }
    phase = naechste;
}

// The move is not handed on, so amZug stays with the winner. The match counts as over only once
// this message has been shown, because PartieZuEnde waits for the phase set in nachMeldung.
void TNachspiel::Gewonnen()
{
    sieger = Name(amZug);
    ++(amZug == 0 ? Zaehler.SiegeLinks : Zaehler.SiegeRechts);
    ++Zaehler.Partien;
    tastenBrett = -1;
    const bool computer = Computer(amZug);
    meldungTitel = computer ? "Schade!" : "Gratulation!";
    meldungText = (computer ? std::string("Der PC") : sieger) + " hat gewonnen!";
    meldungBeginnt = false;
    nachMeldung = TPhase::Vorbei;
    phase = TPhase::ErwarteMeldung;
}

bool TNachspiel::HatReihe(int brett) const
{
    const auto &b = bedeckt[brett];
    bool diagonale = true;
    bool gegendiagonale = true;
    // Each pass checks column i and row i together and adds one cell to both diagonals, which are
    // therefore known only after the loop. The counter-diagonal runs from [5, 1] to [1, 5].
    for (int i = 0; i < BrettSeite; ++i) {
        bool spalte = true;
        bool zeile = true;
        for (int j = 0; j < BrettSeite; ++j) {
            spalte = spalte && b[i][j];
            zeile = zeile && b[j][i];
        }
        if (spalte || zeile) {
            return true;
        }
        diagonale = diagonale && b[i][i];
        gegendiagonale = gegendiagonale && b[BrettSeite - 1 - i][i];
    }
    return diagonale || gegendiagonale;
}

std::optional<std::pair<int, int>> TNachspiel::OffeneZelle(const std::string &wert) const
{
    for (int spalte = 0; spalte < BrettSeite; ++spalte) {
        for (int zeile = 0; zeile < BrettSeite; ++zeile) {
            if (!bedeckt[amZug][spalte][zeile]
                && GleicherWert(antworten[amZug][spalte][zeile], wert)) {
                // Indices count from 0, but cells are named from 1 as in the commentary, so
                // callers subtract 1 before they index bedeckt.
                return std::pair {spalte + 1, zeile + 1};
            }
        }
    }
    return std::nullopt;
}
