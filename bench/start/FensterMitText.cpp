// A Qt Widgets program that zifferlix-start-bench starts beside the game and
// beside the empty window: one main window of the size of the game's title
// window with what any real window has, a menu bar of five menus of six
// entries, a line of text and a status line, so that Qt's fonts and its menu
// bar are set up as they are for every window that shows text. Nothing of
// the game is loaded or done.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// The title window's client area (menu bar, picture and status line).
constexpr int FensterBreite = 406;
constexpr int FensterHoehe = 360;

constexpr int EintraegeJeMenue = 6;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Qt-Fenster mit Text"));

    for (const QString &titel : {QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
             QStringLiteral("&Ansicht"), QStringLiteral("&Extras"), QStringLiteral("&Hilfe")}) {
        QMenu *menue = fenster.menuBar()->addMenu(titel);
        for (int nummer = 1; nummer <= EintraegeJeMenue; ++nummer) {
            menue->addAction(QStringLiteral("Eintrag %1").arg(nummer));
        }
    }

    auto *text = new QLabel(QStringLiteral("Eine Zeile Text in einem gewöhnlichen Fenster."));
    text->setAlignment(Qt::AlignCenter);
    fenster.setCentralWidget(text);
    fenster.statusBar()->showMessage(QStringLiteral("Bereit"));

    fenster.resize(FensterBreite, FensterHoehe);
    fenster.show();
    return QApplication::exec();
}
