// The game window played with the keyboard and read by a screen reader, on
// the offscreen platform: the focus at each turn, the arrow keys, Return and
// Space, keys in the computer's turn and after a message, the focus ring,
// and the accessible boards, cells, announcements and clock. The title
// window's picture buttons open their menus at their first items.
#include "Aufgabenarten.h"
#include "BildKnopf.h"
#include "BingoSpiel.h"
#include "FensterHilfen.h"
#include "PartieGrundlage.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "TitelBild.h"
#include "Zufall.h"
#include "ZweiKinderPartie.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointingDevice>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

using Zelle = std::pair<int, int>;

class Tastatur : public ZweiKinderPartie
{
protected:
    // A key pressed and let go where the keyboard focus is.
    void Taste(int taste, const QString &text = {})
    {
        QWidget *ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, text);
        QCoreApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, taste, Qt::NoModifier, text);
        QCoreApplication::sendEvent(ziel, &los);
    }

    static Zelle Stelle(const TBrett *brett) { return {brett->Spalte(), brett->Zeile()}; }
};

TEST_F(Tastatur, PfeileHaltenAmRandHomeUndEndGehenZumEndeDerZeile)
{
    Starten();
    ASSERT_EQ(QApplication::focusWidget(), form.BrettLinks);
    struct Schritt
    {
        int taste;
        Zelle danach;
    };
    const Schritt schritte[] = {
        {Qt::Key_Left, {1, 1}},
        {Qt::Key_Up, {1, 1}},
        {Qt::Key_End, {5, 1}},
        {Qt::Key_Right, {5, 1}},
        {Qt::Key_Down, {5, 2}},
        {Qt::Key_Down, {5, 3}},
        {Qt::Key_Down, {5, 4}},
        {Qt::Key_Down, {5, 5}},
        {Qt::Key_Down, {5, 5}},
        {Qt::Key_Home, {1, 5}},
        {Qt::Key_Left, {1, 5}},
        {Qt::Key_Up, {1, 4}},
        {Qt::Key_Right, {2, 4}},
    };
    for (const Schritt &s : schritte) {
        Taste(s.taste);
        EXPECT_EQ(Stelle(form.BrettLinks), s.danach) << "after key " << std::hex << s.taste;
    }
    EXPECT_TRUE(LinksAmZug) << "moving chooses nothing";
}

TEST_F(Tastatur, FokusGehtJedenZugAufDasBrettDesMenschenAmZug)
{
    Starten();
    EXPECT_EQ(QApplication::focusWidget(), form.BrettLinks);
    EXPECT_EQ(Stelle(form.BrettLinks), Zelle(1, 1)) << "a new board starts top left";
    EXPECT_TRUE(form.BrettLinks->NimmtTasten());
    EXPECT_FALSE(form.BrettRechts->NimmtTasten());

    // Return on [3, 2] with its answer: covered as by a click, yellow chip.
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Down);
    AktLoesung = FeldLinks(3, 2).Loesung;
    Taste(Qt::Key_Return);
    EXPECT_FALSE(FeldLinks(3, 2).Erhaben);
    EXPECT_EQ(form.PaintBox1->Canvas.Pixel(2 * 58 + 26, 58 + 26), clYellow);
    ASSERT_FALSE(LinksAmZug);
    EXPECT_EQ(QApplication::focusWidget(), form.BrettRechts);
    EXPECT_FALSE(form.BrettLinks->NimmtTasten());

    // Tom chooses a wrong cell with Space: the message, then Lena's turn,
    // back on the cell she last stood on.
    AktLoesung = "keine";
    Taste(Qt::Key_Down);
    Taste(Qt::Key_Space, QStringLiteral(" "));
    ASSERT_EQ(attrappe.Meldungen.size(), 1u);
    EXPECT_EQ(attrappe.Meldungen[0].Titel, "Fehler");
    EXPECT_TRUE(FeldRechts(1, 2).Erhaben);
    ASSERT_TRUE(LinksAmZug);
    EXPECT_EQ(QApplication::focusWidget(), form.BrettLinks);
    EXPECT_EQ(Stelle(form.BrettLinks), Zelle(3, 2));
    EXPECT_EQ(Stelle(form.BrettRechts), Zelle(1, 2));

    // Tab goes on to "Ende"; Return there, once the message is half a
    // second past, presses it.
    Taste(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.EndeButton);
    attrappe.Zeit += TBingoForm::TastenRuheNachMeldung;
    Taste(Qt::Key_Return);
    Abarbeiten();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Tastatur, ImZugDesComputersNimmtDasBrettKeineTasten)
{
    SpielerRechts = "PC";
    Starten();
    ASSERT_EQ(QApplication::focusWidget(), form.BrettLinks);
    int versuche = 0;
    Zelle waehrenddessen;
    attrappe.BeimPumpen = [&] {
        if (form.Spiel.ComputerZieht() && versuche == 0) {
            ++versuche;
            for (const int taste : {Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_Return,
                     Qt::Key_Enter, Qt::Key_Space}) {
                Taste(taste);
            }
            waehrenddessen = Stelle(form.BrettLinks);
        }
    };
    AktLoesung = FeldLinks(1, 1).Loesung;
    Taste(Qt::Key_Return);
    attrappe.BeimPumpen = nullptr;

    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(waehrenddessen, Zelle(1, 1)) << "no key moved on the board";
    EXPECT_EQ(Bedeckt(FeldLinks), 1) << "only the person's own choice";
    EXPECT_LE(Bedeckt(FeldRechts), 1) << "only the computer's own move";
    EXPECT_TRUE(form.isVisible()) << "no key reached Ende";
    EXPECT_TRUE(LinksAmZug) << "the person's turn again";
    EXPECT_TRUE(form.BrettLinks->NimmtTasten());
}

