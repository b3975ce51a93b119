// The teacher's window for paper: a worksheet with its answers or the cards
// of a class bingo, chosen by task kind, level and negative numbers, with a
// live preview of the pages; printed through the system's print dialog or
// saved as a PDF file. It is made once and shown again and again, so the
// choices hold for the rest of the run.
#pragma once

#include "Blattdruck.h"
#include "Blattinhalt.h"
#include "Druckauftrag.h"
#include "Druckwarteschlange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPrintPreviewWidget;
class QPrinter;
class QStackedWidget;

// Cards for a class, as the count starts.
inline constexpr int KartenVorgabe = 30;
// Start values a teacher can note down and type in again.
inline constexpr int MaxStartwert = 99999;

// The proposed file name, after the kind's name and the level:
// "Arbeitsblatt - gemischte Mal-Aufgaben - Fortgeschrittener.pdf",
// "Bingo-Karten - kleines 1 x 1 - Profi.pdf".
std::string BlattDateiname(const TBlattWahl &wahl);

// Fills `wahl` with every task kind under the name of its menu (in bold,
// not choosable, in `schrift`); the first kind chosen. The kind's code is the
// item's data.
void ArtenEintragen(QComboBox *wahl, const QFont &schrift);

class TArbeitsblaetter : public QDialog
{
    Q_OBJECT

public:
    explicit TArbeitsblaetter(QWidget *eltern = nullptr);
    ~TArbeitsblaetter() override;

    QComboBox *ArtWahl; // the 17 kinds under the names of the title window's menus
    QComboBox *LevelWahl;
    QCheckBox *NegativWahl;
    QRadioButton *BlattKnopf; // "Arbeitsblatt mit Lösungen"
    QRadioButton *KartenKnopf; // "Bingo-Karten für die Klasse"
    QSpinBox *AnzahlWahl; // tasks or cards
    QLabel *AnzahlGrenze; // "höchstens 240 Aufgaben"
    QSpinBox *StartwertWahl;
    QLabel *StartwertGrenze; // "1 bis 99999"
    QPushButton *MischenKnopf;
    QPrintPreviewWidget *Vorschau;
    QLabel *KeineVorschau; // in the preview's place when there are no pages
    QLabel *SeitenText;
    QLabel *Hinweis; // why nothing can be printed or saved, or where it was saved
    QPushButton *DruckenKnopf;
    QLabel *DruckerHinweis; // "Kein Drucker eingerichtet" beside the buttons
    QPushButton *SpeichernKnopf;
    QPushButton *SchliessenKnopf;

    // Draws the start value of "Neu mischen" (from the clock-seeded source).
    std::function<int()> NeuerStartwert;
    // The printing system; CUPS unless a test puts another in.
    std::shared_ptr<TDruckwarteschlangen> Warteschlangen;

    // Kind, level and switch as the title window has them; once, on the
    // first showing. A kind of 0 (no match yet) keeps the first kind.
    void Vorbelegen(int32_t art, int32_t level, bool negativ);

    TBlattWahl Wahl() const;
    int Seiten() const { return seiten; }
    bool Abgelehnt() const { return !inhalt.Fehler.empty(); }
    // The proposed file in the user's documents folder (the home folder when
    // there is none).
    QString Dateivorschlag() const;

    // Writes the sheet as the preview shows it. A file that cannot be written
    // is said in the dialog and an old file stays. True when written.
    bool PdfSchreiben(const QString &datei);

    // Sends the chosen pages to a queue: asks it first whether it takes
    // jobs, then follows the job for a few seconds; the note says the job's
    // number and how it went ("geschickt" only once the queue has it on its
    // way), or in German why it is not printed.
    void Schicken(
        const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen);
    bool FolgtAuftrag() const { return druckauftrag->Folgt(); }

    // Asks, off the window's thread, whether a printer is set up; without
    // one the dialog says so and offers the PDF file instead. The answer
    // comes as DruckerGeprueft, and to `dann` if given.
    void DruckerPruefen(std::function<void(bool da)> dann = {});

    // Closes and hands the keyboard back to the window beneath.
    void done(int ergebnis) override;

signals:
    void DruckerGeprueft(bool da);

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void Aktualisieren();
    // The note why a count or start value is refused; empty when both fit.
    QString Grenzverletzung() const;
    void VorschauMalen(QPrinter *drucker);
    void Drucken();
    void Speichern();
    void Melden(const QString &text, bool fehler);

    std::unique_ptr<QPrinter> vorschauDrucker;
    QStackedWidget *vorschauFeld = nullptr;
    TDruckauftrag *druckauftrag;
    TBlattInhalt inhalt;
    bool schriftenDa = false;
    bool vorbelegt = false;
    int seiten = 0;
    int aufgabenAnzahl = AufgabenJeSeite;
    int kartenAnzahl = KartenVorgabe;
};
