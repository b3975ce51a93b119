#include "Spezialaufgaben.h"

#include "Aufgabenarten.h"
#include "MyTools.h"
#include "Zufall.h"

#include <array>

TSpezialaufgabe SummenAufgabe()
{
    std::array<int32_t, 4> s {};
    s[0] = Zufall::random(89) + 1;
    s[1] = 100 - s[0];
    s[2] = Zufall::random(99) + 1;
    s[3] = 0;
    if (Zufall::real() < 0.5) {
        s[3] = 100 - s[2];
    }

    // Every level adds one more hundred; the fourth goes to the first addend again.
    s[0] += Zufall::random(9) * 100;
    if (Level >= 2) {
        s[1] += Zufall::random(9) * 100;
    }
    if (Level >= 3) {
        s[2] += Zufall::random(9) * 100;
    }
    if (Level >= 4) {
        s[0] += Zufall::random(9) * 100;
    }

    constexpr std::array<std::pair<int, int>, 6> Paare = {
        {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}}};
    for (const auto &[i, j] : Paare) {
        if (Zufall::real() > 0.5) {
            ZufallsTausch(s[i], s[j]);
        }
    }

    TSpezialaufgabe aufgabe;
    const int32_t summe = s[0] + s[1] + s[2] + s[3];
    int32_t stellen = 0;
    do {
        stellen = Zufall::random(Level + 1);
        aufgabe.Wert = Dez(summe, -stellen);
    } while (!HatKomma(aufgabe.Wert.Text));

    for (int32_t summand : s) {
        if (summand > 0) {
            aufgabe.Text += Dez(summand, -stellen).Text + " + ";
        }
    }
    aufgabe.Text[aufgabe.Text.rfind('+')] = '=';
    return aufgabe;
}

std::string KlammerZerlegung(const TDezZahl &zahl)
{
    int32_t p = 0;
    int32_t q = 0;
    const char *op = " - ";
    if (zahl.Wert > 4 && Zufall::real() > 0.5) {
        p = Zufall::random(zahl.Wert / 2) + 1;
        q = zahl.Wert - p;
        op = " + ";
    } else {
        q = Zufall::random(20) + 1;
        p = zahl.Wert + q;
    }
    return "(" + Dez(p, zahl.Exponent).Text + op + Dez(q, zahl.Exponent).Text + ")";
}

namespace {

// Builds one term: the operands A to D in the order they stand, the running
// value R (and R2 for a second product), the decimal bound d of the whole
// term and the bound V that keeps later addends small.
class TermBau
{
public:
    explicit TermBau(bool klammern)
        : klammern(klammern)
        , d(Min(Zufall::random(Level + 1) + 1, 3))
    {
    }

    TSpezialaufgabe Bauen()
    {
        if (Zufall::real() < 0.5) {
            ViererTerm();
        } else {
            DreierTerm();
        }
        return {KurzText(text), R};
    }

private:
    enum Seite { Links, Rechts };

    TDezZahl KleineZahl()
    {
        TDezZahl zahl;
        zahl.Wert = Zufall::random(10) + 1;
        zahl.Exponent = -Zufall::random(d + 1);
        DezText(zahl);
        return zahl;
    }

    static std::string PunktOperator() { return Zufall::real() < 0.5 ? "x" : ":"; }
    static std::string StrichOperator() { return Zufall::real() < 0.5 ? "+" : "-"; }

    // X op Y into `ergebnis`. A quotient is shown as product : Y, so X then
    // holds the product and the value is the old X.
    void PunktRechnung(const std::string &op, TDezZahl &x, const TDezZahl &y, TDezZahl &ergebnis)
    {
        ergebnis = DezMul(x, y);
        V = x.Wert * y.Wert;
        if (op == ":") {
            V = x.Wert;
            std::swap(ergebnis, x);
        }
    }

