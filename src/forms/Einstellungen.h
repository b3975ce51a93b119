// The settings dialog: who plays (a person or the computer "PC" on either
// side), the players' names, the think time per turn and the speed of the
// computer's pointer. Ok stores them in the match state (SpielerLinks,
// SpielerRechts, MaxBedenkzeit, CursorTempo); Abbruch and the title bar's
// close button store nothing. The fields keep what they held when the dialog
// was last closed, so it may be shown again and again (exec()).
//
// Unlike the game window it is laid out by its client area (506 x 289) with
// its frame's corner at 192, 109; it does not set TForm's outer bounds.
#pragma once

#include "Form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <optional>
#include <string>

class TEinstell : public TForm
{
    Q_OBJECT

public:
    explicit TEinstell(QWidget *eltern = nullptr);

    // Who plays: 0 person against computer, 1 person against person,
    // 2 computer against person. The buttons have these ids.
    QGroupBox *SpielArtBox;
    QButtonGroup *SpielArt;
    int SpielArtIndex() const { return SpielArt->checkedId(); }

    QGroupBox *NamenBox;
    QLabel *Label1;
    QLineEdit *Edit1; // the left player
    QLabel *Label2;
    QLineEdit *Edit2; // the right player

    QGroupBox *ZeitBox;
    QLineEdit *Edit3; // think time in seconds
    QLabel *Label6;

    QGroupBox *SpeedBox;
    QSlider *TrackBar1; // pointer speed, 1 to 7
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;

    QPushButton *OkButton;
    QPushButton *EscButton;

    // A new item of SpielArt was chosen: the computer's side shows "PC",
    // locked; a person's field shows the stored player, but what was typed
    // into it is kept (see TEingabe).
    void SpielArtClick();
    // Checks the fields and stores them, or says what is wrong and stays open.
    void OkButtonClick();
    // Closes without storing.
    void EscButtonClick();

    // How much the dialog is enlarged when shown: on a touch screen so much
    // that its fields are at least 9 mm high (never beyond the screen);
    // elsewhere 1.
    double FingerGroesse() const;

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // What the person typed into a name field, so that moving through the
    // items of SpielArt (the arrow keys choose each one they pass) does not
    // lose it: a field that stays free keeps its typed text, and a typed name
    // that the computer's name covered comes back when the field is free
    // again.
    struct TEingabe
    {
        QLineEdit *feld = nullptr;
        bool getippt = false; // the field shows text the person typed
        std::optional<QString> verdeckt; // a typed name under "PC"
    };
    // Shows the computer's name, locked, or (`frei`) a person's field:
    // `gespeichert` unless something typed is kept or comes back.
    static void NamenZeigen(TEingabe &eingabe, bool frei, const std::string &gespeichert);

    void FormCreate();

    TEingabe links;
    TEingabe rechts;
};
