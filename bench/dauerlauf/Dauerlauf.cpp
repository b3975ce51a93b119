/*
 * Plays seeded random matches against the game's own handlers and checks each one against a second
 * reckoning of it. Laufen opens the record database and calls Fenster until enough matches are
 * checked or a deviation is found; Fenster draws the settings, builds the boards and feeds in
 * inputs. Inputs pass through Ausfuehren, which notes them in `verlauf` before calling the game,
 * while the game's log lines come back through Protokolliert into the same list. PartiePruefen
 * then replays that list and compares the end, the boards, the winner and the database. A
 * non-empty `fehler` stops all further input.
 */
#include "Dauerlauf.h"

#include "Aufgabenarten.h"
#include "Brett.h"
#include "Lernstand.h"
#include "LernstandAbgleich.h"
#include "Plattform.h"
#include "Protokoll.h"
#include "SpielZugang.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"
#include "ZufallsWahl.h"
#include "Zugfolge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// How deeply the soak nests its own input inside the program's handlers.
constexpr int MaxTiefe = 3;
// A match that runs this long is closed unfinished.
constexpr int MaxEingaben = 3000;

// How often each input comes at a person's turn (TWahl's order).
constexpr int Gewichte[] = {25, 8, 4, 4, 2, 20, 5, 4, 6, 1, 8};

// Splits a log line at its tabs. Empty fields are kept ("a", tab, tab, "b" gives three), and even
// an empty line gives one field, so Protokolliert may read the first without asking.
std::vector<std::string> Felder(const std::string &zeile)
{
    std::vector<std::string> felder;
    std::string::size_type anfang = 0;
    for (;;) {
        const auto tab = zeile.find('\t', anfang);
        // Without a further tab the length is huge and substr cuts it off at the end of the line,
        // so the last field needs no case of its own.
        felder.push_back(zeile.substr(anfang, tab - anfang));
        if (tab == std::string::npos) {
            return felder;
        }
        anfang = tab + 1;
    }
}

// The letter of the button's shortcut ("Ich &passe": 'p').
char Kuerzel(const std::string &text)
{
    const auto und = text.find('&');
    // tolower is undefined for negative values, which a plain char can hold for a letter outside
    // ASCII, hence the cast.
    return und + 1 < text.size() ? char(std::tolower(static_cast<unsigned char>(text[und + 1])))
                                 : '\0';
}

Qt::Key QtTaste(TTaste taste)
{
    switch (taste) {
    case TTaste::Links:
        return Qt::Key_Left;
    case TTaste::Rechts:
        return Qt::Key_Right;
    case TTaste::Hoch:
        return Qt::Key_Up;
    case TTaste::Runter:
        return Qt::Key_Down;
    case TTaste::Pos1:
        return Qt::Key_Home;
    case TTaste::Ende:
        return Qt::Key_End;
    case TTaste::Return:
        return Qt::Key_Return;
    case TTaste::Leertaste:
        return Qt::Key_Space;
    }
    // The switch has no default, so a compiler can warn when TTaste gains a key that is not mapped
    // here.
    return Qt::Key_unknown;
}

// Board 0 is the left one and 1 the right, the same numbering as in `bretter` and in the entries
// of the history.
TSpielfeld &Feld(int brett)
{
    return brett == 0 ? FeldLinks : FeldRechts;
}

// One line of text for a deviation report: rows parted by spaces, the two boards by a bar. The
// cells are indexed by column first but written row by row, so the inner loop runs over the
// columns.
std::string BrettText(const TZellen &zellen)
{
    std::string text;
    for (int brett = 0; brett < 2; ++brett) {
        text += brett == 0 ? "" : " |";
        for (int zeile = 0; zeile < BrettSeite; ++zeile) {
            text += " ";
            for (int spalte = 0; spalte < BrettSeite; ++spalte) {
                text += zellen[brett][spalte][zeile] ? 'X' : '.';
            }
        }
    }
    return text;
}

} // namespace

