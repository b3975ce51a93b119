// The game played with fingers and on the classroom board, on the
// offscreen platform: a tap on a cell chooses it once, the cell lights up
// under the finger and never under a hovering mouse, a tap on the other
// board or a second quick tap does nothing; "Ich passe", "Nochmal" and the
// settings dialog work by touch (the title window's picture buttons and
// menu bar: TastaturTest). In Vollbild, run on a screen of
// 1920 x 1080 (tafel.json), the whole match is enlarged evenly: a tap or a
// click where the enlarged cell shows chooses it, the computer's pointer
// is sent to the enlarged cell, and the canvases are drawn at the enlarged
// resolution.
#include "Aufgabenarten.h"
#include "BildKnopf.h"
#include "BingoSpiel.h"
#include "Einstellungen.h"
#include "FensterHilfen.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "TitelBild.h"
#include "Zufall.h"
#include "Zugfolge.h"
#include "ZweiKinderPartie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// A finger's tap at `punkt` of `ziel` (its own pixels).
void Tippen(const TFinger &finger, QWidget *ziel, QPoint punkt)
{
    QTest::touchEvent(ziel, finger.Geraet()).press(0, punkt, ziel);
    QTest::touchEvent(ziel, finger.Geraet()).release(0, punkt, ziel);
    Abarbeiten();
}

// The centre of cell [spalte, zeile] of the left or right board, in the
// paint box's own pixels as the window shows them.
QPoint ZellMitte(const TBingoForm &form, bool links, int spalte, int zeile)
{
    const TKnopf &knopf = (links ? FeldLinks : FeldRechts)(spalte, zeile);
    const double zoom = form.Zoom();
    return QPointF((knopf.Links + knopf.Breite / 2) * zoom, (knopf.Oben + knopf.Hoehe / 2) * zoom)
        .toPoint();
}

// The match of two children on a touch screen.
class Beruehren : public ZweiKinderPartie
{
protected:
    TFinger finger;
};

TEST_F(Beruehren, EinTippWaehltDieZelleGenauEinmal)
{
    Starten();
    ASSERT_TRUE(LinksAmZug);
    AktLoesung = FeldLinks(3, 2).Loesung;
    const int modus = FeldLinks(3, 2).Modus;

    // A tap on Tom's board in Lena's turn does nothing.
    Tippen(finger, form.PaintBox1, ZellMitte(form, false, 3, 2));
    EXPECT_TRUE(LinksAmZug);
    EXPECT_TRUE(FeldRechts(3, 2).Erhaben);
    EXPECT_TRUE(attrappe.Meldungen.empty());

    // Lena's tap covers her cell; the same tap again right after, now on
    // the board that is not to move, changes nothing.
    Tippen(finger, form.PaintBox1, ZellMitte(form, true, 3, 2));
    EXPECT_FALSE(FeldLinks(3, 2).Erhaben);
    EXPECT_EQ(FeldLinks(3, 2).Modus, modus + 1);
    EXPECT_EQ(form.PaintBox1->Canvas.Pixel(2 * 58 + 26, 58 + 26), clYellow);
    ASSERT_FALSE(LinksAmZug);
    Tippen(finger, form.PaintBox1, ZellMitte(form, true, 3, 2));
    EXPECT_EQ(FeldLinks(3, 2).Modus, modus + 1);
    EXPECT_FALSE(LinksAmZug);
    EXPECT_TRUE(attrappe.Meldungen.empty());
}

// Under the finger the cell lights up, on the board to move only; lifted,
// the light goes. A mouse over a cell lights nothing.
TEST_F(Beruehren, ZellenLeuchtenUnterDemFingerNichtUnterDerMaus)
{
    Starten();
    const QPoint zelle = ZellMitte(form, true, 2, 4);
    QMouseEvent schweben(QEvent::MouseMove, QPointF(zelle), form.PaintBox1->mapToGlobal(zelle),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.PaintBox1, &schweben);
    Abarbeiten();
    EXPECT_FALSE(form.BrettLinks->Beruehrt());

    AktLoesung = "keine";
    QTest::touchEvent(form.PaintBox1, finger.Geraet())
        .press(0, ZellMitte(form, false, 2, 4), form.PaintBox1);
    Abarbeiten();
    EXPECT_FALSE(form.BrettRechts->Beruehrt()) << "not Tom's board in Lena's turn";
    QTest::touchEvent(form.PaintBox1, finger.Geraet()).move(0, zelle, form.PaintBox1);
    Abarbeiten();
    EXPECT_TRUE(form.BrettLinks->Beruehrt());
    // The light is drawn over the cell, brighter than the cell alone.
    const QImage bild = form.grab().toImage();
    const QPoint aufDemFenster = form.PaintBox1->mapTo(&form, zelle - QPoint(20, 0));
    const QColor hell = bild.pixelColor(aufDemFenster * bild.devicePixelRatio());
    EXPECT_GT(hell.lightness(), QColor(QRgb(FarbeZuQRgb(clBtnFace))).lightness());
    // Slid below the cells and lifted there: nothing chosen, no light.
    QTest::touchEvent(form.PaintBox1, finger.Geraet()).move(0, QPoint(2, 295), form.PaintBox1);
    QTest::touchEvent(form.PaintBox1, finger.Geraet()).release(0, QPoint(2, 295), form.PaintBox1);
    Abarbeiten();
    EXPECT_FALSE(form.BrettLinks->Beruehrt());
    EXPECT_TRUE(LinksAmZug);
    EXPECT_TRUE(attrappe.Meldungen.empty());
}

