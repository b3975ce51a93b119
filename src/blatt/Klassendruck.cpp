/*
 * Lays out a class table on landscape pages and paints it on a paged device, into a PDF file or as
 * a piece for the print job. Setzen measures the texts once and fixes column widths, head lines
 * and sheet size; SeiteZeichnen then paints each page from that one layout, so all pages match.
 * KlassenSeiten gives the page count that both the painting and the print piece rely on. Lengths
 * are millimetres on the laid-out sheet, which may be larger than A4.
 */
#include "Klassendruck.h"

#include "Blattdruck.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace {

// A4 landscape and its margin, in millimetres.
constexpr double SeitenBreite = 297.0;
constexpr double SeitenHoehe = 210.0;
constexpr double Rand = 10.0;
constexpr double Polster = 1.5; // left and right of a cell's text
constexpr double KopfZeile = 3.6; // a line of a column head
// The limit for a sheet of A4 height; SeiteZeichnen raises it in step with a larger sheet.
constexpr double HoechsteZeile = 6.5;
// The marks wrap within this width; their cell takes two lines then.
constexpr double MarkenHoechstens = 62.0;

constexpr QRgb Schwarz = 0x000000;
constexpr QRgb Grau = 0x6E6E6E;
constexpr QRgb Linien = 0xB4B4B4;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The table's faces. The marks' signs (⚠, ↓) come from another face where
// the sheets' face has none.
QFont Schrift(double punkte, bool fett = false)
{
    QFont schrift = BlattSchrift(punkte, fett);
    schrift.setStyleStrategy(QFont::PreferDefault);
    return schrift;
}

// A text in lines no wider than `breite`, broken between words; a word
// wider than that stands on a line of its own.
QStringList Umbrechen(const TDruck &druck, const QFont &schrift, const QString &text, double breite)
{
    QStringList zeilen;
    QString zeile;
    for (const QString &wort : text.split(QChar(' '), Qt::SkipEmptyParts)) {
        const QString laenger = zeile.isEmpty() ? wort : zeile + QChar(' ') + wort;
        // A word that opens a line is taken unmeasured, which is why one that is too wide stays
        // whole instead of leaving an empty line before it.
        if (!zeile.isEmpty() && druck.Breite(schrift, laenger) > breite) {
            zeilen << zeile;
            zeile = wort;
        } else {
            zeile = laenger;
        }
    }
    // An empty text still gives one empty line, so callers can count on at least one.
    if (!zeile.isEmpty() || zeilen.isEmpty()) {
        zeilen << zeile;
    }
    return zeilen;
}

// The narrowest a column may be so that Umbrechen can set its head without a word sticking out; 0
// for an empty text.
double BreitestesWort(const TDruck &druck, const QFont &schrift, const QString &text)
{
    double breite = 0;
    for (const QString &wort : text.split(QChar(' '), Qt::SkipEmptyParts)) {
        breite = std::max(breite, druck.Breite(schrift, wort));
    }
    return breite;
}

// How the table is set: the columns' widths, the heads' lines, the size of
// the sheet it is laid out on (wider than A4 when the columns need it; the
// painter then scales it down to the page).
struct TSatz
{
    QFont Kopf = Schrift(8, true);
    QFont Zelle = Schrift(8.5);
    QFont Name = Schrift(8.5, true);
    // Includes the padding on both sides, so whoever wraps text in a column takes off 2 * Polster
    // first.
    std::vector<double> Breiten;
    std::vector<QStringList> Koepfe;
    std::size_t MarkenSpalte = SIZE_MAX; // wraps; none when there is no such column
    double Breite = SeitenBreite;
    double Hoehe = SeitenHoehe;
};

