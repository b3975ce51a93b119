// A child's side of a round of Klassenbingo, without a window: joins a round
// of its class by the code, holds its card, learns each task as the teacher
// calls it (a ring on the round's channel, then the server is asked what is
// called: the ring's text is never believed), marks the cell with its answer
// (or says that the answer is not on the card) and lets the server judge
// the mark and confirm a bingo.
// Every answer goes into the child's learning record as a turn of the
// round's kind and level. A broken line is said, and when the server is
// back the card, the marks and the tasks called meanwhile are read again.
#pragma once

#include "Aufzeichnung.h"
#include "BingoRunde.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TBingoMitspieler : public QObject
{
    Q_OBJECT

public:
    // `name`: the player's name the teacher's window shows.
    TBingoMitspieler(std::string adresse, std::string name, QObject *eltern = nullptr);
    ~TBingoMitspieler() override;

    // The learning record that gets every answer; none: none is recorded.
    TAufzeichnung *Aufzeichnung = nullptr;
    // The seconds of the clock the turns are timed with (tests set it).
    std::function<double()> Sekunden;

    // The rounds of the child's classes that are not over, newest first.
    bool OffeneRunden(std::vector<TRunde> &runden, std::string &fehler);
    // Joins the round with the four-digit `code` (again, after a break).
    bool Beitreten(const std::string &code, std::string &fehler);

    const TRunde &Runde() const { return runde; }
    const std::array<std::string, KartenFelder> &Karte() const { return karte; }
    const TGedeckt &Gedeckt() const { return gedeckt; }
    const std::vector<TAufruf> &Aufrufe() const { return aufrufe; }
    // The task to answer now (the one called last, not answered yet and
    // the round not over); nullptr when there is none.
    const TAufruf *Offen() const;
    bool Beantwortet(int nr) const { return beantwortet.contains(nr); }
    // The bingo's place the server confirmed; 0: none yet.
    int Platz() const { return platz; }
    bool Verbunden() const { return draht.Verbunden(); }

    // Answers the open task with the cell `feld` (or NichtAufDerKarte).
    bool Markieren(int feld, TMarkierung &ergebnis, std::string &fehler);
    // Asks the server to confirm a bingo: its place, or `grund` why not.
    bool BingoMelden(int &ort, std::string &grund);

signals:
    void Aufgerufen(int nr);
    void ZustandGeaendert();
    void Getrennt(const QString &grund);
    // Back on the server: card, marks and calls are read again.
    void Wieder();

private:
    bool Lesen(std::string &fehler);
    bool AufrufeLesen(std::string &fehler);
    void Klingeln();
    void Nachsehen();
    // The task shown before `nr` ran out unanswered: a turn of its own.
    void Abgelaufen(int nr);
    void Zug(const TAufruf &aufruf, TZugErgebnis ergebnis, const std::string &geklickt,
        bool loesungAufBrett);
    void Ende();
    double Jetzt() const;

    TRundenServer draht;
    std::string name;
    std::string code;
    TRunde runde;
    std::array<std::string, KartenFelder> karte;
    TGedeckt gedeckt {};
    std::vector<TAufruf> aufrufe;
    std::set<int> beantwortet;
    // Tasks that this machine showed, and when it showed the last one.
    std::set<int> gezeigt;
    double gezeigtUm = 0;
    int platz = 0;
    bool begonnen = false; // the record has this round as a match
    bool nachsehen = false; // the server is to be asked what changed
    QElapsedTimer uhr;
};