// "Ich passe" by touch: the turn goes to Tom. After a match, "Nochmal" by
// touch deals two new boards.
TEST_F(Beruehren, IchPasseUndNochmalMitDemFinger)
{
    Starten();
    AktLoesung = "keine";
    ASSERT_TRUE(LinksAmZug);
    Tippen(finger, form.PassButton, form.PassButton->rect().center());
    EXPECT_FALSE(LinksAmZug);

    SpielVorbei = true;
    form.PassButtonTextSetzen(NochmalText);
    FeldLinks(1, 1).Erhaben = false;
    Tippen(finger, form.PassButton, form.PassButton->rect().center());
    EXPECT_FALSE(SpielVorbei);
    EXPECT_EQ(form.PassButtonText(), "Ich &passe");
    EXPECT_TRUE(FeldLinks(1, 1).Erhaben) << "a new board";
}

// Vollbild on a screen of 1920 x 1080: the window covers the screen, the
// client area as laid out is enlarged evenly to the screen's height and
// stands in its middle.
TEST_F(Beruehren, VollbildFuelltDenSchirmGleichmaessig)
{
    const QSize schirm = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(schirm, QSize(1920, 1080)) << "run with tafel.json";
    Starten();
    const QSize gewoehnlich = form.size();
    const QRect passknopf = form.PassButton->geometry();
    // F11 switches it on.
    QTest::keyClick(&form, Qt::Key_F11);
    Abarbeiten();
    ASSERT_TRUE(form.Vollbild());
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), gewoehnlich);
    EXPECT_EQ(form.size(), schirm);
    const double zoom = 1080.0 / gewoehnlich.height();
    EXPECT_DOUBLE_EQ(form.Zoom(), zoom);
    EXPECT_NEAR(form.Ecke().x(), (1920 - gewoehnlich.width() * zoom) / 2, 1);
    // The boards, the buttons and the task are enlarged with it.
    EXPECT_NEAR(form.PaintBox1->height(), 300 * zoom, 1);
    EXPECT_GE(form.Vergroessert(QRect(QPoint(0, 0), gewoehnlich)).height(), 0.8 * 1080);
    EXPECT_NEAR(form.PassButton->width(), passknopf.width() * zoom, 1);
    EXPECT_EQ(form.Platz(form.PassButton), passknopf);
    EXPECT_GE(QFontInfo(form.PassButton->font()).pixelSize(),
        2 * QFontInfo(form.Schrift(form.PassButton)).pixelSize());
    // Drawn at the enlarged resolution.
    EXPECT_DOUBLE_EQ(form.PaintBox1->Canvas.Aufloesung(), zoom);
    EXPECT_EQ(form.PaintBox1->Canvas.Bild().size(), QSize(630, 300)) << "its own pixels stay";

    // The computer's pointer goes to the enlarged cell.
    const TKnopf &ziel = FeldRechts(5, 5);
    const TPunkt schirmpunkt =
        form.PaintBoxAufSchirm({ziel.Links + ziel.Breite / 2, ziel.Oben + ziel.Hoehe / 2});
    const QPoint erwartet = form.PaintBox1->mapToGlobal(ZellMitte(form, false, 5, 5));
    EXPECT_NEAR(schirmpunkt.X, erwartet.x(), 1);
    EXPECT_NEAR(schirmpunkt.Y, erwartet.y(), 1);

    // A click where the enlarged cell shows chooses it; so does a tap.
    AktLoesung = FeldLinks(4, 5).Loesung;
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, Qt::NoModifier, ZellMitte(form, true, 4, 5));
    Abarbeiten();
    EXPECT_FALSE(FeldLinks(4, 5).Erhaben);
    ASSERT_FALSE(LinksAmZug);
    AktLoesung = FeldRechts(1, 1).Loesung;
    Tippen(finger, form.PaintBox1, ZellMitte(form, false, 1, 1));
    EXPECT_FALSE(FeldRechts(1, 1).Erhaben);

    // Esc leaves it: the window is as it was.
    QTest::keyClick(&form, Qt::Key_Escape);
    Abarbeiten();
    EXPECT_FALSE(form.Vollbild());
    EXPECT_FALSE(form.VollbildGewuenscht());
    EXPECT_EQ(form.size(), gewoehnlich);
    EXPECT_DOUBLE_EQ(form.PaintBox1->Canvas.Aufloesung(), 1.0);
    EXPECT_EQ(form.PaintBox1->geometry(), form.Platz(form.PaintBox1));
    EXPECT_EQ(form.PassButton->geometry(), passknopf);
}

