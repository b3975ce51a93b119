/*
 * Flushes standard output at a program's end and turns a failed write into a message and exit code
 * 1.
 */
#include "Ausgabe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int AusgabeAbschliessen(const char *programm, int code)
{
    // Cleared first, so that an old error is not given as the reason.
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) {
        return code;
    }
    const int grund = errno;
    std::fprintf(stderr, "%s: Die Ausgabe konnte nicht geschrieben werden%s%s.\n", programm,
        grund != 0 ? ": " : "", grund != 0 ? std::strerror(grund) : "");
    return 1;
}
