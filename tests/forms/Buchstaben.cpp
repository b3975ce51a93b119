/*
 * Gathers the access-key texts of a window's widgets and finds the clashes among them; what
 * FensterBuchstaben returns can go straight into GleicheBuchstaben.
 */
#include "Buchstaben.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>

#include <map>

QStringList GleicheBuchstaben(const QStringList &texte)
{
    std::map<QKeySequence, QString> vergeben;
    QStringList doppelt;
    for (const QString &text : texte) {
        const QKeySequence buchstabe = QKeySequence::mnemonic(text);
        if (buchstabe.isEmpty()) {
            continue;
        }
        // emplace leaves the first holder of a letter in place, so a third text is paired with the
        // first again: "&Seit", "&Schließen", "&Sieg" give two entries, both naming "&Seit".
        const auto [frueher, neu] = vergeben.emplace(buchstabe, text);
        if (!neu) {
            doppelt << QStringLiteral("\"%1\" and \"%2\"").arg(frueher->second, text);
        }
    }
    return doppelt;
}

QStringList FensterBuchstaben(const QWidget &fenster)
{
    QStringList texte;
    for (const QWidget *teil : fenster.findChildren<QWidget *>()) {
        // A dialog opened over it is a window of its own.
        if (teil->window() != fenster.window() || !teil->isVisibleTo(&fenster)) {
            continue;
        }
        QString text;
        if (const auto *knopf = qobject_cast<const QAbstractButton *>(teil)) {
            text = knopf->text();
        } else if (const auto *beschriftung = qobject_cast<const QLabel *>(teil)) {
            text = beschriftung->buddy() != nullptr ? beschriftung->text() : QString();
        } else if (const auto *gruppe = qobject_cast<const QGroupBox *>(teil)) {
            text = gruppe->title();
        }
        // Widgets of other kinds and labels without a buddy arrive here with an empty text, which
        // has no mnemonic and drops out.
        if (!QKeySequence::mnemonic(text).isEmpty()) {
            texte << text;
        }
    }
    return texte;
}
