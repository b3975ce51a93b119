#include "BingoSpiel.h"
#include "MyButtons.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "Zufall.h"

#include "FensterHilfen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Punkt = std::pair<int, int>;

// Two boards of open cells as the match set-up places them, on a
// 1024 x 768 screen, with the match state as at the program's start.
class BingoForm : public testing::Test
{
protected:
    void SetUp() override
    {
        SpielstandZuruecksetzen();
        LinksAmZug = true;
        for (int zeile = 1; zeile <= 5; ++zeile) {
            for (int spalte = 1; spalte <= 5; ++spalte) {
                const int x = (spalte - 1) * ZellAbstand;
                const int y = (zeile - 1) * ZellAbstand;
                KnopfInit(FeldLinks(spalte, zeile), x, y, 52, 52, 1, true, ChipFarbeLinks);
                KnopfInit(FeldRechts(spalte, zeile), x + 330, y, 52, 52, 1, true, ChipFarbeRechts);
                FeldLinks(spalte, zeile).Loesung = "1,5";
                FeldRechts(spalte, zeile).Loesung = "2,5";
            }
        }
    }

    void TearDown() override { SpielstandZuruecksetzen(); }

    TPlattformAttrappe attrappe;
    // The child plays: the clock may run and the computer may move.
    TAktivesProgramm aktiv;
};

// Where the clock's disc stands in a 654 x 460 window: centre (327, 380).
constexpr int UhrX = 327;
constexpr int UhrY = 380;

struct LageFall
{
    TGroesse schirm;
    int links, oben;
};

TEST_F(BingoForm, FensterGrosseUndLageNachDemBildschirm)
{
    const LageFall faelle[] = {
        {{1024, 768}, 185, 134},
        {{800, 600}, 73, 50},
        {{640, 480}, -7, -10},
    };
    for (const LageFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.schirm.Breite << " x " << f.schirm.Hoehe);
        attrappe.Bildschirm = f.schirm;
        TBingoForm form;
        EXPECT_EQ(form.Width(), 654);
        EXPECT_EQ(form.Height(), 460);
        EXPECT_EQ(form.Left(), f.links);
        EXPECT_EQ(form.Top(), f.oben);
        if (f.links < 0) {
            // Partly off the screen; the offscreen platform used here pushes
            // such windows back, so only the place the window asks for counts.
            continue;
        }
        Zeigen(form);
        // Outer size and place with the frame the system gives the window.
        EXPECT_EQ(form.frameGeometry(), QRect(f.links, f.oben, 654, 460));
        EXPECT_EQ(form.ClientHeight(), 460 - form.Rahmen().top() - form.Rahmen().bottom());
    }
}

TEST_F(BingoForm, SteuerelementeWoDasLayoutSieHinstellt)
{
    TBingoForm form;
    const auto pruefen = [&] {
        EXPECT_EQ(form.PaintBox1->geometry(), QRect(16, 45, 630, 300));
        EXPECT_EQ(form.PaintBox1->Canvas.Breite(), 630);
        // Centred under the boards, 10 pixels above the bottom of the client area.
        const int knopfOben = form.ClientHeight() - 10 - 33;
        EXPECT_EQ(form.PassButton->geometry(), QRect(163 - 28, knopfOben, 56, 33));
        EXPECT_EQ(form.EndeButton->geometry(), QRect(489 - 28, knopfOben, 56, 33));
        EXPECT_EQ(form.Label1->y(), 345);
    };
    pruefen();
    EXPECT_EQ(form.Label1->x(), 16);
    Zeigen(form);
    pruefen();
    EXPECT_EQ(form.Label1->font().family(), QString::fromUtf8(ZellenSchriftFamilie));
    EXPECT_EQ(form.Label1->font().pixelSize(), 19);
    EXPECT_EQ(form.Label1->textFormat(), Qt::PlainText);
}

