// For the benchmarks of Klassenbingo rounds on a PostgreSQL of their own
// (bench/schulserver_last.sh): a window system that needs no screen, and the
// start once the QGuiApplication stands.
#pragma once

#include "Schrift.h"
#include "ServerBefehl.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <string>

// Before the QGuiApplication: no screen unless one is asked for.
inline void OhneBildschirm()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The socket folder from the command line, the cells' font (the tasks are
// made as for the board, measured in it) and the server's schema set up:
// 0 when all is ready, else the exit code, said on standard error.
inline int RundenBenchBeginnen(int argc, char *argv[], const char *programm, std::string &socket)
{
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: %s SOCKETORDNER\n", programm);
        return 2;
    }
    std::string schrift;
    if (!ZellenSchriftLaden(&schrift)) {
        std::fprintf(stderr, "%s\n", schrift.c_str());
        return 1;
    }
    socket = argv[1];
    return ServerEinrichten(socket) ? 0 : 1;
}
