#include "Rechenfehler.h"

#include "decimals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Digits a TDezZahl holds without overflow of its 32-bit value.
constexpr std::size_t HoechstensZiffern = 9;
// The comma is looked for shifted by 1 to this many places.
constexpr int32_t KommaStellen = 3;

// A number as the game writes it: "-" (or U+2212) in front, maybe in
// brackets, a comma, blanks (or narrow no-break spaces) between the groups.
std::optional<TDezZahl> ZahlLesen(std::string_view text)
{
    std::string ohne;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto rest = text.substr(i);
        if (rest.starts_with("\u2212")) {
            ohne += '-';
            i += 2;
        } else if (rest.starts_with("\u202F") || rest.starts_with("\u2009")) {
            i += 2;
        } else if (rest.starts_with("\u00A0")) {
            i += 1;
        } else if (text[i] != ' ' && text[i] != '(' && text[i] != ')') {
            ohne += text[i];
        }
    }
    bool negativ = false;
    if (!ohne.empty() && ohne.front() == '-') {
        negativ = true;
        ohne.erase(0, 1);
    }
    int64_t wert = 0;
    std::size_t ziffern = 0;
    int32_t stellen = 0;
    bool komma = false;
    for (char zeichen : ohne) {
        if (zeichen == ',' && !komma) {
            komma = true;
        } else if (zeichen >= '0' && zeichen <= '9') {
            if (++ziffern > HoechstensZiffern) {
                return std::nullopt;
            }
            wert = wert * 10 + (zeichen - '0');
            stellen += komma ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (ziffern == 0) {
        return std::nullopt;
    }
    return Dez(static_cast<int32_t>(negativ ? -wert : wert), -stellen);
}

bool Gleich(const TDezZahl &a, const TDezZahl &b)
{
    return DezVergleich(a, b) == 0;
}

enum class TRechenart { Plus, Minus, Mal, Geteilt };

struct TOperator
{
    std::string_view Zeichen;
    TRechenart Art;
};
constexpr std::array<TOperator, 4> Operatoren = {{
    {" + ", TRechenart::Plus},
    {" - ", TRechenart::Minus},
    {" x ", TRechenart::Mal},
    {" : ", TRechenart::Geteilt},
}};

TRechenart Gegenteil(TRechenart art)
{
    switch (art) {
    case TRechenart::Plus:
        return TRechenart::Minus;
    case TRechenart::Minus:
        return TRechenart::Plus;
    case TRechenart::Mal:
        return TRechenart::Geteilt;
    case TRechenart::Geteilt:
        break;
    }
    return TRechenart::Mal;
}

const char *Name(TRechenart art)
{
    switch (art) {
    case TRechenart::Plus:
        return "plus";
    case TRechenart::Minus:
        return "minus";
    case TRechenart::Mal:
        return "mal";
    case TRechenart::Geteilt:
        break;
    }
    return "geteilt";
}

// What the child had to work out: x (Art) y.
struct TRechnung
{
    TDezZahl X;
    TRechenart Art;
    TDezZahl Y;
};

// The working of a task with one operation: "a op b =", "?? op b = c" or
// "a op ?? = c"; none for a term with more than one.
std::optional<TRechnung> RechnungLesen(const std::string &aufgabe)
{
    std::optional<TOperator> gefunden;
    std::size_t stelle = 0;
    for (const TOperator &op : Operatoren) {
        const std::size_t bei = aufgabe.find(op.Zeichen);
        if (bei == std::string::npos) {
            continue;
        }
        if (gefunden || aufgabe.find(op.Zeichen, bei + 1) != std::string::npos) {
            return std::nullopt;
        }
        gefunden = op;
        stelle = bei;
    }
    const std::size_t gleich = aufgabe.find(" =");
    if (!gefunden || gleich == std::string::npos || gleich < stelle) {
        return std::nullopt;
    }
    const std::string links = aufgabe.substr(0, stelle);
    const std::string rechts = aufgabe.substr(
        stelle + gefunden->Zeichen.size(), gleich - stelle - gefunden->Zeichen.size());
    const std::string ergebnis = aufgabe.substr(gleich + 2);
    const TRechenart art = gefunden->Art;
    const bool lueckeLinks = links == "??";
    const bool lueckeRechts = rechts == "??";
    const auto a = lueckeLinks ? std::nullopt : ZahlLesen(links);
    const auto b = lueckeRechts ? std::nullopt : ZahlLesen(rechts);
    const auto c = ZahlLesen(ergebnis);
    if (!lueckeLinks && !lueckeRechts) {
        if (!a || !b) {
            return std::nullopt;
        }
        return TRechnung {*a, art, *b};
    }
    if (!c || (lueckeLinks && !b) || (lueckeRechts && !a)) {
        return std::nullopt;
    }
    if (lueckeLinks) {
        // ?? + b = c takes c - b; ?? : b = c takes c x b.
        return TRechnung {*c, Gegenteil(art), *b};
    }
    // a + ?? = c and a x ?? = c take c - a and c : a; a - ?? = c and
    // a : ?? = c take a - c and a : c.
    if (art == TRechenart::Plus || art == TRechenart::Mal) {
        return TRechnung {*c, Gegenteil(art), *a};
    }
    return TRechnung {*a, art, *c};
}

// The value in units of 10^exponent (an exponent no larger than its own).
int64_t InEinheiten(const TDezZahl &zahl, int32_t exponent)
{
    int64_t wert = zahl.Wert;
    for (int32_t i = exponent; i < zahl.Exponent; ++i) {
        wert *= 10;
    }
    return wert;
}

bool In32Bit(int64_t wert)
{
    return wert >= std::numeric_limits<int32_t>::min()
        && wert <= std::numeric_limits<int32_t>::max();
}

// Whether x (art) y, worked exactly, stays within the 32 bits of a TDezZahl.
// Read numbers have at most 9 digits, so the exact sum and product fit 64
// bits; beyond 32 bits the decimal operations wrap, and a wrapped value
// would name a slip that no exact working gives.
bool ImBereich(const TDezZahl &x, TRechenart art, const TDezZahl &y, const TDezZahl &wert)
{
    switch (art) {
    case TRechenart::Plus:
    case TRechenart::Minus: {
        // No coarser than the sum works: it keeps at least one decimal.
        const int32_t exponent = std::min({x.Exponent, y.Exponent, -1});
        const int64_t b = InEinheiten(y, exponent);
        return In32Bit(InEinheiten(x, exponent) + (art == TRechenart::Plus ? b : -b));
    }
    case TRechenart::Mal:
        return In32Bit(int64_t(x.Wert) * y.Wert);
    case TRechenart::Geteilt:
        break;
    }
    return In32Bit(int64_t(wert.Wert) * y.Wert);
}

// Whether x (art) y gives `wert` exactly.
bool Ergibt(const TDezZahl &x, TRechenart art, const TDezZahl &y, const TDezZahl &wert)
{
    if (!ImBereich(x, art, y, wert)) {
        return false;
    }
    switch (art) {
    case TRechenart::Plus:
        return Gleich(DezAdd(x, y), wert);
    case TRechenart::Minus:
        return Gleich(DezSub(x, y), wert);
    case TRechenart::Mal:
        return Gleich(DezMul(x, y), wert);
    case TRechenart::Geteilt:
        break;
    }
    // x : y = wert exactly when wert x y = x (y not 0).
    return y.Wert != 0 && Gleich(DezMul(wert, y), x);
}

std::string Stellen(int32_t stellen)
{
    return std::to_string(stellen) + (stellen == 1 ? " Stelle" : " Stellen");
}

} // namespace

