// The system's print dialog for the program's own pages: the queue, the
// pages "von … bis", the copies, both sides and grey, as the program then
// sends them through its own printing code (Druckauftrag).
#pragma once

#include "Druckwarteschlange.h"
#include "Seitendruck.h"

#include <QPageLayout>
#include <QString>

#include <optional>
#include <string>

class QPrinter;
class QWidget;

// A printer whose page is an A4 sheet from its top-left corner, as the
// program's pages are laid out.
void SeiteEinrichten(QPrinter &drucker, QPageLayout::Orientation lage);

struct TDruckWahl
{
    std::string Drucker;
    TSeitenAuswahl Auswahl;
    TDruckOptionen Optionen;
};

// Asks with the print dialog (titled "Drucken") how a document of `seiten`
// A4 pages is to be printed; nothing when the teacher cancels. The keyboard
// is handed back to `eltern` afterwards.
std::optional<TDruckWahl> DruckDialogFragen(
    QWidget *eltern, const QString &dokument, int seiten, QPageLayout::Orientation lage);