TEST_F(BingoForm, FensterUndKnoepfeWieEntworfen)
{
    TBingoForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kopfwirbel"));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.PassButton->text(), QStringLiteral("Ich &passe"));
    EXPECT_EQ(form.PassButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form.EndeButton->text(), QStringLiteral("&Ende"));
    EXPECT_NE(form.EndeButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form.Timer1->interval(), 100);
    EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(BingoForm, PassButtonGedruecktUndWiederLos)
{
    TBingoForm form;
    form.PassButtonGedrueckt(true);
    EXPECT_TRUE(form.PassButton->isChecked());
    form.PassButtonGedrueckt(false);
    EXPECT_FALSE(form.PassButton->isChecked());
    // A person's click does not hold it down.
    form.PassButton->click();
    EXPECT_FALSE(form.PassButton->isChecked());
}

TEST_F(BingoForm, EndeSchliesstDasFenster)
{
    TBingoForm form;
    Zeigen(form);
    form.EndeButton->click();
    EXPECT_FALSE(form.isVisible());
}

struct ZeitFall
{
    const char *inhalt; // nullptr: no configuration file
    bool zeigeZeit;
};

TEST_F(BingoForm, BingoZeitAusDerKonfiguration)
{
    const ZeitFall faelle[] = {
        {"BingoZeit=ja\n", true},
        {"BingoZeit=Ja\n", true},
        {"BingoZeit=JA\n", true},
        {"BingoZeit=JAA\n", false},
        {"BingoZeit=1\n", false},
        {"BingoZeit=\n", false},
        {"UserFile=x\n", false},
        {nullptr, false},
    };
    std::string muster = (fs::temp_directory_path() / "zifferlix-form-XXXXXX").string();
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    const fs::path ordner = muster;
    const fs::path vorher = fs::current_path();
    fs::current_path(ordner);
    for (const ZeitFall &f : faelle) {
        SCOPED_TRACE(f.inhalt != nullptr ? f.inhalt : "no file");
        fs::remove("wumpel.cfg");
        if (f.inhalt != nullptr) {
            std::ofstream("wumpel.cfg") << f.inhalt;
        }
        TBingoForm form;
        EXPECT_EQ(form.ZeigeZeit, f.zeigeZeit);
    }
    fs::current_path(vorher);
    fs::remove_all(ordner);
}

// The pixels of a colour in the window's picture (or a part of it).
std::set<Punkt> PunkteIn(
    const TCanvas &canvas, TColor farbe, const QRect &teil = QRect(0, 0, 2000, 2000))
{
    std::set<Punkt> punkte;
    for (int y = 0; y < canvas.Hoehe(); ++y) {
        for (int x = 0; x < canvas.Breite(); ++x) {
            if (teil.contains(x, y) && canvas.Pixel(x, y) == FarbeZuRgb(farbe)) {
                punkte.insert({x, y});
            }
        }
    }
    return punkte;
}

QRect KastenUm(const std::set<Punkt> &punkte)
{
    QRect kasten;
    for (const auto &[x, y] : punkte) {
        kasten |= QRect(x, y, 1, 1);
    }
    return kasten;
}

// Where a name's text stands when centred at x.
QRect NamensKasten(const std::string &name, int mitte)
{
    const int w = ZellenTextBreite(name);
    return {mitte - w / 2, 11, w, QFontMetrics(ZellenSchrift()).height()};
}

TEST_F(BingoForm, NamenGraviertUndDerAmZugInSeinerFarbe)
{
    TBingoForm form;
    // q = 654 div 4 = 163: the names are centred at 159 and 485.
    const QRect links = NamensKasten("Mensch", 159);
    const QRect rechts = NamensKasten("PC", 485);

    LinksAmZug = true;
    form.NamenZeichnen();
    const std::set<Punkt> gelb = PunkteIn(form.Canvas, clYellow);
    ASSERT_FALSE(gelb.empty());
    EXPECT_TRUE(links.contains(KastenUm(gelb)));
    EXPECT_NEAR(KastenUm(gelb).center().x(), 159, 2);
    EXPECT_TRUE(PunkteIn(form.Canvas, clLime).empty());
    // Engraved: white one pixel below right, gray one pixel above left of both names.
    for (const QRect &name : {links, rechts}) {
        const QRect umgebung = name.adjusted(-3, -3, 3, 3);
        const std::set<Punkt> weiss = PunkteIn(form.Canvas, clWhite, umgebung);
        const std::set<Punkt> grau = PunkteIn(form.Canvas, clGrayText, umgebung);
        ASSERT_FALSE(weiss.empty());
        ASSERT_FALSE(grau.empty());
        EXPECT_TRUE(name.translated(1, 1).contains(KastenUm(weiss)));
        EXPECT_TRUE(name.translated(-1, -1).contains(KastenUm(grau)));
    }

    // The turn passes: the left name goes back to the caption colour, unerased.
    LinksAmZug = false;
    form.NamenZeichnen();
    EXPECT_TRUE(PunkteIn(form.Canvas, clYellow).empty());
    const std::set<Punkt> lime = PunkteIn(form.Canvas, clLime);
    ASSERT_FALSE(lime.empty());
    EXPECT_TRUE(rechts.contains(KastenUm(lime)));
    EXPECT_NEAR(KastenUm(lime).center().x(), 485, 2);
}

struct UhrFall
{
    int32_t maxBedenkzeit;
    bool uhr;
};

TEST_F(BingoForm, FormPaintZeichnetAlleFelderUndStartetDieUhrNurMitBedenkzeit)
{
    FeldLinks(1, 1).Modus = 2;
    FeldLinks(1, 1).Erhaben = false;
    FeldRechts(2, 2).Modus = 2;
    FeldRechts(2, 2).Erhaben = false;
    const UhrFall faelle[] = {{30, true}, {1, true}, {0, false}, {-5, false}};
    for (const UhrFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "MaxBedenkzeit " << f.maxBedenkzeit);
        TBingoForm form;
        form.Timer1->stop();
        MaxBedenkzeit = f.maxBedenkzeit;
        Winkel = 50;
        form.FormPaint();
        EXPECT_EQ(form.Timer1->isActive(), f.uhr);
        EXPECT_EQ(Winkel, f.uhr ? 0 : 50);
        EXPECT_EQ(form.Canvas.Pixel(UhrX, UhrY), f.uhr ? clBlue : FarbeZuRgb(clBtnFace));

        const TCanvas &box = form.PaintBox1->Canvas;
        for (int spalte = 1; spalte <= 5; ++spalte) {
            for (int zeile = 1; zeile <= 5; ++zeile) {
                for (const TKnopf *knopf :
                    {&FeldLinks(spalte, zeile), &FeldRechts(spalte, zeile)}) {
                    EXPECT_EQ(
                        box.Pixel(knopf->Links, knopf->Oben), knopf->Erhaben ? clWhite : clGray);
                }
            }
        }
        EXPECT_EQ(box.Pixel(26, 26), clYellow);
        EXPECT_EQ(box.Pixel(330 + 58 + 26, 58 + 26), clLime);
        EXPECT_FALSE(PunkteIn(form.Canvas, clYellow).empty()) << "and the names";
    }
}

