// The computer's glide where the real pointer cannot be moved: the drawn
// hand takes every step over the window instead.
#include "ZeigerHand.h"

#include "FensterHilfen.h"
#include "MyButtons.h"
#include "PlattformAttrappe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// ZIFFERLIX_HAND unset while it lives, as it was after: the hand is chosen
// by the desktop, not by the environment the tests run in.
class TOhneErzwungeneHand
{
public:
    TOhneErzwungeneHand()
    {
        if (const char *wert = std::getenv(Name)) {
            vorher = wert;
        }
        ::unsetenv(Name);
    }
    ~TOhneErzwungeneHand()
    {
        if (vorher) {
            ::setenv(Name, vorher->c_str(), 1);
        }
    }
    TOhneErzwungeneHand(const TOhneErzwungeneHand &) = delete;
    TOhneErzwungeneHand &operator=(const TOhneErzwungeneHand &) = delete;

private:
    static constexpr const char *Name = "ZIFFERLIX_HAND";
    std::optional<std::string> vorher;
};

// A window at 100, 100 (400 x 300) that is active, the stand-in desktop and
// the hand in front of it; the real pointer rests at 5, 5.
class Hand : public testing::Test
{
protected:
    void SetUp() override
    {
        CursorTempo = 7;
        fenster.setGeometry(100, 100, 400, 300);
        Zeigen(fenster);
        QApplication::setActiveWindow(&fenster);
        Abarbeiten();
        attrappe.Zeiger = {5, 5};
        vorher = PlattformSetzen(&hand);
        // Where the hand's fingertip stands at each step of a glide.
        attrappe.BeimPumpen = [this] {
            QWidget *bild = hand.Hand();
            if (bild != nullptr && bild->isVisible()) {
                const QPoint spitze =
                    fenster.mapToGlobal(bild->pos() + QPoint(HandSpitze.X, HandSpitze.Y));
                gesehen.push_back({spitze.x(), spitze.y()});
            }
        };
    }

    void TearDown() override
    {
        PlattformSetzen(vorher);
        CursorTempo = 1;
    }

    bool HandSichtbar() const { return hand.Hand() != nullptr && hand.Hand()->isVisible(); }

    TOhneErzwungeneHand ohneErzwungeneHand;
    QWidget fenster;
    TPlattformAttrappe attrappe;
    TZeigerHand hand {attrappe};
    TPlattform *vorher = nullptr;
    std::vector<TPunkt> gesehen;
};

TEST_F(Hand, VerweigerteZeigerBewegungZeigtJedenSchrittMitDerHand)
{
    // Where the real pointer stands at each step where it can be moved.
    std::vector<TPunkt> weg;
    {
        TPlattformAttrappe frei;
        frei.BeimPumpen = [&] {
            weg.push_back(frei.Zeiger);
        };
        CursorGleiten(150, 120, 350, 300);
    }
    ASSERT_GT(weg.size(), 10u);

    attrappe.PlatzierungVerweigern = true;
    CursorGleiten(150, 120, 350, 300);
    // The hand stands at the same points at the same steps.
    EXPECT_EQ(gesehen, weg);
    EXPECT_EQ(attrappe.Platzierungen.size(), static_cast<std::size_t>(PlatzierVersuche))
        << "tried at the first step, refused every time, not asked again";
    EXPECT_EQ(attrappe.Zeiger, (TPunkt {5, 5})) << "the real pointer stays";
    EXPECT_TRUE(hand.MitHand());
    EXPECT_EQ(attrappe.Cursor, crDefault) << "the real pointer keeps its shape";

    // It stays a moment (the pass button's press), then goes.
    EXPECT_TRUE(HandSichtbar());
    Warte(100);
    EXPECT_TRUE(HandSichtbar());
    Warte(HandNachlauf);
    EXPECT_FALSE(HandSichtbar());
}

TEST_F(Hand, AngenommeneZeigerBewegungZeichnetKeineHand)
{
    CursorGleiten(150, 120, 350, 300);
    EXPECT_EQ(hand.Hand(), nullptr);
    EXPECT_TRUE(gesehen.empty());
    EXPECT_FALSE(hand.MitHand());
    EXPECT_LE(std::abs(attrappe.Zeiger.X - 350), 12);
    EXPECT_EQ(attrappe.CursorBeiPlatzierung.front(), crHandPoint);
}

