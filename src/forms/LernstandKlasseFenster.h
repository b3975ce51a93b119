// The teacher's window "Lernstand der Klasse": one row per child and one
// column per kind practised (TKlassenModell), each cell the share right and
// the number of tasks on a colour scale that does not rely on red and green;
// the row's total, the last practice and the child's marks. Filters by a
// first day, a level and a kind; every column sorts. Return or a double click opens one
// child: the child's own window and the last wrong clicks with their slips.
// "Drucken …" puts the table as it shows on A4 landscape paper, 25 children
// a page, through the system's print dialog. "Neu laden" (F5) reads the
// class again.
// The class is read by a job on a worker thread, with its progress shown;
// closing the window cancels it, and no window waits for it. The printing
// system is asked on worker threads too, after each reading. The window only reads the
// record.
#pragma once

#include "Druckauftrag.h"
#include "Druckwarteschlange.h"
#include "KlassenModell.h"
#include "Klassendruck.h"
#include "LernstandKlasse.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLernstandFenster;

// One child's view: exactly what the child's own window shows, and below it
// the last 20 wrong clicks, each with the task, the right answer, the value
// clicked and the slip it shows.
class TKlassenKindFenster : public QDialog
{
    Q_OBJECT

public:
    TKlassenKindFenster(const TKind &kind, QDate heute, QWidget *eltern = nullptr);

    TLernstandFenster *Kind;
    QTableWidget *Fehler;
};

class TLernstandKlasseFenster : public QDialog
{
    Q_OBJECT

public:
    explicit TLernstandKlasseFenster(QWidget *eltern = nullptr);
    ~TLernstandKlasseFenster() override;

    QLabel *Kopf;
    QDateEdit *Seit;
    QComboBox *Level;
    QComboBox *Art;
    QProgressBar *Fortschritt;
    TKlassenModell *Modell;
    TKlassenSortierung *Sortierung; // between the model and the table
    QTableView *Tabelle;
    QLabel *Legende;
    QLabel *Hinweis;
    QPushButton *Ansehen;
    QPushButton *CsvKnopf;
    QPushButton *DruckenKnopf;
    QLabel *DruckerHinweis; // "Kein Drucker eingerichtet." beside the buttons
    QPushButton *NeuLadenKnopf; // "Neu laden", also F5
    // "Klassenbingo …": a round for the class, when it is read from the school's server.
    QPushButton *KlassenbingoKnopf;

    // The printing system; CUPS unless a test puts another in.
    std::shared_ptr<TDruckwarteschlangen> Warteschlangen;

    // Reads the files (the record files of `quelle`, a folder or a list), or
    // the school's server given as the one source, on a worker thread and
    // shows them as of `heute`; a reading still going on is cancelled. `serverKlasse`: the server's
    // class to read, named in the title and on paper (empty: all the login may read).
    void Laden(const std::vector<std::string> &dateien, const std::string &quelle, QDate heute,
        const std::string &serverKlasse = {});
    // The same for the record files of the folder `ordner` (KlassenDateien),
    // which are looked for anew each time the class is read again.
    void OrdnerLaden(const std::string &ordner, const std::string &quelle, QDate heute);
    // Reads the class again from the same source, as the first time; the
    // teacher's filters and order stay, and the printer is looked for again.
    void NeuLaden();
    bool IstGeladen() const { return geladen; }

    const TKlasse &Klasse() const { return klasse; }
    TKlassenFilter Filter() const;

    // The child of a table row as now sorted; -1 for an unreadable file.
    int KindInZeile(int zeile) const;
    // Opens the view of the child in `zeile` (modeless); nullptr for none.
    TKlassenKindFenster *KindAnsehen(int zeile);

    // Writes the CSV of the turns the table shows, or of all; false with a
    // German reason.
    bool CsvSpeichern(const std::string &datei, bool alle, std::string *fehler) const;

    // The table as it shows, in its order, for paper.
    TKlassenTabelle DruckTabelle() const;
    // Asks, off the window's thread, whether a printer is set up; without
    // one the window says so. `dann` is given the answer.
    void DruckerPruefen(std::function<void(bool da)> dann = {});
    // Sends the chosen pages of the table to a queue and follows the job;
    // the note below the table says its number and how it went.
    void Schicken(
        const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen);
    bool FolgtAuftrag() const { return druckauftrag->Folgt(); }

signals:
    void Geladen();
    // The printing system's answer whether a printer is set up, and shown.
    void DruckerGeprueft(bool da);

private:
    void Lesen();
    void Gelesen(TKlasse gelesen);
    void DruckerZeigen(bool da);
    void FelderFreigeben(bool frei);
    void Anzeigen();
    void CsvFragen(bool alle);
    void Drucken();
    void Melden(const QString &text, bool fehler);
    bool KnoepfeFrei() const;
    QString KlassenTitel() const;

    TKlasse klasse;
    std::vector<std::string> dateien; // what is read: record files, or the server's address
    std::string ordner; // the folder they were found in, if any
    std::string quellenName; // the source as the heading names it
    std::string klassenName;
    std::string serverOrt; // the school's server read, if that is the source
    QDate heute;
    bool geladen = false;
    QFutureWatcher<TKlasse> leser;
    TDruckauftrag *druckauftrag;
};
