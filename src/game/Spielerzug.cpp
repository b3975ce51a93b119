// A person's moves: a click on the board, a pass, and "&Nochmal".
#include "Spielerzug.h"

#include "Aufgabenarten.h"
#include "Bingo.h"
#include "Computerzug.h"
#include "MyTools.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "Zugfolge.h"

TMeldung FalschMeldung(int32_t art, const std::string &aufgabe, const std::string &loesung,
    int32_t fensterBreite, int32_t fensterHoehe)
{
    std::string text = FalschText;
    if (ZeigtAntwortNachFehler(art)) {
        text += '\r' + aufgabe + loesung;
    }
    TMeldung meldung;
    meldung.Text = KurzText(text);
    meldung.Titel = FehlerTitel;
    meldung.Symbol = TMeldungsSymbol::Fehler;
    meldung.Ecke = TPunkt {fensterBreite / 2, fensterHoehe / 2};
    return meldung;
}

TMeldung LoesungsMeldung(TPunkt paintBox, const TKnopf &ersteZelle)
{
    TMeldung meldung;
    meldung.Text = LoesungsText;
    meldung.Titel = FehlerTitel;
    meldung.Symbol = TMeldungsSymbol::Fehler;
    meldung.Ecke = TPunkt {paintBox.X + ersteZelle.Links, paintBox.Y + ersteZelle.Oben};
    return meldung;
}

void TSpiel::PaintBox1MouseDown(int32_t x, int32_t y)
{
    if (MeldungAktiv || SpielVorbei || computerZieht) {
        return;
    }
    TSpielfeld &feld = FeldAmZug();
    bool getroffen = false;
    for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            TKnopf &knopf = feld(spalte, zeile);
            if (SpielVorbei || !KnopfTreffer(knopf, x, y)) {
                continue;
            }
            getroffen = true;
            // A covered cell is judged by its answer like any other; an
            // answer counts by its value, "4" for "4,0" too.
            if (GleicherZahlwert(knopf.Loesung, AktLoesung)) {
                knopf.Erhaben = false;
                ++knopf.Modus;
                fenster.KnopfZeichnen(knopf);
                ZugAufzeichnen(TZugErgebnis::Richtig);
            } else {
                ZugAufzeichnen(TZugErgebnis::Falsch, knopf.Loesung);
                fenster.TimerStoppen();
                MeldungAktiv = true;
                const TRechteck aussen = fenster.Fenster();
                fenster.Melden(FalschMeldung(
                    Aufgabenart, AktAufgabe, AktLoesung, aussen.Breite, aussen.Hoehe));
                MeldungAktiv = false;
            }
        }
    }
    if (HatBingo(feld)) {
        SiegMelden();
        return;
    }
    // A click beside the cells changes nothing; a hit, right or wrong, ends the turn.
    if (getroffen) {
        ZugWeitergeben();
    }
}

void TSpiel::PassButtonClick()
{
    // A message box keeps the button from being pressed; should a press
    // come through all the same, it must not open a second message.
    if (computerZieht || MeldungAktiv) {
        return;
    }
    if (fenster.PassButtonText() == NochmalText) {
        fenster.Invalidieren();
        Init();
        NaechsterZug();
        return;
    }
    // Won, but the winner's message is not yet closed.
    if (SpielVorbei) {
        return;
    }

    const TSpielfeld &gegner = LinksAmZug ? FeldRechts : FeldLinks;
    const TMeldung meldung = LoesungsMeldung(fenster.PaintBoxAufSchirm(), gegner(1, 1));
    TSpielfeld &feld = FeldAmZug();
    ZugAufzeichnen(TZugErgebnis::Gepasst, {}, ZelleMitLoesung(feld, AktLoesung).has_value());
    bool gefunden = false;
    for (int zeile = 1; zeile <= FeldSeite && !gefunden; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite && !gefunden; ++spalte) {
            TKnopf &knopf = feld(spalte, zeile);
            if (!knopf.Erhaben || !GleicherZahlwert(knopf.Loesung, AktLoesung)) {
                continue;
            }
            gefunden = true;
            // The solution as a red chip with the answer on it while the
            // message stands over the other board.
            const TColor farbe = knopf.Farbe;
            const int32_t modus = knopf.Modus;
            knopf.Erhaben = false;
            knopf.Farbe = clRed;
            knopf.Modus = 4;
            fenster.KnopfZeichnen(knopf);
            fenster.TimerStoppen();
            MeldungAktiv = true;
            fenster.Melden(meldung);
            // The chip painted over in the background: the cell looks open again.
            knopf.Erhaben = true;
            knopf.Farbe = clBtnFace;
            fenster.KnopfZeichnen(knopf);
            knopf.Farbe = farbe;
            knopf.Modus = modus;
            MeldungAktiv = false;
        }
    }
    ZugWeitergeben();
}
