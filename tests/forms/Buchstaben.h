// Access keys as a test reads them: the letter after a single "&" (in either
// case the same; "&&" shows an "&"), as QKeySequence::mnemonic finds it.
#pragma once

#include <QStringList>

class QWidget;

// Each text of `texte` whose letter an earlier one has already, as "\"&Seit\"
// and \"&Schließen\""; empty when no letter is there twice. Texts without a
// letter are left out.
QStringList GleicheBuchstaben(const QStringList &texte);

// The texts with a letter that the window `fenster` shows, widgets inside
// it included: its visible buttons and check boxes, the labels that lead to
// a field and the group boxes' titles. (A dialog over it and a menu's items
// are windows of their own.)
QStringList FensterBuchstaben(const QWidget &fenster);
