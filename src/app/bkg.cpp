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
    // Activated again while the title window runs (the game window came and
    // went), or after it: nothing to do.
    if (titelLaeuft || !isVisible() || TitelBild == nullptr) {
        return;
    }
    titelLaeuft = true;
    TitelBild->exec();
    titelLaeuft = false;
    close();
}
