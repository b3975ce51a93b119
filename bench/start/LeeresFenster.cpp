// A bare Qt Widgets program that zifferlix-start-bench starts beside the
// game: the application object and one empty main window of the size of the
// game's title window, shown at once. Nothing else is loaded or drawn.
#include <QApplication>
#include <QMainWindow>

namespace {

// The title window's client area (menu bar, picture and status line).
constexpr int FensterBreite = 406;
constexpr int FensterHoehe = 360;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Qt-Fenster"));
    fenster.resize(FensterBreite, FensterHoehe);
    fenster.show();
    return QApplication::exec();
}
