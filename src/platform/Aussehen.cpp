/*
 * Gives the whole application one fixed look and Qt's own texts in German. The palette takes its
 * colours through FarbeZuQRgb from the fixed table, so the desktop's theme has no part in it. Both
 * setters act on the application object, which must exist before either is called.
 */
#include "Aussehen.h"

#include "Farben.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {

QColor Farbe(TColor farbe)
{
    // The byte order turns round here: clInfoBk is 0xE1FFFF in the table and arrives as
    // 0xFFFFFFE1.
    return QColor::fromRgb(FarbeZuQRgb(farbe));
}

QPalette KlassischePalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Farbe(clBtnFace));
    palette.setColor(QPalette::WindowText, Farbe(clWindowText));
    palette.setColor(QPalette::Base, Farbe(clWindow));
    palette.setColor(QPalette::AlternateBase, Farbe(clBtnFace));
    palette.setColor(QPalette::Text, Farbe(clWindowText));
    palette.setColor(QPalette::Button, Farbe(clBtnFace));
    palette.setColor(QPalette::ButtonText, Farbe(clBtnText));
    palette.setColor(QPalette::BrightText, Farbe(clWhite));
    palette.setColor(QPalette::Light, Farbe(clBtnHighlight));
    palette.setColor(QPalette::Midlight, Farbe(cl3DLight));
    palette.setColor(QPalette::Mid, Farbe(clBtnShadow));
    palette.setColor(QPalette::Dark, Farbe(clBtnShadow));
    palette.setColor(QPalette::Shadow, Farbe(cl3DDkShadow));
    palette.setColor(QPalette::Highlight, Farbe(clHighlight));
    palette.setColor(QPalette::HighlightedText, Farbe(clHighlightText));
    palette.setColor(QPalette::ToolTipBase, Farbe(clInfoBk));
    palette.setColor(QPalette::ToolTipText, Farbe(clInfoText));
    palette.setColor(QPalette::PlaceholderText, Farbe(clGrayText));
    // setColor without a group fills all groups, so the grey for disabled texts must come after
    // the lines above, or they would overwrite it.
    for (const QPalette::ColorRole rolle :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, rolle, Farbe(clGrayText));
    }
    return palette;
}

} // namespace

QFont FensterSchrift()
{
    QFont schrift(QStringLiteral("Liberation Sans"));
    // In pixels, not points, so the height does not follow the screen's DPI; a TForm zoomed by 2
    // makes 22 of the 11.
    schrift.setPixelSize(FensterSchriftPixel);
    return schrift;
}

void KlassischesAussehen()
{
    // Null when Qt has no such style: the current one then stays, and palette and font are still
    // set.
    if (QStyle *stil = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(stil);
    }
    QApplication::setPalette(KlassischePalette());
    QApplication::setFont(FensterSchrift());
}

bool DeutscheQtTexte()
{
    // One translator for the whole run; a second call finds it in place.
    static QTranslator *deutsch = nullptr;
    if (deutsch != nullptr) {
        return true;
    }
    auto *uebersetzer = new QTranslator(qApp);
    // Tries the name with de_DE first, then shorter ones such as qtbase_de.
    if (!uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzer);
    // Kept only after success, so a call after a failed load tries again.
    deutsch = uebersetzer;
    return true;
}
