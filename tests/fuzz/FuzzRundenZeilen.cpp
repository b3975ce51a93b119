// What the Klassenbingo windows read from the school's server: the rows of
// a round, of any values, as the teacher's and the child's side read them.
// (A ring on a round's channel carries nothing a window reads.)
#include "FuzzHilfe.h"

#include "Arbeitsblatt.h"
#include "RundenZeilen.h"

#include <QString>
#include <QVariant>

#include <string>

namespace {

// A value of one of the kinds a server's row holds.
QVariant Wert(fuzz::TZahlen &zahlen)
{
    switch (zahlen.Nimm<uint8_t>() % 7) {
    case 0:
        return {};
    case 1:
        return QVariant(QMetaType(QMetaType::Int));
    case 2:
        return zahlen.Nimm<int32_t>();
    case 3:
        return static_cast<qlonglong>(zahlen.Nimm<int64_t>());
    case 4:
        return (zahlen.Nimm<uint8_t>() & 1) != 0;
    case 5:
        return QString::number(zahlen.Nimm<int32_t>() % 40);
    default: {
        const auto laenge = zahlen.Nimm<uint8_t>() % 8;
        std::string text;
        for (int i = 0; i < laenge; ++i) {
            text += static_cast<char>(zahlen.Nimm<uint8_t>());
        }
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    }
}

QVariantList Zeile(fuzz::TZahlen &zahlen)
{
    QVariantList zeile;
    const int spalten = zahlen.Nimm<uint8_t>() % 12;
    for (int i = 0; i < spalten; ++i) {
        zeile << Wert(zahlen);
    }
    return zeile;
}

TZeilen Zeilen(fuzz::TZahlen &zahlen)
{
    TZeilen zeilen(zahlen.Nimm<uint8_t>() % 8);
    for (QVariantList &zeile : zeilen) {
        zeile = Zeile(zahlen);
    }
    return zeilen;
}

// Whatever the rows hold, every card has its 25 cells.
void ZeilenLesen(fuzz::TZahlen &zahlen)
{
    const QVariantList runde = Zeile(zahlen);
    const TZeilen aufgaben = Zeilen(zahlen);
    const TZeilen karten = Zeilen(zahlen);
    const TZeilen mitspieler = Zeilen(zahlen);
    const TZeilen antworten = Zeilen(zahlen);
    const TRundenBild bild = RundenBildAus(runde, aufgaben, karten, mitspieler, antworten);
    FUZZ_PRUEFEN(bild.Aufgaben.size() == aufgaben.size());
    FUZZ_PRUEFEN(bild.Antworten.size() == antworten.size());
    FUZZ_PRUEFEN(bild.Karten.size() <= karten.size());
    for (const auto &[login, karte] : bild.Karten) {
        FUZZ_PRUEFEN(karte.size() == static_cast<std::size_t>(KartenFelder));
    }
    const TKartenBild karte = KartenBildAus(Zeile(zahlen), Zeilen(zahlen), antworten, karten);
    FUZZ_PRUEFEN(karte.Karte.size() == static_cast<std::size_t>(KartenFelder));
    FUZZ_PRUEFEN(karte.Antworten.size() == antworten.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, std::size_t groesse)
{
    fuzz::TZahlen zahlen(fuzz::Eingabe(daten, groesse));
    ZeilenLesen(zahlen);
    return 0;
}
