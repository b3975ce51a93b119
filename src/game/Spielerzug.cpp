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

TMeldung LoesungsMeldung(TPunkt ecke)
{
    TMeldung meldung;
    meldung.Text = LoesungsText;
    meldung.Titel = FehlerTitel;
    meldung.Symbol = TMeldungsSymbol::Fehler;
    meldung.Ecke = ecke;
    return meldung;
}

void TSpiel::PaintBox1MouseDown(int32_t x, int32_t y)
{
    if (MeldungAktiv || SpielVorbei || computerZieht) {
        return;
    }
    // A click beside the cells changes nothing.
    TSpielfeld &feld = FeldAmZug();
    for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            if (KnopfTreffer(feld(spalte, zeile), x, y)) {
                ZelleGetroffen(feld(spalte, zeile));
                return;
            }
        }
    }
}

void TSpiel::ZelleWaehlen(bool links, int spalte, int zeile)
{
    if (MeldungAktiv || SpielVorbei || computerZieht || links != LinksAmZug
        || SpielerAmZug() == ComputerName || spalte < 1 || spalte > FeldSeite || zeile < 1
        || zeile > FeldSeite) {
        return;
    }
    ZelleGetroffen(FeldAmZug()(spalte, zeile));
}

void TSpiel::ZelleGetroffen(TKnopf &knopf)
{
    // A covered cell is judged by its answer like any other; an answer
    // counts by its value, "4" for "4,0" too. Right or wrong, the turn ends.
    if (GleicherZahlwert(knopf.Loesung, AktLoesung)) {
        knopf.Erhaben = false;
        ++knopf.Modus;
        fenster.KnopfZeichnen(knopf);
        ZugAufzeichnen(TZugErgebnis::Richtig);
        fenster.Ansagen(RichtigAnsage);
    } else {
        ZugAufzeichnen(TZugErgebnis::Falsch, knopf.Loesung);
        fenster.Ansagen(FalschAnsage);
        fenster.TimerStoppen();
        MeldungAktiv = true;
        const TRechteck aussen = fenster.Fenster();
        fenster.Melden(
            FalschMeldung(Aufgabenart, AktAufgabe, AktLoesung, aussen.Breite, aussen.Hoehe));
        MeldungAktiv = false;
    }
    if (HatBingo(FeldAmZug())) {
        SiegMelden();
        return;
    }
    ZugWeitergeben();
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
    const TMeldung meldung =
        LoesungsMeldung(fenster.PaintBoxAufSchirm({gegner(1, 1).Links, gegner(1, 1).Oben}));
    TSpielfeld &feld = FeldAmZug();
    const auto zelle = ZelleMitLoesung(feld, AktLoesung);
    ZugAufzeichnen(TZugErgebnis::Gepasst, {}, zelle.has_value());
    fenster.Ansagen(zelle ? PasstAnsage(SpielerAmZug(), feld(zelle->first, zelle->second).Loesung,
                        zelle->first, zelle->second)
                          : PasstAnsage(SpielerAmZug()));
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
