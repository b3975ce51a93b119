// Storms over the match engine. A seeded driver plays matches the way a
// class of children would break them: at every point where the engine
// processes messages (each glide step, each wait, each message box, each
// tick) it throws in a random event from the whole set a game window can
// deliver, and after every event it checks the rules a child relies on.
//
// A failing storm names its seed; ZIFFERLIX_STURM=<seed> replays that one
// and tells each of its events on standard error.
#include "Aufgabenarten.h"
#include "PartieAufbau.h"
#include "SpielstandZuruecksetzen.h"
#include "TermRechner.h"
#include "Zufall.h"
#include "ZufallsWahl.h"

#include <gtest/gtest.h>

#include <iostream>

#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>

namespace {

const std::string Passen = "Ich &passe";
const std::string Nochmal = "&Nochmal";

// How deeply the driver nests its own events inside the engine's handlers.
constexpr int MaxEingriffTiefe = 3;
// More stack than this between the driver and a processing of messages
// means the engine calls itself without end.
constexpr std::ptrdiff_t MaxStapel = 512 * 1024;

enum class TEreignis {
    Klick, // anywhere on the paint box
    KlickRichtig, // on the mover's cell with the answer, if there is one
    Passknopf, // "Ich &passe" or "&Nochmal"
    Ende, // the end button or the window's close button
    Aktivierung, // from another window of the program
    Deaktivierung, // to another window of the program
    Verlassen, // to another program
    Zurueck, // back from another program
    Ticks, // the clock's timer, up to 40 seconds of it
    Neuzeichnen, // the window uncovered
};

// What a window can still receive while a message box is modal over it.
constexpr std::array ModaleEreignisse = {TEreignis::Aktivierung, TEreignis::Deaktivierung,
    TEreignis::Verlassen, TEreignis::Zurueck, TEreignis::Ticks, TEreignis::Neuzeichnen};
constexpr int EreignisArten = 10;
// How often each event comes, so that matches are also played to their end.
constexpr int Gewichte[EreignisArten] = {8, 30, 10, 1, 4, 3, 3, 5, 6, 4};
constexpr const char *EreignisNamen[EreignisArten] = {"Klick", "KlickRichtig", "Passknopf", "Ende",
    "Aktivierung", "Deaktivierung", "Verlassen", "Zurueck", "Ticks", "Neuzeichnen"};

class TSturm : TPartieAufbau
{
public:
    explicit TSturm(uint64_t seed)
        : seed(seed)
    {
        SpielstandZuruecksetzen();
        Zufall::seed(seed);
        // One seed for the whole storm, so that it replays.
        spiel.Mischen = [] {
        };
        spiel.Uhrzeit = [] {
            return TUhrzeit {10, 15, 30};
        };
        plattform.BeimPumpen = [this] {
            Gepumpt();
        };
        plattform.NachPlatzierung = [this] {
            if (!fenster.Offen) {
                Verstoss("the pointer moved after the window was closed");
            }
            if (!fenster.Aktiv) {
                Verstoss("the pointer moved while the child was in another program");
            }
            if (SpielVorbei) {
                Verstoss("the pointer moved after the match was won");
            }
        };
        fenster.BeimZeichnen = [this](const TKnopf &knopf) {
            Gezeichnet(knopf);
        };
        fenster.NachAufgabe = [this] {
            AufgabeGezeigt();
        };
        fenster.BeiMeldung = [this](const TMeldung &meldung) {
            MeldungOffen(meldung);
        };
        fenster.BeimTakt = [this] {
            spiel.Timer1Timer();
        };
    }

    ~TSturm() { SpielstandZuruecksetzen(); }
    TSturm(const TSturm &) = delete;
    TSturm &operator=(const TSturm &) = delete;

    // Plays matches until `ereignisse` events have been delivered from the
    // event loop. Returns the first broken rule, empty when none was.
    std::string Laufen(int ereignisse)
    {
        char basis = 0;
        stapelBasis = &basis;
        rest = ereignisse;
        while (rest > 0 && fehler.empty()) {
            StartIt();
        }
        return fehler;
    }

    int Partien = 0;
    int Siege = 0;
    int Eingriffe = 0;
    // Tells every event on standard error, for replaying one storm.
    bool Erzaehlen = false;

private:
    void Verstoss(const std::string &was)
    {
        if (!fehler.empty()) {
            return;
        }
        std::ostringstream text;
        text << "seed " << seed << ", match " << Partien << ": " << was << " (left "
             << (SpielerLinks) << ", right " << SpielerRechts << ", kind " << Aufgabenart
             << ", level " << Level << ", task \"" << AktAufgabe << "\" = \"" << AktLoesung
             << "\", left to move " << LinksAmZug << "); last events:";
        for (const std::string &zeile : verlauf) {
            text << " " << zeile;
        }
        fehler = text.str();
    }

