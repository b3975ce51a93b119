#include "Druckdialog.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

void SeiteEinrichten(QPrinter &drucker, QPageLayout::Orientation lage)
{
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(lage);
    drucker.setFullPage(true);
}

std::optional<TDruckWahl> DruckDialogFragen(
    QWidget *eltern, const QString &dokument, int seiten, QPageLayout::Orientation lage)
{
    QPrinter drucker(QPrinter::HighResolution);
    SeiteEinrichten(drucker, lage);
    drucker.setDocName(dokument);
    drucker.setFromTo(1, seiten);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // The pages are A4 in their own orientation: no other paper to choose. A
    // PDF file is written by the window's own "speichern", under a name of
    // its choosing.
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, seiten);
    // Qt's free page list ("Seiten") is handed to CUPS after the dialog has
    // emptied it, and then refused whatever was typed; "Seiten von … bis"
    // does the same job and is honoured here.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto *feld = dialog.findChild<QWidget *>(QString::fromLatin1(name))) {
            feld->hide();
        }
    }
    const bool gewaehlt = dialog.exec() == QDialog::Accepted;
    if (eltern != nullptr) {
        eltern->activateWindow();
    }
    if (!gewaehlt) {
        return std::nullopt;
    }
    TDruckWahl wahl;
    wahl.Drucker = drucker.printerName().toStdString();
    if (drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0) {
        wahl.Auswahl.Von = drucker.fromPage();
        wahl.Auswahl.Bis = std::max(drucker.fromPage(), drucker.toPage());
    }
    TDruckOptionen &optionen = wahl.Optionen;
    optionen.Kopien = std::max(1, drucker.copyCount());
    optionen.Sortiert = drucker.collateCopies();
    optionen.Beidseitig = drucker.duplex() == QPrinter::DuplexLongSide
        || drucker.duplex() == QPrinter::DuplexShortSide
        || drucker.duplex() == QPrinter::DuplexAuto;
    optionen.KurzeKante = drucker.duplex() == QPrinter::DuplexShortSide;
    optionen.Graustufen = drucker.colorMode() == QPrinter::GrayScale;
    optionen.Quer = lage == QPageLayout::Landscape;
    return wahl;
}
