// The end of a command-line program's output.
#pragma once

// `code` when everything written to standard output has arrived; otherwise
// (a full disk, a closed pipe) a German message naming `programm` on standard
// error and 1, so that a script does not take a cut output for a whole one.
int AusgabeAbschliessen(const char *programm, int code);