std::vector<TRechenfehler> Rechenfehler(
    const std::string &aufgabe, const std::string &loesung, const std::string &geklickt)
{
    std::vector<TRechenfehler> fehler;
    const auto richtig = ZahlLesen(loesung);
    const auto wert = ZahlLesen(geklickt);
    if (!richtig || !wert || Gleich(*richtig, *wert)) {
        return fehler;
    }
    // A comma shifted to the right of a whole answer, in a task without
    // one, is zeros added ("2 x 2" clicked 40), not a comma moved.
    const bool kommaDa =
        aufgabe.find(',') != std::string::npos || loesung.find(',') != std::string::npos;
    if (richtig->Wert != 0) {
        for (int32_t stellen = 1; stellen <= KommaStellen; ++stellen) {
            if (kommaDa && Gleich(Dez(richtig->Wert, richtig->Exponent + stellen), *wert)) {
                fehler.push_back({TRechenfehlerArt::KommaVerschoben,
                    "Komma um " + Stellen(stellen) + " nach rechts verschoben"});
            } else if (Gleich(Dez(richtig->Wert, richtig->Exponent - stellen), *wert)) {
                fehler.push_back({TRechenfehlerArt::KommaVerschoben,
                    "Komma um " + Stellen(stellen) + " nach links verschoben"});
            }
        }
        // Lost: a negative answer clicked without its minus. A minus the
        // child added ("5 - 2,5" clicked -2,5) is no sign lost.
        if (richtig->Wert < 0 && Gleich(Dez(-richtig->Wert, richtig->Exponent), *wert)) {
            fehler.push_back({TRechenfehlerArt::VorzeichenVerloren, "Vorzeichen verloren"});
        }
    }
    if (const auto rechnung = RechnungLesen(aufgabe);
        rechnung && Ergibt(rechnung->X, rechnung->Art, rechnung->Y, *richtig)) {
        const TRechenart anders = Gegenteil(rechnung->Art);
        if (Ergibt(rechnung->X, anders, rechnung->Y, *wert)) {
            fehler.push_back({TRechenfehlerArt::AndereRechenart,
                std::string(Name(anders)) + " statt " + Name(rechnung->Art) + " gerechnet"});
        }
    }
    return fehler;
}

std::string RechenfehlerText(const std::vector<TRechenfehler> &fehler)
{
    std::string text;
    for (const TRechenfehler &einer : fehler) {
        text += (text.empty() ? "" : "; ") + einer.Text;
    }
    return text;
}
