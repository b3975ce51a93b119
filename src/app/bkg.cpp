#include "bkg.h"

#include "Plattform.h"

#include <QDialog>

TBackGr::TBackGr(QWidget *eltern)
    : TForm(eltern)
{
    setWindowTitle(QStringLiteral("BackGround"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    SetColor(clBackground);
    Einpassen();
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