TDauerlauf::TDauerlauf(uint64_t seed, TLernstand &lernstand)
    : seed(seed)
    , lernstand(lernstand)
{
    SpielstandZuruecksetzen();
    // The boards speak to a screen reader as in the game window.
    ZugangEinrichten();
    // Later draws all come from this generator, the settings as well as the inputs, so their order
    // is part of what a seed replays: one draw more or less changes everything after it.
    Zufall::seed(seed);
    // One seed for the whole soak, so that it replays.
    spiel.Mischen = [] {
    };
    // A fixed time of day keeps the run independent of the real clock.
    spiel.Uhrzeit = [] {
        return TUhrzeit {10, 15, 30};
    };
    spiel.Aufzeichnung = &lernstand;
    // Time is the platform's simulated one, in milliseconds: 2500 gives 2.5 seconds. The cast
    // comes before the division so that the fraction is kept.
    spiel.Sekunden = [this] {
        return double(plattform.Zeit) / 1000;
    };
    fenster.BeimTakt = [this] {
        spiel.Timer1Timer();
    };
    // The message boxes as the real window shows them: told in the
    // commentary, then standing until they are closed.
    fenster.BeiMeldung = [](const TMeldung &meldung) {
        MeldungZeigen(meldung);
    };
    fenster.BeimZeichnen = [this](const TKnopf &knopf) {
        // As the real window: a screen reader hears of the cell drawn.
        const int brett = knopf.Links >= RechtesFeldLinks ? 1 : 0;
        // Draws may come while no board stands. The cell is worked back from the button's
        // position: two cell distances from its board's left edge is column 3, since columns and
        // rows count from 1.
        if (bretter[brett] != nullptr) {
            bretter[brett]->ZelleGezeichnet(
                (knopf.Links - brett * RechtesFeldLinks) / ZellAbstand + 1,
                knopf.Oben / ZellAbstand + 1);
        }
    };
    plattform.BeimPumpen = [this] {
        Gepumpt();
    };
    plattform.BeiMeldung = [this](const TMeldung &) {
        MeldungSteht();
    };
    ::setenv("ZIFFERLIX_PROTOKOLL", "1", 1);
    ProtokollUmleiten([this](const std::string &zeile) { Protokolliert(zeile); });
    // A named connection of its own, read-only, so that checking cannot change the record it
    // checks. It is opened only in Laufen.
    datei = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dauerlauf"));
    datei.setDatabaseName(QString::fromStdString(lernstand.Datei()));
    datei.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

TDauerlauf::~TDauerlauf()
{
    // The redirection calls into this object, so it is lifted before anything else is taken down.
    ProtokollUmleiten(nullptr);
    datei.close();
    // Qt wants no handle left on a connection when it is removed, so the member is emptied first.
    datei = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dauerlauf"));
    SpielstandZuruecksetzen();
}

// Keeps the first deviation only and always returns false, so that a check can end with it in one
// return. `geprueft` counts the matches that passed: after 4 of them the report names match 5 and
// asks for 5 matches to repeat it.
bool TDauerlauf::Abweichung(const std::string &was)
{
    if (!fehler.empty()) {
        return false;
    }
    std::ostringstream text;
    text << "Abweichung bei Seed " << seed << ", Partie " << geprueft + 1 << ": " << was
         << "\nWiederholen: zifferlix-dauerlauf --seed " << seed << " --partien " << geprueft + 1
         << "\nDer Verlauf der Partie:\n";
    // The session entry is noted once per window, but the history is emptied after each match.
    // From a window's second match on, the settings are therefore taken from `sitzung`.
    if (std::none_of(verlauf.begin(), verlauf.end(),
            [](const TGeschehen &eintrag) { return eintrag.Art == TGeschehen::TArt::Sitzung; })) {
        text << Beschreiben(sitzung) << "\n";
    }
    // Runs of the same entry (ticks) as one line.
    for (size_t i = 0; i < verlauf.size();) {
        const std::string zeile = Beschreiben(verlauf[i]);
        size_t j = i + 1;
        while (j < verlauf.size() && Beschreiben(verlauf[j]) == zeile) {
            ++j;
        }
        // 31 equal ticks in a row become one line ending in "x31"; a single entry gets no count.
        text << zeile << (j - i > 1 ? " x" + std::to_string(j - i) : std::string()) << "\n";
        i = j;
    }
    fehler = text.str();
    return false;
}

// True when `partien` matches were checked without a deviation. One call of Fenster may check
// several, so it is given the total and stops by itself when that is reached.
bool TDauerlauf::Laufen(long partien)
{
    if (!datei.open()) {
        fehler = "Der Lernstand ist nicht zu lesen: " + lernstand.Datei();
        return false;
    }
    while (geprueft < partien && fehler.empty()) {
        Fenster(partien);
    }
    return fehler.empty();
}

void TDauerlauf::Fenster(long partien)
{
    // The settings of the title window and the settings dialog.
    TEinstellung einstellung;
    // Of 20 values, 9 give a person against the PC, 8 two persons and 3 the PC against itself.
    const int paarung = Zufall::random(20);
    if (paarung < 9) {
        const bool personLinks = Zufall::random(2) == 0;
        einstellung.Links = personLinks ? "Lena" : "PC";
        einstellung.Rechts = personLinks ? "PC" : "Tom";
    } else if (paarung < 17) {
        einstellung.Links = "Lena";
        einstellung.Rechts = "Tom";
    } else {
        einstellung.Links = einstellung.Rechts = "PC";
    }
    const int bedenkzeiten[] = {0, 1, 3, 10, 30};
    einstellung.Bedenkzeit = bedenkzeiten[Zufall::random(5)];
    einstellung.Art = Aufgabenarten[Zufall::random(AufgabenartAnzahl)].Code;
    einstellung.Level = 1 + Zufall::random(LevelAnzahl);
    einstellung.Negativ = Zufall::random(2) == 0;
    // The game reads its settings from these globals, so they must be set before Init. The replay
    // gets the same values through the session entry.
    SpielerLinks = einstellung.Links;
    SpielerRechts = einstellung.Rechts;
    MaxBedenkzeit = einstellung.Bedenkzeit;
    Aufgabenart = einstellung.Art;
    Level = einstellung.Level;
    NegativeZahlen = einstellung.Negativ;
    CursorTempo = 1 + Zufall::random(7);

    sitzung = {};
    sitzung.Art = TGeschehen::TArt::Sitzung;
    sitzung.Einstellung = einstellung;
    verlauf.push_back(sitzung);
    // The boards belong to this widget as its children; `bretter` only points to them. Replacing
    // the widget deletes the last window's boards, and the loop below sets both pointers anew.
    traeger = std::make_unique<QWidget>();
    for (const bool links : {true, false}) {
        auto *brett = new TBrett(links, QPoint(0, 0), traeger.get());
        brett->OnWaehlen = [this, links](int spalte, int zeile) {
            spiel.ZelleWaehlen(links, spalte, zeile);
        };
        bretter[links ? 0 : 1] = brett;
    }

    fenster.Offen = true;
    fenster.Aktiv = true;
    // The label is set back because the loop below takes the other text, together with
    // SpielVorbei, as the sign of a finished match.
    fenster.PassText = PassenText;
    neuePartie = true;
    eingaben = 0;
    // One match in 25 is closed early, at its input 1 to 40. 0 means not at all, since `eingaben`
    // is at least 1 when it is compared.
    schliessenBei = Zufall::random(25) == 0 ? 1 + Zufall::random(40) : 0;
    spiel.Init();
    // Activation may pump events and so let in inputs through Gepumpt; the flag makes
    // Zufallseingabe drop ticks meanwhile.
    aktivierung = true;
    spiel.FormActivate();
    aktivierung = false;

    while (fenster.Offen && fehler.empty()) {
        if (SpielVorbei && fenster.PassText == NochmalText) {
            // Won: what the children still click changes nothing.
            for (int n = Zufall::random(4); n > 0; --n) {
                // Only kinds before the pass button are drawn, so the button itself cannot start
                // the next match before this one has been checked.
                Eingabe(static_cast<TWahl>(Zufall::random(int(TWahl::Passknopf))), false);
            }
            if (!PartiePruefen()) {
                return;
            }
            // After the last match wanted, or one time in eight, the window closes; otherwise the
            // next match starts in the same window.
            if (geprueft >= partien || Zufall::random(8) == 0) {
                Schliessen();
                return;
            }
            neuePartie = true;
            eingaben = 0;
            schliessenBei = Zufall::random(25) == 0 ? 1 + Zufall::random(40) : 0;
            Eingabe(Zufall::random(2) == 0 ? TWahl::Passknopf : TWahl::AltN, false);
            continue;
        }
        // The unfinished match is checked too, and counts. Its result need not be looked at here,
        // as a deviation is kept in `fehler` and ends Laufen. Only this loop's inputs are counted,
        // not those nested inside handlers.
        if (++eingaben > MaxEingaben || eingaben == schliessenBei) {
            Schliessen();
            PartiePruefen();
            return;
        }
        Zufallseingabe(false);
    }
}

void TDauerlauf::Schliessen()
{
    TGeschehen eintrag;
    eintrag.Art = TGeschehen::TArt::Ende;
    Ausfuehren(eintrag);
}

void TDauerlauf::Zufallseingabe(bool inMeldung)
{
    // The weights add up to 87, so the first kind comes in about 29 of 100 draws. A choice dropped
    // below is not drawn again.
    const auto gewaehlt = static_cast<TWahl>(GewichtetWaehlen(Gewichte));
    // Keys go to the message box while one stands.
    if (inMeldung && (gewaehlt == TWahl::Tastenweg || gewaehlt == TWahl::Taste)) {
        return;
    }
    // No tick comes before the window's activation has set the clock's pace.
    if (aktivierung && gewaehlt == TWahl::Ticks) {
        return;
    }
    Eingabe(gewaehlt, inMeldung);
}

// Turns a kind of input into definite entries, aimed by the boards and the player to move as they
// are at this moment. A nested call may therefore see another player to move than the call around
// it.
void TDauerlauf::Eingabe(TWahl wahl, bool inMeldung)
{
    const int amZug = LinksAmZug ? 0 : 1;
    const TSpielfeld &feld = Feld(amZug);
    const auto zufallsZelle = [] {
        return std::pair {1 + Zufall::random(FeldSeite), 1 + Zufall::random(FeldSeite)};
    };
    // A cell of the mover's board, open or covered as asked, else any.
    const auto zelleMit = [&](bool offen) {
        std::vector<std::pair<int, int>> zellen;
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
                if (feld(spalte, zeile).Erhaben == offen) {
                    zellen.emplace_back(spalte, zeile);
                }
            }
        }
        // With no cell of the kind asked for, any cell is taken, so the input is still made.
        return zellen.empty() ? zufallsZelle() : zellen[Zufall::random(int(zellen.size()))];
    };
    TGeschehen eintrag;
    eintrag.InMeldung = inMeldung;
    switch (wahl) {
    case TWahl::KlickRichtig: {
        // The open cell with the answer, when there is one.
        auto ziel = zufallsZelle();
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
                if (feld(spalte, zeile).Erhaben && feld(spalte, zeile).Loesung == AktLoesung) {
                    // The search does not stop at a match: if several open cells hold the answer,
                    // the last one found is used, and if none does, the random cell stays.
                    ziel = {spalte, zeile};
                }
            }
        }
        Klicken(amZug, ziel.first, ziel.second, false, inMeldung);
        return;
    }
    case TWahl::KlickFalsch: {
        // Drawn from all open cells, so now and then this hits the answer after all.
        const auto ziel = zelleMit(true);
        Klicken(amZug, ziel.first, ziel.second, false, inMeldung);
        return;
    }
    case TWahl::KlickBedeckt: {
        const auto ziel = zelleMit(false);
        Klicken(amZug, ziel.first, ziel.second, false, inMeldung);
        return;
    }
    case TWahl::KlickAnderesBrett: {
        const auto ziel = zufallsZelle();
        Klicken(1 - amZug, ziel.first, ziel.second, false, inMeldung);
        return;
    }
    case TWahl::KlickDaneben: {
        const auto ziel = zufallsZelle();
        // The cell drawn does not matter for a miss: Klicken notes 0 and 0 instead, and Ausfuehren
        // then clicks beside the first cell of that board.
        Klicken(Zufall::random(2), ziel.first, ziel.second, true, inMeldung);
        return;
    }
    case TWahl::Tastenweg:
        Tastenweg(inMeldung);
        return;
    case TWahl::Taste:
        eintrag.Art = TGeschehen::TArt::Taste;
        // Either board may be hit, also the one that is not to take keys at the moment.
        eintrag.Brett = Zufall::random(2);
        eintrag.Taste = static_cast<TTaste>(Zufall::random(8));
        Ausfuehren(eintrag);
        return;
    case TWahl::Passknopf:
        eintrag.Art = TGeschehen::TArt::Passknopf;
        Ausfuehren(eintrag);
        return;
    case TWahl::AltP:
        eintrag.Art = TGeschehen::TArt::AltP;
        Ausfuehren(eintrag);
        return;
    case TWahl::AltN:
        eintrag.Art = TGeschehen::TArt::AltN;
        Ausfuehren(eintrag);
        return;
    case TWahl::Ticks: {
        // Often just enough for the think time to run out, else fewer.
        const int volle = 10 * std::max(1, MaxBedenkzeit) + 1;
        eintrag.Art = TGeschehen::TArt::Takt;
        // With a think time of 3 the full run is 31 ticks, with 0 it is 11. Half the time it is
        // the full run, else 1 up to that many.
        for (int n = Zufall::random(2) == 0 ? volle : 1 + Zufall::random(volle); n > 0; --n) {
            Ausfuehren(eintrag);
        }
        return;
    }
    case TWahl::Anzahl:
        return;
    }
}

