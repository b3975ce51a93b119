#include "bkg.h"

#include "Plattform.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

TBackGr::TBackGr(QWidget *eltern)
    : TForm(eltern)
{
    setWindowTitle(QStringLiteral("BackGround"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetColor(clBackground);
    Einpassen();
    const auto schirmBeobachten = [this](QScreen *schirm) {
        if (schirm != nullptr) {
            connect(schirm, &QScreen::geometryChanged, this, &TBackGr::Einpassen);
        }
    };
    schirmBeobachten(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this,
        [this, schirmBeobachten](QScreen *schirm) {
            schirmBeobachten(schirm);
            Einpassen();
        });
}

void TBackGr::mousePressEvent(QMouseEvent *ereignis)
{
    ereignis->accept();
    QWidget *vorne = QApplication::activeModalWidget();
    if (vorne != nullptr && vorne != this) {
        NachVorneHolen(*vorne);
    }
}

void TBackGr::Einpassen()
{
    const TGroesse schirm = Plattform().ScreenSize();
    SetBounds(0, 0, schirm.Breite, schirm.Hoehe);
}

void TBackGr::FormActivate()
{
    // Activated again while the title window is up (the game window came
    // and went), or after it: nothing to do.
    if (titelGezeigt || !isVisible() || TitelBild == nullptr) {
        return;
    }
    titelGezeigt = true;
    // Modal without a nested event loop of its own: the title window hides
    // itself for every match, and hiding a dialog ends its exec().
    TitelBild->setWindowModality(Qt::ApplicationModal);
    connect(TitelBild, &QDialog::finished, this, &QWidget::close);
    TitelBild->show();
}
