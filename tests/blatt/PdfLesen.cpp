/*
 * Runs poppler's command-line tools on a PDF and parses their output: pdfinfo supplies the page
 * count and size, pdftotext the text.
 */
#include "PdfLesen.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString Poppler(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    prozess.waitForFinished(30000);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

} // namespace

TGelesen PdfLesen(const QString &datei)
{
    TGelesen gelesen;
    const QString info = Poppler(QStringLiteral("pdfinfo"), {datei});
    const QRegularExpression seiten(
        QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpression format(
        QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption);
    gelesen.Seiten = seiten.match(info).captured(1).toInt();
    gelesen.Format = format.match(info).captured(1).trimmed();
    const QStringList mass = gelesen.Format.split(QChar(' '));
    // "842 x 595 pts (A4)" splits into 842 at index 0 and 595 at index 2, so it counts as
    // landscape.
    gelesen.Quer = mass.size() > 2 && mass[0].toDouble() > mass[2].toDouble();
    // pdftotext ends each page with a form feed, so an empty entry follows the last page.
    gelesen.Text =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), datei, QStringLiteral("-")})
            .split(QChar('\f'));
    return gelesen;
}
