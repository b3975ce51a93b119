// The teacher's window of Klassenbingo, made for the classroom's projector
// or whiteboard. First the choices (class, task kind, level, negative
// numbers, number of tasks, seconds per task) or a round left open to take
// up again; then the round: its four-digit code in large type, the children
// who joined, the task called last with its seconds running down, "Start",
// "Weiter", "Pause" and "Beenden", for each task called how many answered
// it right (no names), the bingos in the order the server confirmed them and
// who is one cell short. At the end the summary per task, which can be
// printed.
#pragma once

#include "BingoLeitung.h"
#include "Druckauftrag.h"
#include "Druckwarteschlange.h"
#include "Klassendruck.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TAnsage;

class TKlassenbingoFenster : public QWidget
{
    Q_OBJECT

public:
    // `adresse`: the school's server as the teacher reaches it; `klasse`:
    // the class chosen first (empty: the first of the teacher's).
    explicit TKlassenbingoFenster(
        const std::string &adresse, const std::string &klasse = {}, QWidget *eltern = nullptr);

    // The choices.
    QComboBox *KlasseWahl;
    QComboBox *ArtWahl;
    QComboBox *LevelWahl;
    QCheckBox *NegativWahl;
    QSpinBox *AnzahlWahl;
    QSpinBox *SekundenWahl;
    QPushButton *AnlegenKnopf; // "Runde &anlegen"
    QListWidget *OffeneRunden;
    QPushButton *AufnehmenKnopf; // "Runde &wieder aufnehmen"
    QLabel *WahlHinweis;

    // The round.
    QLabel *CodeText;
    QLabel *AufgabeText;
    QLabel *UhrText;
    QLabel *ZustandText;
    QListWidget *KinderListe;
    QListWidget *AufgabenListe;
    QLabel *BingoText;
    QLabel *EinsFehltText;
    QPushButton *StartKnopf;
    QPushButton *WeiterKnopf;
    QPushButton *PauseKnopf; // "Pause", or "Fortsetzen" while paused
    QPushButton *BeendenKnopf;
    QPushButton *DruckenKnopf; // the summary
    QLabel *Hinweis;

    TBingoLeitung Leitung;
    // The printing system the summary goes to.
    std::shared_ptr<TDruckwarteschlangen> Warteschlangen;

    // The summary per task (right, wrong, no answer) as it goes on paper.
    TKlassenTabelle ZusammenfassungTabelle() const;
    // Sends the chosen pages of the summary to a queue and follows the job;
    // the note at the window's foot says how it went.
    void Schicken(
        const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen);

private:
    std::string DruckTitel() const;
    void RundenLesen();
    void Anlegen();
    void Aufnehmen();
    void RundeZeigen();
    void Anzeigen();
    void UhrZeigen();
    void Handeln(bool (TBingoLeitung::*was)(std::string &));
    void Drucken();
    void Melden(const QString &text, bool fehler);

    QStackedWidget *seiten;
    TAnsage *ansage = nullptr;
    TDruckauftrag *druckauftrag;
    int gemeldeteBingos = 0;
};