    // The title window's match: players, kind and level, then the game
    // window's modal loop until it is closed; the title comes back only then.
    void StartIt()
    {
        const char *const namen[] = {"PC", "Mensch", "Kim"};
        SpielerLinks = namen[Zufall::random(3)];
        SpielerRechts = namen[Zufall::random(3)];
        const int32_t bedenkzeiten[] = {0, 1, 3, 30};
        MaxBedenkzeit = bedenkzeiten[Zufall::random(4)];
        CursorTempo = 1 + Zufall::random(7);
        Aufgabenart = Aufgabenarten[Zufall::random(AufgabenartAnzahl)].Code;
        Level = 1 + Zufall::random(LevelAnzahl);
        NegativeZahlen = Zufall::random(2) == 0;
        ++Partien;

        // The child chose it from the menu: the program is active.
        fenster.Aktiv = true;
        titelSichtbar = false;
        fenster.Offen = true;
        spiel.Init();
        NeuesSpiel();
        Liefern(TEreignis::Aktivierung);
        while (fenster.Offen && fehler.empty()) {
            if (--rest <= 0) {
                Liefern(TEreignis::Ende);
                break;
            }
            Liefern(Zufallsereignis());
        }
        if (tiefe != 0) {
            Verstoss("the game window's loop returned inside a handler");
        }
        if (spiel.ComputerZieht()) {
            Verstoss("a computer move is left over after the window was closed");
        }
        titelSichtbar = true;
    }

    // An event as the window delivers it, with the checks after it.
    void Liefern(TEreignis ereignis)
    {
        if (!fenster.Offen || !fehler.empty()) {
            return;
        }
        // A click on a window of a program in the background brings the
        // program to the front first.
        const bool eingabe = ereignis == TEreignis::Klick || ereignis == TEreignis::KlickRichtig
            || ereignis == TEreignis::Passknopf || ereignis == TEreignis::Ende;
        if (eingabe && !fenster.Aktiv) {
            Liefern(TEreignis::Zurueck);
            if (!fenster.Offen) {
                return;
            }
        }
        ++tiefe;
        ++Eingriffe;
        if (verlauf.size() == 16) {
            verlauf.pop_front();
        }
        verlauf.push_back(std::string(EreignisNamen[int(ereignis)]) + "@" + std::to_string(tiefe));
        if (Erzaehlen) {
            std::cerr << verlauf.back() << ": left to move " << LinksAmZug << ", computer moving "
                      << spiel.ComputerZieht() << ", message " << MeldungAktiv << ", window "
                      << fenster.Offen << ", active " << fenster.Aktiv << "\n";
        }
        switch (ereignis) {
        case TEreignis::Klick:
            bewegt = true;
            Klicken(Zufall::random(640) - 5, Zufall::random(310) - 5);
            break;
        case TEreignis::KlickRichtig:
            bewegt = true;
            KlickAufDieAntwort();
            break;
        case TEreignis::Passknopf:
            if (fenster.PassText == Passen) {
                bewegt = true;
            } else {
                nochmal = true;
            }
            spiel.PassButtonClick();
            break;
        case TEreignis::Ende:
            spiel.EndeButtonClick();
            spiel.FormClose();
            break;
        case TEreignis::Aktivierung:
            if (fenster.Aktiv) {
                aktiviert = true;
                spiel.FormActivate();
            }
            break;
        case TEreignis::Deaktivierung:
            spiel.FormDeactivate();
            break;
        case TEreignis::Verlassen:
            fenster.Aktiv = false;
            spiel.FormDeactivate();
            // The application's deactivation stops the clock too.
            fenster.TimerStoppen();
            break;
        case TEreignis::Zurueck:
            fenster.Aktiv = true;
            spiel.ProgrammAktiviert();
            break;
        case TEreignis::Ticks:
            for (int n = 1 + Zufall::random(400); n > 0 && fenster.TimerLaeuft; --n) {
                bewegt = true;
                fenster.Takt.Ticken();
            }
            break;
        case TEreignis::Neuzeichnen:
            spiel.FormPaint();
            break;
        }
        --tiefe;
        Pruefen();
    }