// Switching Vollbild on and off is no new turn: the task and the think time
// left stay, and the clock shows the time used up. Once the window was
// left, an activation and a repaint give the full think time again, as the
// game always has.
TEST_F(Beruehren, VollbildBehaeltAufgabeUndBedenkzeit)
{
    MaxBedenkzeit = 30;
    Starten();
    form.Timer1->stop(); // the test's own ticks only
    for (int tick = 0; tick < 75; ++tick) {
        form.Spiel.Timer1Timer();
    }
    const double winkel = Winkel;
    ASSERT_GT(winkel, 80);
    const std::string aufgabe = AktAufgabe;
    const QString label = form.Label1->text();
    // The clock's upper right quarter is used up: centre (327, 380).
    const QPoint verbraucht(327 + 12, 380 - 12);
    const TColor grund = FarbeZuRgb(clBtnFace);
    for (const int taste : {Qt::Key_F11, Qt::Key_F11, Qt::Key_F11, Qt::Key_Escape}) {
        QTest::keyClick(&form, static_cast<Qt::Key>(taste));
        Abarbeiten();
        SCOPED_TRACE(testing::Message() << "Vollbild " << form.Vollbild());
        EXPECT_EQ(Winkel, winkel);
        EXPECT_EQ(AktAufgabe, aufgabe);
        EXPECT_EQ(form.Label1->text(), label);
        EXPECT_TRUE(LinksAmZug);
        EXPECT_EQ(form.Canvas.Pixel(verbraucht.x(), verbraucht.y()), grund);
        EXPECT_EQ(form.Canvas.Pixel(327 - 12, 380 + 12), clBlue);
    }
    EXPECT_FALSE(form.Vollbild());
    // The time runs on from where it stood.
    form.Spiel.Timer1Timer();
    EXPECT_GT(Winkel, winkel);

    // Back from another window of the program, and any repaint after that:
    // the full think time again.
    QWidget anderes;
    Zeigen(anderes);
    QApplication::setActiveWindow(&anderes);
    Abarbeiten();
    QApplication::setActiveWindow(&form);
    Abarbeiten();
    form.Timer1->stop();
    EXPECT_EQ(Winkel, 0);
    EXPECT_EQ(form.Canvas.Pixel(verbraucht.x(), verbraucht.y()), clBlue);
    for (int tick = 0; tick < 75; ++tick) {
        form.Spiel.Timer1Timer();
    }
    ASSERT_GT(Winkel, 80);
    form.Invalidate();
    Abarbeiten();
    EXPECT_EQ(Winkel, 0);
    EXPECT_EQ(form.Canvas.Pixel(verbraucht.x(), verbraucht.y()), clBlue);
}

// The settings dialog on a touch screen: enlarged evenly until its fields
// are 9 mm high for a child's finger; without one, as laid out.
TEST(EinstellungenBeruehren, FelderFuerDenFinger)
{
    SpielstandZuruecksetzen();
    TPlattformAttrappe attrappe;
    {
        TEinstell ohne;
        EXPECT_DOUBLE_EQ(ohne.FingerGroesse(), 1.0) << "no touch screen yet";
    }
    TFinger finger;
    TEinstell dialog;
    const QRect ok = dialog.OkButton->geometry();
    Zeigen(dialog);
    const QScreen *schirm = dialog.screen();
    const double millimeter =
        dialog.Edit1->height() * dialog.devicePixelRatioF() * 25.4 / schirm->physicalDotsPerInchY();
    EXPECT_GE(millimeter, 9.0 - 0.2);
    const double faktor = dialog.Zoom();
    EXPECT_GT(faktor, 1.0);
    EXPECT_NEAR(dialog.OkButton->x(), ok.x() * faktor, 1);
    EXPECT_NEAR(dialog.OkButton->height(), ok.height() * faktor, 1);
    EXPECT_NEAR(dialog.Edit1->mapTo(&dialog, QPoint(0, 0)).y(),
        dialog.Platz(dialog.NamenBox).y() * faktor + dialog.Platz(dialog.Edit1).y() * faktor, 2);
    EXPECT_TRUE(dialog.rect().contains(dialog.EscButton->geometry()));
    // A tap on Abbruch works as a click does.
    bool zu = false;
    QObject::connect(dialog.EscButton, &QPushButton::clicked, [&zu] { zu = true; });
    Tippen(finger, dialog.EscButton, dialog.EscButton->rect().center());
    EXPECT_TRUE(zu);
    dialog.close();
    SpielstandZuruecksetzen();
}

} // namespace