void TDauerlauf::Klicken(int brett, int spalte, int zeile, bool daneben, bool inMeldung)
{
    TGeschehen eintrag;
    eintrag.Art = TGeschehen::TArt::Klick;
    eintrag.InMeldung = inMeldung;
    eintrag.Brett = brett;
    eintrag.Spalte = daneben ? 0 : spalte;
    eintrag.Zeile = daneben ? 0 : zeile;
    Ausfuehren(eintrag);
}

// Walks a board's key position to a target one key at a time, columns before rows, then chooses
// there. For a target two columns right and one row down, away from the edges, that is Rechts,
// Rechts, Runter and then Return or the space bar.
void TDauerlauf::Tastenweg(bool inMeldung)
{
    // The board of the person to move, or now and then the other one.
    const int brett = Zufall::random(10) == 0 ? (LinksAmZug ? 1 : 0) : (LinksAmZug ? 0 : 1);
    const TSpielfeld &feld = Feld(brett);
    std::pair ziel {1 + Zufall::random(FeldSeite), 1 + Zufall::random(FeldSeite)};
    // Three times in four the target is the open cell with the answer, otherwise the random one
    // stays.
    if (Zufall::random(4) != 0) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
                if (feld(spalte, zeile).Erhaben && feld(spalte, zeile).Loesung == AktLoesung) {
                    ziel = {spalte, zeile};
                }
            }
        }
    }
    TGeschehen eintrag;
    eintrag.Art = TGeschehen::TArt::Taste;
    eintrag.InMeldung = inMeldung;
    eintrag.Brett = brett;
    // Where the keys stand now: one more step than needed is stopped by the edge.
    const TBrett *brettWidget = bretter[brett];
    // The position is read anew at each step, because a nested input may have moved it. The limit
    // ends the walk on a board that does not take the keys; the choosing key is then pressed
    // wherever the position stands.
    for (int schritte = 0; schritte < 12; ++schritte) {
        const int spalte = brettWidget->Spalte();
        const int zeile = brettWidget->Zeile();
        if (std::pair {spalte, zeile} == ziel) {
            break;
        }
        if (spalte != ziel.first) {
            eintrag.Taste = ziel.first == 1 && Zufall::random(3) == 0 ? TTaste::Pos1
                : ziel.first == FeldSeite && Zufall::random(3) == 0   ? TTaste::Ende
                : spalte < ziel.first                                 ? TTaste::Rechts
                                                                      : TTaste::Links;
        } else {
            eintrag.Taste = zeile < ziel.second ? TTaste::Runter : TTaste::Hoch;
        }
        Ausfuehren(eintrag);
        // A key can set off more than a step, so the walk ends once the window is closed or a
        // deviation is known.
        if (!fenster.Offen || !fehler.empty()) {
            return;
        }
    }
    eintrag.Taste = Zufall::random(2) == 0 ? TTaste::Return : TTaste::Leertaste;
    Ausfuehren(eintrag);
}

