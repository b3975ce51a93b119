// A Qt SQL connection of the record under a name of its own, so that
// several of them (the match's record, the outbox, readers, the school
// server) live side by side in one program: made with Anlegen, closed and
// removed with Schliessen or at the end of its owner. Used on the thread
// that made it only.
#pragma once

#include <QSqlDatabase>
#include <QString>

class TSqlVerbindung
{
public:
    // The name begins with `art` ("postausgang-3").
    explicit TSqlVerbindung(const char *art);
    ~TSqlVerbindung();
    TSqlVerbindung(const TSqlVerbindung &) = delete;
    TSqlVerbindung &operator=(const TSqlVerbindung &) = delete;

    // Made (and not yet closed).
    bool Da() const;
    // Makes it for the Qt SQL driver `treiber`; not yet opened.
    QSqlDatabase Anlegen(const QString &treiber);
    // The connection; an invalid one before Anlegen.
    QSqlDatabase Db() const;
    void Schliessen();

private:
    QString name;
};
