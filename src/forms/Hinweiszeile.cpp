/*
 * Updates a note label's text, style and visibility, and logs the text when it is neither empty
 * nor what the label already holds.
 */
#include "Hinweiszeile.h"

#include "Protokoll.h"

#include <QLabel>
#include <QString>

void HinweisZeigen(QLabel &zeile, const QString &text, bool fehler)
{
    // Must come before setText below, which would make both texts equal.
    if (!text.isEmpty() && text != zeile.text()) {
        Protokollieren({"Hinweis", text.toStdString()});
    }
    zeile.setText(text);
    zeile.setStyleSheet(fehler ? QStringLiteral("color: #A00000; font-weight: bold;") : QString());
    zeile.setVisible(!text.isEmpty());
}
