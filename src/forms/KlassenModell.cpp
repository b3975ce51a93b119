/*
 * Turns a class's counted results into rows of finished cells and serves them to a view. Setzen
 * does the counting and formatting once, inside a model reset; data() then only picks the part of
 * a cell that belongs to the asked role. koepfe, zeilen and kinder are filled together there and
 * must keep matching widths and row order, because data() checks its bounds against the headers
 * and the rows alone. The sorter in front compares the numbers Setzen put into the cells and falls
 * back to their text.
 */
#include "KlassenModell.h"

#include "Aufgabenarten.h"
#include "LernstandOrt.h"
#include "LernstandTexte.h"
#include "ServerVerbindung.h"

#include <QFileInfo>

#include <array>

namespace {

// The colour steps, from the lowest share up (ColorBrewer's RdBu, which
// readers with either red-green weakness tell apart).
struct TStufe
{
    // The bound belongs to its own step: 75 takes the step of 75, 74 still that of 50.
    int AbProzent;
    QRgb Farbe;
};
// Keep the bounds ascending: AnteilFarbe takes the last one reached. LegendenText repeats them in
// words and has to change with them.
constexpr std::array<TStufe, 4> Stufen = {{
    {0, 0xF4A582}, // orange
    {50, 0xFDDBC7}, // light orange
    {75, 0xD1E5F0}, // light blue
    {90, 0x92C5DE}, // blue
}};

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

QString ZahlenText(const TZahlen &zahlen)
{
    return QStringLiteral("%1 % von %2").arg(zahlen.Prozent()).arg(zahlen.Anzahl);
}

QString ZahlenSprache(const TZahlen &zahlen)
{
    return QStringLiteral("%1, %2 % richtig")
        .arg(Q(ZahlWort(zahlen.Anzahl, "Aufgabe", "Aufgaben")), QString::number(zahlen.Prozent()));
}

// Both marks may apply and are then joined by "; "; with neither the text is empty. A child
// without a valid last date gets the mark without a number of days, as there is no date to count
// from.
QString MarkenText(const TKlassenZeile &zeile, QDate heute)
{
    QStringList marken;
    if (zeile.NichtGeuebt) {
        marken << (zeile.Zuletzt.isValid()
                ? QStringLiteral("⚠ seit %1 nicht geübt")
                      .arg(Q(
                          ZahlWort(static_cast<int>(zeile.Zuletzt.daysTo(heute)), "Tag", "Tagen")))
                : QStringLiteral("⚠ nicht geübt"));
    }
    if (zeile.Gefallen) {
        marken << QStringLiteral("↓ von %1 % auf %2 % gefallen")
                      .arg(zeile.Vorher.Prozent())
                      .arg(zeile.Summe.Prozent());
    }
    return marken.join(QStringLiteral("; "));
}

// A file's path, or a server's address without a password.
std::string OrtZeigen(const std::string &ort)
{
    return IstServerAdresse(ort) ? AdresseZeigen(ort) : ort;
}

} // namespace

QColor AnteilFarbe(int prozent)
{
    // Starting with the lowest step also covers a value below 0. The loop runs on to the end: 80
    // passes the bounds 0, 50 and 75 but not 90, so light blue remains.
    QRgb farbe = Stufen[0].Farbe;
    for (const TStufe &stufe : Stufen) {
        if (prozent >= stufe.AbProzent) {
            farbe = stufe.Farbe;
        }
    }
    // QColor made from a QRgb ignores the alpha byte, which is 0 in the table, and comes out
    // opaque.
    return QColor(farbe);
}

QString LegendenText()
{
    return QStringLiteral(
        "Jede Zelle: Anteil richtig von der Zahl der Aufgaben. Farbe: orange unter 50 %, "
        "hellorange ab 50 %, hellblau ab 75 %, blau ab 90 %. ⚠: %1 nicht geübt; "
        "↓: um %2 oder mehr schlechter als im Zeitraum davor.")
        .arg(Q(ZahlWort(NichtGeuebtTage, "Tag", "Tage")),
            Q(ZahlWort(GefallenPunkte, "Punkt", "Punkte")));
}

