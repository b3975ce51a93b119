// The line of a Klassenbingo window to the school's server: one connection
// that listens on the round's channel (PostgreSQL LISTEN/NOTIFY through the
// Qt SQL driver's notifications) and notices at once when the server is
// gone. It then says so, tries again every two seconds, and reports when it
// is back, so that its owner reads the round again. Used on the thread that
// made it only; whether a server that went away answers again is asked on a
// worker thread, so that a window never waits for it.
#pragma once

#include "ServerVerbindung.h"

#include <QObject>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>
#include <string>

// What a child's or a teacher's window says when the line is gone.
inline constexpr const char *VerbindungWeg =
    "Verbindung zum Schulserver unterbrochen … Zifferlix versucht es weiter; was schon markiert "
    "ist, bleibt auf dem Server.";

class TBingoDraht : public QObject
{
    Q_OBJECT

public:
    explicit TBingoDraht(std::string adresse, QObject *eltern = nullptr);

    // Connects; false with a German reason.
    bool Oeffnen(std::string &fehler);
    // Listens on `kanal` from now on, also after every return of the line.
    bool Hoeren(const QString &kanal, std::string &fehler);
    bool Verbunden() const { return !getrennt && verbindung.Db().isOpen(); }
    const std::string &Adresse() const { return verbindung.Adresse(); }

    // How often the line is looked at, and how often the server is asked
    // whether it still answers (for a line that breaks without a word).
    static constexpr int WachenMillisekunden = 500;
    static constexpr int FragenAlle = 20;
    static constexpr int WiederMillisekunden = 2000;

protected:
    // Runs `sql` with the values bound at its "?"; none with a German reason
    // in `fehler` when it failed (the server's own words for a refusal,
    // VerbindungWeg when the line is gone, which is then also reported).
    // Each text is prepared once on the line and then only executed, so a
    // query costs one trip to the server; its answer stays readable until
    // the same text runs again.
    QSqlQuery *Ausfuehren(const QString &sql, const QVariantList &werte, std::string &fehler);

signals:
    // Something changed on the round's channel. Anyone who knows the
    // channel may ring it, so nothing of what was sent is passed on: the
    // owner asks the server what changed.
    void Geklingelt();
    // The line is gone: `grund` says so in German.
    void Getrennt(const QString &grund);
    // The line is back and listening again: the owner reads the round anew.
    void Wieder();

private:
    void Wachen();
    void Trennen();
    void Wiederverbinden();
    void Angekommen(const QString &name, QSqlDriver::NotificationSource, const QVariant &);
    bool Lauschen(std::string &fehler);

    TServerVerbindung verbindung;
    // The prepared queries (see Ausfuehren), dropped before the line closes.
    std::map<QString, std::unique_ptr<QSqlQuery>> vorbereitet;
    QTimer wache;
    QString kanal;
    bool getrennt = false;
    bool fragt = false; // a worker asks whether the server answers again
    int takt = 0;
};

// The server's own words of a refusal: the first line of its message, without
// the word for its severity.
std::string ServerMeldung(const QString &text);
