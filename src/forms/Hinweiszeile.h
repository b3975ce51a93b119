// The note line of a window that prints or saves: what became of a job or
// a file, in red and bold when it went wrong, hidden when there is nothing
// to say. Each new note goes into the commentary as "Hinweis".
#pragma once

class QLabel;
class QString;

void HinweisZeigen(QLabel &zeile, const QString &text, bool fehler);
