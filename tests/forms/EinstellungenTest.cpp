/*
 * Tests the settings dialog TEinstell against the global match state it reads and writes. The
 * fixture resets those globals around each test; a test then builds a form, works its fields,
 * buttons and keys, and compares the globals with what Ok, Abbruch or a refusal should leave.
 * Order matters: building the form already stores the names it shows, so a stored right player
 * meant to last is set afterwards. Text set by setText and text entered through Tippen are
 * different cases here, as only typed names survive a change of SpielArt.
 */
#include "Einstellungen.h"
#include "Farben.h"
#include "MyButtons.h"
#include "PlattformAttrappe.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"

#include "FensterHilfen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The settings dialog with "Anna" as the stored left player; message boxes
// are recorded and answered with OK.
class Einstell : public testing::Test
{
protected:
    void SetUp() override { Anfang(); }

    // The match state at the start, with the left player "Anna".
    static void Anfang()
    {
        // The name comes after the reset, so that the reset cannot overwrite it.
        SpielstandZuruecksetzen();
        SpielerLinks = "Anna";
    }

    // The globals outlive the fixture, so values stored by one test would otherwise reach the next
    // one in the same process.
    void TearDown() override { SpielstandZuruecksetzen(); }

    // Shown and active, as a person sees it.
    static void Aktiv(TEinstell &form)
    {
        Zeigen(form);
        // QApplication::focusWidget() names a field only while its window is active, so tests that
        // check the focus go through here first.
        QApplication::setActiveWindow(&form);
        Abarbeiten();
    }

    // A new one belongs to each test, but not to each round of a loop inside a test; such loops
    // must clear Meldungen themselves.
    TPlattformAttrappe attrappe;
};

// What a name field shows: its text, and whether it is free to type in
// (window colour) or locked (inactive colour).
struct Feld
{
    const char *text;
    bool frei;
};

void FeldPruefen(const QLineEdit *edit, const Feld &soll, const char *name)
{
    // Names the field in a failure, which would otherwise point only at a line of this helper.
    SCOPED_TRACE(name);
    EXPECT_EQ(edit->text().toStdString(), soll.text);
    EXPECT_EQ(edit->isEnabled(), soll.frei);
    const QRgb farbe = FarbeZuQRgb(soll.frei ? clWindow : clInactiveCaptionText);
    // Qt paints a disabled widget from the Disabled group, so checking Active alone would miss the
    // colour a locked field really shows.
    for (const QPalette::ColorGroup gruppe : {QPalette::Active, QPalette::Disabled}) {
        EXPECT_EQ(edit->palette().color(gruppe, QPalette::Base).rgb(), farbe) << gruppe;
    }
}

TEST_F(Einstell, NachDemErzeugen)
{
    // Set before the form is built, to show that building it replaces "Bob" with the "PC" of the
    // locked field.
    SpielerRechts = "Bob";
    TEinstell form;
    EXPECT_EQ(form.SpielArtIndex(), 0);
    EXPECT_TRUE(form.SpielArt->button(0)->isChecked());
    FeldPruefen(form.Edit1, {"Anna", true}, "Edit1");
    FeldPruefen(form.Edit2, {"PC", false}, "Edit2");
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("30"));
    EXPECT_EQ(form.TrackBar1->value(), 2);
    // The names are stored back as the fields hold them; nothing else is.
    EXPECT_EQ(SpielerLinks, "Anna");
    EXPECT_EQ(SpielerRechts, "PC");
    // TrackBar1 already shows 2, but the slider's value is stored only by Ok.
    EXPECT_EQ(CursorTempo, 1);

    // The locked field is drawn in its colour.
    Zeigen(form);
    // The middle of the field lies well to the right of the short text "PC", so this pixel is
    // background and not part of a letter.
    const QImage bild = form.Edit2->grab().toImage();
    EXPECT_EQ(QRgbZuFarbe(bild.pixel(bild.width() / 2, bild.height() / 2)),
        FarbeZuRgb(clInactiveCaptionText));
}

TEST_F(Einstell, OkGleichNachDemErzeugen)
{
    // Set before the form is built and still replaced by 30 on Ok: Edit3 starts at 30 whatever
    // time is stored.
    MaxBedenkzeit = 99;
    TEinstell form;
    form.OkButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(CursorTempo, 2);
    EXPECT_EQ(MaxBedenkzeit, 30);
    EXPECT_EQ(SpielerLinks, "Anna");
    EXPECT_EQ(SpielerRechts, "PC");
    EXPECT_TRUE(attrappe.Meldungen.empty());
}

