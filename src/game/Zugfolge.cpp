// The turn engine: set-up, the turns, painting, activation and leaving.
#include "Spiel.h"

#include "Bingo.h"
#include "Computerzug.h"
#include "Protokoll.h"
#include "Spielstand.h"
#include "Uhr.h"
#include "Zufall.h"
#include "Zugfolge.h"

#include <ctime>
#include <utility>

namespace {

constexpr double ErsatzChance = 0.1;
constexpr double ErsatzChanceComputer = 0.18;

// What "test" as the first argument sets for every match.
constexpr int32_t TestCursorTempo = 6;
constexpr int32_t TestBedenkzeit = 10;

} // namespace

double ErsatzSchwelle(const std::string &spieler)
{
    return spieler == ComputerName ? ErsatzChanceComputer : ErsatzChance;
}

int32_t AufgabenLinks(int32_t fensterBreite, int32_t textBreite, bool linksAmZug)
{
    const int32_t viertel = fensterBreite / 4;
    return (linksAmZug ? viertel : viertel * 3) - textBreite / 2;
}

std::string DecktAnsage(const std::string &spieler, const std::string &loesung)
{
    return spieler + " deckt " + loesung + " ab";
}

std::string PasstAnsage(
    const std::string &spieler, const std::string &loesung, int spalte, int zeile)
{
    std::string text = spieler + " passt";
    if (!loesung.empty()) {
        text += ". Die Lösung " + loesung + " stand in Zeile " + std::to_string(zeile) + ", Spalte "
            + std::to_string(spalte);
    }
    return text;
}

TUhrzeit JetztUhrzeit()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm teile {};
    localtime_r(&jetzt, &teile);
    return {teile.tm_hour, teile.tm_min, teile.tm_sec};
}

TSpiel::TSpiel(TSpielFenster &fenster, TextBreite zellBreite)
    : Mischen(Zufall::randomize)
    , Uhrzeit(JetztUhrzeit)
    , Sekunden(MonotoneSekunden)
    , fenster(fenster)
    , zellBreite(std::move(zellBreite))
{
}

TSpielfeld &TSpiel::FeldAmZug()
{
    return LinksAmZug ? FeldLinks : FeldRechts;
}

const std::string &TSpiel::SpielerAmZug() const
{
    return LinksAmZug ? SpielerLinks : SpielerRechts;
}

void TSpiel::Init()
{
    computerZieht = false;
    computerWartet = false;
    uhrWartet = false;
    fenster.PassButtonTextSetzen(PassenText);
    Mischen();
    SpielAufzeichnen();
    // Every answer "#" first, the left player to move, both guards down,
    // then the 50 cells row by row.
    SpielfelderAufbauen(zellBreite);
    if (TestModus) {
        CursorTempo = TestCursorTempo;
        MaxBedenkzeit = TestBedenkzeit;
        fenster.TimerStarten();
    }
}