TEST_F(Tastatur, VerirrteTastenNachDerSiegmeldungAendernNichts)
{
    SpielerRechts = "PC";
    Starten();
    for (int spalte = 1; spalte <= 4; ++spalte) {
        FeldLinks(spalte, 1).Erhaben = false;
    }
    Taste(Qt::Key_End);
    AktLoesung = FeldLinks(5, 1).Loesung;
    Taste(Qt::Key_Return);
    ASSERT_EQ(attrappe.Meldungen.size(), 1u);
    EXPECT_EQ(attrappe.Meldungen[0].Text, "Lena hat gewonnen!");
    ASSERT_TRUE(SpielVorbei);
    EXPECT_EQ(QApplication::focusWidget(), form.PassButton) << "the focus goes to Nochmal";

    // The Return that closed the message, once more, and more keys.
    for (const int taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Left}) {
        Taste(taste);
    }
    Abarbeiten();
    EXPECT_TRUE(form.isVisible()) << "Ende was not pressed";
    EXPECT_TRUE(SpielVorbei);
    EXPECT_EQ(form.PassButton->text(), QStringLiteral("&Nochmal"));
    EXPECT_EQ(Bedeckt(FeldLinks), 5);
    EXPECT_EQ(Stelle(form.BrettLinks), Zelle(5, 1));
    EXPECT_EQ(attrappe.Meldungen.size(), 1u);

    // Half a second after the message, Space on "Nochmal" starts the next match.
    form.PassButton->setFocus();
    attrappe.Zeit += TBingoForm::TastenRuheNachMeldung;
    Taste(Qt::Key_Space, QStringLiteral(" "));
    Abarbeiten();
    EXPECT_FALSE(SpielVorbei);
    EXPECT_EQ(form.PassButton->text(), QStringLiteral("Ich &passe"));
    EXPECT_EQ(QApplication::focusWidget(), form.BrettLinks);
    EXPECT_EQ(Bedeckt(FeldLinks), 0);
}

TEST_F(Tastatur, TasteGleichNachEinerMeldungWaehltNichts)
{
    // Time passes only when the test says so.
    attrappe.ZeitJePumpe = 0;
    Starten();
    // Lena's wrong choice; the Return that closed its message comes once more.
    AktLoesung = "keine";
    Taste(Qt::Key_Return);
    ASSERT_EQ(attrappe.Meldungen.size(), 1u);
    ASSERT_FALSE(LinksAmZug);
    ASSERT_EQ(QApplication::focusWidget(), form.BrettRechts);
    AktLoesung = FeldRechts(1, 1).Loesung;
    attrappe.Zeit += TBingoForm::TastenRuheNachMeldung - 1;
    for (const int taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        Taste(taste);
    }
    EXPECT_FALSE(LinksAmZug) << "a key just after the message chose a cell";
    EXPECT_TRUE(FeldRechts(1, 1).Erhaben);
    EXPECT_EQ(attrappe.Meldungen.size(), 1u);

    // Half a second after it, Return chooses again.
    attrappe.Zeit += 1;
    Taste(Qt::Key_Return);
    EXPECT_FALSE(FeldRechts(1, 1).Erhaben);
    EXPECT_TRUE(LinksAmZug);
}

