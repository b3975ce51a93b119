/*
 * Paints sheets laid out in millimetres on a paged device and writes them as an A4 PDF. TDruck
 * fixes scale and centring once, in its constructor; Seite then decides page by page whether the
 * drawing methods paint, so it must be called before them, with the painter active on the same
 * device. Measuring needs no chosen page. PdfDateiSchreiben hands a PDF writer to a callback and
 * commits the file only when pages were painted.
 */
#include "Seitendruck.h"

#include "PrivatDatei.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {

const QChar SchmalesLeer = QChar(0x202F);

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

QFont BlattSchrift(double punkte, bool fett)
{
    QFont schrift(QString::fromUtf8(BlattSchriftFamilie));
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    // Unhinted glyph widths stay in proportion at any resolution; without merging, Qt takes no
    // missing glyph from another font.
    schrift.setHintingPreference(QFont::PreferNoHinting);
    schrift.setStyleStrategy(QFont::NoFontMerging);
    return schrift;
}

TDruck::TDruck(QPagedPaintDevice &geraet, QPainter &maler, const TSeitenAuswahl &auswahl,
    double blattBreite, double blattHoehe)
    : Geraet(geraet)
    , Maler(maler)
    , Auswahl(auswahl)
    , ProMm(geraet.logicalDpiX() / 25.4)
{
    const double breite = geraet.width() / ProMm;
    const double hoehe = geraet.height() / ProMm;
    // The 1.0 keeps a small sheet from being enlarged. A 297 x 210 sheet on a 210 x 297 page gets
    // min(1, 0.707, 1.414) = 0.707; it is then 148.5 high and starts 74.25 mm below the top edge.
    const double massstab = std::min({1.0, breite / blattBreite, hoehe / blattHoehe});
    Einpassen.translate(
        (breite - blattBreite * massstab) / 2 * ProMm, (hoehe - blattHoehe * massstab) / 2 * ProMm);
    // Scaling after translating leaves the shift itself unscaled, in the page's own units.
    Einpassen.scale(massstab, massstab);
}

bool TDruck::Seite(int nummer)
{
    Aktiv = nummer >= Auswahl.Von && nummer <= Auswahl.Bis;
    if (Aktiv) {
        // The device starts with a page open, so only later painted pages ask for a new one: with
        // pages 2 to 3 chosen, page 2 goes on the first.
        if (Gemalt > 0) {
            Geraet.newPage();
        }
        Maler.setTransform(Einpassen);
        ++Gemalt;
    }
    return Aktiv;
}

double TDruck::Breite(const QFont &schrift, const QString &text) const
{
    const QFontMetricsF mass(schrift, &Geraet);
    double breite = 0;
    const QStringList teile = text.split(SchmalesLeer);
    for (const QString &teil : teile) {
        breite += mass.horizontalAdvance(teil);
    }
    return breite / ProMm + (teile.size() - 1) * SchmaleLuecke(schrift);
}

double TDruck::Versalhoehe(const QFont &schrift) const
{
    return QFontMetricsF(schrift, &Geraet).capHeight() / ProMm;
}

void TDruck::Text(const QFont &schrift, const QString &text, double x, double y,
    Qt::Alignment ausrichtung, QRgb farbe)
{
    if (!Aktiv) {
        return;
    }
    // Compared as a whole value, so a combination with a vertical flag counts as left-aligned.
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

void TDruck::Linie(double x1, double y1, double x2, double y2, double staerke, QRgb farbe)
{
    if (!Aktiv) {
        return;
    }
    // The flat cap ends the line exactly at its end points, however thick it is.
    Maler.setPen(QPen(QColor(farbe), staerke * ProMm, Qt::SolidLine, Qt::FlatCap));
    Maler.drawLine(Punkt(x1, y1), Punkt(x2, y2));
}

void TDruck::Kasten(double x, double y, double b, double h, double staerke, QRgb farbe)
{
    if (!Aktiv) {
        return;
    }
    // The stroke is centred on the edge, so half of `staerke` lies outside the box; the mitre join
    // keeps the corners square.
    Maler.setPen(QPen(QColor(farbe), staerke * ProMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    Maler.setBrush(Qt::NoBrush);
    Maler.drawRect(QRectF(Punkt(x, y), Punkt(x + b, y + h)));
}

void TDruck::Flaeche(const std::vector<QPointF> &ecken, QRgb farbe)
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

double TDruck::SchmaleLuecke(const QFont &schrift)
{
    // Points to millimetres, then a sixth: 12 pt are 4.23 mm, the gap 0.71 mm. The font must have
    // its size set in points.
    return schrift.pointSizeF() * 25.4 / 72 / 6;
}

std::string SchreibFehler(const std::string &datei, const QString &systemGrund)
{
    const QFileInfo info(Q(datei));
    const QFileInfo ordner(info.path());
    std::string grund;
    // The order matters: a missing folder is not writable either, so the rights are asked about
    // only once the folder is known to exist.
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

bool PdfDateiSchreiben(const std::string &datei, const QString &titel,
    QPageLayout::Orientation lage, const std::function<int(QPagedPaintDevice &)> &malen,
    std::string *fehlerText, bool privat)
{
    std::string egal;
    std::string *fehler = fehlerText != nullptr ? fehlerText : &egal;
    // Written to a temporary file beside `datei`, put in place only when all went well.
    QSaveFile ziel(Q(datei));
    if (!(privat ? PrivatOeffnen(ziel) : ziel.open(QIODevice::WriteOnly))) {
        *fehler = SchreibFehler(datei, ziel.errorString());
        return false;
    }
    // The block ends the writer, which points to `ziel`, before the file is committed or dropped;
    // `malen` must have ended its painter by then.
    int seiten = 0;
    {
        QPdfWriter schreiber(&ziel);
        schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), lage, QMarginsF(0, 0, 0, 0)));
        schreiber.setTitle(titel);
        schreiber.setCreator(QStringLiteral("Zifferlix"));
        seiten = malen(schreiber);
    }
    if (seiten == 0) {
        ziel.cancelWriting();
        *fehler = SchreibFehler(datei, QStringLiteral("PDF-Ausgabe nicht möglich"));
        return false;
    }
    // Also fails when an earlier write to the temporary file did.
    if (!ziel.commit()) {
        *fehler = SchreibFehler(datei, ziel.errorString());
        return false;
    }
    return true;
}
