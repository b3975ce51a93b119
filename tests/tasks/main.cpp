/*
 * Runs the GoogleTest tests with a live QGuiApplication, or exits with 1 before any test if
 * ZellenSchriftLaden fails.
 */
#include "Schrift.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    // QGuiApplication reads this variable on construction, so it must be set earlier; a non-empty
    // preset wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    std::string fehler;
    if (!ZellenSchriftLaden(&fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
