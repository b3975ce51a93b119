#include "decimals.h"

#include "MyTools.h"

#include <algorithm>
#include <limits>

// The generators keep exponents between -6 and 0 and values far inside the
// 32-bit range. Outside that range the results need not mean anything, but
// they stay defined: products and sums are computed in 64 bits and wrap when
// stored, and a rendering never grows beyond this many zeros.
namespace {
constexpr int64_t MaxNullen = 400;

int32_t Gespeichert(int64_t wert)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wert)));
}

int32_t ExponentSumme(int32_t a, int32_t b)
{
    const int64_t summe = int64_t(a) + int64_t(b);
    return static_cast<int32_t>(std::clamp<int64_t>(
        summe, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Scales a value by 10^stellen. Past the 64-bit range it saturates: only the
// sign and "very large" matter to the callers then.
int64_t MalZehnHoch(int64_t wert, int64_t stellen)
{
    constexpr int64_t grenze = std::numeric_limits<int64_t>::max() / 10;
    for (int64_t i = 0; i < stellen && wert != 0; ++i) {
        if (wert > grenze || wert < -grenze) {
            return wert > 0 ? std::numeric_limits<int64_t>::max()
                            : std::numeric_limits<int64_t>::min();
        }
        wert *= 10;
    }
    return wert;
}
} // namespace

TDezZahl Dez(int32_t wert, int32_t exponent)
{
    TDezZahl zahl;
    zahl.Wert = wert;
    zahl.Exponent = exponent;
    DezText(zahl);
    return zahl;
}

void DezText(TDezZahl &zahl)
{
    const int64_t betrag = zahl.Wert < 0 ? -int64_t(zahl.Wert) : int64_t(zahl.Wert);
    std::string s = std::to_string(betrag);

    if (zahl.Exponent > 0) {
        s.append(static_cast<std::size_t>(std::min<int64_t>(zahl.Exponent, MaxNullen)), '0');
    } else {
        const auto k =
            static_cast<std::size_t>(std::min<int64_t>(-int64_t(zahl.Exponent), MaxNullen));
        if (s.size() <= k) {
            s.insert(0, k + 1 - s.size(), '0');
        }
        s.insert(s.size() - k, 1, ',');
    }
    if (s.back() == ',') {
        s.pop_back();
    }

    const std::size_t komma = s.find(',');
    if (komma != std::string::npos) {
        while (s.back() == '0' && s[s.size() - 2] != ',') {
            s.pop_back();
        }
        // Group the decimals by three: a blank after every third one that has
        // another digit behind it.
        std::string gruppiert = s.substr(0, komma + 1);
        const std::string nachkomma = s.substr(komma + 1);
        for (std::size_t i = 0; i < nachkomma.size(); ++i) {
            if (i > 0 && i % 3 == 0 && nachkomma.size() > 3) {
                gruppiert += ' ';
            }
            gruppiert += nachkomma[i];
        }
        s = std::move(gruppiert);
    }

    if (zahl.Wert < 0) {
        zahl.Text = "-" + s;
        zahl.KlammerText = "(" + zahl.Text + ")";
    } else {
        zahl.Text = s;
        zahl.KlammerText = s;
    }
}

int32_t Nachkommastellen(std::string_view text)
{
    const std::string ohneLeer = LoescheZeichen(text, " ");
    const std::size_t komma = ohneLeer.find(',');
    if (komma == std::string::npos) {
        return 0;
    }
    return static_cast<int32_t>(ZeichenAnzahl(std::string_view(ohneLeer).substr(komma + 1)));
}

int32_t DezVergleich(const TDezZahl &a, const TDezZahl &b)
{
    const bool aNegativ = a.Wert < 0;
    const bool bNegativ = b.Wert < 0;
    if (aNegativ && !bNegativ) {
        return -1;
    }
    if (bNegativ && !aNegativ) {
        return 1;
    }
    int64_t wa = a.Wert;
    int64_t wb = b.Wert;
    if (a.Exponent < b.Exponent) {
        wb = MalZehnHoch(wb, int64_t(b.Exponent) - a.Exponent);
    } else if (b.Exponent < a.Exponent) {
        wa = MalZehnHoch(wa, int64_t(a.Exponent) - b.Exponent);
    }
    return wa < wb ? -1 : (wa > wb ? 1 : 0);
}

TDezZahl DezMul(const TDezZahl &a, const TDezZahl &b)
{
    return Dez(
        Gespeichert(int64_t(a.Wert) * int64_t(b.Wert)), ExponentSumme(a.Exponent, b.Exponent));
}

namespace {
// The operand as its display form shows it: the digits without sign, blanks
// and comma, and the count of decimal places (at least one).
struct Angezeigt
{
    int64_t ziffern = 0;
    int32_t stellen = 1;
};

Angezeigt AusText(const std::string &text)
{
    Angezeigt zahl;
    const int32_t stellen = Nachkommastellen(text);
    int64_t ziffern = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ziffern = MalZehnHoch(ziffern, 1);
            if (ziffern < std::numeric_limits<int64_t>::max() - 9) {
                ziffern += c - '0';
            }
        }
    }
    if (stellen == 0) {
        ziffern = MalZehnHoch(ziffern, 1);
    }
    zahl.ziffern = text.starts_with('-') ? -ziffern : ziffern;
    zahl.stellen = std::max(stellen, 1);
    return zahl;
}
} // namespace

TDezZahl DezAdd(const TDezZahl &a, const TDezZahl &b)
{
    const Angezeigt pa = AusText(a.Text);
    const Angezeigt pb = AusText(b.Text);
    const int32_t stellen = std::max(pa.stellen, pb.stellen);
    // Wrapping 64-bit arithmetic: only reached far outside the range in use.
    const uint64_t summe = static_cast<uint64_t>(MalZehnHoch(pa.ziffern, stellen - pa.stellen))
        + static_cast<uint64_t>(MalZehnHoch(pb.ziffern, stellen - pb.stellen));
    return Dez(Gespeichert(static_cast<int64_t>(summe)), -stellen);
}

TDezZahl DezSub(const TDezZahl &a, const TDezZahl &b)
{
    TDezZahl negiert = b;
    negiert.Wert = Gespeichert(-int64_t(b.Wert));
    DezText(negiert);
    return DezAdd(a, negiert);
}
