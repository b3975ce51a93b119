// The line test and the end of the match.
#include "Bingo.h"

#include "Spiel.h"
#include "Spielstand.h"
#include "Zugfolge.h"

#include <cstdio>

bool HatBingo(const TSpielfeld &feld)
{
    const auto bedeckt = [&](int spalte, int zeile) {
        return !feld(spalte, zeile).Erhaben;
    };
    bool diagonale = true;
    bool gegendiagonale = true;
    for (int i = 1; i <= FeldSeite; ++i) {
        bool spalteVoll = true;
        bool zeileVoll = true;
        for (int j = 1; j <= FeldSeite; ++j) {
            spalteVoll = spalteVoll && bedeckt(i, j);
            zeileVoll = zeileVoll && bedeckt(j, i);
        }
        if (spalteVoll || zeileVoll) {
            return true;
        }
        diagonale = diagonale && bedeckt(i, i);
        gegendiagonale = gegendiagonale && bedeckt(FeldSeite + 1 - i, i);
    }
    return diagonale || gegendiagonale;
}

std::string ZeitText(int stunde, int minute, int sekunde, const std::string &trenner)
{
    char hh[8];
    char nn[8];
    std::snprintf(hh, sizeof hh, "%02d", stunde);
    std::snprintf(nn, sizeof nn, "%02d", minute);
    return std::string(hh) + trenner + nn + " Uhr " + std::to_string(sekunde) + " Sekunden";
}

TMeldung SiegMeldung(const std::string &sieger, const std::optional<std::string> &zeit)
{
    TMeldung meldung;
    const bool computer = sieger == ComputerName;
    meldung.Text = (computer ? std::string("Der PC") : sieger) + " hat gewonnen!";
    if (zeit) {
        meldung.Text += "\r\rGenaue Zeit:\r" + *zeit;
    }
    meldung.Titel = computer ? "Schade!" : "Gratulation!";
    meldung.Symbol = computer ? TMeldungsSymbol::Fehler : TMeldungsSymbol::Warnung;
    meldung.NurBesitzerModal = computer;
    return meldung;
}

void TSpiel::SiegMelden()
{
    fenster.TimerStoppen();
    // The match is over: no board takes a key, not even a stray Return
    // after the winner's message.
    fenster.TastenBrettSetzen(TTastenBrett::Keines);
    // Over before the message shows: while it stands, neither a repaint nor
    // an activation nor a tick may start the clock or a new turn.
    SpielVorbei = true;
    SpielAbschliessen(LinksAmZug ? SpielerLinks : SpielerRechts);
    // The time is taken now: the time of day of the win.
    std::optional<std::string> zeit;
    if (fenster.ZeitZeigen()) {
        const TUhrzeit jetzt = Uhrzeit();
        zeit = ZeitText(jetzt.Stunde, jetzt.Minute, jetzt.Sekunde, ZeitTrenner());
    }
    fenster.Melden(SiegMeldung(LinksAmZug ? SpielerLinks : SpielerRechts, zeit));
    fenster.Label1Setzen("");
    fenster.PassButtonTextSetzen(NochmalText);
}
