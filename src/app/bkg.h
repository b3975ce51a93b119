// The backdrop: a borderless window in the desktop colour over the whole
// screen, behind all other windows of the program ("-bkg"). It is then the
// main window: its activation shows the title window modally in front of it,
// and when the title window is closed, the backdrop closes too and the
// program ends.
#pragma once

#include "Form.h"

class TBackGr : public TForm
{
    Q_OBJECT

public:
    explicit TBackGr(QWidget *eltern = nullptr);

    // The window shown modally in front of the backdrop.
    QDialog *TitelBild = nullptr;

    // The whole screen from 0, 0; done again whenever the screen changes
    // its size (a projector plugged in).
    void Einpassen();

protected:
    void FormActivate() override;
    // A click on the backdrop brings the program's window in front again.
    void mousePressEvent(QMouseEvent *ereignis) override;

private:
    bool titelGezeigt = false;
};