struct ZeitFall
{
    const char *text;
    std::optional<int32_t> wert; // nothing: refused
};

TEST_F(Einstell, BedenkzeitLesen)
{
    // A leading blank, a minus sign and hexadecimal with "$" or "0x" are taken ("$1E" is 1 * 16 +
    // 14 = 30); a trailing blank is not. 2147483648 is one more than an int32_t can hold.
    const ZeitFall faelle[] = {
        {" 45", 45},
        {"0", 0},
        {"-5", -5},
        {"$1E", 30},
        {"0x1e", 30},
        {"45 ", std::nullopt},
        {"4,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const ZeitFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << '"' << f.text << '"');
        // SetUp runs once for the whole test, while an accepted case stores "Bert" and 5. Without
        // this the next form would start from those values.
        Anfang();
        // Neither the 30 that Edit3 starts with nor a value in the table, so a refused case that
        // stored something would be noticed.
        MaxBedenkzeit = 99;
        TEinstell form;
        Aktiv(form);
        attrappe.Meldungen.clear();
        // The name and the slider are changed along with the time, so that a refusal proves Ok
        // stores all three or none of them.
        form.Edit1->setText(QStringLiteral("Bert"));
        form.TrackBar1->setValue(5);
        form.Edit3->setText(QString::fromUtf8(f.text));
        form.OkButton->click();
        if (f.wert) {
            EXPECT_TRUE(attrappe.Meldungen.empty());
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(MaxBedenkzeit, *f.wert);
            EXPECT_EQ(SpielerLinks, "Bert");
            EXPECT_EQ(CursorTempo, 5);
            continue;
        }
        // Must be an ASSERT: the next line reads element 0, which does not exist if no message
        // came.
        ASSERT_EQ(attrappe.Meldungen.size(), 1u);
        const TMeldung &m = attrappe.Meldungen[0];
        EXPECT_EQ(m.Text, "Unerlaubtes Zeichen im Eingabefeld!");
        EXPECT_EQ(m.Titel, "Zifferlix");
        EXPECT_EQ(m.Symbol, TMeldungsSymbol::Keins);
        EXPECT_EQ(m.Besitzer, &form);
        EXPECT_TRUE(form.isVisible());
        // click() does not move the focus, and setText does not either, so it can only have come
        // to Edit3 through the refusal.
        EXPECT_EQ(QApplication::focusWidget(), form.Edit3);
        // Nothing is stored.
        EXPECT_EQ(MaxBedenkzeit, 99);
        EXPECT_EQ(SpielerLinks, "Anna");
        EXPECT_EQ(CursorTempo, 1);
    }
}

struct ArtFall
{
    int vorher; // the item chosen before, so that `art` is a change
    int art;
    const char *links; // the stored players
    const char *rechts;
    Feld edit1, edit2;
    int fokus; // 1: Edit1, 2: Edit2
};

TEST_F(Einstell, SpielArtFuelltDieNamenAusDenGespeicherten)
{
    // The field opposite a locked "PC" shows the stored name, except that a stored "PC" becomes
    // "Mensch". The comparison is exact, so "pc" and "Pc" stay as names. Item 1 locks neither
    // field and takes both names as stored, even "PC" twice.
    const ArtFall faelle[] = {
        {0, 1, "Anna", "PC", {"Anna", true}, {"PC", true}, 1},
        {0, 1, "PC", "PC", {"PC", true}, {"PC", true}, 1},
        {0, 2, "Anna", "PC", {"PC", false}, {"Mensch", true}, 2},
        {0, 2, "Anna", "Bob", {"PC", false}, {"Bob", true}, 2},
        {0, 2, "Anna", "pc", {"PC", false}, {"pc", true}, 2},
        {1, 0, "Anna", "Bob", {"Anna", true}, {"PC", false}, 1},
        {2, 0, "PC", "Bob", {"Mensch", true}, {"PC", false}, 1},
        {2, 0, "Pc", "Bob", {"Pc", true}, {"PC", false}, 1},
    };
    for (const ArtFall &f : faelle) {
        SCOPED_TRACE(testing::Message()
            << f.vorher << " -> " << f.art << " with " << f.links << " / " << f.rechts);
        TEinstell form;
        Aktiv(form);
        form.SpielArt->button(f.vorher)->click();
        // Stored only now because building the form writes "PC" as the right player, and because
        // the fields are filled from these globals at the moment the item changes.
        SpielerLinks = f.links;
        SpielerRechts = f.rechts;
        // Text the program put in, not typed by the person, gives way to the
        // stored players.
        form.Edit1->setText(QStringLiteral("getippt"));
        form.Edit2->setText(QStringLiteral("getippt"));
        // Edit3 is never the expected field, so the check below shows that the change of item
        // itself moved the focus.
        form.Edit3->setFocus();
        form.SpielArt->button(f.art)->click();
        EXPECT_EQ(form.SpielArtIndex(), f.art);
        FeldPruefen(form.Edit1, f.edit1, "Edit1");
        FeldPruefen(form.Edit2, f.edit2, "Edit2");
        EXPECT_EQ(QApplication::focusWidget(), f.fokus == 1 ? form.Edit1 : form.Edit2);
    }
}

TEST_F(Einstell, DasGewaehlteNochmalWaehlenAendertNichts)
{
    TEinstell form;
    form.Edit1->setText(QStringLiteral("Xaver"));
    // Item 0 is already chosen from the start, so this click is no change and the fields are not
    // filled again.
    form.SpielArt->button(0)->click();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("Xaver"));
    // Another item shows the stored name where nothing was typed.
    form.SpielArt->button(1)->click();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("Anna"));
}

