// The learning record of one login: a SQLite file (through Qt SQL) that
// keeps every turn of a person and every match's start, end and winner. It
// is the only writer of the file and owns its schema, which carries a
// version number and is upgraded in place.
//
// Safe on a folder that several machines share: one file per login (one
// writer per file), a rollback journal rather than a write-ahead log (which
// a network file system cannot share), every turn in a transaction of its
// own, and a wait when another program holds the file.
//
// Nothing of this may stop a match: a file that is no database, or a damaged
// one, is moved aside and a new one begun; a folder that cannot be written,
// a full disk or a file held too long pause the record (one line on standard
// error, one note through Pausiert) until the next match tries again.
#pragma once

#include "Aufzeichnung.h"

#include <QDateTime>
#include <QString>

class QSqlQuery;

#include <functional>
#include <string>

// The version of the schema that this program writes.
inline constexpr int LernstandSchemaVersion = 2;

class TLernstand final : public TAufzeichnung
{
public:
    TLernstand(std::string ordner, std::string login);
    ~TLernstand() override;
    TLernstand(const TLernstand &) = delete;
    TLernstand &operator=(const TLernstand &) = delete;

    // Told once each time the record pauses, with the reason (German).
    std::function<void(const std::string &)> Pausiert;
    // The time of day that rows are stamped with.
    std::function<QDateTime()> Jetzt;
    // How long a write waits for another program holding the file.
    int WarteMillisekunden = 1000;

    const std::string &Datei() const { return datei; }
    bool IstPausiert() const { return pausiert; }

    // Opens the file (making the folder, moving a damaged file aside,
    // creating or upgrading the schema); false and paused when it cannot.
    bool Oeffnen();

    // TAufzeichnung
    void SpielBegonnen(const std::string &links, const std::string &rechts, int32_t art,
        int32_t level, bool negativ) override;
    void ZugBeendet(const TZug &zug) override;
    void SpielBeendet(const std::string &sieger) override;

private:
    enum class TAusgang { Gut, Beschaedigt, Fehler };
    TAusgang SchemaPruefen(QString &fehler);
    bool Beiseitelegen();
    void Schliessen();
    void Pausieren(const std::string &grund);
    // Runs `schreiben` in a transaction of its own; a damaged file is moved
    // aside and the write tried once more in a new one.
    bool Schreiben(const std::function<bool(QSqlQuery &abfrage)> &schreiben);
    QString Zeitstempel() const;

    std::string ordner;
    std::string login;
    std::string datei;
    QString verbindung;
    bool offen = false;
    bool pausiert = false;
    long long spielId = -1;
};