// A key on a button of the window right after a message was meant for the
// message: Space, Return or Enter on "Ende" press nothing. Half a second
// later they do; an Alt key is deliberate and works at once.
TEST_F(Tastatur, TasteGleichNachEinerMeldungDruecktKeinenKnopf)
{
    attrappe.ZeitJePumpe = 0;
    Starten();
    // Lena's wrong choice: a message; then Tom's turn.
    AktLoesung = "keine";
    Taste(Qt::Key_Return);
    ASSERT_EQ(attrappe.Meldungen.size(), 1u);
    ASSERT_FALSE(LinksAmZug);
    AktLoesung = "keine";
    attrappe.Zeit += TBingoForm::TastenRuheNachMeldung - 1;

    struct TFall
    {
        const char *wie;
        std::function<void()> druecken;
    };
    const TFall faelle[] = {
        {"Return on Ende",
            [this] {
                form.EndeButton->setFocus();
                Taste(Qt::Key_Return);
            }},
        {"Enter on Ende",
            [this] {
                form.EndeButton->setFocus();
                Taste(Qt::Key_Enter);
            }},
        {"Space on Ende",
            [this] {
                form.EndeButton->setFocus();
                Taste(Qt::Key_Space, QStringLiteral(" "));
            }},
    };
    for (const TFall &fall : faelle) {
        fall.druecken();
        EXPECT_FALSE(form.EndeButton->isDown()) << fall.wie;
        Abarbeiten();
        EXPECT_TRUE(form.isVisible()) << fall.wie;
        EXPECT_FALSE(LinksAmZug) << fall.wie << ": Tom's turn goes on";
    }

    // Alt+P passes at once (a button pressed by its Alt key goes down and
    // is let go a moment later); half a second after the message Return on
    // Ende ends.
    QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(form.PassButton->isDown());
    EXPECT_TRUE(QTest::qWaitFor([] { return LinksAmZug; })) << "Tom passed";
    attrappe.Zeit += 1;
    form.EndeButton->setFocus();
    Taste(Qt::Key_Return);
    Abarbeiten();
    EXPECT_FALSE(form.isVisible());
}

// The notices a screen reader was shown in the game window, by name.
QStringList Benachrichtigungen(const TBingoForm &form)
{
    QStringList namen;
    for (const TMeldungZeile *meldung : form.findChildren<TMeldungZeile *>()) {
        QAccessibleInterface *zugang =
            QAccessible::queryAccessibleInterface(const_cast<TMeldungZeile *>(meldung));
        if (meldung->isVisible() && zugang->role() == QAccessible::Notification) {
            namen << zugang->text(QAccessible::Name);
        }
    }
    return namen;
}

TEST_F(Tastatur, JederZugWirdAlsBenachrichtigungGesagt)
{
    SpielerRechts = "PC";
    Starten();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window)
        << "a window of its own, not a dialog";
    // The turn's start: the task without "=", and the focused cell.
    QString aufgabe = form.Label1->text();
    aufgabe.chop(2);
    const QString start = QStringLiteral("Aufgabe %1. Feld %2, Zeile 1, Spalte 1, frei")
                              .arg(aufgabe, QString::fromStdString(FeldLinks(1, 1).Loesung));
    EXPECT_TRUE(Benachrichtigungen(form).contains(start))
        << Benachrichtigungen(form).join('|').toStdString();

    // A right choice: "Richtig", the computer's move, the next start.
    AktLoesung = FeldLinks(1, 1).Loesung;
    Taste(Qt::Key_Return);
    Abarbeiten();
    const QStringList gesagt = Benachrichtigungen(form);
    EXPECT_TRUE(gesagt.contains(QStringLiteral("Richtig")));
    EXPECT_TRUE(std::any_of(gesagt.begin(), gesagt.end(), [](const QString &text) {
        return text.startsWith(QStringLiteral("PC deckt ")) || text == QStringLiteral("PC passt");
    })) << gesagt.join('|').toStdString();
    EXPECT_TRUE(gesagt.contains(
        QStringLiteral("Aufgabe %1. Feld %2, Zeile 1, Spalte 1, abgedeckt")
            .arg(form.Label1->text().chopped(2), QString::fromStdString(FeldLinks(1, 1).Loesung))))
        << gesagt.join('|').toStdString();
}