// Typed as a person types: the field's text chosen whole (Ctrl+A) and
// replaced key by key.
void Tippen(QLineEdit *feld, const QString &text)
{
    feld->setFocus();
    QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(feld, &alles);
    for (const QChar zeichen : text) {
        // The key code is 0 because QLineEdit inserts the event's text. Input by key events makes
        // it emit textEdited, which setText never does; replacing these events by setText would
        // test the other case.
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(zeichen));
        QApplication::sendEvent(feld, &druck);
    }
    // An ASSERT in a helper ends only the helper; the calling test goes on.
    ASSERT_EQ(feld->text(), text);
}

// The arrow keys on the checked item of SpielArt, as a person moves through
// the items: each one passed is chosen.
void Pfeil(TEinstell &form, Qt::Key taste)
{
    // Looked up anew for each press, since the press before has moved the check to another button.
    QAbstractButton *knopf = form.SpielArt->checkedButton();
    knopf->setFocus();
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(knopf, &druck);
}

struct PfeilSchritt
{
    int tippenIn; // 1: Edit1, 2: Edit2, 0: nothing typed before the key
    const char *text;
    Qt::Key taste;
    int art;
    Feld edit1, edit2;
};

// Names typed and not yet confirmed survive a walk through the items with
// the arrow keys: a field that stays free keeps its text, a name covered by
// "PC" comes back, and Ok stores what the fields show.
TEST_F(Einstell, GetippteNamenBleibenBeimWechselDerSpielart)
{
    TEinstell form;
    // Set after the form is built, which has just stored "PC" here.
    SpielerRechts = "Bob"; // stored after a match of two people
    Aktiv(form);
    // Down from item 1 covers "Lotte" with "PC", Up brings it back, and the next Up covers "Max"
    // in the same way. "Lotta" then replaces "Lotte", so the last step must bring back the newer
    // name and not the first one covered.
    const PfeilSchritt schritte[] = {
        {1, "Lotte", Qt::Key_Down, 1, {"Lotte", true}, {"Bob", true}},
        {2, "Max", Qt::Key_Down, 2, {"PC", false}, {"Max", true}},
        {0, "", Qt::Key_Up, 1, {"Lotte", true}, {"Max", true}},
        {0, "", Qt::Key_Up, 0, {"Lotte", true}, {"PC", false}},
        {1, "Lotta", Qt::Key_Down, 1, {"Lotta", true}, {"Max", true}},
        {0, "", Qt::Key_Down, 2, {"PC", false}, {"Max", true}},
        {0, "", Qt::Key_Up, 1, {"Lotta", true}, {"Max", true}},
    };
    for (const PfeilSchritt &s : schritte) {
        SCOPED_TRACE(testing::Message() << "to " << s.art << " after \"" << s.text << '"');
        if (s.tippenIn != 0) {
            Tippen(s.tippenIn == 1 ? form.Edit1 : form.Edit2, QString::fromUtf8(s.text));
        }
        Pfeil(form, s.taste);
        // Each key starts from the item the last one reached, so after a wrong item the remaining
        // steps would mean nothing.
        ASSERT_EQ(form.SpielArtIndex(), s.art);
        FeldPruefen(form.Edit1, s.edit1, "Edit1");
        FeldPruefen(form.Edit2, s.edit2, "Edit2");
    }
    EXPECT_EQ(SpielerLinks, "Anna") << "nothing stored before Ok";
    EXPECT_EQ(SpielerRechts, "Bob");
    // The walk ends on item 1, where both fields are free, so both typed names are stored.
    form.OkButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(SpielerLinks, "Lotta");
    EXPECT_EQ(SpielerRechts, "Max");
}

