// Exact decimals both ways: numbers drawn from the input are rendered
// (TDezZahl -> text), the text read back (by the comparison of answers, by
// the sum that reads its operands' texts, and by a reader of the display
// form here), and the sum, difference, product and comparison are checked
// against exact arithmetic wherever the 32-bit value holds the result.
// Texts from the input go where a TDezZahl's text goes, too.
#include "FuzzHilfe.h"

#include "MyTools.h"
#include "Textdatei.h"
#include "decimals.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

__extension__ typedef __int128 Gross;

// Beyond this many zeros a rendering stops growing; so do these checks.
constexpr int32_t Gerendert = 400;
// Exponents for which the sums and products fit 128 bits here.
constexpr int32_t Rechenbar = 9;

std::string Ziffern(Gross wert)
{
    if (wert == 0) {
        return "0";
    }
    std::string s;
    for (; wert > 0; wert /= 10) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(wert % 10)));
    }
    return s;
}

// A value written one way only: sign, digits without zeros at either end
// that the value does not need, and the power of ten of the last digit.
struct TWert
{
    bool Negativ = false;
    std::string Ziffern = "0";
    int64_t Exponent = 0;
    bool operator==(const TWert &) const = default;
};

TWert Normal(bool negativ, std::string ziffern, int64_t exponent)
{
    const std::size_t erste = ziffern.find_first_not_of('0');
    if (erste == std::string::npos) {
        return {};
    }
    ziffern.erase(0, erste);
    while (ziffern.back() == '0') {
        ziffern.pop_back();
        ++exponent;
    }
    return {negativ, ziffern, exponent};
}

TWert WertVon(Gross wert, int64_t exponent)
{
    return Normal(wert < 0, Ziffern(wert < 0 ? -wert : wert), exponent);
}