TEST_F(Tastatur, DerRoteChipDerLoesungIstFuerDenBildschirmleserFrei)
{
    Starten();
    // Lena passes with the answer open on her board at [2, 3].
    AktLoesung = FeldLinks(2, 3).Loesung;
    QAccessibleInterface *zelle = QAccessible::queryAccessibleInterface(form.BrettLinks)->child(11);
    bool gelesen = false;
    attrappe.BeiMeldung = [&](const TMeldung &meldung) {
        ASSERT_EQ(meldung.Text, "Das ist die Lösung!");
        EXPECT_FALSE(FeldLinks(2, 3).Erhaben) << "the red chip shows";
        EXPECT_FALSE(zelle->state().checked);
        EXPECT_EQ(zelle->text(QAccessible::Description), QStringLiteral("Zeile 3, Spalte 2, frei"));
        gelesen = true;
    };
    form.PassButton->click();
    Abarbeiten();
    EXPECT_TRUE(gelesen);
    EXPECT_TRUE(Benachrichtigungen(form).contains(
        QStringLiteral("Lena passt. Die Lösung %1 stand in Zeile 3, Spalte 2")
            .arg(QString::fromStdString(FeldLinks(2, 3).Loesung))))
        << Benachrichtigungen(form).join('|').toStdString();
}

// The window's picture around the focused cell.
QImage Ausschnitt(TBingoForm &form, const TBrett *brett)
{
    return form.grab(brett->geometry()).toImage();
}

TEST_F(Tastatur, FokusringDunkelUndHellAufBeidenChipfarben)
{
    Starten();
    // Lena's focus on a covered cell [2, 2]; then Tom's on his covered [4, 3].
    FeldLinks(2, 2).Erhaben = false;
    FeldLinks(2, 2).Modus = 2;
    FeldRechts(4, 3).Erhaben = false;
    FeldRechts(4, 3).Modus = 2;
    form.FormPaint();
    form.BrettLinks->ZelleSetzen(2, 2);
    Abarbeiten();
    const QImage links = Ausschnitt(form, form.BrettLinks);
    AktLoesung = "keine";
    form.PassButton->click();
    form.BrettRechts->ZelleSetzen(4, 3);
    Abarbeiten();
    const QImage rechts = Ausschnitt(form, form.BrettRechts);
    ASSERT_FALSE(links.isNull());

    const double dpr = links.devicePixelRatio();
    const auto farbe = [&](const QImage &bild, int x, int y) {
        return bild.pixelColor(
            static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr));
    };
    struct Fall
    {
        const QImage &bild;
        Zelle zelle;
        QColor chip;
    };
    for (const Fall &f : {Fall {links, {2, 2}, Qt::yellow}, Fall {rechts, {4, 3}, Qt::green}}) {
        // The cell's edge in the widget: 4 pixels in, 58 apart.
        const int l = FokusRingAussen + (f.zelle.first - 1) * 58;
        const int t = FokusRingAussen + (f.zelle.second - 1) * 58;
        const int mitteY = t + 27;
        EXPECT_EQ(farbe(f.bild, l - 3, mitteY), QColor(Qt::black)) << "dark outside the cell";
        EXPECT_EQ(farbe(f.bild, l - 1, mitteY), QColor(Qt::black));
        EXPECT_EQ(farbe(f.bild, l, mitteY), QColor(Qt::white)) << "light on its edge";
        EXPECT_EQ(farbe(f.bild, l + 1, mitteY), QColor(Qt::white));
        EXPECT_EQ(farbe(f.bild, l + 2, mitteY), QColor(Qt::black)) << "dark inside";
        EXPECT_EQ(farbe(f.bild, l + 3, mitteY), f.chip) << "the chip whole inside the ring";
        EXPECT_EQ(farbe(f.bild, l + 12, mitteY), f.chip) << "the chip shows inside the ring";
        // The same on the top edge, and none round a cell without the focus.
        EXPECT_EQ(farbe(f.bild, l + 27, t - 2), QColor(Qt::black));
        EXPECT_EQ(farbe(f.bild, l + 27, t + 1), QColor(Qt::white));
        const int andere = f.zelle.first == 1 ? 58 : -58;
        EXPECT_NE(farbe(f.bild, l + andere - 2, mitteY), QColor(Qt::black));
    }

    // Both chip colours in one picture, for a person to look at.
    if (const char *datei = std::getenv("ZIFFERLIX_FOKUSRING_BILD")) {
        QImage beide(
            links.width() * 2 + static_cast<int>(20 * dpr), links.height(), QImage::Format_RGB32);
        beide.fill(QColor(0xD4, 0xD0, 0xC8));
        QPainter maler(&beide);
        // Pixel for pixel, at the scale they were taken.
        QImage l = links.copy();
        QImage r = rechts.copy();
        l.setDevicePixelRatio(1);
        r.setDevicePixelRatio(1);
        maler.drawImage(0, 0, l);
        maler.drawImage(l.width() + static_cast<int>(20 * dpr), 0, r);
        maler.end();
        EXPECT_TRUE(beide.save(QString::fromLocal8Bit(datei)));
    }

    // A board whose turn it is not shows no ring.
    const QImage ohne = Ausschnitt(form, form.BrettLinks);
    EXPECT_NE(farbe(ohne, FokusRingAussen + 58 - 3, FokusRingAussen + 58 + 27), QColor(Qt::black));
}

