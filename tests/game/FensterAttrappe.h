// A stand-in for the game window that records what the match asks of it:
// the cells and names drawn, the task label, the messages, the pass button,
// the timer and the clock. It measures the task label in the board face.
// Its clock's timer is a platform tick (TTakt) as the real window's is: a test
// gives ticks through it (Takt.Ticken()), which reach BeimTakt only while
// the match keeps the timer running.
#pragma once

#include "SpielFenster.h"
#include "Takt.h"

#include <functional>
#include <string>
#include <vector>

class TFensterAttrappe final : public TSpielFenster
{
public:
    std::vector<TKnopf> Gezeichnet; // every cell drawn, in order
    // Runs for every cell drawn, as it is drawn.
    std::function<void(const TKnopf &)> BeimZeichnen;
    int NamenGezeichnet = 0;

    std::string Label = "Label1";
    int32_t LabelLinks = 16;
    // Runs after the task label was placed, before the turn goes on.
    std::function<void()> NachAufgabe;

    std::vector<TMeldung> Meldungen;
    // Runs while a message is open (before it is closed with OK).
    std::function<void(const TMeldung &)> BeiMeldung;
    bool ZeitAnzeigen = false;

    // A 1024 x 768 screen without a window frame.
    TRechteck Aussen {185, 134, 654, 460};
    TPunkt PaintBox {201, 179};
    TRechteck Pass {320, 551, 56, 33};

    std::string PassText = "Ich &passe";
    std::vector<bool> PassGedrueckt;

    bool TimerLaeuft = false;
    std::function<void()> BeimTakt;
    TTakt Takt {100, [this] {
                    if (BeimTakt) {
                        BeimTakt();
                    }
                }};
    int VolleUhren = 0; // full discs drawn
    std::vector<TPunkt> Zeiger; // the hand of every pie drawn

    // The board that takes the keys, as last set, and every setting in order.
    TTastenBrett TastenBrett = TTastenBrett::Keines;
    std::vector<TTastenBrett> TastenBretter;
    // What a screen reader was told, in order.
    std::vector<std::string> Angesagt;

    int Invalidiert = 0;
    bool Offen = true;
    int Geschlossen = 0;
    bool Aktiv = true; // the program has the focus

    void KnopfZeichnen(const TKnopf &knopf) override
    {
        Gezeichnet.push_back(knopf);
        if (BeimZeichnen) {
            BeimZeichnen(knopf);
        }
    }
    void NamenZeichnen() override { ++NamenGezeichnet; }
    int32_t AufgabenBreite(std::string_view text) override;
    void Label1Setzen(const std::string &text) override { Label = text; }
    void Label1Platzieren(int32_t links) override;
    void Melden(const TMeldung &meldung) override;
    void TastenBrettSetzen(TTastenBrett brett) override
    {
        TastenBrett = brett;
        TastenBretter.push_back(brett);
    }
    void Ansagen(const std::string &text) override { Angesagt.push_back(text); }
    bool ZeitZeigen() override { return ZeitAnzeigen; }
    TRechteck Fenster() override { return Aussen; }
    TPunkt PaintBoxAufSchirm(TPunkt punkt) override
    {
        return {PaintBox.X + punkt.X, PaintBox.Y + punkt.Y};
    }
    TRechteck PassButtonAufSchirm() override { return Pass; }
    std::string PassButtonText() override { return PassText; }
    void PassButtonTextSetzen(const std::string &text) override { PassText = text; }
    void PassButtonGedrueckt(bool gedrueckt) override { PassGedrueckt.push_back(gedrueckt); }
    void TimerStarten() override
    {
        TimerLaeuft = true;
        Takt.start();
    }
    void TimerStoppen() override
    {
        TimerLaeuft = false;
        Takt.stop();
    }
    void UhrEllipse(const TRechteck &, TColor) override { ++VolleUhren; }
    void UhrTorte(const TRechteck &, TPunkt von, TPunkt, TColor) override { Zeiger.push_back(von); }
    void Invalidieren() override { ++Invalidiert; }
    bool Sichtbar() override { return Offen; }
    bool ProgrammAktiv() override { return Aktiv; }
    void Schliessen() override
    {
        Offen = false;
        ++Geschlossen;
    }
};