TEST_F(BingoForm, KopierenAufDenSchirmStartetDieUhrNichtNeu)
{
    TBingoForm form;
    Zeigen(form);
    EXPECT_EQ(form.Canvas.Pixel(UhrX, UhrY), clBlue) << "painted when it was exposed";
    // The clock the exposure started is stopped, so that no tick of it can
    // move the angle while the test looks; a restart would start it again.
    form.Timer1->stop();
    Winkel = 100;

    KnopfZeichnen(FeldLinks(3, 3), form.PaintBox1->Canvas);
    form.PaintBox1->repaint();
    form.repaint();
    const QImage bild = form.grab().toImage();
    Abarbeiten();
    EXPECT_EQ(Winkel, 100) << "the clock was not restarted";
    EXPECT_FALSE(form.Timer1->isActive()) << "the clock was not restarted";
    // The screen shows what was drawn: the outer corner of cell [1, 1].
    EXPECT_EQ(QRgbZuFarbe(bild.pixel(16, 45)), clWhite);
}

TEST_F(BingoForm, UhrNach75TickenBei30SekundenEinViertelAbgelaufen)
{
    TBingoForm form;
    form.Timer1->stop();
    MaxBedenkzeit = 30;
    WinkelSchritt = 1.2;
    form.Spiel.UhrStarten();
    EXPECT_TRUE(form.Timer1->isActive());
    for (int tick = 0; tick < 75; ++tick) {
        form.Spiel.Timer1Timer();
    }
    EXPECT_NEAR(Winkel, 90, 1e-9);
    const TColor grund = FarbeZuRgb(clBtnFace);
    // Every pixel of the disc, by quarter: the upper right one is used up.
    int blau = 0;
    for (int y = UhrY - 30; y < UhrY + 30; ++y) {
        for (int x = UhrX - 30; x < UhrX + 30; ++x) {
            const int dx = x - UhrX;
            const int dy = y - UhrY;
            if (dx * dx + dy * dy > 27 * 27 || std::abs(dx) < 2 || std::abs(dy) < 2) {
                continue; // the rim and the two radials are the pie's own business
            }
            const TColor farbe = form.Canvas.Pixel(x, y);
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(farbe, dx > 0 && dy < 0 ? grund : clBlue);
            blau += farbe == clBlue ? 1 : 0;
        }
    }
    EXPECT_GT(blau, 1400) << "three quarters of the disc looked at";
}

