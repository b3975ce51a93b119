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

// Sends what the outbox has not yet sent to the server, in batches, each
// marked as sent in the file only after the server has taken it; what the
// server has already (by UUID) is not taken twice. `gesendet`: the turns
// sent; `zeiten`, when given, gets how long the server took each batch, in
// milliseconds. False with a German reason; what was not sent waits for the
// next time.
bool LernstandSenden(TPostausgang &ausgang, TServerSpeicher &server, int &gesendet,
    std::string &fehler, std::vector<double> *zeiten = nullptr);

class TLernstandBote final : public QObject
{
    Q_OBJECT
public:
    // `datei`: the machine's record file; `adresse`: the server's URI.
    TLernstandBote(std::string datei, std::string adresse, int intervallMillisekunden = 60000);
    // Stops the thread, after the sending under way.
    ~TLernstandBote() override;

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
};
