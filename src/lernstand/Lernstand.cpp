#include "Lernstand.h"

#include "LernstandOrt.h"
#include "LernstandSchema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <utility>

namespace {

// SQLite's result codes as Qt SQL hands them on.
const QString SqliteBeschaedigt = QStringLiteral("11");
const QString SqliteKeineDatenbank = QStringLiteral("26");

// A rollback journal, which a network file system can share (a write-ahead
// log cannot). It is kept between transactions rather than deleted, which
// spares the folder a file made and removed per turn; and every commit
// waits until the disk has the turn.
const QStringList EinstellungenJeVerbindung = {
    QStringLiteral("PRAGMA journal_mode=PERSIST"),
    QStringLiteral("PRAGMA synchronous=FULL"),
};

bool Beschaedigt(const QSqlError &fehler)
{
    return fehler.nativeErrorCode() == SqliteBeschaedigt
        || fehler.nativeErrorCode() == SqliteKeineDatenbank;
}

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

TLernstand::TLernstand(std::string ordner, std::string login)
    : Jetzt(&QDateTime::currentDateTime)
    , ordner(std::move(ordner))
    , login(std::move(login))
    , datei(LernstandDatei(this->ordner, this->login))
    , verbindung(QStringLiteral("lernstand-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
}

TLernstand::~TLernstand()
{
    Schliessen();
}

void TLernstand::Schliessen()
{
    if (QSqlDatabase::contains(verbindung)) {
        {
            QSqlDatabase db = QSqlDatabase::database(verbindung, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(verbindung);
    }
    offen = false;
    spielId = -1;
}

void TLernstand::Pausieren(const std::string &grund)
{
    Schliessen();
    if (pausiert) {
        return;
    }
    pausiert = true;
    std::fprintf(stderr, "Zifferlix: Der Lernstand pausiert: %s\n", grund.c_str());
    if (Pausiert) {
        Pausiert(grund);
    }
}

QString TLernstand::Zeitstempel() const
{
    return Jetzt().toString(Qt::ISODate);
}

bool TLernstand::Beiseitelegen()
{
    Schliessen();
    const QString alt = Text(datei);
    const QString neu = alt + QStringLiteral(".beschaedigt-")
        + Jetzt().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!QFile::rename(alt, neu)) {
        return false;
    }
    // The journal belongs to the damaged file.
    QFile::rename(alt + QStringLiteral("-journal"), neu + QStringLiteral("-journal"));
    std::fprintf(stderr,
        "Zifferlix: Der Lernstand \"%s\" war beschädigt; er liegt jetzt in \"%s\", ein neuer ist "
        "begonnen.\n",
        datei.c_str(), neu.toLocal8Bit().constData());
    return true;
}

TLernstand::TAusgang TLernstand::SchemaPruefen(QString &fehler)
{
    QSqlDatabase db = QSqlDatabase::database(verbindung, false);
    QSqlQuery abfrage(db);
    // A file that is not a database fails the first read; a damaged one
    // fails the check.
    if (!abfrage.exec(QStringLiteral("PRAGMA quick_check"))) {
        fehler = abfrage.lastError().text();
        return Beschaedigt(abfrage.lastError()) ? TAusgang::Beschaedigt : TAusgang::Fehler;
    }
    if (!abfrage.next() || abfrage.value(0).toString() != QStringLiteral("ok")) {
        return TAusgang::Beschaedigt;
    }
    abfrage.finish();
    for (const QString &pragma : EinstellungenJeVerbindung) {
        if (!abfrage.exec(pragma)) {
            fehler = abfrage.lastError().text();
            return TAusgang::Fehler;
        }
        abfrage.finish();
    }
    if (!SchemaAnlegen(db, login, fehler)) {
        return TAusgang::Fehler;
    }
    return TAusgang::Gut;
}

bool TLernstand::Oeffnen()
{
    if (offen) {
        return true;
    }
    if (!QDir().mkpath(Text(ordner))) {
        Pausieren("Der Ordner \"" + ordner + "\" kann nicht angelegt werden.");
        return false;
    }
    for (int versuch = 0; versuch < 2; ++versuch) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
            db.setDatabaseName(Text(datei));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(WarteMillisekunden));
            if (!db.isValid()) {
                Schliessen();
                Pausieren("Qt kann keine SQLite-Datei öffnen (libqt6sql6-sqlite fehlt).");
                return false;
            }
            if (!db.open()) {
                const std::string grund = db.lastError().text().toStdString();
                Schliessen();
                Pausieren("\"" + datei + "\" kann nicht geöffnet werden: " + grund);
                return false;
            }
        }
        offen = true;
        QString fehler;
        switch (SchemaPruefen(fehler)) {
        case TAusgang::Gut:
            pausiert = false;
            return true;
        case TAusgang::Beschaedigt:
            if (versuch == 0 && Beiseitelegen()) {
                continue;
            }
            Pausieren("\"" + datei + "\" ist beschädigt und kann nicht beiseitegelegt werden.");
            return false;
        case TAusgang::Fehler:
            Pausieren("\"" + datei + "\": " + fehler.toStdString());
            return false;
        }
    }
    return false;
}