TSatz Setzen(const TDruck &druck, const TKlassenTabelle &tabelle)
{
    TSatz satz;
    const std::size_t spalten = tabelle.Koepfe.size();
    satz.Breiten.assign(spalten, 0.0);
    // A negative index leaves SIZE_MAX standing, which no column number equals.
    if (tabelle.Markenspalte >= 0) {
        satz.MarkenSpalte = static_cast<std::size_t>(tabelle.Markenspalte);
    }
    // A head asks only for its widest word, as it may wrap. The cells below ask for their whole
    // text on one line, except the marks, which stop at 62 mm.
    for (std::size_t s = 0; s < spalten; ++s) {
        satz.Breiten[s] = BreitestesWort(druck, satz.Kopf, Q(tabelle.Koepfe[s]));
    }
    for (const auto &zeile : tabelle.Zeilen) {
        // A row may have fewer cells than there are heads, and cells beyond the last head are not
        // measured.
        for (std::size_t s = 0; s < std::min(spalten, zeile.size()); ++s) {
            const double breite = druck.Breite(s == 0 ? satz.Name : satz.Zelle, Q(zeile[s].Text));
            satz.Breiten[s] = std::max(satz.Breiten[s],
                s == satz.MarkenSpalte ? std::min(breite, MarkenHoechstens) : breite);
        }
    }
    double summe = 0;
    for (double &breite : satz.Breiten) {
        breite += 2 * Polster;
        summe += breite;
    }
    const double innen = SeitenBreite - 2 * Rand;
    // Columns of 377 mm do not fit the 277 mm between the margins, so the sheet becomes 397 mm
    // wide and about 280.7 mm high. Keeping A4's proportions lets the page shrink evenly.
    if (summe > innen) {
        satz.Breite = summe + 2 * Rand;
        satz.Hoehe = satz.Breite * SeitenHoehe / SeitenBreite;
    } else if (summe > 0) {
        // A narrow table gets room to breathe, up to half as wide again.
        const double mehr = std::min(innen / summe, 1.5);
        // Columns of 200 mm grow by 1.385 and fill the 277 mm; columns of 150 mm stop at 1.5
        // times, 225 mm, and leave the rest free.
        for (double &breite : satz.Breiten) {
            breite *= mehr;
        }
    }
    // The heads are wrapped last, because a widened column may need fewer lines.
    for (std::size_t s = 0; s < spalten; ++s) {
        satz.Koepfe.push_back(
            Umbrechen(druck, satz.Kopf, Q(tabelle.Koepfe[s]), satz.Breiten[s] - 2 * Polster));
    }
    return satz;
}

void Zellenfarbe(TDruck &druck, double x, double y, double b, double h, QRgb farbe)
{
    druck.Flaeche({{x, y}, {x + b, y}, {x + b, y + h}, {x, y + h}}, farbe);
}

