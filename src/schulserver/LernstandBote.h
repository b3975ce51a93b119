// Takes the record's turns to the school server in the background: a thread
// of its own with its own connections to the record file and to the server.
// It sends at its start, whenever told (after each match), and every
// minute while any turn waits. Nothing of it ever waits on the window or
// the match: the turns stay in the record file until the server has them.
#pragma once

#include <QObject>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

class QTimer;
class TPostausgang;
class TServerSpeicher;

// Rows sent to the server in one statement.
inline constexpr int SendeStapelgroesse = 500;
// How long the bote waits for the server to answer a connection, in seconds
// (the least libpq takes): quitting never waits longer than that.
inline constexpr int BoteWartenSekunden = 2;
// How long the program's end waits for the bote at most, in milliseconds.
inline constexpr int BoteEndeMillisekunden = 2500;

// Sends what the outbox has not yet sent to the server, in batches, each
// marked as sent in the file only after the server has taken it; what the
// server has already (by UUID) is not taken twice. A batch the server
// refuses for what it holds is sent in halves until each refused row stands
// alone; those are set aside in the file with the server's reason, and the
// rest is sent. `gesendet`: the turns sent; `beiseite`, when given, the rows
// set aside; `zeiten`, when given, gets how long the server took each
// batch, in milliseconds. False with a German reason; what was not sent
// waits for the next time.
bool LernstandSenden(TPostausgang &ausgang, TServerSpeicher &server, int &gesendet,
    std::string &fehler, std::vector<double> *zeiten = nullptr, int *beiseite = nullptr);

class TLernstandBote final : public QObject
{
    Q_OBJECT
public:
    // `datei`: the machine's record file; `adresse`: the server's URI.
    TLernstandBote(std::string datei, std::string adresse, int intervallMillisekunden = 60000);
    // Stops the thread, after the sending under way.
    ~TLernstandBote() override;

    // Stops the thread within `millisekunden`: true when it ended. A server
    // that does not answer may hold it longer; then it is left to the end
    // of the program, and what was not sent waits for the next start.
    bool Beenden(int millisekunden);

    // Starts the thread and a first sending.
    void Starten();
    // Sends soon (on the bote's thread).
    void Anstossen();

signals:
    // The turns wait: the German reason. Said once until they are sent.
    void Wartet(const QString &grund);
    // Everything is on the server again (after Wartet).
    void Uebertragen();
    // A sending has ended: the turns sent, and how many still wait (-1:
    // unknown).
    void Gesendet(int zuege, int wartend);

private:
    void Senden();

    std::string datei;
    std::string adresse;
    int intervall;
    QThread thread;
    // Made, used and destroyed on the bote's thread.
    QObject *arbeiter = nullptr;
    QTimer *uhr = nullptr;
    std::unique_ptr<TPostausgang> ausgang;
    std::unique_ptr<TServerSpeicher> server;
    bool wartet = false;
    // The thread was told to end.
    bool beendet = false;
};
