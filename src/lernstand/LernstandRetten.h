// What can still be read of a damaged learning record, copied into a new one.
#pragma once

#include <QSqlDatabase>
#include <QString>

// Copies the matches and turns of the damaged file `alt` that can still be
// read into the (new, empty) record `neu`, row by row with their ids; a
// damaged page is skipped. The number of turns copied.
int ZuegeRetten(const QString &alt, QSqlDatabase &neu);