    static TEreignis Zufallsereignis()
    {
        return static_cast<TEreignis>(GewichtetWaehlen(Gewichte));
    }

    void KlickAufDieAntwort()
    {
        const TSpielfeld &feld = LinksAmZug ? FeldLinks : FeldRechts;
        const auto wert = ZahlLesen(AktLoesung);
        const TKnopf *ziel = &feld(1 + Zufall::random(FeldSeite), 1 + Zufall::random(FeldSeite));
        for (const auto &spalte : feld.Knoepfe) {
            for (const TKnopf &knopf : spalte) {
                if (knopf.Erhaben && wert && ZahlLesen(knopf.Loesung) == wert) {
                    ziel = &knopf;
                }
            }
        }
        Klicken(ziel->Links + 1 + Zufall::random(ziel->Breite - 1),
            ziel->Oben + 1 + Zufall::random(ziel->Hoehe - 1));
    }

    // A click on the paint box; remembers the answer of the mover's cell hit.
    void Klicken(int32_t x, int32_t y)
    {
        const TSpielfeld &feld = LinksAmZug ? FeldLinks : FeldRechts;
        geklickt.reset();
        for (const auto &spalte : feld.Knoepfe) {
            for (const TKnopf &knopf : spalte) {
                if (KnopfTreffer(knopf, x, y)) {
                    geklickt = knopf.Loesung;
                }
            }
        }
        spiel.PaintBox1MouseDown(x, y);
    }

    // Inside the engine, while it processes messages.
    void Gepumpt()
    {
        char hier = 0;
        if (stapelBasis - &hier > MaxStapel) {
            Verstoss("the engine's calls nest without end");
        }
        if (!fenster.Offen) {
            Verstoss("the match still processes messages after its window was closed");
        }
        Pruefen();
        if (tiefe < MaxEingriffTiefe && Zufall::random(20) == 0) {
            Liefern(Zufallsereignis());
        }
    }

    // A message box stands, modal over the game window.
    void MeldungOffen(const TMeldung &meldung)
    {
        if (offeneMeldungen > 0) {
            Verstoss("two messages at once: \"" + meldung.Text + "\"");
        }
        if (!fenster.Offen) {
            Verstoss("a message after the window was closed: \"" + meldung.Text + "\"");
        }
        if (meldung.Text.find("gewonnen") != std::string::npos) {
            if (!SpielVorbei) {
                Verstoss("the winner's message stands while the match goes on");
            }
            ++Siege;
        } else {
            // A wrong click or a solution: a move of the player to move.
            echterZug = true;
            bewegt = true;
        }
        if (meldung.Text.starts_with("Schade! Das war leider falsch!") && geklickt
            && ZahlLesen(*geklickt) == ZahlLesen(AktLoesung)) {
            Verstoss("the correct answer \"" + *geklickt + "\" was judged wrong");
        }
        ++offeneMeldungen;
        const TBedeckt vorher = Bedeckung();
        const int aufgabenVorher = aufgaben;
        const size_t uhrVorher = fenster.Zeiger.size();
        for (int n = Zufall::random(4); n > 0 && tiefe < MaxEingriffTiefe; --n) {
            Liefern(ModaleEreignisse[Zufall::random(int(ModaleEreignisse.size()))]);
        }
        if (Bedeckung() != vorher || aufgaben != aufgabenVorher
            || fenster.Zeiger.size() != uhrVorher) {
            Verstoss("the match moved on behind the message \"" + meldung.Text + "\"");
        }
        --offeneMeldungen;
    }

    // A cell drawn: a chip that was not there before is a move, and must be
    // on the mover's board, for a value equal to the answer.
    void Gezeichnet(const TKnopf &knopf)
    {
        const int brett = knopf.Links >= RechtesFeldLinks ? 1 : 0;
        const int spalte = (knopf.Links - brett * RechtesFeldLinks) / ZellAbstand;
        const int zeile = knopf.Oben / ZellAbstand;
        bool &bedeckt = schatten[brett][spalte][zeile];
        if (knopf.Erhaben || knopf.Farbe == clRed) {
            bedeckt = false; // open, or the solution shown for a moment
            return;
        }
        if (bedeckt) {
            return;
        }
        bedeckt = true;
        echterZug = true;
        bewegt = true;
        if (SpielVorbei) {
            Verstoss("a chip after the match was over");
        }
        if ((brett == 0) != LinksAmZug) {
            Verstoss("a chip on the board of the player who is not to move");
        }
        const auto wert = ZahlLesen(AktLoesung);
        if (!wert || ZahlLesen(knopf.Loesung) != wert) {
            Verstoss("a chip on \"" + knopf.Loesung + "\" for the answer \"" + AktLoesung + "\"");
        }
    }