    // Two fresh small numbers X op Y, computed into `ergebnis`.
    void PunktGruppe(const std::string &op, TDezZahl &x, TDezZahl &y, TDezZahl &ergebnis)
    {
        x = KleineZahl();
        y = KleineZahl();
        PunktRechnung(op, x, y, ergebnis);
    }

    // Draws N and adds it to R or subtracts; a subtraction never goes below 0.
    void StrichRechnung(const std::string &op, TDezZahl &n, Seite seite)
    {
        if (op == "+") {
            const int32_t wert = Zufall::random(100 - V);
            V += wert;
            n = Dez(wert, -d);
            R = DezAdd(R, n);
        } else if (seite == Links) {
            const int32_t wert = Zufall::random(100 - R.Wert) + R.Wert;
            V -= wert;
            n = Dez(wert, R.Exponent);
            R = DezSub(n, R);
        } else {
            const int32_t wert = Zufall::random(R.Wert);
            V -= wert;
            n = Dez(wert, R.Exponent);
            R = DezSub(R, n);
        }
    }

    void DreierTerm()
    {
        std::string op1;
        std::string op2;
        const bool punktZuerst = Zufall::real() < 0.5;
        if (punktZuerst) {
            op1 = PunktOperator();
            op2 = StrichOperator();
            PunktGruppe(op1, A, B, R);
            StrichRechnung(op2, C, Rechts);
        } else {
            op1 = StrichOperator();
            op2 = PunktOperator();
            PunktGruppe(op2, B, C, R);
            StrichRechnung(op1, A, Links);
        }
        std::array<std::string, 3> zahlen = {A.Text, B.Text, C.Text};
        if (klammern) {
            // Always an operand of the multiplication or division.
            const int erster = punktZuerst ? 0 : 1;
            const int welche = Zufall::real() > 0.5 ? erster : erster + 1;
            const std::array<const TDezZahl *, 3> operanden = {&A, &B, &C};
            zahlen[welche] = KlammerZerlegung(*operanden[welche]);
        }
        text = zahlen[0] + " " + op1 + " " + zahlen[1] + " " + op2 + " " + zahlen[2];
    }

    void ViererTerm()
    {
        std::string op1;
        std::string op2;
        std::string op3;
        if (Zufall::real() < 0.5) {
            // Two products or quotients; the smaller is taken from the larger.
            op1 = PunktOperator();
            PunktGruppe(op1, A, B, R);
            op3 = PunktOperator();
            TDezZahl R2;
            PunktGruppe(op3, C, D, R2);
            if (DezVergleich(R, R2) == 1) {
                op2 = "-";
                R = DezSub(R, R2);
            } else {
                op2 = "+";
                R = DezAdd(R, R2);
            }
        } else {
            // One product or quotient in the middle, added to or subtracted from.
            op1 = StrichOperator();
            op3 = StrichOperator();
            op2 = PunktOperator();
            B.Wert = Zufall::random(10);
            B.Exponent = -Zufall::random(d + 1);
            DezText(B);
            C = KleineZahl();
            PunktRechnung(op2, B, C, R);
            StrichRechnung(op1, A, Links);
            StrichRechnung(op3, D, Rechts);
        }
        std::array<std::string, 4> zahlen = {A.Text, B.Text, C.Text, D.Text};
        if (klammern && Zufall::real() >= 0.25) {
            const std::array<const TDezZahl *, 4> operanden = {&A, &B, &C, &D};
            const int welche = Zufall::random(4);
            zahlen[welche] = KlammerZerlegung(*operanden[welche]);
        }
        text = zahlen[0] + " " + op1 + " " + zahlen[1] + " " + op2 + " " + zahlen[2] + " " + op3
            + " " + zahlen[3];
    }

    const bool klammern;
    const int32_t d;
    int32_t V = 0;
    TDezZahl A, B, C, D, R;
    std::string text;
};

} // namespace

TSpezialaufgabe TermAufgabe(bool klammern)
{
    return TermBau(klammern).Bauen();
}
