// A stand-in for the desktop that records what the program asks of it: a
// clock that moves only when messages are processed, windows' ticks that
// come only when the test gives them, a pointer that only remembers where it
// was put, a screen of any size and message boxes that are answered from a
// list. While it exists it is the platform in use.
#pragma once

#include "Plattform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TPlattformAttrappe final : public TPlattform
{
public:
    TPlattformAttrappe();
    ~TPlattformAttrappe() override;
    TPlattformAttrappe(const TPlattformAttrappe &) = delete;
    TPlattformAttrappe &operator=(const TPlattformAttrappe &) = delete;

    // Milliseconds since the stand-in's start; each processing of messages
    // moves them on by ZeitJePumpe and then runs BeimPumpen.
    uint64_t Zeit = 0;
    uint32_t ZeitJePumpe = 16;
    // The tick counter shows Zeit itself, or, with KlassischeUhr, Zeit in
    // whole ticks of the classic system clock as the real desktop does.
    bool KlassischeUhr = false;
    int Pumpen = 0;
    std::function<void()> BeimPumpen;
    // A wait or glide that never ends fails the test instead of hanging it.
    int MaxPumpen = 1000000;

    TPunkt Zeiger;
    // Every placement asked for; with PlatzierungVerweigern the pointer
    // stays where it is, as on a desktop that does not let programs move it.
    std::vector<TPunkt> Platzierungen;
    bool PlatzierungVerweigern = false;
    // Runs after each placement, before anyone can read the pointer back:
    // the child's own hand on the mouse.
    std::function<void()> NachPlatzierung;
    // The screen cursor at each placement of the pointer.
    std::vector<TCursor> CursorBeiPlatzierung;
    TCursor Cursor = crDefault;

    TGroesse Bildschirm {1024, 768};

    // How the next message boxes are closed; OK once the list is empty.
    std::deque<TMeldungsAntwort> Antworten;
    std::vector<TMeldung> Meldungen;
    // Runs while a message box stands, before it is closed.
    std::function<void(const TMeldung &)> BeiMeldung;

    uint32_t GetTickCount() override;
    void ProcessMessages() override;
    // The windows' ticks come only from the test (TTakt::Ticken).
    bool TakteLaufenSelbst() override { return false; }
    TPunkt GetCursorPos() override { return Zeiger; }
    void SetCursorPos(int32_t x, int32_t y) override;
    TCursor ScreenCursor() override { return Cursor; }
    void SetScreenCursor(TCursor form) override { Cursor = form; }
    TGroesse ScreenSize() override { return Bildschirm; }
    TMeldungsAntwort MessageBox(const TMeldung &meldung) override;

private:
    TPlattform *vorher;
};