// The one way for inputs into the game. The entry is noted before it is carried out, so the log
// lines it causes follow it in the history, as the replay reads them.
void TDauerlauf::Ausfuehren(const TGeschehen &eintrag)
{
    if (!fenster.Offen || !fehler.empty()) {
        return;
    }
    verlauf.push_back(eintrag);
    using A = TGeschehen::TArt;
    ++gezaehlt.Alle;
    gezaehlt.Klicks += eintrag.Art == A::Klick ? 1 : 0;
    gezaehlt.Tasten += eintrag.Art == A::Taste ? 1 : 0;
    gezaehlt.Takte += eintrag.Art == A::Takt ? 1 : 0;
    // `tiefe` is read before it is raised: above 0 means that another input's handler is still
    // running.
    gezaehlt.MittenDrin += tiefe > 0 && !eintrag.InMeldung ? 1 : 0;
    gezaehlt.UnterMeldung += eintrag.InMeldung ? 1 : 0;
    ++tiefe;
    switch (eintrag.Art) {
    case A::Klick: {
        // A miss is noted with column and row 0; the first cell then serves as its reference.
        const TKnopf &knopf =
            Feld(eintrag.Brett)(std::max(1, eintrag.Spalte), std::max(1, eintrag.Zeile));
        if (eintrag.Spalte == 0) {
            // Into the gap right of a cell, at its middle's height.
            spiel.PaintBox1MouseDown(
                knopf.Links + (ZellGroesse + ZellAbstand) / 2, knopf.Oben + knopf.Hoehe / 2);
        } else {
            // For a cell 40 wide the offset is 1 to 39, so the click stays within it. The exact
            // point is not noted, only the cell.
            spiel.PaintBox1MouseDown(knopf.Links + 1 + Zufall::random(knopf.Breite - 1),
                knopf.Oben + 1 + Zufall::random(knopf.Hoehe - 1));
        }
        break;
    }
    case A::Taste: {
        // The real form lets the board of the person to move take the keys.
        bretter[0]->TastenSetzen(fenster.TastenBrett == TTastenBrett::Links);
        bretter[1]->TastenSetzen(fenster.TastenBrett == TTastenBrett::Rechts);
        QKeyEvent taste(QEvent::KeyPress, QtTaste(eintrag.Taste), Qt::NoModifier);
        // sendEvent returns only after the board has handled the key, so what the key sets off
        // still runs at this depth, and the event may live on the stack.
        QApplication::sendEvent(bretter[eintrag.Brett], &taste);
        break;
    }
    case A::Passknopf:
        spiel.PassButtonClick();
        break;
    case A::AltP:
    case A::AltN:
        // The shortcut follows the button's current label. With the other letter nothing is
        // pressed, but the entry stands in the history all the same.
        if (Kuerzel(fenster.PassText) == (eintrag.Art == A::AltP ? 'p' : 'n')) {
            spiel.PassButtonClick();
        }
        break;
    case A::Takt:
        fenster.Takt.Ticken();
        break;
    case A::Ende:
        spiel.EndeButtonClick();
        spiel.FormClose();
        break;
    default:
        break;
    }
    --tiefe;
}