// The child moves the mouse between a placement and its read-back (counted
// over all placements asked of the desktop). The placement is tried again;
// only when every try of the first step is moved away does the hand take over.
TEST_F(Hand, EigeneBewegungDesKindesSchaltetNichtZurHandUm)
{
    std::vector<int> alleVersucheDesErstenSchritts;
    for (int versuch = 0; versuch < PlatzierVersuche; ++versuch) {
        alleVersucheDesErstenSchritts.push_back(versuch);
    }
    const struct
    {
        const char *was;
        std::vector<int> bewegtNach;
        bool mitHand;
    } faelle[] = {
        {"once, at the first step", {0}, false},
        {"at every try of the first step but the last",
            std::vector<int>(
                alleVersucheDesErstenSchritts.begin(), alleVersucheDesErstenSchritts.end() - 1),
            false},
        {"once, in the middle of the glide", {5}, false},
        {"again and again during the glide", {1, 3, 4, 9, 20}, false},
        {"at every try of the first step", alleVersucheDesErstenSchritts, true},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.was);
        TPlattformAttrappe desktop;
        desktop.Zeiger = {5, 5};
        desktop.NachPlatzierung = [&] {
            const int nummer = static_cast<int>(desktop.Platzierungen.size()) - 1;
            if (std::ranges::find(fall.bewegtNach, nummer) != fall.bewegtNach.end()) {
                desktop.Zeiger = {600, 30};
            }
        };
        TZeigerHand eigeneHand(desktop);
        TPlattform *davor = PlattformSetzen(&eigeneHand);
        CursorGleiten(150, 120, 350, 300);
        PlattformSetzen(davor);

        EXPECT_EQ(eigeneHand.MitHand(), fall.mitHand);
        if (fall.mitHand) {
            EXPECT_EQ(desktop.Platzierungen.size(), static_cast<std::size_t>(PlatzierVersuche));
        } else {
            EXPECT_EQ(eigeneHand.Hand(), nullptr) << "no hand drawn";
            EXPECT_GT(desktop.Platzierungen.size(), 10u);
            EXPECT_LE(std::abs(desktop.Zeiger.X - 350), 12) << "the real pointer glided on";
            EXPECT_LE(std::abs(desktop.Zeiger.Y - 300), 12);
        }
    }
}

TEST_F(Hand, ErzwungeneHandLaesstDenZeigerInRuhe)
{
    hand.HandErzwungen = true;
    CursorGleiten(150, 120, 350, 300);
    EXPECT_TRUE(attrappe.Platzierungen.empty()) << "the real pointer is never asked to move";
    EXPECT_GT(gesehen.size(), 10u);
    EXPECT_LE(std::abs(gesehen.back().X - 350), 12);
    EXPECT_LE(std::abs(gesehen.back().Y - 300), 12);
}

TEST_F(Hand, PunktNebenDemSchirmZaehltNichtAlsVerweigert)
{
    attrappe.PlatzierungVerweigern = true;
    hand.SetCursorPos(-20, 50);
    EXPECT_FALSE(hand.MitHand()) << "held at the edge, not refused";
    hand.SetCursorPos(200, 200);
    EXPECT_TRUE(hand.MitHand());
}

// A child who plays with a finger: after a touch the computer's moves show
// with the drawn hand, the real pointer is never asked to move; a click with
// the mouse gives the real pointer back.
TEST_F(Hand, NachEinerBeruehrungZeigtDieHandDenZug)
{
    const TFinger finger;
    QTest::touchEvent(&fenster, finger.Geraet()).press(0, QPoint(50, 50), &fenster);
    QTest::touchEvent(&fenster, finger.Geraet()).release(0, QPoint(50, 50), &fenster);
    Abarbeiten();
    EXPECT_TRUE(hand.Beruehrt());
    CursorGleiten(150, 120, 350, 300);
    EXPECT_TRUE(attrappe.Platzierungen.empty()) << "the real pointer is never asked to move";
    EXPECT_GT(gesehen.size(), 10u);
    EXPECT_LE(std::abs(gesehen.back().X - 350), 12);

    QTest::mouseClick(&fenster, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    Abarbeiten();
    EXPECT_FALSE(hand.Beruehrt());
    CursorGleiten(150, 120, 350, 300);
    EXPECT_GT(attrappe.Platzierungen.size(), 10u) << "the real pointer glides again";
    EXPECT_LE(std::abs(attrappe.Zeiger.X - 350), 12);
}

TEST(ZeigerSetzbar, NachDemNamenDerPlattform)
{
    for (const char *name : {"xcb", "offscreen", "windows", "cocoa"}) {
        EXPECT_TRUE(ZeigerSetzbarAuf(QString::fromLatin1(name))) << name;
    }
    for (const char *name : {"wayland", "wayland-egl", "Wayland"}) {
        EXPECT_FALSE(ZeigerSetzbarAuf(QString::fromLatin1(name))) << name;
    }
}

} // namespace
