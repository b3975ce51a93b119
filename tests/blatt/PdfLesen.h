// A PDF file read back as poppler reads it (pdfinfo, pdftotext): its pages,
// their size and their text (only what lies on a page; what is cut off is
// not there).
#pragma once

#include <QString>
#include <QStringList>

struct TGelesen
{
    int Seiten = 0;
    QString Format; // pdfinfo's "Page size" of the first page, e.g. "842 x 595 pts (A4)"
    bool Quer = false; // that page is wider than high
    QStringList Text; // per page
};

TGelesen PdfLesen(const QString &datei);