// Now and then, one pump in 20, slips an input into a handler that is still running. While a
// message box stands this is left to MeldungSteht.
void TDauerlauf::Gepumpt()
{
    if (tiefe < MaxTiefe && meldungen == 0 && Zufall::random(20) == 0) {
        Zufallseingabe(false);
    }
}

void TDauerlauf::MeldungSteht()
{
    // A counter instead of a flag, because an input made under one box may bring up another; only
    // when the last is gone may Gepumpt act again.
    ++meldungen;
    for (int n = Zufall::random(3); n > 0 && tiefe < MaxTiefe; --n) {
        Zufallseingabe(true);
    }
    --meldungen;
}

void TDauerlauf::Protokolliert(const std::string &zeile)
{
    TGeschehen eintrag;
    eintrag.Art = TGeschehen::TArt::Zeile;
    eintrag.Felder = Felder(zeile);
    // The first "Zug" line of a match is the moment when the boards are dealt and still untouched
    // by it. They go into the history ahead of the line: left board first, each column from top to
    // bottom.
    if (neuePartie && eintrag.Felder[0] == "Zug") {
        // The boards as dealt, before the first task of the match.
        neuePartie = false;
        TGeschehen brett;
        brett.Art = TGeschehen::TArt::Brett;
        for (const TSpielfeld *feld : {&FeldLinks, &FeldRechts}) {
            for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
                for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
                    brett.Felder.push_back((*feld)(spalte, zeile).Loesung);
                }
            }
        }
        verlauf.push_back(std::move(brett));
    }
    verlauf.push_back(std::move(eintrag));
}

