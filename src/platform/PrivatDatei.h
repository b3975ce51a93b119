// Files that only their owner may read: what the program saves for a
// teacher holds the turns of a class.
#pragma once

class QSaveFile;

// Opens `datei` for writing so that what it will hold is its owner's alone
// (0600) from the first byte on, whatever the umask: the temporary file
// beside it is made under a umask that keeps everyone else out, and an old
// file of that name, whose permissions QSaveFile hands on, is narrowed
// first. False when it cannot be opened, or (an old file of another owner)
// others could still read it; then nothing is written.
bool PrivatOeffnen(QSaveFile &datei);
