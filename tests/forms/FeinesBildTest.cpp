// The game window on a screen of a finer resolution, after a whole match:
// what the match drew again and again over the same places (the names at
// every turn, a solution's red chip painted over, the clock's disc, cells
// drawn anew) shows exactly as the same state drawn once on a clean window,
// to the last device pixel.
#include "Aufgabenarten.h"
#include "BingoSpiel.h"
#include "FensterHilfen.h"
#include "MyTools.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"
#include "Zugfolge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

// Where two pictures of one size differ: how many device pixels, and the first.
struct TUnterschied
{
    int pixel = 0;
    QPoint erstes;
};

TUnterschied Vergleichen(const QImage &a, const QImage &b)
{
    TUnterschied unterschied;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && unterschied.pixel++ == 0) {
                unterschied.erstes = {x, y};
            }
        }
    }
    return unterschied;
}

std::optional<std::pair<int, int>> ZelleMit(
    const TSpielfeld &feld, const std::string &loesung, bool gleich)
{
    for (int zeile = 1; zeile <= FeldSeite; ++zeile) {
        for (int spalte = 1; spalte <= FeldSeite; ++spalte) {
            const TKnopf &knopf = feld(spalte, zeile);
            if (knopf.Erhaben && GleicherZahlwert(knopf.Loesung, loesung) == gleich) {
                return std::pair {spalte, zeile};
            }
        }
    }
    return std::nullopt;
}

// Lena against the computer, enlarged by `faktor`: in turn a right choice,
// a wrong one, a pass (with a red chip where the answer was on the board),
// another right one and a turn whose time runs out, the clock ticking in
// every turn, until the match is over.
void GanzePartie(TBingoForm &form, TPlattformAttrappe &attrappe)
{
    form.Spiel.Init();
    Zeigen(form);
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    form.Timer1->stop(); // the test's own ticks only
    int roteChips = 0;
    for (int zug = 0; !SpielVorbei && zug < 200; ++zug) {
        ASSERT_TRUE(LinksAmZug);
        for (int tick = 0; tick < 40; ++tick) {
            form.Spiel.Timer1Timer();
        }
        const auto richtig = ZelleMit(FeldLinks, AktLoesung, true);
        switch (zug % 5) {
        case 0:
        case 3:
            if (richtig) {
                form.Spiel.ZelleWaehlen(true, richtig->first, richtig->second);
                break;
            }
            [[fallthrough]];
        case 2:
            roteChips += richtig ? 1 : 0;
            form.PassButton->click();
            break;
        case 1:
            if (const auto falsch = ZelleMit(FeldLinks, AktLoesung, false)) {
                form.Spiel.ZelleWaehlen(true, falsch->first, falsch->second);
            }
            break;
        default:
            // Until the time is up and the next turn starts the clock again.
            for (double vorher = -1; Winkel > vorher && !SpielVorbei;) {
                vorher = Winkel;
                form.Spiel.Timer1Timer();
            }
        }
        attrappe.Zeit += TBingoForm::TastenRuheNachMeldung;
        Abarbeiten();
        form.Timer1->stop();
    }
    ASSERT_TRUE(SpielVorbei);
    EXPECT_GT(roteChips, 0) << "a pass showed its solution";
}

TEST(FeinesBild, NachEinerGanzenPartieWieEinmalGezeichnet)
{
    for (const double faktor : {1.5, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "at " << faktor);
        SpielstandZuruecksetzen();
        SpielerLinks = "Lena";
        SpielerRechts = ComputerName;
        Aufgabenart = 101;
        CursorTempo = 9;
        MaxBedenkzeit = 30;
        TPlattformAttrappe attrappe;
        TAktivesProgramm aktiv;
        TBingoForm form;
        form.Spiel.Mischen = [] {
            Zufall::seed(23);
        };
        form.Vergroessern(faktor);
        GanzePartie(form, attrappe);
        ASSERT_EQ(form.PaintBox1->Canvas.Aufloesung(), faktor);

        // Drawn once more over the match, as an activation does...
        form.FormPaint();
        const QImage fenster = form.Canvas.Anzeige().copy();
        const QImage bretter = form.PaintBox1->Canvas.Anzeige().copy();
        const QImage eigene = form.PaintBox1->Canvas.Bild().copy();
        // ...and on clean canvases.
        form.Canvas.Loeschen(clBtnFace);
        form.PaintBox1->Canvas.Loeschen(form.PaintBox1->Color);
        form.FormPaint();

        EXPECT_EQ(form.PaintBox1->Canvas.Bild(), eigene) << "the canvas's own pixels";
        for (const auto &[name, bild, frisch] :
            {std::tuple {"window (names, clock)", &fenster, &form.Canvas.Anzeige()},
                std::tuple {"boards", &bretter, &form.PaintBox1->Canvas.Anzeige()}}) {
            ASSERT_EQ(bild->size(), frisch->size());
            const TUnterschied unterschied = Vergleichen(*bild, *frisch);
            EXPECT_EQ(unterschied.pixel, 0)
                << name << ": first at device pixel " << unterschied.erstes.x() << ", "
                << unterschied.erstes.y();
        }
        form.close();
        SpielstandZuruecksetzen();
    }
}

} // namespace