void TSpiel::NaechsterZug()
{
    // Each pass of the loop is one turn. The classic engine called itself
    // after the computer's move; a loop plays the same turns without letting
    // a match of computer against computer nest ever deeper.
    for (;;) {
        if (MeldungAktiv || SpielVorbei) {
            return;
        }
        const bool computer = SpielerAmZug() == ComputerName;
        // From the task's showing on, the computer's board is its own.
        computerZieht = computer;
        computerWartet = false;
        const uint64_t dieserZug = ++zugNummer;
        ansichtWechselt = false;

        fenster.NamenZeichnen();
        if (MaxBedenkzeit > 0) {
            UhrStarten();
        }

        // Any open cell, drawn anew each turn; the same cell may come again.
        TSpielfeld &feld = FeldAmZug();
        int spalte = 0;
        int zeile = 0;
        do {
            spalte = 1 + Zufall::random(FeldSeite);
            zeile = 1 + Zufall::random(FeldSeite);
        } while (!feld(spalte, zeile).Erhaben);
        AktAufgabe = feld(spalte, zeile).Aufgabe;
        AktLoesung = feld(spalte, zeile).Loesung;

        // Now and then a fresh task, whose answer is normally not on the board.
        if (Zufall::real() < ErsatzSchwelle(SpielerAmZug())) {
            AufgabeZiehen(feld, zellBreite, AktLoesung, AktAufgabe);
        }

        // The task label's new name is what a screen reader speaks of it.
        fenster.Label1Setzen(AktAufgabe);
        aufgabeGezeigt = Sekunden();
        fenster.Label1Platzieren(AufgabenLinks(
            fenster.Fenster().Breite, fenster.AufgabenBreite(AktAufgabe), LinksAmZug));
        if (ProtokollAn()) {
            const auto zelle = ZelleMitLoesung(feld, AktLoesung);
            Protokollieren({"Zug", SpielerAmZug(), AktAufgabe, AktLoesung,
                zelle ? "[" + std::to_string(zelle->first) + ", " + std::to_string(zelle->second)
                        + "]"
                      : "keine"});
        }
        // The keys go to the person to move; the computer's turn takes none.
        fenster.TastenBrettSetzen(computer ? TTastenBrett::Keines
                : LinksAmZug               ? TTastenBrett::Links
                                           : TTastenBrett::Rechts);
        // Painted at once, before a computer's move keeps the program busy.
        Plattform().ProcessMessages();
        // A click or a time-out among those messages ended this turn and
        // began the next one, which is the match's now.
        if (zugNummer != dieserZug) {
            return;
        }

        // A closed window plays no more: no pointer moves over the title window.
        if (SpielVorbei || !computer || !fenster.Sichtbar()) {
            computerZieht = false;
            return;
        }
        if (!ComputerZugSpielen()) {
            return;
        }
    }
}

bool TSpiel::ComputerZugSpielen()
{
    if (!fenster.ProgrammAktiv() || !ComputerZug()) {
        // Left for another program: the move is made when the child is
        // back. Closed: the match is over.
        computerWartet = fenster.Sichtbar();
        computerZieht = computerWartet;
        return false;
    }
    computerZieht = false;
    if (!fenster.Sichtbar()) {
        return false;
    }
    if (HatBingo(FeldAmZug())) {
        SiegMelden();
        return false;
    }
    LinksAmZug = !LinksAmZug;
    return true;
}

void TSpiel::ProgrammAktiviert()
{
    if (!fenster.Sichtbar() || MeldungAktiv || SpielVorbei || !fenster.ProgrammAktiv()) {
        return;
    }
    if (computerWartet) {
        computerWartet = false;
        if (ComputerZugSpielen()) {
            NaechsterZug();
        }
        return;
    }
    if (uhrWartet && MaxBedenkzeit > 0) {
        uhrWartet = false;
        fenster.TimerStarten();
    }
}

void TSpiel::ZugWeitergeben()
{
    LinksAmZug = !LinksAmZug;
    NaechsterZug();
}

void TSpiel::FormPaint()
{
    for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            fenster.KnopfZeichnen(FeldLinks(spalte, zeile));
            fenster.KnopfZeichnen(FeldRechts(spalte, zeile));
        }
    }
    fenster.NamenZeichnen();
    if (MaxBedenkzeit <= 0) {
        return;
    }
    if (ansichtWechselt) {
        // Vollbild switched: the same turn, its time running on.
        UhrZeichnen();
    } else {
        // Every other repaint gives the player to move the full think time again.
        UhrStarten();
    }
}

void TSpiel::AnsichtWechseln()
{
    ansichtWechselt = !SpielVorbei;
}

void TSpiel::FormActivate()
{
    FormPaint();
    // The same player gets a new task, unless the computer is in the middle
    // of its move: then the move goes on, or, held while the program was
    // left, is made now. Only Vollbild switched, the task stays.
    if (computerWartet) {
        ProgrammAktiviert();
    } else if (fenster.Sichtbar() && !computerZieht && !ansichtWechselt) {
        NaechsterZug();
    }
    if (MaxBedenkzeit > 0) {
        WinkelSchritt = WinkelSchrittFuer(MaxBedenkzeit);
    }
}

void TSpiel::EndeButtonClick()
{
    fenster.Schliessen();
}

void TSpiel::FormClose()
{
    // A closed window's clock must not run out and start a computer's move.
    fenster.TimerStoppen();
    fenster.TastenBrettSetzen(TTastenBrett::Keines);
    ansichtWechselt = false;
    computerWartet = false;
    computerZieht = false;
    SpielAbschliessen({});
}