// Works from both ends of the sheet: title and subtitle set where the table begins, foot and
// legend where it must stop. Only then is the row height known, so the table itself is drawn after
// these sums.
void SeiteZeichnen(
    TDruck &druck, const TKlassenTabelle &tabelle, const TSatz &satz, int seite, int seiten)
{
    const double rechts = satz.Breite - Rand;
    druck.Text(Schrift(16, true), Q(tabelle.Titel), Rand, Rand + 6);
    druck.Text(Schrift(9), Q(tabelle.Stand), rechts, Rand + 6, Qt::AlignRight, Grau);
    double y = Rand + 12;
    // Each line of the subtitle pushes the table down by 4.2 mm; an empty subtitle still takes one
    // line.
    for (const QString &zeile :
        Umbrechen(druck, Schrift(9), Q(tabelle.Unterzeile), rechts - Rand)) {
        druck.Text(Schrift(9), zeile, Rand, y);
        y += 4.2;
    }

    // The legend and the foot from the bottom up; the rows share what is left.
    const QFont legende = Schrift(7.5);
    const QStringList legendenZeilen = Umbrechen(druck, legende, Q(tabelle.Legende), rechts - Rand);
    const double fuss = satz.Hoehe - Rand + 4;
    const double legendeOben = fuss - 6 - 3.4 * legendenZeilen.size();

    // The head with the most lines sets the height of the head row for all columns.
    int kopfZeilen = 1;
    for (const QStringList &kopf : satz.Koepfe) {
        kopfZeilen = std::max<int>(kopfZeilen, static_cast<int>(kopf.size()));
    }
    const double kopfOben = y - 1;
    const double kopfHoehe = kopfZeilen * KopfZeile + 2;
    const double zeilenOben = kopfOben + kopfHoehe;
    // On a sheet enlarged for many kinds the rows take its height as well.
    const double zeilenHoehe = std::min(
        HoechsteZeile * satz.Hoehe / SeitenHoehe, (legendeOben - 2 - zeilenOben) / KinderJeSeite);
    const double tabellenBreite = [&] {
        double summe = 0;
        for (double breite : satz.Breiten) {
            summe += breite;
        }
        return summe;
    }();

    // The heads, their lines at the foot of the head row.
    double x = Rand;
    for (std::size_t s = 0; s < satz.Koepfe.size(); ++s) {
        const QStringList &kopf = satz.Koepfe[s];
        // Heads stand on a common last line, 1.5 mm above the rule. In a row of three lines, 12.8
        // mm high, a head of one line starts 11.3 mm down, one of three lines at 4.1 mm and also
        // ends at 11.3 mm.
        double zeilenY = kopfOben + kopfHoehe - 1.5 - (kopf.size() - 1) * KopfZeile;
        for (const QString &zeile : kopf) {
            if (s == 0) {
                druck.Text(satz.Kopf, zeile, x + Polster, zeilenY);
            } else {
                druck.Text(satz.Kopf, zeile, x + satz.Breiten[s] / 2, zeilenY, Qt::AlignHCenter);
            }
            zeilenY += KopfZeile;
        }
        x += satz.Breiten[s];
    }
    druck.Linie(Rand, zeilenOben, Rand + tabellenBreite, zeilenOben, 0.4, Schwarz);

    // Pages count from 1, rows from 0: page 2 starts at row KinderJeSeite. `ende` stops at the
    // last child, and in an empty table both are 0.
    const std::size_t erste = static_cast<std::size_t>(seite - 1) * KinderJeSeite;
    const std::size_t ende = std::min(erste + KinderJeSeite, tabelle.Zeilen.size());
    // One cap height serves all columns, so names and cells of a row share a baseline.
    const double versal = druck.Versalhoehe(satz.Zelle);
    for (std::size_t z = erste; z < ende; ++z) {
        const double oben = zeilenOben + static_cast<double>(z - erste) * zeilenHoehe;
        const auto &zeile = tabelle.Zeilen[z];
        x = Rand;
        for (std::size_t s = 0; s < satz.Breiten.size(); ++s) {
            const double breite = satz.Breiten[s];
            if (s < zeile.size()) {
                const TKlassenZelle &zelle = zeile[s];
                // The colour goes down before the text, which would otherwise be covered, and
                // stays 0.15 mm inside the cell to leave the grid lines visible.
                if (zelle.Farbe) {
                    Zellenfarbe(druck, x + 0.15, oben + 0.15, breite - 0.3, zeilenHoehe - 0.3,
                        *zelle.Farbe);
                }
                const QFont &schrift = s == 0 ? satz.Name : satz.Zelle;
                QStringList texte = {Q(zelle.Text)};
                if (s == satz.MarkenSpalte) {
                    texte = Umbrechen(druck, schrift, Q(zelle.Text), breite - 2 * Polster);
                }
                // Lines are broken at the size of `schrift` but drawn at 6.5 points when there are
                // several, so they keep within the width measured.
                const QFont klein = Schrift(texte.size() > 1 ? 6.5 : 8.5);
                const double schritt = texte.size() > 1 ? zeilenHoehe / texte.size() : 0;
                // Centres the block of lines in the row. With a row of 6 mm and two lines the step
                // is 3 mm: the first stands 1.5 mm above the place of a single line, the second
                // 1.5 mm below.
                double grundlinie = oben + zeilenHoehe / 2 + versal / 2
                    - schritt * (static_cast<double>(texte.size()) - 1) / 2;
                for (const QString &text : texte) {
                    if (s == 0 || s == satz.MarkenSpalte) {
                        druck.Text(
                            texte.size() > 1 ? klein : schrift, text, x + Polster, grundlinie);
                    } else {
                        druck.Text(schrift, text, x + breite / 2, grundlinie, Qt::AlignHCenter);
                    }
                    grundlinie += schritt;
                }
            }
            // Moves on even where the row has no cell, so that later columns keep their place.
            x += breite;
        }
        druck.Linie(
            Rand, oben + zeilenHoehe, Rand + tabellenBreite, oben + zeilenHoehe, 0.15, Linien);
    }
    // The columns apart, from the heads to the last row of the page.
    const double unten = zeilenOben + static_cast<double>(ende - erste) * zeilenHoehe;
    x = Rand;
    // Written as `s + 1 <` because size() - 1 would wrap round to a huge number without columns.
    // The last column gets no line on its right.
    for (std::size_t s = 0; s + 1 < satz.Breiten.size(); ++s) {
        x += satz.Breiten[s];
        druck.Linie(x, kopfOben, x, unten, 0.15, Linien);
    }
    // An empty table still has one page, with its heads and this line in place of rows.
    if (tabelle.Zeilen.empty()) {
        druck.Text(satz.Zelle, QStringLiteral("Keine Kinder."), Rand + Polster,
            zeilenOben + HoechsteZeile);
    }

    // With `legendeOben` reckoned from the line count, the last line of the legend ends up 6.4 mm
    // above the foot, however many there are.
    double legendeY = legendeOben + 3;
    for (const QString &zeile : legendenZeilen) {
        druck.Text(legende, zeile, Rand, legendeY, Qt::AlignLeft, Grau);
        legendeY += 3.4;
    }
    druck.Text(Schrift(8), QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten),
        satz.Breite / 2, fuss, Qt::AlignHCenter, Grau);
}

} // namespace

