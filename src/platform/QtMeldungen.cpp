/*
 * Replaces Qt's message handler with one that drops everything but fatal messages, unless the
 * environment asks to keep Qt's output.
 */
#include "QtMeldungen.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler qtsEigener = nullptr;

void Filtern(QtMsgType art, const QMessageLogContext &ort, const QString &text)
{
    if (art == QtFatalMsg) {
        if (qtsEigener != nullptr) {
            qtsEigener(art, ort, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    }
}

bool Gewuenscht()
{
    const char *wert = std::getenv("ZIFFERLIX_QT_MELDUNGEN");
    return wert != nullptr && *wert != '\0' && std::strcmp(wert, "0") != 0;
}

} // namespace

void QtMeldungenLeise()
{
    if (Gewuenscht()) {
        return;
    }
    // The handler replaced here is kept, because Filtern passes fatal messages on to it.
    qtsEigener = qInstallMessageHandler(Filtern);
}
