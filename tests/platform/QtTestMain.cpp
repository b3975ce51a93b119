// The main of the test programs that draw or open windows: a QApplication on
// the offscreen platform (unless one is chosen) with the board font loaded.
#include "Schrift.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    std::string fehler;
    if (!ZellenSchriftLaden(&fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
