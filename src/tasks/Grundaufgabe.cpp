#include "Grundaufgabe.h"

#include "MyTools.h"
#include "Zufall.h"

namespace {

// With negative numbers allowed, a drawn number is negated half the time;
// without, no random number is drawn for it.
void Vorzeichen(TDezZahl &zahl)
{
    if (NegativeZahlen && Zufall::real() < 0.5) {
        zahl.Wert = -zahl.Wert;
    }
}

// An addend or subtrahend: 1 to 100 units of 1, 0,1, ... down to 10^-Level.
TDezZahl Summand()
{
    TDezZahl zahl;
    zahl.Wert = Zufall::random(100) + 1;
    zahl.Exponent = -Zufall::random(Level + 1);
    Vorzeichen(zahl);
    DezText(zahl);
    return zahl;
}

// Two addends that both show a decimal comma.
void ZweiSummanden(TDezZahl &erster, TDezZahl &zweiter)
{
    do {
        erster = Summand();
        zweiter = Summand();
    } while (!HatKomma(erster.Text) || !HatKomma(zweiter.Text));
}

TDezZahl Ganzzahl(int32_t wert)
{
    TDezZahl zahl;
    zahl.Wert = wert;
    Vorzeichen(zahl);
    return zahl;
}

// The two factors of a product, decimal places by one of four patterns; the
// first factor runs to Level + 11, the second to 11. `gross` and `klein`
// name the factors by the range they are drawn from; for a division the
// large one is the quotient and the small one the divisor.
void ZweiFaktoren(TDezZahl &gross, TDezZahl &klein, bool division)
{
    const int32_t k = Zufall::random(Level) + 1;
    gross = Ganzzahl(Zufall::random(Level + 10) + 2);
    klein = Ganzzahl(Zufall::random(10) + 2);
    // Which factor gets the single decimal of patterns 1 and 2 differs
    // between the two operations.
    TDezZahl &musterEins = division ? gross : klein;
    TDezZahl &musterZwei = division ? klein : gross;
    TDezZahl &sonderEins = klein;
    TDezZahl &sonderZwei = gross;
    if (Zufall::real() > 0.2) {
        switch (k) {
        case 1:
            musterEins.Exponent = -1;
            break;
        case 2:
            musterZwei.Exponent = -1;
            break;
        case 3:
            gross.Exponent = -1;
            klein.Exponent = -1;
            break;
        default:
            if (division) {
                klein.Exponent = -Zufall::random(Level);
                gross.Exponent = -Zufall::random(Level);
            } else {
                gross.Exponent = -Zufall::random(Level);
                klein.Exponent = -Zufall::random(Level);
            }
            break;
        }
    } else {
        switch (k) {
        case 1:
            sonderEins = Dez(1, -1);
            break;
        case 2:
            sonderZwei = Dez(1, -1);
            break;
        case 3:
            klein.Wert = 1;
            klein.Exponent = -Zufall::random(Level);
            Vorzeichen(klein);
            break;
        default:
            gross.Exponent = -Zufall::random(Level);
            Vorzeichen(gross);
            break;
        }
    }
    DezText(klein);
    DezText(gross);
}

} // namespace

TGrundaufgabe ZieheGrundaufgabe(TRechenart rechenart)
{
    TGrundaufgabe t;
    switch (rechenart) {
    case TRechenart::Plus:
        t.Operator = " + ";
        ZweiSummanden(t.a, t.b);
        t.c = DezAdd(t.a, t.b);
        break;
    case TRechenart::Minus:
        t.Operator = " - ";
        ZweiSummanden(t.c, t.b);
        t.a = DezAdd(t.c, t.b);
        break;
    case TRechenart::Mal:
        t.Operator = " x ";
        do {
            ZweiFaktoren(t.a, t.b, false);
            t.c = DezMul(t.a, t.b);
        } while (Nachkommastellen(t.c.Text) < 1);
        break;
    case TRechenart::Geteilt:
        t.Operator = " : ";
        do {
            ZweiFaktoren(t.c, t.b, true);
        } while (DezVergleich(t.c, t.b) == 0);
        t.a = DezMul(t.b, t.c);
        break;
    }
    return t;
}

TAufgabenTexte GrundaufgabeText(const TGrundaufgabe &t, TAufgabenform form)
{
    switch (form) {
    case TAufgabenform::LueckeLinks:
        return {"??" + t.Operator + t.b.Text + " = " + t.c.Text, t.a.Text};
    case TAufgabenform::LueckeRechts:
        return {t.a.Text + t.Operator + "?? = " + t.c.Text, t.b.Text};
    default:
        return {t.a.Text + t.Operator + t.b.Text + " =", t.c.Text};
    }
}