// Abbruch stores nothing typed, and a typed name that "PC" covered does not
// come back when the dialog is shown again.
TEST_F(Einstell, AbbruchVergisstVerdeckteNamen)
{
    TEinstell form;
    Aktiv(form);
    Pfeil(form, Qt::Key_Down);
    Tippen(form.Edit2, QStringLiteral("Max"));
    Pfeil(form, Qt::Key_Up);
    FeldPruefen(form.Edit2, {"PC", false}, "Edit2");
    form.EscButton->click();
    EXPECT_EQ(SpielerLinks, "Anna");
    EXPECT_EQ(SpielerRechts, "PC");

    // The same form is shown again, not a new one, so a covered name still kept in it would turn
    // up here.
    Aktiv(form);
    Pfeil(form, Qt::Key_Down);
    // Item 1 fills the free field with the stored right player, which is "PC" since the form was
    // built; a remembered name would show "Max".
    FeldPruefen(form.Edit2, {"PC", true}, "Edit2");
}

TEST_F(Einstell, ComputerGegenMenschSpeichertPCLinks)
{
    TEinstell form;
    // Edit2 becomes "Mensch" because the stored right player is "PC" by now. The form need not be
    // shown, as nothing here depends on focus.
    form.SpielArt->button(2)->click();
    form.OkButton->click();
    EXPECT_EQ(SpielerLinks, "PC");
    EXPECT_EQ(SpielerRechts, "Mensch");
}

TEST_F(Einstell, ZweimalPCGehtNicht)
{
    MaxBedenkzeit = 99;
    TEinstell form;
    Aktiv(form);
    // Only item 1 leaves both fields free, so only there can a person enter "PC" twice.
    form.SpielArt->button(1)->click();
    form.Edit1->setText(QStringLiteral("PC"));
    form.Edit2->setText(QStringLiteral("PC"));
    // Checked before the think time, which would be refused.
    form.Edit3->setText(QStringLiteral("abc"));
    // Moves the focus away from Edit1, so that finding it there after the click shows the refusal
    // put it back.
    form.Edit3->setFocus();
    form.OkButton->click();
    EXPECT_TRUE(form.isVisible());
    // This refusal gives no message, unlike the one for the think time; the open dialog and the
    // focus are its only signs.
    EXPECT_TRUE(attrappe.Meldungen.empty());
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
    EXPECT_EQ(SpielerLinks, "Anna");
    EXPECT_EQ(SpielerRechts, "PC");
    EXPECT_EQ(MaxBedenkzeit, 99);
    EXPECT_EQ(CursorTempo, 1);
}

TEST_F(Einstell, SchliessenOhneOkSpeichertNichtsUndDieFelderBleiben)
{
    const std::pair<const char *, std::function<void(TEinstell &)>> wege[] = {
        {"Abbruch",
            [](TEinstell &form) {
                form.EscButton->click();
            }},
        {"title bar",
            [](TEinstell &form) {
                form.close();
            }},
    };
    for (const auto &[name, schliessen] : wege) {
        SCOPED_TRACE(name);
        // The round before ended with Ok and stored "Bert", 45 and 5, which would spoil the checks
        // for 30 and 1.
        Anfang();
        TEinstell form;
        Aktiv(form);
        form.Edit1->setText(QStringLiteral("Bert"));
        form.Edit3->setText(QStringLiteral("45"));
        form.TrackBar1->setValue(5);
        schliessen(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(SpielerLinks, "Anna");
        EXPECT_EQ(MaxBedenkzeit, 30);
        EXPECT_EQ(CursorTempo, 1);

        // Shown again without being rebuilt: the rejected entries are still in the fields, and Ok
        // now stores them.
        Aktiv(form);
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("Bert"));
        EXPECT_EQ(form.Edit3->text(), QStringLiteral("45"));
        EXPECT_EQ(form.TrackBar1->value(), 5);
        form.OkButton->click();
        EXPECT_EQ(SpielerLinks, "Bert");
        EXPECT_EQ(MaxBedenkzeit, 45);
        EXPECT_EQ(CursorTempo, 5);
    }
}