    // A task was shown under the board of the player to move.
    void AufgabeGezeigt()
    {
        ++aufgaben;
        // The computer's pass shows as its button held down.
        if (fenster.PassGedrueckt.size() != passGedrueckt) {
            passGedrueckt = fenster.PassGedrueckt.size();
            bewegt = true;
            echterZug = true;
        }
        if (SpielVorbei) {
            Verstoss("a task after the match was over");
        }
        if (nochmal && fenster.PassText == Passen) {
            NeuesSpiel(); // "&Nochmal": new boards
        }
        if (!neuesSpiel && letzterLinks) {
            if (LinksAmZug != *letzterLinks && !bewegt) {
                Verstoss("the turn passed without a move");
            }
            if (LinksAmZug == *letzterLinks && echterZug && !aktiviert) {
                Verstoss("a move did not hand the turn over");
            }
        }
        letzterLinks = LinksAmZug;
        neuesSpiel = false;
        bewegt = false;
        echterZug = false;
        aktiviert = false;
    }

    void NeuesSpiel()
    {
        schatten = Bedeckung();
        neuesSpiel = true;
        nochmal = false;
        letzterLinks.reset();
    }

    // After every event and at every processing of messages.
    void Pruefen()
    {
        if (!fenster.Aktiv && fenster.TimerLaeuft) {
            Verstoss("the clock runs while the child is in another program");
        }
        // Won and acknowledged: nothing may change until "&Nochmal".
        if (SpielVorbei && fenster.PassText == Nochmal && fenster.Offen) {
            if (!ende) {
                ende = {Bedeckung(), fenster.Zeiger.size(), fenster.Meldungen.size(), aufgaben};
            } else if (ende->bedeckt != Bedeckung() || ende->uhr != fenster.Zeiger.size()
                || ende->meldungen != fenster.Meldungen.size() || ende->aufgaben != aufgaben) {
                Verstoss("the finished match changed");
            }
        } else {
            ende.reset();
        }
    }

    struct TEnde
    {
        TBedeckt bedeckt;
        size_t uhr;
        size_t meldungen;
        int aufgaben;
    };

    uint64_t seed;

    std::string fehler;
    std::deque<std::string> verlauf; // the last events, "name@depth"
    const char *stapelBasis = nullptr;
    int rest = 0;
    int tiefe = 0;
    bool titelSichtbar = true;
    int offeneMeldungen = 0;
    int aufgaben = 0;
    size_t passGedrueckt = 0;
    TBedeckt schatten {};
    std::optional<bool> letzterLinks;
    std::optional<std::string> geklickt; // the answer on the cell last clicked
    bool nochmal = false; // "&Nochmal" was pressed: new boards come
    bool neuesSpiel = true;
    bool bewegt = false; // something that may pass the turn happened
    bool echterZug = false; // a move that must pass the turn happened
    bool aktiviert = false; // the same player may get a new task
    std::optional<TEnde> ende;
};

TEST(Sturm, TausendeZufaelligeEingriffeBrechenKeinePartie)
{
    uint64_t erster = 1;
    uint64_t letzter = 2000;
    if (const char *wahl = std::getenv("ZIFFERLIX_STURM")) {
        erster = letzter = std::strtoull(wahl, nullptr, 10);
    }
    int partien = 0;
    int siege = 0;
    int eingriffe = 0;
    for (uint64_t seed = erster; seed <= letzter; ++seed) {
        TSturm sturm(seed);
        sturm.Erzaehlen = erster == letzter;
        const std::string fehler = sturm.Laufen(120);
        ASSERT_EQ(fehler, "") << "replay with ZIFFERLIX_STURM=" << seed;
        partien += sturm.Partien;
        siege += sturm.Siege;
        eingriffe += sturm.Eingriffe;
    }
    // The storms reached every part of a match, to its end and beyond.
    const auto storms = letzter - erster + 1;
    if (storms > 100) {
        EXPECT_GE(partien, int(storms));
        EXPECT_GT(siege, int(storms) / 2);
        EXPECT_GT(eingriffe, partien * 20);
    }
    std::cout << "[          ] " << storms << " storms, " << partien << " matches, " << siege
              << " won, " << eingriffe << " events\n";
}

} // namespace
