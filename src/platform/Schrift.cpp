/*
 * Loads the board font and supplies it, with fixed settings, for drawing and measuring.
 * ZellenSchriftLaden has to succeed before the first ZellenTextBreite, which builds its metrics
 * once and keeps them.
 */
#include "Schrift.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace {
bool &Geladen()
{
    static bool geladen = false;
    return geladen;
}
} // namespace

bool ZellenSchriftLaden(std::string *fehler)
{
    if (Geladen()) {
        return true;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(ZellenSchriftDatei));
    const QStringList familien = QFontDatabase::applicationFontFamilies(id);
    // Qt may resolve a request to another face without an error, so the family it really picked is
    // compared too.
    const bool da = id >= 0 && familien.contains(QString::fromUtf8(ZellenSchriftFamilie))
        && QFontInfo(ZellenSchrift()).family() == QString::fromUtf8(ZellenSchriftFamilie);
    if (!da) {
        if (fehler != nullptr) {
            *fehler = std::string("Die Schrift \"") + ZellenSchriftFamilie
                + "\" fehlt. Bitte das Paket " + ZellenSchriftPaket + " installieren.";
        }
        return false;
    }
    // Only success is remembered; after a failure the next call tries the file again.
    Geladen() = true;
    return true;
}

QFont ZellenSchrift(int pixel)
{
    QFont schrift(QString::fromUtf8(ZellenSchriftFamilie));
    schrift.setPixelSize(pixel);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, Qt borrows no missing glyphs from other fonts, whose widths could differ
    // between machines.
    schrift.setStyleStrategy(QFont::NoFontMerging);
    schrift.setKerning(false);
    return schrift;
}

int ZellenTextBreite(std::string_view text)
{
    static const QFontMetrics masse(ZellenSchrift());
    return masse.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
