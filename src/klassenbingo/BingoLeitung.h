// The teacher's side of a round of Klassenbingo, without a window: makes the
// round on the school's server (its tasks drawn here, a card dealt to every
// child of the class), calls the tasks (by hand or by its clock), pauses and
// ends it, and keeps what the server tells it (read anew whenever the
// round's channel rings, never taken from the ring): who joined, how many
// answered each task right and wrong, the bingos in the server's order and
// who is one cell short. A round left by a closed window is opened again
// where it stood.
#pragma once

#include "BingoRunde.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <vector>

// A task of the round with what the children answered to it.
struct TAufgabenStand
{
    int Nr = 0;
    std::string Aufgabe;
    std::string Loesung;
    int Richtig = 0;
    int Falsch = 0;
};

// A child of the round, as far as the teacher sees it.
struct TMitspielerStand
{
    std::string Login;
    std::string Name;
    TGedeckt Gedeckt {};
    int Platz = 0; // 0: no bingo yet
};

class TBingoLeitung : public QObject
{
    Q_OBJECT

public:
    explicit TBingoLeitung(std::string adresse, QObject *eltern = nullptr);

    // The classes of the teacher's login; false with a German reason.
    bool Klassen(std::vector<std::string> &klassen, std::string &fehler);
    // The rounds of this login that are not over, newest first.
    bool OffeneRunden(std::vector<TRunde> &runden, std::string &fehler);

    // Makes a round: its tasks, a card for every child of the class.
    bool Anlegen(const TRundenWahl &wahl, std::string &fehler);
    // Takes up a round that is not over, where it stands.
    bool Oeffnen(int64_t id, std::string &fehler);

    // Calls the next task now.
    bool Weiter(std::string &fehler);
    bool Pause(std::string &fehler);
    bool Beenden(std::string &fehler);

    // The clock: "Start" calls a task at once and the next one when its
    // seconds are over, until the last one's are; then the round ends.
    // Pause stops the clock, Fortsetzen goes on with the seconds left.
    bool Starten(std::string &fehler);
    bool Fortsetzen(std::string &fehler);
    // The seconds left of the task called last (0 without the clock).
    int Restsekunden() const;
    bool UhrLaeuft() const { return uhr.isActive(); }

    const TRunde &Runde() const { return runde; }
    // The tasks called so far, in order.
    std::vector<TAufgabenStand> Aufgerufene() const;
    // Every task of the round with its counts, for the summary.
    const std::vector<TAufgabenStand> &Aufgaben() const { return aufgaben; }
    // The children who joined, in the order they came.
    const std::vector<TMitspielerStand> &Mitspieler() const { return mitspieler; }
    // Logins in the order the server confirmed their bingos.
    std::vector<const TMitspielerStand *> Bingos() const;
    // The children without a bingo who lack one cell of a line.
    std::vector<const TMitspielerStand *> EinsFehlt() const;
    // Answers taken, each once.
    int Antworten() const { return static_cast<int>(antworten.size()); }
    bool Verbunden() const { return draht.Verbunden(); }

    // The summary per task (right, wrong, no answer), as lines of text.
    std::vector<std::string> Zusammenfassung() const;

    // Fault in the clock's work (a call the server refused); German.
    std::string LetzterFehler;

signals:
    // Something of the round changed: the window shows it again.
    void Geaendert();
    // An answer came in: its login and task, when the server took it.
    void Beantwortet(const QString &login, int nr);
    // The line to the server is gone, or back.
    void Getrennt(const QString &grund);
    void Wieder();

private:
    // Reads the round whole; `neu` gets the answers not counted before.
    bool Lesen(std::string &fehler, std::vector<TRundenAntwort> *neu = nullptr);
    // Reads what changed since the last reading (TRundenServer::Neues);
    // `neu` gets the answers not counted before.
    bool NeuesLesen(std::string &fehler, std::vector<TRundenAntwort> &neu);
    void Klingeln();
    void Nachsehen();
    void Antwort(qint64 lfd, const std::string &login, int nr, int feld, bool richtig, int platz);
    TMitspielerStand &Kind(const std::string &login);
    void Takt();

    TRundenServer draht;
    TRunde runde;
    std::vector<TAufgabenStand> aufgaben;
    std::map<std::string, std::vector<int>> karten; // login: task of each cell
    std::vector<TMitspielerStand> mitspieler;
    std::set<qint64> antworten; // lfd of every answer counted
    std::string stand; // the server's snapshot of the last reading
    QTimer uhr;
    QElapsedTimer seitAufruf;
    int restMillisekunden = 0;
    bool nachsehen = false; // the round is to be read again
};