TEST_F(Tastatur, BretterSindTabellenIhrerZellenFuerDenBildschirmleser)
{
    SpielerRechts = "PC";
    Starten();
    QAccessibleInterface *brett = QAccessible::queryAccessibleInterface(form.BrettLinks);
    ASSERT_NE(brett, nullptr);
    EXPECT_EQ(brett->role(), QAccessible::Table);
    EXPECT_EQ(brett->text(QAccessible::Name), QStringLiteral("Brett von Lena"));
    ASSERT_EQ(brett->childCount(), 25);
    QAccessibleTableInterface *tabelle = brett->tableInterface();
    ASSERT_NE(tabelle, nullptr);
    EXPECT_EQ(tabelle->rowCount(), 5);
    EXPECT_EQ(tabelle->columnCount(), 5);

    // Row 2, column 3: the seventh child, row by row.
    QAccessibleInterface *zelle = brett->child(7);
    ASSERT_EQ(tabelle->cellAt(1, 2), zelle);
    EXPECT_EQ(zelle->role(), QAccessible::Cell);
    EXPECT_EQ(zelle->text(QAccessible::Name), QString::fromStdString(FeldLinks(3, 2).Loesung));
    EXPECT_EQ(zelle->text(QAccessible::Description), QStringLiteral("Zeile 2, Spalte 3, frei"));
    EXPECT_FALSE(zelle->state().checked);
    EXPECT_EQ(zelle->parent(), brett);
    EXPECT_EQ(brett->indexOfChild(zelle), 7);
    EXPECT_TRUE(brett->child(0)->state().focused);
    QAccessibleActionInterface *aktion = zelle->actionInterface();
    ASSERT_NE(aktion, nullptr);
    EXPECT_EQ(aktion->actionNames(), QStringList {QStringLiteral("press")});

    // The computer's board: unavailable, its press does nothing.
    QAccessibleInterface *pc = QAccessible::queryAccessibleInterface(form.BrettRechts);
    EXPECT_EQ(pc->text(QAccessible::Name), QStringLiteral("Brett von PC"));
    EXPECT_TRUE(pc->state().disabled);
    AktLoesung = FeldRechts(1, 1).Loesung;
    pc->child(0)->actionInterface()->doAction(QStringLiteral("press"));
    Abarbeiten();
    EXPECT_TRUE(FeldRechts(1, 1).Erhaben);
    EXPECT_TRUE(LinksAmZug);

    // The task label reads the task; the clock is a progress indicator, full.
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(form.Label1);
    EXPECT_EQ(label->text(QAccessible::Name), form.Label1->text());
    QAccessibleInterface *uhr = QAccessible::queryAccessibleInterface(form.Uhr);
    EXPECT_EQ(uhr->role(), QAccessible::ProgressBar);
    ASSERT_NE(uhr->valueInterface(), nullptr);
    EXPECT_EQ(uhr->valueInterface()->currentValue().toInt(), 100);
    EXPECT_EQ(uhr->valueInterface()->maximumValue().toInt(), 100);

    // "press" on Lena's cell with the answer: covered, checked, "abgedeckt",
    // and "Richtig" said (the computer's move said after it).
    AktLoesung = FeldLinks(3, 2).Loesung;
    aktion->doAction(QStringLiteral("press"));
    Abarbeiten();
    EXPECT_FALSE(FeldLinks(3, 2).Erhaben);
    EXPECT_TRUE(zelle->state().checked);
    EXPECT_EQ(
        zelle->text(QAccessible::Description), QStringLiteral("Zeile 2, Spalte 3, abgedeckt"));
    EXPECT_EQ(Stelle(form.BrettLinks), Zelle(3, 2)) << "the press moved the focus there";
    const QString ansage = form.Ansage->accessibleName();
    EXPECT_TRUE(
        ansage.startsWith(QStringLiteral("PC deckt ")) || ansage == QStringLiteral("PC passt"))
        << ansage.toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.Ansage)->role(), QAccessible::StatusBar);
}

