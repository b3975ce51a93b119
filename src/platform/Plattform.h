// The system services that the match uses besides drawing: the millisecond
// tick counter, processing pending messages, the windows' periodic ticks,
// the mouse pointer, the application's screen cursor, the screen size and
// message boxes. They sit
// behind one interface so that tests can put a recording stand-in in place
// of the real desktop and play a cursor glide or a delay without waiting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

struct TPunkt
{
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPunkt &) const = default;
};

struct TGroesse
{
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    bool operator==(const TGroesse &) const = default;
};

// Shapes of the screen cursor.
using TCursor = int32_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crHandPoint = -21;

enum class TMeldungsSymbol { Keins, Information, Warnung, Fehler };

struct TMeldung
{
    std::string Text; // UTF-8; a carriage return (13) breaks the line
    std::string Titel;
    TMeldungsSymbol Symbol = TMeldungsSymbol::Keins;
    std::optional<TPunkt> Ecke; // top-left corner on the screen; centred when absent
    QWidget *Besitzer = nullptr; // the window it belongs to; none: the whole application
    // Blocks only its owner, not the application's other windows.
    bool NurBesitzerModal = false;
};

// How a message box was closed.
enum class TMeldungsAntwort { Ok, Geschlossen };

class TPlattform
{
public:
    virtual ~TPlattform() = default;

    // Milliseconds, wrapping at 2^32. It moves in steps of the classic
    // system clock tick (15.625 ms), see KlassischeTicks.
    virtual uint32_t GetTickCount() = 0;
    // Handles all window messages that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    // Whether the windows' periodic ticks (TTakt) come from the toolkit's
    // timers; a stand-in that answers no gives them by hand.
    virtual bool TakteLaufenSelbst() { return true; }

    // The mouse pointer in screen pixels.
    virtual TPunkt GetCursorPos() = 0;
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;

    // The cursor shape shown over all windows of the application.
    virtual TCursor ScreenCursor() = 0;
    virtual void SetScreenCursor(TCursor form) = 0;

    // Width and height of the primary screen in pixels.
    virtual TGroesse ScreenSize() = 0;

    // Shows the message with a single OK button until it is closed.
    virtual TMeldungsAntwort MessageBox(const TMeldung &meldung) = 0;
};

// The services in use: the real desktop unless a test installed its own.
TPlattform &Plattform();

// Installs `neu` (nullptr: the real desktop again) and returns what was in use.
TPlattform *PlattformSetzen(TPlattform *neu);

// Shows the message again and again until it is closed with OK.
void MeldungZeigen(const TMeldung &meldung);

// The time separator of the system's locale (":" when it names none).
std::string ZeitTrenner();

// The classic tick counter for a time in milliseconds: the time rounded down
// to whole ticks of 15.625 ms, in whole milliseconds, wrapping at 2^32.
uint32_t KlassischeTicks(uint64_t millisekunden);
