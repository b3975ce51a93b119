// The computer's hand on every desktop. The match shows the computer's move
// by placing the mouse pointer, step by step; where the program may not move
// the real pointer (a Wayland desktop, or a placement that does not arrive),
// a drawn pointing hand takes the same steps over the program's window
// instead, and the real pointer stays where the child left it.
//
// TZeigerHand stands in front of another platform and passes everything on
// to it but the pointer: it decides once, at the first placements, whether
// the real pointer moves or the drawn hand. The hand stays up a moment after the
// glide, so that it is seen pressing the pass button, then disappears.
// A child who plays with a finger sees the drawn hand as well: after a touch
// the real pointer is not moved until the mouse is used again.
#pragma once

#include "Plattform.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

// Whether a program may place the real pointer on the platform of this name
// (QGuiApplication::platformName()): never on Wayland.
bool ZeigerSetzbarAuf(const QString &plattformName);

// The hand's picture and the point of its fingertip within it.
inline constexpr TPunkt HandSpitze {12, 1};

// How often a placement is tried before the drawn hand takes over. The
// child's own movement of the mouse between placing the pointer and reading
// it back makes one try look failed; only a desktop that refuses them all
// gets the hand.
inline constexpr int PlatzierVersuche = 4;

// How long the hand stays after a glide, in milliseconds.
inline constexpr uint32_t HandNachlauf = 150;

class TZeigerHand final : public TPlattform
{
public:
    explicit TZeigerHand(TPlattform &innen);
    ~TZeigerHand() override;
    TZeigerHand(const TZeigerHand &) = delete;
    TZeigerHand &operator=(const TZeigerHand &) = delete;

    // The drawn hand always, never the real pointer (ZIFFERLIX_HAND=1 sets it).
    bool HandErzwungen = false;

    // The hand over the window it was last drawn on; nullptr before.
    QWidget *Hand() const { return hand; }
    // The drawn hand is in use instead of the real pointer.
    bool MitHand() const;
    // The last press was a finger's, not the mouse's.
    bool Beruehrt() const { return beruehrt; }

    uint32_t GetTickCount() override { return innen.GetTickCount(); }
    void ProcessMessages() override;
    TPunkt GetCursorPos() override { return innen.GetCursorPos(); }
    void SetCursorPos(int32_t x, int32_t y) override;
    TCursor ScreenCursor() override { return form; }
    void SetScreenCursor(TCursor neu) override;
    TGroesse ScreenSize() override { return innen.ScreenSize(); }
    TMeldungsAntwort MessageBox(const TMeldung &meldung) override
    {
        return innen.MessageBox(meldung);
    }

private:
    void HandZeigen(int32_t x, int32_t y);
    void VerbergenWennFaellig();

    TPlattform &innen;
    // Decided by the platform's name and the first placements: once a
    // placement has arrived, the real pointer moves for the rest of the run.
    std::optional<bool> zeigerSetzbar;
    bool zeigerAngekommen = false;
    TCursor form = crDefault;
    TCursor formVorHand = crDefault;
    QPointer<QWidget> hand;
    bool verbergenFaellig = false;
    uint32_t verbergenAb = 0;
    bool beruehrt = false;
    std::unique_ptr<QObject> waechter;
};