// Checks the match just ended, and on success empties the history for the next one. On a deviation
// everything is left standing, since the report is built from it.
bool TDauerlauf::PartiePruefen()
{
    for (const TGeschehen &eintrag : verlauf) {
        if (!nachspiel.Lesen(eintrag)) {
            return Abweichung(nachspiel.Fehler());
        }
    }
    if (!nachspiel.PartieZuEnde()) {
        return Abweichung("das Programm beendete die Partie, das Nachspiel nicht");
    }
    if (Bedeckung() != nachspiel.Bedeckt()) {
        return Abweichung("die Bretter weichen ab: im Programm" + BrettText(Bedeckung())
            + ", im Nachspiel" + BrettText(nachspiel.Bedeckt()));
    }
    // Both sides say whether there is a winner. A match closed unfinished has none on either side
    // and passes.
    if (SpielVorbei != !nachspiel.Sieger().empty()) {
        return Abweichung(SpielVorbei ? "das Programm hat einen Sieger, das Nachspiel keinen"
                                      : "das Nachspiel hat einen Sieger, das Programm keinen");
    }
    // Asked before the database is compared: turns still waiting to be written would otherwise
    // look like a deviation in the game.
    if (lernstand.Wartend() != 0 || lernstand.IstPausiert()) {
        return Abweichung("der Lernstand konnte nicht schreiben");
    }
    if (const std::string abweichung = LernstandAbgleichen(datei, nachspiel, geprueft + 1);
        !abweichung.empty()) {
        return Abweichung(abweichung);
    }
    ++geprueft;
    verlauf.clear();
    // What the platform and the window have collected is dropped as well, so that it does not grow
    // over a long run.
    plattform.Pumpen = 0;
    plattform.Platzierungen.clear();
    plattform.CursorBeiPlatzierung.clear();
    plattform.Meldungen.clear();
    fenster.Gezeichnet.clear();
    fenster.Meldungen.clear();
    fenster.Angesagt.clear();
    fenster.Zeiger.clear();
    fenster.TastenBretter.clear();
    fenster.PassGedrueckt.clear();
    return true;
}