void TKlassenModell::Setzen(const TKlasse &klasse, const TKlassenFilter &filter)
{
    const TKlassenStand stand = KlassenStand(klasse, filter);
    // The headers, rows and child indexes change only between here and endResetModel, so that
    // views drop their old indexes and read the table anew.
    beginResetModel();
    koepfe = {QStringLiteral("Kind"), QStringLiteral("alle Aufgaben"),
        QStringLiteral("zuletzt geübt"), QStringLiteral("Hinweis")};
    // The cells from JeArt are appended below without a look at the kind, so they have to come in
    // this same order and number.
    for (int32_t art : stand.Arten) {
        koepfe << Q(ArtName(art));
    }
    zeilen.clear();
    kinder.clear();
    // A cell of figures, sorted by the exact share right, then by the
    // number of tasks.
    const auto zahlenZelle = [](const TZahlen &zahlen) {
        TZelle zelle;
        zelle.Mitte = true;
        if (zahlen.Anzahl == 0) {
            zelle.Text = QStringLiteral("–");
            zelle.Sprache = QStringLiteral("keine Aufgaben");
            // Less than the 0 of a child who got everything wrong, so "no tasks" and "0 %" stay
            // apart when sorted.
            zelle.Sortieren = -1.0;
            return zelle;
        }
        zelle.Text = ZahlenText(zahlen);
        zelle.Sprache = ZahlenSprache(zahlen);
        // The tiny second part only decides between equal shares: 8 of 10 gives 80.00000001 and 16
        // of 20 gives 80.00000002. The share is not rounded here, unlike the one shown.
        zelle.Sortieren = 100.0 * zahlen.Richtig / zahlen.Anzahl + zahlen.Anzahl * 1.0e-9;
        zelle.Farbe = AnteilFarbe(zahlen.Prozent());
        return zelle;
    };
    for (const TKlassenZeile &kindZeile : stand.Zeilen) {
        const TKind &kind = klasse.Kinder[kindZeile.Kind];
        std::vector<TZelle> zellen;
        // The values follow TZelle's order: Text, Sprache, Tipp, Sortieren, Farbe. The empty
        // Sortieren makes the name column sort by text.
        zellen.push_back({Q(KindName(kind)), {}, Q(Sichtbar(OrtZeigen(kind.Datei))), {}, {}});
        zellen.push_back(zahlenZelle(kindZeile.Summe));
        // Sorted by the Julian day, since the text begins with the day of the month and would put
        // 02.01.2024 before 31.12.2023. "nie" gets 0 and so comes before real dates.
        zellen.push_back(
            {kindZeile.Zuletzt.isValid() ? kindZeile.Zuletzt.toString(QStringLiteral("dd.MM.yyyy"))
                                         : QStringLiteral("nie"),
                {}, {},
                kindZeile.Zuletzt.isValid() ? static_cast<double>(kindZeile.Zuletzt.toJulianDay())
                                            : 0.0,
                {}});
        zellen.push_back({MarkenText(kindZeile, filter.Heute), {}, {}, {}, {}});
        for (const TZahlen &zahlen : kindZeile.JeArt) {
            zellen.push_back(zahlenZelle(zahlen));
        }
        zeilen.push_back(std::move(zellen));
        kinder.push_back(static_cast<int>(kindZeile.Kind));
    }
    for (const TNichtLesbar &quelle : klasse.NichtLesbar) {
        const QString grund = Q(Sichtbar(quelle.Grund));
        // Below every child in every column that sorts by figures.
        std::vector<TZelle> zellen(
            static_cast<std::size_t>(koepfe.size()), TZelle {{}, {}, {}, -2.0, {}});
        // Replacing the whole cell also removes the -2, so this column still compares by text. The
        // same goes for the "Hinweis" cell below, while the "alle Aufgaben" cell keeps its number.
        zellen[KindSpalte] = {IstServerAdresse(quelle.Datei)
                ? QStringLiteral("Schulserver")
                : Q(Sichtbar(QFileInfo(Q(quelle.Datei)).fileName().toStdString())),
            {}, Q(Sichtbar(OrtZeigen(quelle.Datei))), {}, {}};
        zellen[SummeSpalte].Text = QStringLiteral("nicht lesbar");
        zellen[SummeSpalte].Tipp = grund;
        zellen[MarkenSpalte] = {grund, {}, grund, {}, {}};
        zeilen.push_back(std::move(zellen));
        kinder.push_back(-1);
    }
    endResetModel();
}

int TKlassenModell::rowCount(const QModelIndex &eltern) const
{
    // A table has no rows below a cell, so a valid parent has to answer 0; columnCount does the
    // same.
    return eltern.isValid() ? 0 : static_cast<int>(zeilen.size());
}

int TKlassenModell::columnCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : static_cast<int>(koepfe.size());
}

QVariant TKlassenModell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const TZelle &zelle =
        zeilen[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    switch (rolle) {
    case Qt::DisplayRole:
        return zelle.Text;
    case Qt::AccessibleTextRole:
        // An invalid value rather than an empty text lets the screen reader fall back to the
        // displayed text.
        return zelle.Sprache.isEmpty() ? QVariant() : QVariant(zelle.Sprache);
    case Qt::ToolTipRole:
        return zelle.Tipp.isEmpty() ? QVariant() : QVariant(zelle.Tipp);
    case Qt::TextAlignmentRole:
        return zelle.Mitte ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::BackgroundRole:
        return zelle.Farbe.isValid() ? QVariant(zelle.Farbe) : QVariant();
    // Goes with the background: the steps are light colours, on which the light text of a dark
    // theme would be hard to read.
    case Qt::ForegroundRole:
        return zelle.Farbe.isValid() ? QVariant(QColor(Qt::black)) : QVariant();
    case SortierRolle:
        return zelle.Sortieren;
    case KindRolle:
        return index.column() == KindSpalte
            ? QVariant(kinder[static_cast<std::size_t>(index.row())])
            : QVariant();
    default:
        return {};
    }
}

QVariant TKlassenModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (richtung == Qt::Horizontal && rolle == Qt::DisplayRole && abschnitt >= 0
        && abschnitt < koepfe.size()) {
        return koepfe[abschnitt];
    }
    return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
}

bool TKlassenSortierung::lessThan(const QModelIndex &links, const QModelIndex &rechts) const
{
    const QVariant a = links.data(TKlassenModell::SortierRolle);
    const QVariant b = rechts.data(TKlassenModell::SortierRolle);
    if (a.isValid() && b.isValid()) {
        return a.toDouble() < b.toDouble();
    }
    // Reached when either cell has no number, as in the name and "Hinweis" columns. The locale's
    // order puts umlauts where a reader expects them.
    return links.data().toString().localeAwareCompare(rechts.data().toString()) < 0;
}