TEST_F(BingoForm, AktivierungImProgrammGibtNeueAufgabeRueckkehrVonAnderemProgrammNicht)
{
    SpielerRechts = "Mensch";
    TBingoForm form;
    form.Spiel.Mischen = [] {
        Zufall::seed(9);
    };
    form.Spiel.Init();
    Zeigen(form);
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    ASSERT_TRUE(form.isActiveWindow());
    EXPECT_NE(AktAufgabe, "");
    EXPECT_EQ(form.Label1->text().toStdString(), AktAufgabe);
    EXPECT_TRUE(form.Timer1->isActive());

    // Away to another program and back: no new task, the clock stays stopped.
    AktAufgabe = "gemerkt";
    QApplication::setActiveWindow(nullptr);
    Abarbeiten();
    EXPECT_FALSE(form.Timer1->isActive());
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    ASSERT_TRUE(form.isActiveWindow());
    EXPECT_EQ(AktAufgabe, "gemerkt");
    EXPECT_FALSE(form.Timer1->isActive());

    // Back from another window of the program: the same player, a new task.
    QWidget anderes;
    Zeigen(anderes);
    QApplication::setActiveWindow(&anderes);
    Abarbeiten();
    EXPECT_FALSE(form.Timer1->isActive());
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    EXPECT_NE(AktAufgabe, "gemerkt");
    EXPECT_EQ(form.Label1->text().toStdString(), AktAufgabe);
    EXPECT_TRUE(LinksAmZug);
    EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(BingoForm, KnoepfeUndKlicksGehenAnDasSpiel)
{
    SpielerRechts = "Mensch";
    TBingoForm form;
    form.Spiel.Init();
    Zeigen(form);
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    ASSERT_TRUE(LinksAmZug);

    // A click (any button) on the left board's cell with the answer covers it.
    AktLoesung = FeldLinks(2, 2).Loesung;
    const QPointF punkt(58 + 26, 58 + 26);
    QMouseEvent druck(QEvent::MouseButtonPress, punkt, form.PaintBox1->mapToGlobal(punkt),
        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.PaintBox1, &druck);
    EXPECT_FALSE(FeldLinks(2, 2).Erhaben);
    EXPECT_EQ(form.PaintBox1->Canvas.Pixel(58 + 26, 58 + 26), clYellow);
    EXPECT_FALSE(LinksAmZug);

    // The pass button passes: its task stands under the other board.
    AktLoesung = "keine";
    form.PassButton->click();
    EXPECT_TRUE(LinksAmZug);
    const int mitte = form.Label1->x() + form.Label1->width() / 2;
    EXPECT_NEAR(mitte, 654 / 4, 2);
}

} // namespace
