#include "Blattdruck.h"

#include "Schrift.h"
#include "Schulschreibweise.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// The sheets' texts are set in the plain face of the board face's family:
// wider and easier to read for children. Its files lie beside the board face.
constexpr const char *BlattSchriftFamilie = "Liberation Sans";
constexpr const char *BlattSchriftDateien[] = {
    "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};

// A4 portrait and the side margins, in millimetres.
constexpr double SeitenBreite = 210.0;
constexpr double SeitenHoehe = 297.0;
constexpr double Rand = 18.0;
constexpr double Innenbreite = SeitenBreite - 2 * Rand;

constexpr QRgb Schwarz = 0x000000;
constexpr QRgb Grau = 0x6E6E6E;
constexpr QRgb Hellgrau = 0xB4B4B4;
constexpr QRgb LoesungsBlau = 0x1A3E8C;
// A card's cells on paper: white, with a thin raised edge (light from the top
// left) and a fine outline, so that they stand out in black and white and
// leave the toner to the answers.
constexpr QRgb KanteLicht = 0xC8C8C8;
constexpr QRgb KanteSchatten = 0x5A5A5A;
constexpr QRgb ZellUmriss = 0x8A8A8A;

QFont BlattSchrift(double punkte, bool fett = false)
{
    QFont schrift(QString::fromUtf8(BlattSchriftFamilie));
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    schrift.setStyleStrategy(QFont::NoFontMerging);
    return schrift;
}

QFont BrettSchrift(double punkte)
{
    QFont schrift = ZellenSchrift();
    schrift.setPointSizeF(punkte);
    return schrift;
}

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// One page after the other on a paged device, measured in millimetres from
// the top left corner of an A4 sheet. A page of another size or orientation
// gets the A4 sheet scaled down to fit and centred, so nothing is cut.
// Pages outside the chosen ones are laid out but not painted.
class TDruck
{
public:
    TDruck(QPagedPaintDevice &geraet, QPainter &maler, const TSeitenAuswahl &auswahl)
        : Geraet(geraet)
        , Maler(maler)
        , Auswahl(auswahl)
        , ProMm(geraet.logicalDpiX() / 25.4)
    {
        const double breite = geraet.width() / ProMm;
        const double hoehe = geraet.height() / ProMm;
        const double massstab = std::min({1.0, breite / SeitenBreite, hoehe / SeitenHoehe});
        Einpassen.translate((breite - SeitenBreite * massstab) / 2 * ProMm,
            (hoehe - SeitenHoehe * massstab) / 2 * ProMm);
        Einpassen.scale(massstab, massstab);
    }

    // Begins page `nummer` (from 1); true when it is one of the chosen.
    bool Seite(int nummer)
    {
        Aktiv = nummer >= Auswahl.Von && nummer <= Auswahl.Bis;
        if (Aktiv) {
            if (Gemalt > 0) {
                Geraet.newPage();
            }
            Maler.setTransform(Einpassen);
            ++Gemalt;
        }
        return Aktiv;
    }
    int GemalteSeiten() const { return Gemalt; }

    // Width of a text, and the height of its capitals and digits.
    double Breite(const QFont &schrift, const QString &text) const
    {
        const QFontMetricsF mass(schrift, &Geraet);
        double breite = 0;
        const QStringList teile = text.split(SchmalesLeer);
        for (const QString &teil : teile) {
            breite += mass.horizontalAdvance(teil);
        }
        return breite / ProMm + (teile.size() - 1) * SchmaleLuecke(schrift);
    }
    double Versalhoehe(const QFont &schrift) const
    {
        return QFontMetricsF(schrift, &Geraet).capHeight() / ProMm;
    }

    // A text on the baseline y; x is its left end, middle or right end. The
    // sheets' faces have no narrow no-break space: its gap is left here.
    void Text(const QFont &schrift, const QString &text, double x, double y,
        Qt::Alignment ausrichtung = Qt::AlignLeft, QRgb farbe = Schwarz)
    {
        if (!Aktiv) {
            return;
        }
        if (ausrichtung == Qt::AlignHCenter) {
            x -= Breite(schrift, text) / 2;
        } else if (ausrichtung == Qt::AlignRight) {
            x -= Breite(schrift, text);
        }
        Maler.setFont(schrift);
        Maler.setPen(QColor(farbe));
        for (const QString &teil : text.split(SchmalesLeer)) {
            Maler.drawText(Punkt(x, y), teil);
            x += Breite(schrift, teil) + SchmaleLuecke(schrift);
        }
    }

    void Linie(double x1, double y1, double x2, double y2, double staerke, QRgb farbe)
    {
        if (!Aktiv) {
            return;
        }
        Maler.setPen(QPen(QColor(farbe), staerke * ProMm, Qt::SolidLine, Qt::FlatCap));
        Maler.drawLine(Punkt(x1, y1), Punkt(x2, y2));
    }

    void Kasten(double x, double y, double b, double h, double staerke, QRgb farbe)
    {
        if (!Aktiv) {
            return;
        }
        Maler.setPen(
            QPen(QColor(farbe), staerke * ProMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        Maler.setBrush(Qt::NoBrush);
        Maler.drawRect(QRectF(Punkt(x, y), Punkt(x + b, y + h)));
    }

    void Flaeche(const std::vector<QPointF> &ecken, QRgb farbe)
    {
        if (!Aktiv) {
            return;
        }
        QPolygonF vieleck;
        for (const QPointF &ecke : ecken) {
            vieleck << Punkt(ecke.x(), ecke.y());
        }
        Maler.setPen(Qt::NoPen);
        Maler.setBrush(QColor(farbe));
        Maler.drawPolygon(vieleck);
    }

private:
    QPointF Punkt(double x, double y) const { return {x * ProMm, y * ProMm}; }
    // A narrow no-break space is about a sixth of an em.
    static double SchmaleLuecke(const QFont &schrift)
    {
        return schrift.pointSizeF() * 25.4 / 72 / 6;
    }

    inline static const QChar SchmalesLeer = QChar(0x202F);

    QPagedPaintDevice &Geraet;
    QPainter &Maler;
    TSeitenAuswahl Auswahl;
    double ProMm;
    QTransform Einpassen;
    bool Aktiv = false;
    int Gemalt = 0;
};

// The page number at the foot of a page.
void Fusszeile(TDruck &druck, int seite, int seiten)
{
    druck.Text(BlattSchrift(9), QStringLiteral("Seite %1 von %2").arg(seite).arg(seiten),
        SeitenBreite / 2, SeitenHoehe - 9, Qt::AlignHCenter, Grau);
}

// A label with a line to write on from its end to `bis`.
void Schreiblinie(TDruck &druck, const QString &beschriftung, double x, double y, double bis)
{
    const QFont schrift = BlattSchrift(13);
    druck.Text(schrift, beschriftung, x, y);
    druck.Linie(x + druck.Breite(schrift, beschriftung) + 2, y + 1, bis, y + 1, 0.3, Schwarz);
}

// How the box of a task is drawn: empty to write in, with the answer in it,
// or only as a mark in a gap (the caller's answers stand in a column).
enum class TKasten { Leer, MitLoesung, NurLuecke };

// How the tasks of a sheet are set: one size and one number of columns for
// all, chosen so that the widest task fits.
struct TAufgabenSatz
{
    QFont Schrift;
    QFont Loesung;
    TKasten Kasten = TKasten::Leer;
    double KastenBreite = 0;
    double KastenHoehe = 0;
    double Luft = 0; // between the box and the text beside it
    double LoesungsBreite = 0; // the widest answer
    int Spalten = 2;
};

constexpr double SpaltenAbstand = 12.0;

double SpaltenBreite(int spalten)
{
    return (Innenbreite - (spalten - 1) * SpaltenAbstand) / spalten;
}

bool MitKasten(const TAufgabenSatz &satz, const TAufgabenTeile &teile)
{
    return satz.Kasten != TKasten::NurLuecke || !teile.Nach.empty();
}

// Width of a task with its box, and on the caller's sheet its answer column.
double AufgabenBreite(const TDruck &druck, const TAufgabenSatz &satz, const TBlattAufgabe &aufgabe)
{
    const TAufgabenTeile teile = AufgabeTeilen(aufgabe.Aufgabe);
    double breite = druck.Breite(satz.Schrift, Q(teile.Vor));
    if (MitKasten(satz, teile)) {
        breite += satz.KastenBreite + (teile.Vor.empty() ? 0 : satz.Luft);
    }
    if (!teile.Nach.empty()) {
        breite += satz.Luft + druck.Breite(satz.Schrift, Q(teile.Nach));
    }
    if (satz.Kasten == TKasten::NurLuecke) {
        breite += 2 * satz.Luft + satz.LoesungsBreite;
    }
    return breite;
}

// The largest size from `groesste` down that fits every task into a column
// beside `daneben` millimetres of number and tick box: in two columns down
// to `lesbar` points, else in one column, down to 8 points at the least.
TAufgabenSatz Setzen(const TDruck &druck, const std::vector<TBlattAufgabe> &aufgaben,
    TKasten kasten, double groesste, double lesbar, double daneben)
{
    TAufgabenSatz satz;
    satz.Kasten = kasten;
    for (satz.Spalten = 2;; satz.Spalten = 1) {
        const double kleinste = satz.Spalten == 2 ? lesbar : 8;
        for (double punkte = groesste; punkte >= kleinste; punkte -= 0.5) {
            const double em = punkte * 25.4 / 72;
            satz.Schrift = BlattSchrift(punkte);
            satz.Loesung = BlattSchrift(punkte, true);
            satz.Luft = em * 0.35;
            satz.LoesungsBreite = 0;
            for (const TBlattAufgabe &aufgabe : aufgaben) {
                satz.LoesungsBreite =
                    std::max(satz.LoesungsBreite, druck.Breite(satz.Loesung, Q(aufgabe.Loesung)));
            }
            if (kasten == TKasten::NurLuecke) {
                satz.KastenBreite = em * 1.6;
                satz.KastenHoehe = em * 1.2;
            } else {
                // Room for a child's handwriting, wider than the printed answer.
                satz.KastenBreite = std::max(satz.LoesungsBreite + em * 1.5, em * 3.8);
                satz.KastenHoehe = em * 1.7;
            }
            double breiteste = 0;
            for (const TBlattAufgabe &aufgabe : aufgaben) {
                breiteste = std::max(breiteste, AufgabenBreite(druck, satz, aufgabe));
            }
            if (breiteste + daneben <= SpaltenBreite(satz.Spalten)) {
                return satz;
            }
        }
        if (satz.Spalten == 1) {
            return satz;
        }
    }
}

// A task from x on the baseline y, its box where the answer goes.
void AufgabeZeichnen(
    TDruck &druck, const TAufgabenSatz &satz, const TBlattAufgabe &aufgabe, double x, double y)
{
    const TAufgabenTeile teile = AufgabeTeilen(aufgabe.Aufgabe);
    if (!teile.Vor.empty()) {
        druck.Text(satz.Schrift, Q(teile.Vor), x, y);
        x += druck.Breite(satz.Schrift, Q(teile.Vor)) + satz.Luft;
    }
    if (!MitKasten(satz, teile)) {
        return;
    }
    const double mitte = y - druck.Versalhoehe(satz.Schrift) / 2;
    druck.Kasten(x, mitte - satz.KastenHoehe / 2, satz.KastenBreite, satz.KastenHoehe, 0.35,
        satz.Kasten == TKasten::MitLoesung ? Hellgrau : Schwarz);
    if (satz.Kasten == TKasten::MitLoesung) {
        druck.Text(satz.Loesung, Q(aufgabe.Loesung), x + satz.KastenBreite / 2, y, Qt::AlignHCenter,
            LoesungsBlau);
    }
    x += satz.KastenBreite + satz.Luft;
    if (!teile.Nach.empty()) {
        druck.Text(satz.Schrift, Q(teile.Nach), x, y);
    }
}

// Worksheet pages: twelve rows under the header, in two columns, or in one
// when the tasks are too wide for two. Either way a page lies within one run
// of 24 tasks drawn like a board, so no answer repeats on it.
constexpr int BlattZeilen = AufgabenJeSeite / 2;
constexpr double NummerBreite = 11.0; // "24." right-aligned, then the task
constexpr double AufgabenOben = 64.0;
constexpr double ZeilenHoehe = 18.0;

void BlattSeite(TDruck &druck, const std::string &ueberschrift,
    const std::vector<TBlattAufgabe> &aufgaben, const TAufgabenSatz &satz, int erste)
{
    const bool loesungen = satz.Kasten == TKasten::MitLoesung;
    druck.Text(BlattSchrift(24, true),
        loesungen ? QStringLiteral("Lösungen") : QStringLiteral("Arbeitsblatt"), Rand, 27);
    druck.Text(BlattSchrift(14), Q(ueberschrift), Rand, 36);
    if (!loesungen) {
        Schreiblinie(druck, QStringLiteral("Name:"), Rand, 50, 124);
        Schreiblinie(druck, QStringLiteral("Datum:"), 134, 50, SeitenBreite - Rand);
    }
    druck.Linie(Rand, 57, SeitenBreite - Rand, 57, 0.5, Grau);

    const QFont nummer = BlattSchrift(satz.Schrift.pointSizeF(), true);
    const int ende =
        std::min<int>(erste + BlattZeilen * satz.Spalten, static_cast<int>(aufgaben.size()));
    for (int i = erste; i < ende; ++i) {
        const int platz = i - erste;
        const double x =
            Rand + (platz / BlattZeilen) * (SpaltenBreite(satz.Spalten) + SpaltenAbstand);
        const double y = AufgabenOben + (platz % BlattZeilen) * ZeilenHoehe + 11;
        druck.Text(nummer, QStringLiteral("%1.").arg(i + 1), x + NummerBreite - 3, y,
            Qt::AlignRight, Grau);
        AufgabeZeichnen(druck, satz, aufgaben[i], x + NummerBreite, y);
    }
}

// The caller's sheet: twenty rows in two columns (or one for wide tasks),
// each with the number, the task, its answer and a box to tick.
constexpr int AufrufZeilen = 20;
constexpr double AufrufOben = 56.0;
constexpr double AufrufZeilenHoehe = 11.0;
constexpr double AufrufNummer = 10.0;
constexpr double HakenKasten = 5.0;

void AufrufSeite(TDruck &druck, const std::string &ueberschrift,
    const std::vector<TBlattAufgabe> &aufrufe, const TAufgabenSatz &satz, int erste)
{
    druck.Text(BlattSchrift(22, true), QStringLiteral("Bingo: Aufgaben zum Vorlesen"), Rand, 27);
    druck.Text(BlattSchrift(14), Q(ueberschrift), Rand, 36);
    druck.Text(BlattSchrift(11),
        QStringLiteral("Der Reihe nach vorlesen und abhaken. Jede Lösung kommt nur einmal vor; "
                       "jede Karte hat %1 davon.")
            .arg(KartenFelder),
        Rand, 44, Qt::AlignLeft, Grau);
    druck.Linie(Rand, 49, SeitenBreite - Rand, 49, 0.5, Grau);

    const QFont nummer = BlattSchrift(satz.Schrift.pointSizeF(), true);
    const double breite = SpaltenBreite(satz.Spalten);
    const int ende =
        std::min<int>(erste + AufrufZeilen * satz.Spalten, static_cast<int>(aufrufe.size()));
    for (int i = erste; i < ende; ++i) {
        const int platz = i - erste;
        const double x = Rand + (platz / AufrufZeilen) * (breite + SpaltenAbstand);
        const double oben = AufrufOben + (platz % AufrufZeilen) * AufrufZeilenHoehe;
        const double y = oben + 7.5;
        druck.Text(nummer, QStringLiteral("%1.").arg(i + 1), x + AufrufNummer - 2, y,
            Qt::AlignRight, Grau);
        AufgabeZeichnen(druck, satz, aufrufe[i], x + AufrufNummer, y);
        const double haken = x + breite - HakenKasten;
        druck.Text(satz.Loesung, Q(aufrufe[i].Loesung), haken - 3 - satz.LoesungsBreite / 2, y,
            Qt::AlignHCenter, LoesungsBlau);
        druck.Kasten(haken, y - druck.Versalhoehe(satz.Schrift) / 2 - HakenKasten / 2, HakenKasten,
            HakenKasten, 0.3, Schwarz);
        druck.Linie(
            x, oben + AufrufZeilenHoehe, x + breite, oben + AufrufZeilenHoehe, 0.2, Hellgrau);
    }
}

// A cell raised like the board's: light from the top left on two edges, shade
// on the bottom right.
void Kantenring(
    TDruck &druck, double x, double y, double b, double h, double w, QRgb licht, QRgb schatten)
{
    druck.Flaeche(
        {{x, y}, {x + b, y}, {x + b - w, y + w}, {x + w, y + w}, {x + w, y + h - w}, {x, y + h}},
        licht);
    druck.Flaeche({{x + b, y + h}, {x, y + h}, {x + w, y + h - w}, {x + b - w, y + h - w},
                      {x + b - w, y + w}, {x + b, y}},
        schatten);
}

void ErhabeneZelle(TDruck &druck, double x, double y, double b, double h)
{
    constexpr double kante = 0.7;
    Kantenring(druck, x, y, b, h, kante, KanteLicht, KanteSchatten);
    druck.Kasten(x, y, b, h, 0.2, ZellUmriss);
}

// A card: the grid of 5 x 5 cells in a framed field.
constexpr int KartenSeite = 5;
constexpr double ZellenMass = 31.0;
constexpr double ZellenAbstand = 3.0;
constexpr double FeldRand = 4.0;
constexpr double GitterMass = KartenSeite * ZellenMass + (KartenSeite - 1) * ZellenAbstand;
constexpr double FeldOben = 66.0;

void KartenSeiteZeichnen(TDruck &druck, const std::string &ueberschrift,
    const std::vector<std::string> &karte, const QFont &antwort, int nummer, int karten)
{
    druck.Text(BlattSchrift(28, true), QStringLiteral("Zifferlix-Bingo"), SeitenBreite / 2, 28,
        Qt::AlignHCenter);
    druck.Text(BlattSchrift(15), Q(ueberschrift), SeitenBreite / 2, 38, Qt::AlignHCenter);
    Schreiblinie(druck, QStringLiteral("Name:"), Rand, 54, 132);
    druck.Text(BlattSchrift(13, true), QStringLiteral("Karte %1 von %2").arg(nummer).arg(karten),
        SeitenBreite - Rand, 54, Qt::AlignRight);

    const double feldLinks = (SeitenBreite - GitterMass) / 2 - FeldRand;
    const double feldMass = GitterMass + 2 * FeldRand;
    druck.Kasten(feldLinks, FeldOben, feldMass, feldMass, 0.5, KanteSchatten);

    const double versal = druck.Versalhoehe(antwort);
    for (int i = 0; i < static_cast<int>(karte.size()); ++i) {
        const double x = feldLinks + FeldRand + (i % KartenSeite) * (ZellenMass + ZellenAbstand);
        const double y = FeldOben + FeldRand + (i / KartenSeite) * (ZellenMass + ZellenAbstand);
        ErhabeneZelle(druck, x, y, ZellenMass, ZellenMass);
        druck.Text(antwort, Q(karte[i]), x + ZellenMass / 2, y + ZellenMass / 2 + versal / 2,
            Qt::AlignHCenter);
    }

    const double unten = FeldOben + feldMass;
    druck.Text(BlattSchrift(13),
        QStringLiteral("Kreuze ein Feld an, wenn seine Aufgabe vorgelesen wird."), SeitenBreite / 2,
        unten + 13, Qt::AlignHCenter);
    druck.Text(BlattSchrift(13, true),
        QStringLiteral("Fünf Kreuze in einer Reihe, Spalte oder Diagonale: Bingo!"),
        SeitenBreite / 2, unten + 21, Qt::AlignHCenter);
}

// The card answers' size: the board's proportions, smaller only when the
// widest answer would touch the edges.
QFont AntwortSchrift(const TDruck &druck, const std::vector<std::vector<std::string>> &karten)
{
    double punkte = 30;
    for (;; punkte -= 1) {
        const QFont schrift = BrettSchrift(punkte);
        double breiteste = 0;
        for (const auto &karte : karten) {
            for (const std::string &antwort : karte) {
                breiteste = std::max(breiteste, druck.Breite(schrift, Q(antwort)));
            }
        }
        if (breiteste <= ZellenMass - 7 || punkte <= 12) {
            return schrift;
        }
    }
}

// Why a file cannot be written, in words a teacher knows; the system's own
// words only for the rare rest (a full disk, say).
std::string SchreibFehler(const std::string &datei, const QString &systemGrund)
{
    const QFileInfo info(Q(datei));
    const QFileInfo ordner(info.path());
    std::string grund;
    if (info.isDir()) {
        grund = "Das ist ein Ordner.";
    } else if (!ordner.exists()) {
        grund = "Den Ordner \"" + info.path().toStdString() + "\" gibt es nicht.";
    } else if (!ordner.isDir()) {
        grund = "\"" + info.path().toStdString() + "\" ist kein Ordner.";
    } else if (!ordner.isWritable() || (info.exists() && !info.isWritable())) {
        grund = "Keine Schreibrechte.";
    } else {
        grund = "(" + systemGrund.toStdString() + ")";
    }
    return "Die Datei \"" + datei + "\" kann nicht geschrieben werden. " + grund;
}

// The sheet in school notation: heading, tasks, answers and cards.
TBlattInhalt InSchulschreibweise(TBlattInhalt inhalt)
{
    for (TBlattAufgabe &aufgabe : inhalt.Aufgaben) {
        aufgabe.Aufgabe = Schulschreibweise(aufgabe.Aufgabe);
        aufgabe.Loesung = Schulschreibweise(aufgabe.Loesung);
    }
    for (auto &karte : inhalt.Karten) {
        for (std::string &antwort : karte) {
            antwort = Schulschreibweise(antwort);
        }
    }
    return inhalt;
}

// The worksheet's task pages, then its answer pages. Returns the number of pages.
int ArbeitsblattSeiten(
    TDruck &druck, const std::string &ueberschrift, const std::vector<TBlattAufgabe> &aufgaben)
{
    TAufgabenSatz satz = Setzen(druck, aufgaben, TKasten::Leer, 17, 13, NummerBreite);
    const int jeSeite = BlattZeilen * satz.Spalten;
    const int blaetter = (static_cast<int>(aufgaben.size()) + jeSeite - 1) / jeSeite;
    for (int seite = 0; seite < 2 * blaetter; ++seite) {
        if (seite == blaetter) {
            satz.Kasten = TKasten::MitLoesung;
        }
        druck.Seite(seite + 1);
        BlattSeite(druck, ueberschrift, aufgaben, satz, (seite % blaetter) * jeSeite);
        Fusszeile(druck, seite + 1, 2 * blaetter);
    }
    return 2 * blaetter;
}

// The caller's pages, then one page per card. Returns the number of pages.
int BingoSeiten(TDruck &druck, const std::string &ueberschrift,
    const std::vector<TBlattAufgabe> &aufrufe, const std::vector<std::vector<std::string>> &karten)
{
    const TAufgabenSatz satz =
        Setzen(druck, aufrufe, TKasten::NurLuecke, 14, 11, AufrufNummer + HakenKasten + 3);
    const int jeSeite = AufrufZeilen * satz.Spalten;
    const int aufrufSeiten =
        std::max(1, (static_cast<int>(aufrufe.size()) + jeSeite - 1) / jeSeite);
    const int seiten = aufrufSeiten + static_cast<int>(karten.size());
    for (int seite = 0; seite < aufrufSeiten; ++seite) {
        druck.Seite(seite + 1);
        AufrufSeite(druck, ueberschrift, aufrufe, satz, seite * jeSeite);
        Fusszeile(druck, seite + 1, seiten);
    }
    const QFont antwort = AntwortSchrift(druck, karten);
    for (std::size_t k = 0; k < karten.size(); ++k) {
        druck.Seite(aufrufSeiten + static_cast<int>(k) + 1);
        KartenSeiteZeichnen(druck, ueberschrift, karten[k], antwort, static_cast<int>(k + 1),
            static_cast<int>(karten.size()));
        Fusszeile(druck, aufrufSeiten + static_cast<int>(k) + 1, seiten);
    }
    return seiten;
}

} // namespace

bool DruckSchriftenLaden(std::string *fehler)
{
    if (!ZellenSchriftLaden(fehler)) {
        return false;
    }
    static bool geladen = false;
    if (geladen) {
        return true;
    }
    const QString ordner = QFileInfo(QString::fromUtf8(ZellenSchriftDatei)).path();
    bool da = true;
    for (const char *datei : BlattSchriftDateien) {
        const int id = QFontDatabase::addApplicationFont(ordner + '/' + QString::fromUtf8(datei));
        da = da && id >= 0
            && QFontDatabase::applicationFontFamilies(id).contains(
                QString::fromUtf8(BlattSchriftFamilie));
    }
    if (!da || QFontInfo(BlattSchrift(12, true)).family() != QString::fromUtf8(BlattSchriftFamilie)
        || !QFontInfo(BlattSchrift(12, true)).bold()) {
        if (fehler != nullptr) {
            *fehler = std::string("Die Schrift \"") + BlattSchriftFamilie
                + "\" fehlt. Bitte das Paket " + ZellenSchriftPaket + " installieren.";
        }
        return false;
    }
    geladen = true;
    return true;
}

int BlattZeichnen(
    QPagedPaintDevice &geraet, const TBlattInhalt &inhalt, const TSeitenAuswahl &auswahl)
{
    if (inhalt.Aufgaben.empty() || (inhalt.Bingo && inhalt.Karten.empty()) || auswahl.Kopien < 1
        || auswahl.Von > auswahl.Bis) {
        return 0;
    }
    QPainter maler;
    if (!maler.begin(&geraet)) {
        return 0;
    }
    TDruck druck(geraet, maler, auswahl);
    const TBlattInhalt schule = InSchulschreibweise(inhalt);
    for (int kopie = 0; kopie < auswahl.Kopien; ++kopie) {
        if (schule.Bingo) {
            BingoSeiten(druck, schule.Ueberschrift, schule.Aufgaben, schule.Karten);
        } else {
            ArbeitsblattSeiten(druck, schule.Ueberschrift, schule.Aufgaben);
        }
    }
    maler.end();
    return druck.GemalteSeiten();
}

bool PdfSpeichern(const std::string &datei, const TBlattInhalt &inhalt, std::string *fehlerText,
    const TSeitenAuswahl &auswahl)
{
    std::string egal;
    std::string *fehler = fehlerText != nullptr ? fehlerText : &egal;
    // Written to a temporary file beside `datei`, put in place only when all went well.
    QSaveFile ziel(Q(datei));
    if (!ziel.open(QIODevice::WriteOnly)) {
        *fehler = SchreibFehler(datei, ziel.errorString());
        return false;
    }
    int seiten = 0;
    {
        QPdfWriter schreiber(&ziel);
        schreiber.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        schreiber.setTitle(Q(BlattTitel(inhalt)));
        schreiber.setCreator(QStringLiteral("Zifferlix"));
        seiten = BlattZeichnen(schreiber, inhalt, auswahl);
    }
    if (seiten == 0) {
        ziel.cancelWriting();
        *fehler = SchreibFehler(datei, QStringLiteral("PDF-Ausgabe nicht möglich"));
        return false;
    }
    if (!ziel.commit()) {
        *fehler = SchreibFehler(datei, ziel.errorString());
        return false;
    }
    return true;
}
