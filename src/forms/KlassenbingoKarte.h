// The child's window of a Klassenbingo round: the task the teacher called
// last in large type, the child's card of 25 answers as buttons (mouse,
// finger, arrow keys and Space or Return), "Nicht auf meiner Karte" for a
// task whose answer is not on it, and "Bingo!". The server judges each mark;
// a wrong one is said and covers nothing. A screen reader hears every called
// task and every answer. A broken line to the server is said, and the card
// comes back as the server has it.
#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QPushButton;
class TAnsage;
class TAufzeichnung;
class TBingoMitspieler;

// Opens the dialog "Klassenbingo mitspielen": the child types the round's
// code or picks one of the open rounds of its classes; then its card, modal
// over `eltern`, until the child closes it. `adresse`: the school's server
// as the record reaches it; `name`: the player's name; `aufzeichnung`: the
// learning record, or none.
void KlassenbingoMitspielen(QWidget *eltern, const std::string &adresse, const std::string &name,
    TAufzeichnung *aufzeichnung);

class TKlassenbingoKarte : public QDialog
{
    Q_OBJECT

public:
    // The child's side has joined the round already.
    explicit TKlassenbingoKarte(TBingoMitspieler &mitspieler, QWidget *eltern = nullptr);

    QLabel *AufgabeText;
    std::array<QPushButton *, 25> Zellen {};
    QPushButton *NichtDaKnopf; // "&Nicht auf meiner Karte"
    QPushButton *BingoKnopf; // "&Bingo!"
    QLabel *Hinweis;

    // Marks cell `feld` (or the answer is not on the card: -1).
    void Markieren(int feld);
    void BingoRufen();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Anzeigen();
    void Aufgerufen(int nr);
    // A note under the card, spoken by a screen reader.
    void Sagen(const QString &text, bool fehler = false);

    TBingoMitspieler &mitspieler;
    TAnsage *ansage = nullptr;
    bool getrennt = false;
    int letzteZelle = 0;
};