bool TLernstand::Schreiben(const std::function<bool(QSqlQuery &abfrage)> &schreiben)
{
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (!Oeffnen()) {
            return false;
        }
        QSqlDatabase db = QSqlDatabase::database(verbindung, false);
        QSqlError fehler;
        if (!db.transaction()) {
            fehler = db.lastError();
        } else {
            QSqlQuery abfrage(db);
            if (!schreiben(abfrage)) {
                fehler = abfrage.lastError();
                abfrage.finish();
                db.rollback();
            } else if (abfrage.finish(); !db.commit()) {
                fehler = db.lastError();
                db.rollback();
            } else {
                return true;
            }
        }
        if (versuch == 0 && Beschaedigt(fehler) && Beiseitelegen()) {
            continue;
        }
        Pausieren(
            "\"" + datei + "\" kann nicht geschrieben werden: " + fehler.text().toStdString());
        return false;
    }
    return false;
}

void TLernstand::SpielBegonnen(
    const std::string &links, const std::string &rechts, int32_t art, int32_t level, bool negativ)
{
    spielId = -1;
    // A paused record tries again with every new match.
    Schreiben([&](QSqlQuery &abfrage) {
        abfrage.prepare(QStringLiteral("INSERT INTO spiele (beginn, login, links, rechts, art, "
                                       "level, negativ) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        abfrage.addBindValue(Zeitstempel());
        abfrage.addBindValue(Text(login));
        abfrage.addBindValue(Text(links));
        abfrage.addBindValue(Text(rechts));
        abfrage.addBindValue(art);
        abfrage.addBindValue(level);
        abfrage.addBindValue(negativ ? 1 : 0);
        if (!abfrage.exec()) {
            return false;
        }
        spielId = abfrage.lastInsertId().toLongLong();
        return true;
    });
}

void TLernstand::ZugBeendet(const TZug &zug)
{
    if (pausiert) {
        return;
    }
    Schreiben([&](QSqlQuery &abfrage) {
        abfrage.prepare(QStringLiteral(
            "INSERT INTO zuege (spiel, zeit, login, spieler, art, level, negativ, aufgabe, "
            "loesung, ergebnis, geklickt, loesung_auf_brett, sekunden) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        abfrage.addBindValue(spielId >= 0 ? QVariant(spielId) : QVariant());
        abfrage.addBindValue(Zeitstempel());
        abfrage.addBindValue(Text(login));
        abfrage.addBindValue(Text(zug.Spieler));
        abfrage.addBindValue(zug.Art);
        abfrage.addBindValue(zug.Level);
        abfrage.addBindValue(zug.Negativ ? 1 : 0);
        abfrage.addBindValue(Text(zug.Aufgabe));
        abfrage.addBindValue(Text(zug.Loesung));
        abfrage.addBindValue(QString::fromUtf8(ErgebnisText(zug.Ergebnis)));
        abfrage.addBindValue(
            zug.Ergebnis == TZugErgebnis::Falsch ? QVariant(Text(zug.Geklickt)) : QVariant());
        abfrage.addBindValue(zug.Ergebnis == TZugErgebnis::Gepasst
                ? QVariant(zug.LoesungAufBrett ? 1 : 0)
                : QVariant());
        abfrage.addBindValue(zug.Sekunden);
        return abfrage.exec();
    });
}

void TLernstand::SpielBeendet(const std::string &sieger)
{
    if (pausiert || spielId < 0) {
        return;
    }
    const long long id = spielId;
    Schreiben([&](QSqlQuery &abfrage) {
        abfrage.prepare(QStringLiteral("UPDATE spiele SET ende = ?, sieger = ? WHERE id = ?"));
        abfrage.addBindValue(Zeitstempel());
        abfrage.addBindValue(sieger.empty() ? QVariant() : QVariant(Text(sieger)));
        abfrage.addBindValue(id);
        return abfrage.exec();
    });
    spielId = -1;
}