TEST(TitelBildKnoepfe, DieVierBilderOeffnenIhreMenues)
{
    SpielstandZuruecksetzen();
    TPlattformAttrappe attrappe;
    TFinger finger;
    TTitelBild titel(QStringList {QStringLiteral("zifferlix")});
    Zeigen(titel);
    QApplication::setActiveWindow(&titel);
    Abarbeiten();
    EXPECT_EQ(QApplication::focusWidget(), titel.BildKnoepfe[0]) << "the first focus is on +";
    const char *namen[] = {"Plus", "Minus", "Mal", "Geteilt"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(namen[i]);
        TBildKnopf *knopf = titel.BildKnoepfe[i];
        EXPECT_EQ(QAccessible::queryAccessibleInterface(knopf)->role(), QAccessible::Button);
        EXPECT_EQ(knopf->accessibleName(), QString::fromUtf8(namen[i]));
        QMenu *menue = titel.MainMenu1->actions()[static_cast<qsizetype>(i)]->menu();
        EXPECT_EQ(menue->title().remove(QLatin1Char('&')), QString::fromUtf8(namen[i]));
        // Pressed with Return, with Space, with the mouse and with a finger, the menu opens
        // with its first item highlighted: a screen reader speaks it, and
        // Return chooses it.
        const std::pair<const char *, std::function<void()>> wege[] = {
            {"Return",
                [knopf] {
                    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QCoreApplication::sendEvent(knopf, &druck);
                }},
            {"Space",
                [knopf] {
                    const QString leer(QLatin1Char(' '));
                    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, leer);
                    QCoreApplication::sendEvent(knopf, &druck);
                    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, leer);
                    QCoreApplication::sendEvent(knopf, &los);
                }},
            {"click",
                [knopf] {
                    knopf->click();
                }},
            {"finger",
                [knopf, &finger] {
                    const QPoint mitte = knopf->rect().center();
                    QTest::touchEvent(knopf, finger.Geraet()).press(0, mitte, knopf);
                    QTest::touchEvent(knopf, finger.Geraet()).release(0, mitte, knopf);
                }},
        };
        for (const auto &[weg, druecken] : wege) {
            SCOPED_TRACE(weg);
            knopf->setFocus();
            druecken();
            Abarbeiten();
            EXPECT_TRUE(menue->isVisible());
            EXPECT_EQ(QApplication::activePopupWidget(), menue);
            ASSERT_GE(menue->actions().size(), 2);
            EXPECT_EQ(menue->activeAction(), menue->actions()[0]);
            // Down goes on from there.
            QKeyEvent runter(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menue, &runter);
            EXPECT_EQ(menue->activeAction(), menue->actions()[1]);
            menue->hide();
            Abarbeiten();
        }
    }
    // The menu bar by touch: a tap on "Programm" opens it.
    QAction *programm = titel.MainMenu1->actions()[5];
    ASSERT_EQ(programm->text(), QStringLiteral("Pr&ogramm"));
    const QPoint mitte = titel.MainMenu1->actionGeometry(programm).center();
    QTest::touchEvent(titel.MainMenu1, finger.Geraet()).press(0, mitte, titel.MainMenu1);
    QTest::touchEvent(titel.MainMenu1, finger.Geraet()).release(0, mitte, titel.MainMenu1);
    Abarbeiten();
    EXPECT_TRUE(programm->menu()->isVisible());
    programm->menu()->hide();
    Abarbeiten();
    SpielstandZuruecksetzen();
}

} // namespace
