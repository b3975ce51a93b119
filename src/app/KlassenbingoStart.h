// zifferlix-lernstand --klassenbingo: the teacher's Klassenbingo window on
// the school's server, for the classroom's projector.
#pragma once

// Runs the window for the arguments after the program's name; the exit code
// (0 when it was closed, 2 for wrong arguments, 1 when there is no display
// or no server).
int KlassenbingoStarten(int argc, char *argv[]);
