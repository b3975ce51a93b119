// The think-time clock.
#include "Uhr.h"

#include "Spiel.h"
#include "Spielstand.h"
#include "Zugfolge.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t UhrAbstandUnten = 80; // centre above the window's bottom edge
constexpr int32_t EndpunktHoehe = 100; // the sector's fixed end, above the middle
constexpr double VollerKreis = 360;
constexpr int TicksJeSekunde = 10;

} // namespace

TRechteck UhrKasten(int32_t w, int32_t h)
{
    return {w / 2 - UhrRadius, h - UhrAbstandUnten - UhrRadius, 2 * UhrRadius, 2 * UhrRadius};
}

TPunkt Zeigerpunkt(int32_t w, int32_t h, double winkel)
{
    // y grows downwards, so this runs clockwise from twelve o'clock.
    const long double t = static_cast<long double>(winkel) / VollerKreis * 2
            * std::numbers::pi_v<long double> - std::numbers::pi_v<long double> / 2;
    return {w / 2 + static_cast<int32_t>(std::trunc(std::cos(t) * UhrRadius)),
        h - UhrAbstandUnten + static_cast<int32_t>(std::trunc(std::sin(t) * UhrRadius))};
}

TPunkt UhrEndpunkt(int32_t w, int32_t h)
{
    return {w / 2 - 1, h / 2 - EndpunktHoehe};
}

double WinkelSchrittFuer(int32_t maxBedenkzeit)
{
    return VollerKreis / (static_cast<double>(maxBedenkzeit) * TicksJeSekunde);
}

void TSpiel::UhrStarten()
{
    Winkel = 0;
    // While the child is in another program the clock waits for its return.
    uhrWartet = !fenster.ProgrammAktiv();
    if (!uhrWartet) {
        fenster.TimerStarten();
    }
    const TRechteck aussen = fenster.Fenster();
    fenster.UhrEllipse(UhrKasten(aussen.Breite, aussen.Hoehe), clBlue);
}

void TSpiel::UhrTorteZeichnen()
{
    const TRechteck aussen = fenster.Fenster();
    // The whole used-up sector, from twelve o'clock clockwise to the hand.
    fenster.UhrTorte(UhrKasten(aussen.Breite, aussen.Hoehe),
        Zeigerpunkt(aussen.Breite, aussen.Hoehe, Winkel), UhrEndpunkt(aussen.Breite, aussen.Hoehe),
        clBtnFace);
}

void TSpiel::UhrZeichnen()
{
    const TRechteck aussen = fenster.Fenster();
    fenster.UhrEllipse(UhrKasten(aussen.Breite, aussen.Hoehe), clBlue);
    if (Winkel > 0) {
        UhrTorteZeichnen();
    }
}

void TSpiel::Timer1Timer()
{
    // The computer's clock is held while it moves; without a think time
    // there is nothing to run out.
    if (MeldungAktiv || SpielVorbei || computerZieht || MaxBedenkzeit <= 0
        || !fenster.ProgrammAktiv()) {
        return;
    }
    // The seconds left, before and after this tick.
    const auto rest = [] {
        return MaxBedenkzeit * (1 - Winkel / VollerKreis);
    };
    const bool vorDerWarnung = rest() > WarnSekunden;
    Winkel += WinkelSchritt;
    if (vorDerWarnung && rest() <= WarnSekunden && Winkel <= VollerKreis) {
        fenster.Ansagen(WarnAnsage);
    }
    UhrTorteZeichnen();
    if (Winkel > VollerKreis) {
        // Time is up: the turn passes without a message.
        ZugAufzeichnen(TZugErgebnis::ZeitAbgelaufen);
        fenster.Ansagen(ZeitAnsage);
        ZugWeitergeben();
    }
}

void TSpiel::FormDeactivate()
{
    ansichtWechselt = false;
    fenster.TimerStoppen();
}