// Rounds up: KinderJeSeite children fill one page, one more child opens a second. Without children
// the division gives 0, and max makes it one page.
int KlassenSeiten(const TKlassenTabelle &tabelle)
{
    const int kinder = static_cast<int>(tabelle.Zeilen.size());
    return std::max(1, (kinder + KinderJeSeite - 1) / KinderJeSeite);
}

// Returns the number of pages painted. 0 means that nothing was: no copies, an empty range, a
// range starting past the end, or a device the painter could not begin on.
int KlassenTabelleZeichnen(
    QPagedPaintDevice &geraet, const TKlassenTabelle &tabelle, const TSeitenAuswahl &auswahl)
{
    const int seiten = KlassenSeiten(tabelle);
    if (auswahl.Kopien < 1 || auswahl.Von > auswahl.Bis || auswahl.Von > seiten) {
        return 0;
    }
    QPainter maler;
    if (!maler.begin(&geraet)) {
        return 0;
    }
    // Measured once on a sheet of A4, then laid out on the sheet it needs.
    const TSatz satz = [&] {
        // The measuring TDruck is gone when the lambda returns, before the one for the real sheet
        // is set up on the same painter.
        TDruck messen(geraet, maler, auswahl, SeitenBreite, SeitenHoehe);
        return Setzen(messen, tabelle);
    }();
    TDruck druck(geraet, maler, auswahl, satz.Breite, satz.Hoehe);
    // Copies are the outer loop, so two copies of three pages come as 1 2 3 1 2 3. The foot is
    // given the whole table's count: page 2 chosen alone still reads "Seite 2 von 3".
    for (int kopie = 0; kopie < auswahl.Kopien; ++kopie) {
        for (int seite = 1; seite <= seiten; ++seite) {
            if (druck.Seite(seite)) {
                SeiteZeichnen(druck, tabelle, satz, seite, seiten);
            }
        }
    }
    maler.end();
    return druck.GemalteSeiten();
}

bool KlassenTabellePdf(const std::string &datei, const TKlassenTabelle &tabelle,
    std::string *fehler, const TSeitenAuswahl &auswahl)
{
    // The drawing is passed as a callback, whose page count goes back to PdfDateiSchreiben.
    return PdfDateiSchreiben(
        datei, Q(tabelle.Titel), QPageLayout::Landscape,
        [&](QPagedPaintDevice &geraet) { return KlassenTabelleZeichnen(geraet, tabelle, auswahl); },
        fehler, true);
}

TDruckstueck KlassenTabellenStueck(const std::string &titel, const TKlassenTabelle &tabelle,
    const TSeitenAuswahl &auswahl, const QString &was)
{
    // The file holds one copy, since the queue makes the others; three here and three there would
    // give nine. `Bis` is cut to the last page: 2 to 99 of three pages becomes 2 to 3, so `Seiten`
    // is 2. A start past the end gives a count below 1, which TDruckauftrag turns down.
    const TSeitenAuswahl eineKopie {auswahl.Von, std::min(auswahl.Bis, KlassenSeiten(tabelle)), 1};
    TDruckstueck stueck;
    stueck.Titel = titel;
    stueck.Seiten = eineKopie.Bis - eineKopie.Von + 1;
    stueck.Was = was;
    // Table and selection are captured by value, because the file is written only after the queue
    // has answered, when the caller's own may be gone. If the fonts fail to load, no file is
    // begun.
    stueck.PdfSchreiben = [tabelle, eineKopie](const std::string &datei, std::string *fehler) {
        return DruckSchriftenLaden(fehler) && KlassenTabellePdf(datei, tabelle, fehler, eineKopie);
    };
    return stueck;
}
