// zifferlix-lernstand --fenster: the teacher's window "Lernstand der Klasse"
// on the record files of a folder, or of files named.
#pragma once

// Runs the window for the arguments after the program's name; the exit code
// (0 when it was closed, 2 for wrong arguments, 1 when there is no display).
int LernstandKlasseStarten(int argc, char *argv[]);