// The display form read back: "-" first, digits, one comma, blanks only
// between groups of three decimals; none for anything else.
std::optional<TWert> AnzeigeLesen(const std::string &text)
{
    std::string_view rest = text;
    const bool negativ = rest.starts_with('-');
    if (negativ) {
        rest.remove_prefix(1);
    }
    const std::size_t komma = rest.find(',');
    const std::string_view ganz = rest.substr(0, komma);
    if (ganz.empty() || ganz.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string ziffern(ganz);
    int64_t stellen = 0;
    if (komma != std::string_view::npos) {
        const std::string_view nach = rest.substr(komma + 1);
        for (std::size_t i = 0; i < nach.size(); ++i) {
            const bool blank = i % 4 == 3;
            if (blank ? nach[i] != ' ' : (nach[i] < '0' || nach[i] > '9')) {
                return std::nullopt;
            }
            if (!blank) {
                ziffern += nach[i];
                ++stellen;
            }
        }
        if (stellen == 0 || nach.back() == ' ') {
            return std::nullopt;
        }
    }
    return Normal(negativ, ziffern, -stellen);
}

Gross Zehnhoch(int32_t n)
{
    Gross p = 1;
    for (int32_t i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

int Vorzeichen(Gross wert)
{
    return wert < 0 ? -1 : (wert > 0 ? 1 : 0);
}

// a < b, = or > as -1, 0, +1, exactly, for any exponents.
int Vergleich(const TDezZahl &a, const TDezZahl &b)
{
    const int64_t abstand = int64_t(a.Exponent) - b.Exponent;
    if (abstand > 27 && a.Wert != 0) {
        return Vorzeichen(a.Wert);
    }
    if (abstand < -27 && b.Wert != 0) {
        return -Vorzeichen(b.Wert);
    }
    if (abstand > 27 || abstand < -27) {
        return Vorzeichen(Gross(a.Wert) - Gross(b.Wert));
    }
    Gross wa = a.Wert;
    Gross wb = b.Wert;
    if (abstand > 0) {
        wa *= Zehnhoch(static_cast<int32_t>(abstand));
    } else {
        wb *= Zehnhoch(static_cast<int32_t>(-abstand));
    }
    return Vorzeichen(wa - wb);
}

bool InRechenweite(const TDezZahl &a)
{
    return a.Exponent >= -Rechenbar && a.Exponent <= Rechenbar;
}

// The value in units of 10^-stellen; the text shows no more decimals than
// that, so a value with more in its exponent drops only zeros.
Gross AufStellen(const TDezZahl &zahl, int32_t stellen)
{
    const int32_t verschiebung = zahl.Exponent + stellen;
    return verschiebung >= 0 ? Gross(zahl.Wert) * Zehnhoch(verschiebung)
                             : Gross(zahl.Wert) / Zehnhoch(-verschiebung);
}

// Decimals the sum reads from a text: at least one.
int32_t Gelesen(const TDezZahl &zahl)
{
    return std::max(Nachkommastellen(zahl.Text), 1);
}

// x + y (or x - y) as DezAdd must give it: its exponent from the texts, its
// value exact when it fits.
void SummePruefen(const TDezZahl &x, const TDezZahl &y, const TDezZahl &summe, bool minus)
{
    const int32_t stellen = std::max(Gelesen(x), Gelesen(y));
    FUZZ_PRUEFEN(summe.Exponent == -stellen);
    if (!InRechenweite(x) || !InRechenweite(y)) {
        return;
    }
    const Gross gx = AufStellen(x, stellen);
    const Gross gy = AufStellen(y, stellen);
    const Gross genau = minus ? gx - gy : gx + gy;
    if (genau >= std::numeric_limits<int32_t>::min()
        && genau <= std::numeric_limits<int32_t>::max()) {
        FUZZ_PRUEFEN(summe.Wert == static_cast<int32_t>(genau));
    }
}

// The rendering of a number: the display form, and its value where it shows all.
void TextPruefen(const TDezZahl &zahl)
{
    const std::optional<TWert> gelesen = AnzeigeLesen(zahl.Text);
    FUZZ_PRUEFEN(gelesen.has_value());
    FUZZ_PRUEFEN(zahl.Text.starts_with('-') == (zahl.Wert < 0));
    FUZZ_PRUEFEN(zahl.KlammerText == (zahl.Wert < 0 ? "(" + zahl.Text + ")" : zahl.Text));
    const std::size_t komma = zahl.Text.find(',');
    FUZZ_PRUEFEN((komma != std::string::npos) == (zahl.Exponent < 0));
    if (komma != std::string::npos) {
        // No zero that the value does not need, one decimal kept.
        const std::size_t anfang = zahl.Wert < 0 ? 1 : 0;
        FUZZ_PRUEFEN(komma - anfang == 1 || zahl.Text[anfang] != '0');
        FUZZ_PRUEFEN(zahl.Text.back() != '0' || zahl.Text[zahl.Text.size() - 2] == ',');
    } else if (zahl.Wert != 0) {
        FUZZ_PRUEFEN(zahl.Text[zahl.Wert < 0 ? 1 : 0] != '0');
    }
    if (zahl.Exponent >= -Gerendert && zahl.Exponent <= Gerendert) {
        FUZZ_PRUEFEN(*gelesen == WertVon(zahl.Wert, zahl.Exponent));
        // Read back by the program: the sum with nothing is the number.
        const TDezZahl null = Dez(0, 0);
        const TDezZahl wieder = DezAdd(zahl, null);
        SummePruefen(zahl, null, wieder, false);
    }
}

TDezZahl Ziehen(fuzz::TZahlen &zahlen)
{
    const auto art = zahlen.Nimm<uint8_t>();
    const auto wert = zahlen.Nimm<int32_t>();
    const auto exponent = zahlen.Nimm<int32_t>();
    // Mostly the exponents the game uses, sometimes any (a rendering with
    // hundreds of zeros takes long: those are rarer still).
    switch (art % 32) {
    case 28:
    case 29:
        return Dez(wert % 1'000'000, static_cast<int32_t>(exponent % 13));
    case 30:
        return Dez(wert, static_cast<int32_t>(exponent % 500));
    case 31:
        return Dez(wert, exponent);
    default:
        return Dez(wert, -(static_cast<int32_t>(static_cast<uint32_t>(exponent) % 7)));
    }
}

} // namespace

// Two numbers and a text of a number's length; a longer input only repeats
// what a shorter one finds, more slowly.
constexpr std::size_t LaengsteEingabe = 80;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    if (groesse > LaengsteEingabe) {
        return -1; // not kept in the corpus
    }
    fuzz::TZahlen zahlen(fuzz::Eingabe(daten, groesse));
    const TDezZahl a = Ziehen(zahlen);
    const TDezZahl b = Ziehen(zahlen);
    TextPruefen(a);
    TextPruefen(b);

    FUZZ_PRUEFEN(DezVergleich(a, b) == Vergleich(a, b));
    FUZZ_PRUEFEN(DezVergleich(b, a) == -Vergleich(a, b));
    if (a.Exponent >= -Gerendert && a.Exponent <= Gerendert && b.Exponent >= -Gerendert
        && b.Exponent <= Gerendert) {
        FUZZ_PRUEFEN(GleicherZahlwert(a.Text, b.Text) == (Vergleich(a, b) == 0));
    }

    const TDezZahl summe = DezAdd(a, b);
    TextPruefen(summe);
    SummePruefen(a, b, summe, false);
    if (b.Wert != std::numeric_limits<int32_t>::min()) {
        const TDezZahl differenz = DezSub(a, b);
        TextPruefen(differenz);
        SummePruefen(a, b, differenz, true);
    }
    const TDezZahl produkt = DezMul(a, b);
    TextPruefen(produkt);
    const int64_t exponent = int64_t(a.Exponent) + b.Exponent;
    const int64_t genau = int64_t(a.Wert) * b.Wert;
    if (exponent >= std::numeric_limits<int32_t>::min()
        && exponent <= std::numeric_limits<int32_t>::max()
        && genau >= std::numeric_limits<int32_t>::min()
        && genau <= std::numeric_limits<int32_t>::max()) {
        FUZZ_PRUEFEN(produkt.Wert == genau && produkt.Exponent == exponent);
    }

    // The rest of the input as a number's text, however wrong: the sum reads
    // it, the answers are compared by it. Bytes that are no UTF-8 only must
    // not break anything; the rules hold for texts, which are UTF-8.
    const std::string roh(zahlen.Rest());
    for (const std::string &text : {roh, NachUtf8(roh)}) {
        TDezZahl fremd = a;
        fremd.Text = text;
        TextPruefen(DezAdd(fremd, b));
        TextPruefen(DezSub(b, fremd));
        FUZZ_PRUEFEN(Nachkommastellen(text) >= 0);
        FUZZ_PRUEFEN(GleicherZahlwert(text, text));
        FUZZ_PRUEFEN(GleicherZahlwert(text, a.Text) == GleicherZahlwert(a.Text, text));
    }
    const std::string sauber = ZahlTextBereinigen(NachUtf8(roh));
    FUZZ_PRUEFEN(sauber.find_first_of(" ()") == std::string::npos);
    return 0;
}