TEST_F(Einstell, NamenWerdenAufAchtzigZeichenGekuerzt)
{
    TEinstell form;
    // Typing has no limit, not even Qt's usual one of 32767 characters.
    const QString riesig(40000, QLatin1Char('x'));
    form.Edit2->setText(riesig);
    EXPECT_EQ(form.Edit2->text().size(), riesig.size());

    // "ä" takes two bytes in UTF-8, so the expected 80 letters are 160 bytes: the limit counts
    // characters and never cuts one in half.
    form.Edit1->setText(QString(100, QChar(0xE4)));
    form.OkButton->click();
    std::string erwartet;
    for (int i = 0; i < 80; ++i) {
        erwartet += "ä";
    }
    EXPECT_EQ(SpielerLinks, erwartet);
}

TEST_F(Einstell, TastenReturnUndEscape)
{
    // The flag says whether the key closes the dialog and stores. Escape, which rejects a plain
    // QDialog, must leave this one open with nothing stored.
    const std::pair<Qt::Key, bool> faelle[] = {
        {Qt::Key_Return, true},
        {Qt::Key_Enter, true},
        {Qt::Key_Escape, false},
    };
    for (const auto &[taste, schliesst] : faelle) {
        SCOPED_TRACE(taste);
        Anfang();
        TEinstell form;
        Aktiv(form);
        ASSERT_EQ(QApplication::focusWidget(), form.Edit1);
        form.Edit1->setText(QStringLiteral("Bert"));
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
        // A line edit passes on keys it does not use to its parents, which is how the dialog gets
        // them from Edit1.
        QApplication::sendEvent(form.Edit1, &druck);
        EXPECT_EQ(form.isVisible(), !schliesst);
        EXPECT_EQ(SpielerLinks, schliesst ? "Bert" : "Anna");
    }
}

TEST_F(Einstell, FensterWieEntworfen)
{
    TEinstell form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    const Qt::WindowFlags flaggen = form.windowFlags();
    EXPECT_TRUE(flaggen & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flaggen & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flaggen & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flaggen & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flaggen & Qt::WindowContextHelpButtonHint);

    // geometry() counts from the widget's own parent, so SpielArtBox and Edit3 can both begin at
    // 16, 16 without overlapping.
    const std::pair<QWidget *, QRect> lagen[] = {
        {form.SpielArtBox, {16, 16, 177, 105}},
        {form.NamenBox, {224, 16, 265, 105}},
        {form.Edit1, {72, 24, 177, 21}},
        {form.Edit2, {72, 64, 177, 21}},
        {form.ZeitBox, {16, 144, 177, 73}},
        {form.Edit3, {16, 16, 41, 21}},
        {form.SpeedBox, {224, 144, 265, 73}},
        {form.TrackBar1, {8, 16, 249, 25}},
        {form.OkButton, {96, 240, 65, 33}},
        {form.EscButton, {312, 240, 65, 33}},
    };
    EXPECT_TRUE(form.OkButton->isDefault());
    EXPECT_FALSE(form.EscButton->isDefault());
    // Run before and after showing, because showing is when Qt may still adjust sizes and
    // positions.
    const auto pruefen = [&] {
        EXPECT_EQ(form.size(), QSize(506, 289));
        for (const auto &[widget, lage] : lagen) {
            EXPECT_EQ(widget->geometry(), lage) << widget->metaObject()->className();
        }
    };
    pruefen();
    Zeigen(form);
    pruefen();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(192, 109));
    EXPECT_EQ(form.Label4->pos(), QPoint(120, 48));

    EXPECT_EQ(form.TrackBar1->minimum(), 1);
    EXPECT_EQ(form.TrackBar1->maximum(), 7);
    EXPECT_EQ(form.TrackBar1->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(form.TrackBar1->tickInterval(), 1);
    EXPECT_EQ(form.TrackBar1->pageStep(), 1);
    EXPECT_EQ(form.Label1->buddy(), form.Edit1);
    EXPECT_EQ(form.Label2->buddy(), form.Edit2);

    // The tab order, from Edit1 round to Edit1.
    const std::vector<QWidget *> reihe = {form.Edit1, form.Edit2, form.Edit3, form.TrackBar1,
        form.OkButton, form.EscButton, form.SpielArt->button(0), form.SpielArt->button(1),
        form.SpielArt->button(2)};
    std::vector<QWidget *> gefunden = {form.Edit1};
    // The focus chain is a ring that also holds widgets Tab does not stop at, so these and the
    // form are skipped. The limit of 20 ends the walk with a failed comparison should the chain
    // not lead back to Edit1 as expected.
    for (QWidget *w = form.Edit1->nextInFocusChain(); w != form.Edit1 && gefunden.size() < 20;
         w = w->nextInFocusChain()) {
        if (w != &form && (w->focusPolicy() & Qt::TabFocus)) {
            gefunden.push_back(w);
        }
    }
    EXPECT_EQ(gefunden, reihe);
}

} // namespace
