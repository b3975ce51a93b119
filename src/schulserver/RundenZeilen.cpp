/*
 * Builds the round structs from plain rows, by column position and without asking the server
 * itself. A missing or NULL column does no harm: QVariantList::value gives an empty QVariant
 * beyond the end, which reads as 0, false or an empty text. Cell numbers are the one thing
 * checked, because they index into a card.
 */
#include "RundenZeilen.h"

#include "Arbeitsblatt.h"

namespace {

std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// A card's cell from the server: its place, when it is one of the card's.
bool ImFeld(int feld)
{
    // With 25 cells, 0 to 24 pass, while -1 and 25 do not.
    return feld >= 0 && feld < KartenFelder;
}

} // namespace

TRunde RundeAus(const QVariantList &zeile)
{
    TRunde runde;
    runde.Id = zeile.value(0).toLongLong();
    runde.Code = Text(zeile.value(1));
    runde.Klasse = Text(zeile.value(2));
    runde.Art = zeile.value(3).toInt();
    runde.Level = zeile.value(4).toInt();
    runde.Negativ = zeile.value(5).toBool();
    runde.Sekunden = zeile.value(6).toInt();
    runde.Anzahl = zeile.value(7).toInt();
    runde.Zustand = Text(zeile.value(8));
    runde.Aufgerufen = zeile.value(9).toInt();
    return runde;
}

TRundenBild RundenBildAus(const QVariantList &runde, const TZeilen &aufgaben, const TZeilen &karten,
    const TZeilen &mitspieler, const TZeilen &antworten)
{
    TRundenBild bild;
    bild.Runde = RundeAus(runde);
    for (const QVariantList &zeile : aufgaben) {
        bild.Aufgaben.push_back(
            {zeile.value(0).toInt(), Text(zeile.value(1)), Text(zeile.value(2))});
    }
    for (const QVariantList &zeile : karten) {
        // The first row of a login creates its card; for later rows the resize changes nothing.
        // Cells without a row stay 0, which is no task, as tasks count from 1.
        std::vector<int> &karte = bild.Karten[Text(zeile.value(0))];
        karte.resize(KartenFelder);
        const int feld = zeile.value(1).toInt();
        if (ImFeld(feld)) {
            karte[static_cast<std::size_t>(feld)] = zeile.value(2).toInt();
        }
    }
    for (const QVariantList &zeile : mitspieler) {
        bild.Mitspieler.emplace_back(Text(zeile.value(0)), Text(zeile.value(1)));
    }
    for (const QVariantList &zeile : antworten) {
        // The braces fill TRundenAntwort in the order its fields are declared, so reordering them
        // there would mix up the values here.
        bild.Antworten.push_back(
            {zeile.value(0).toLongLong(), Text(zeile.value(1)), zeile.value(2).toInt(),
                zeile.value(3).toInt(), zeile.value(4).toBool(), zeile.value(5).toInt()});
    }
    return bild;
}

TKartenBild KartenBildAus(const QVariantList &zustand, const TZeilen &karte,
    const TZeilen &antworten, const TZeilen &bingo)
{
    TKartenBild bild;
    bild.Zustand = Text(zustand.value(0));
    bild.Aufgerufen = zustand.value(1).toInt();
    bild.Karte.resize(KartenFelder);
    for (const QVariantList &zeile : karte) {
        const int feld = zeile.value(0).toInt();
        if (ImFeld(feld)) {
            bild.Karte[static_cast<std::size_t>(feld)] = Text(zeile.value(1));
        }
    }
    for (const QVariantList &zeile : antworten) {
        // Lfd and Login keep their defaults, since the rows hold only the child's own answers.
        TRundenAntwort antwort;
        antwort.Nr = zeile.value(0).toInt();
        antwort.Feld = zeile.value(1).toInt();
        antwort.Richtig = zeile.value(2).toBool();
        bild.Antworten.push_back(antwort);
    }
    // Only the first row counts; no row means no bingo.
    bild.Platz = bingo.empty() ? 0 : bingo.front().value(0).toInt();
    return bild;
}
