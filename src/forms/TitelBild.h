// The title window: the program's home screen with the title picture, the
// menu bar that starts every task kind, the level popup, the switch for
// negative numbers, the settings and the two information boxes, and a status
// line naming both players and the level. It owns the settings a match
// starts from; choosing a task kind plays a match in the game window.
#pragma once

#include "Form.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TBildKnopf;
class TBingoForm;
class TArbeitsblaetter;
class QDialog;

// The login name of the user, as the environment gives it (possibly empty).
extern std::string LoginName;

// The status line when the window is created, and on every paint after.
std::string StatusStartText(const std::string &links, const std::string &rechts, int32_t level);
std::string StatusText(const std::string &links, const std::string &rechts, int32_t level);

// The texts of the two information boxes (lines broken by carriage returns).
extern const std::string InfoText;
extern const std::string TippsText;

class TTitelBild : public TForm
{
    Q_OBJECT

public:
    // `argumente`: the command line, the program's path first.
    explicit TTitelBild(const QStringList &argumente, QWidget *eltern = nullptr);

    // The title picture, 400 x 300 logical pixels from the top-left corner, at
    // the resolution of the window's screen.
    QLabel *Image1;
    QLabel *Status;
    QMenuBar *MainMenu1;
    QMenu *PopupMenu; // the four levels
    QAction *negativeZahlenzulassen;
    QAction *VollbildPunkt; // "Vollbild" (F11): matches fill the screen
    std::array<QAction *, 4> LevelPunkte; // Anfaenger, Fortgeschrittener, Profi, Experte
    // The picture's four discs "+", "−", "·" and ":" as buttons: each opens
    // its menu (Plus, Minus, Mal, Geteilt) below it.
    std::array<TBildKnopf *, 4> BildKnoepfe {};

    // The windows a match needs, created after this one.
    void Verbinden(TBingoForm *spielfenster, QDialog *einstellungen);
    // Makes them (and the learning record) if that has not happened yet:
    // the start makes them once this window is painted, and a child who
    // chooses a match sooner gets them at once. Set by whoever starts.
    std::function<void()> SpielVorbereiten;
    TBingoForm *BingoForm = nullptr;
    QDialog *Einstell = nullptr;

    // The menu item that starts the task kind `code`; nullptr for none.
    QAction *AufgabenPunkt(int32_t code) const;

    // Plays a match of kind `art`: the settings dialog first when a player
    // is "Mensch"; the game window, shown modally, captioned with `text`
    // and the level. Returns when the game window has closed.
    void StartIt(const std::string &text, int32_t art);
    // "Aktuelles Spiel: ..." in the status line.
    void StatusUpdate();
    // The application lost the focus to another program: the clock stops.
    void AppDeactivate();

    void AufgabenLevel1Click();
    // Worksheets and bingo cards for the class: the dialog, modal over this
    // window, made on the first call and kept with its choices.
    void ArbeitsblaetterClick();
    TArbeitsblaetter *Arbeitsblaetter = nullptr;
    // Where the level popup opens: the window's centre on the screen.
    QPoint PopupPunkt() const;
    void LevelWaehlen(int32_t level);

    // The learning record's file; empty when the record is switched off.
    std::string LernstandDatei;
    // The school's server that the file sends to; empty: none.
    std::string LernstandSchulserver;
    // "Klassenbingo mitspielen …": the child joins a round of its class on
    // the school's server and plays it on its own card.
    void KlassenbingoClick();
    // Opens the window "Lernstand"; a kind double-clicked there is played.
    void LernstandZeigen();
    // Turns of the record wait: a quiet note in the status line until they
    // are written.
    void LernstandPausiert();
    void LernstandGeschrieben();
    // The record's file is from a newer program: a note that nothing is
    // recorded.
    void LernstandAbgeschaltet();
    // Turns wait for the school server: a quiet note while they do.
    void LernstandSpaeter(bool wartet);

protected:
    void FormPaint() override;
    bool event(QEvent *ereignis) override;

private:
    void Vorbereiten();
    // The title picture at the resolution of the window's screen.
    void BildSetzen();
    qreal bildVerhaeltnis = 0.0; // the device pixel ratio the picture was set for
    void FormCreate(const QStringList &argumente);
    void MenuesBauen();
    void BildKnoepfeBauen();
    void negativeZahlenzulassenClick();
    // The information and the tips box.
    void Hinweisen(const std::string &text);
    // What the status line says of the learning record.
    enum class TLernstandZustand { Schreibt, Pausiert, Abgeschaltet };
    TLernstandZustand lernstandZustand = TLernstandZustand::Schreibt;
    bool serverWartet = false;
};
