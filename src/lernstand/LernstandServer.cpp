#include "LernstandServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <libpq-fe.h>

#include <atomic>
#include <vector>

namespace {

// Rows sent in one transaction of the server.
constexpr int Stapelgroesse = 500;

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// The address as libpq reads it, as options of the QPSQL driver: each
// value quoted, so that a host or folder name may hold anything but ";",
// which the driver takes for a separator. A password is refused.
bool Optionen(
    const std::string &adresse, int wartenSekunden, QString &optionen, std::string &fehler)
{
    char *grund = nullptr;
    PQconninfoOption *teile = PQconninfoParse(adresse.c_str(), &grund);
    if (teile == nullptr) {
        fehler = "Die Adresse des Schulservers ist keine gültige PostgreSQL-Adresse"
            + (grund != nullptr ? " (" + QString::fromLocal8Bit(grund).trimmed().toStdString() + ")"
                                : std::string())
            + ".";
        PQfreemem(grund);
        return false;
    }
    QStringList liste;
    bool zeitGenannt = false;
    bool gut = true;
    for (const PQconninfoOption *teil = teile; teil->keyword != nullptr; ++teil) {
        if (teil->val == nullptr) {
            continue;
        }
        const QString name = QString::fromLatin1(teil->keyword);
        QString wert = QString::fromLocal8Bit(teil->val);
        if (name == QLatin1String("password")) {
            fehler =
                "Die Adresse des Schulservers enthält ein Passwort; Zifferlix nimmt keines an. "
                "Das Passwort gehört in ~/.pgpass (oder die Anmeldung läuft über Kerberos "
                "oder peer).";
            gut = false;
            break;
        }
        if (wert.contains(QLatin1Char(';'))) {
            fehler =
                "Die Adresse des Schulservers enthält ein \";\", das Qt nicht weitergeben kann.";
            gut = false;
            break;
        }
        zeitGenannt = zeitGenannt || name == QLatin1String("connect_timeout");
        wert.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        wert.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        liste << QStringLiteral("%1='%2'").arg(name, wert);
    }
    PQconninfoFree(teile);
    if (!zeitGenannt) {
        liste << QStringLiteral("connect_timeout=%1").arg(wartenSekunden);
    }
    // The server is told who is speaking (it shows in pg_stat_activity).
    liste << QStringLiteral("application_name=zifferlix");
    optionen = liste.join(QLatin1Char(';'));
    return gut;
}

std::string FehlerVon(const QSqlDatabase &db, const QSqlError &fehler)
{
    return ServerFehlerText(db,
        fehler.databaseText().isEmpty() ? fehler.driverText() : fehler.databaseText(),
        fehler.nativeErrorCode());
}

bool Ausfuehren(QSqlDatabase &db, const QStringList &befehle, std::string &fehler)
{
    for (const QString &befehl : befehle) {
        QSqlQuery abfrage(db);
        if (!abfrage.exec(befehl)) {
            fehler = FehlerVon(db, abfrage.lastError());
            return false;
        }
    }
    return true;
}

// The server's tables. Every row carries its owner, the database user who
// sent it: the server fills it in, and the rules below let nobody but the
// owner put its own name there.
const QStringList Tabellen = {
    QStringLiteral("CREATE SCHEMA IF NOT EXISTS zifferlix"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS zifferlix.version (version integer NOT NULL)"),
    QStringLiteral(
        "CREATE TABLE IF NOT EXISTS zifferlix.spiele (id uuid PRIMARY KEY, besitzer text NOT "
        "NULL DEFAULT session_user, login text NOT NULL, beginn timestamp NOT NULL, links text "
        "NOT NULL, rechts text NOT NULL, art integer NOT NULL, level integer NOT NULL, negativ "
        "boolean NOT NULL, eingegangen timestamptz NOT NULL DEFAULT now())"),
    // A match's end is a row of its own: nothing on the server is ever changed.
    QStringLiteral("CREATE TABLE IF NOT EXISTS zifferlix.spielenden (spiel uuid PRIMARY KEY, "
                   "besitzer text NOT NULL DEFAULT session_user, ende timestamp NOT NULL, "
                   "sieger text, eingegangen timestamptz NOT NULL DEFAULT now())"),
    QStringLiteral(
        "CREATE TABLE IF NOT EXISTS zifferlix.zuege (id uuid PRIMARY KEY, besitzer text NOT NULL "
        "DEFAULT session_user, login text NOT NULL, spiel uuid, zeit timestamp NOT NULL, spieler "
        "text NOT NULL, art integer NOT NULL, level integer NOT NULL, negativ boolean NOT NULL, "
        "aufgabe text NOT NULL, loesung text NOT NULL, ergebnis text NOT NULL, geklickt text, "
        "loesung_auf_brett boolean, sekunden double precision NOT NULL, eingegangen timestamptz "
        "NOT NULL DEFAULT now())"),
    // The order in which the server took the turns: a machine sends them in
    // the order recorded, and many fall in the same second.
    QStringLiteral("ALTER TABLE zifferlix.zuege ADD COLUMN IF NOT EXISTS nr bigint GENERATED "
                   "ALWAYS AS IDENTITY"),
    // A child's own rows, and the whole school by time.
    QStringLiteral(
        "CREATE INDEX IF NOT EXISTS zuege_besitzer_zeit ON zifferlix.zuege (besitzer, zeit)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS zuege_zeit ON zifferlix.zuege (zeit)"),
    QStringLiteral(
        "CREATE INDEX IF NOT EXISTS spiele_besitzer ON zifferlix.spiele (besitzer, beginn)"),
    QStringLiteral("INSERT INTO zifferlix.version SELECT 0 WHERE NOT EXISTS (SELECT FROM "
                   "zifferlix.version)"),
};

const QStringList Rollen = {
    QStringLiteral(
        "DO $$ BEGIN "
        "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zifferlix_kind') THEN "
        "CREATE ROLE zifferlix_kind NOLOGIN; END IF; "
        "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zifferlix_lehrkraft') THEN "
        "CREATE ROLE zifferlix_lehrkraft NOLOGIN; END IF; END $$"),
    QStringLiteral("REVOKE ALL ON SCHEMA zifferlix FROM PUBLIC"),
    QStringLiteral("GRANT USAGE ON SCHEMA zifferlix TO zifferlix_kind, zifferlix_lehrkraft"),
    QStringLiteral("REVOKE ALL ON zifferlix.version, zifferlix.spiele, zifferlix.spielenden, "
                   "zifferlix.zuege FROM PUBLIC, zifferlix_kind, zifferlix_lehrkraft"),
    QStringLiteral("GRANT SELECT ON zifferlix.version, zifferlix.spiele, zifferlix.spielenden, "
                   "zifferlix.zuege TO zifferlix_kind, zifferlix_lehrkraft"),
    QStringLiteral("GRANT INSERT ON zifferlix.spiele, zifferlix.spielenden, zifferlix.zuege TO "
                   "zifferlix_kind"),
};

// The rules of the rows, for each table of turns and matches.
QStringList Regeln(const QString &tabelle)
{
    const QString t = QStringLiteral("zifferlix.") + tabelle;
    QStringList befehle = {QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(t)};
    const QStringList regeln = {
        // A child reads and adds its own rows only.
        QStringLiteral("kind_lesen ON %1 FOR SELECT TO zifferlix_kind USING (besitzer = "
                       "session_user::text)"),
        QStringLiteral("kind_schreiben ON %1 FOR INSERT TO zifferlix_kind WITH CHECK (besitzer = "
                       "session_user::text)"),
        // …and changes or deletes none, not even its own.
        QStringLiteral("kind_aendern ON %1 AS RESTRICTIVE FOR UPDATE TO zifferlix_kind USING "
                       "(false) WITH CHECK (false)"),
        QStringLiteral(
            "kind_loeschen ON %1 AS RESTRICTIVE FOR DELETE TO zifferlix_kind USING (false)"),
        QStringLiteral("lehrkraft_lesen ON %1 FOR SELECT TO zifferlix_lehrkraft USING (true)"),
    };
    for (const QString &regel : regeln) {
        const QString name = regel.section(QLatin1Char(' '), 0, 0);
        befehle << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(name, t)
                << QStringLiteral("CREATE POLICY ") + regel.arg(t);
    }
    return befehle;
}

const QString ZugSpalten = QStringLiteral(
    "besitzer, spieler, to_char(zeit, 'YYYY-MM-DD\"T\"HH24:MI:SS'), art, level, negativ, "
    "aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden");

// Opens a connection for a reader, runs `lesen` on it, and closes it.
bool ServerLesen(const std::string &adresse, std::string *fehler,
    const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen)
{
    std::string grund;
    std::optional<std::string> ergebnis;
    {
        TServerVerbindung verbindung(adresse);
        if (!verbindung.Oeffnen(grund)) {
            ergebnis = grund;
        } else {
            QSqlDatabase db = verbindung.Db();
            ergebnis = lesen(db);
        }
    }
    if (ergebnis && fehler != nullptr) {
        *fehler = *ergebnis;
    }
    return !ergebnis;
}

QString SeitBedingung(const std::string &seit, const QString &und)
{
    return seit.empty() ? QString() : und + QStringLiteral(" zeit >= CAST(? AS timestamp)");
}

} // namespace

TServerVerbindung::TServerVerbindung(std::string adresse, int wartenSekunden)
    : adresse(std::move(adresse))
    , wartenSekunden(wartenSekunden)
{
    static std::atomic<int> zaehler {0};
    name = QStringLiteral("schulserver-%1").arg(++zaehler);
}

TServerVerbindung::~TServerVerbindung()
{
    Schliessen();
}

void TServerVerbindung::Schliessen()
{
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase TServerVerbindung::Db() const
{
    return QSqlDatabase::database(name, false);
}

bool TServerVerbindung::Oeffnen(std::string &fehler)
{
    if (QSqlDatabase::contains(name) && Db().isOpen()) {
        return true;
    }
    Schliessen();
    QString optionen;
    if (!Optionen(adresse, wartenSekunden, optionen, fehler)) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid()) {
        fehler = "Qt kann keinen PostgreSQL-Server ansprechen (das Paket libqt6sql6-psql fehlt).";
        return false;
    }
    db.setConnectOptions(optionen);
    if (!db.open()) {
        fehler = FehlerVon(db, db.lastError());
        return false;
    }
    return true;
}

std::string ServerFehlerText(const QSqlDatabase &db, const QString &serverText, const QString &code)
{
    std::string text;
    const QString klein = serverText.toLower();
    if (code == QLatin1String("42P01") || code == QLatin1String("3F000")) {
        text = "Auf dem Schulserver ist der Lernstand nicht eingerichtet (zifferlix-lernstand "
               "--schulserver-einrichten).";
    } else if (code == QLatin1String("42501")) {
        text = "Die Anmeldung am Schulserver darf den Lernstand nicht schreiben oder lesen (ihr "
               "fehlt die Rolle zifferlix_kind oder zifferlix_lehrkraft).";
    } else if (code == QLatin1String("28P01") || code == QLatin1String("28000")
        || klein.contains(QLatin1String("authentication failed"))
        || klein.contains(QLatin1String("password")) || klein.contains(QLatin1String("role"))) {
        text = "Der Schulserver hat die Anmeldung abgelehnt (Benutzer oder Passwort stimmen "
               "nicht, oder der Zugang ist nicht freigegeben).";
    } else if (!db.isOpen()) {
        text = "Der Schulserver ist nicht erreichbar.";
    } else {
        text = "Der Schulserver meldet einen Fehler.";
    }
    const QString server = serverText.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    return server.isEmpty() ? text : text + " (PostgreSQL: " + server.toStdString() + ")";
}

bool TServerSchema::Einrichten(QSqlDatabase &db, std::string &fehler)
{
    QSqlQuery halten(db);
    // What is there already is no news to the administrator.
    if (!halten.exec(QStringLiteral("SET client_min_messages = warning"))
        || !halten.exec(QStringLiteral("BEGIN"))) {
        fehler = FehlerVon(db, halten.lastError());
        return false;
    }
    QStringList befehle = Tabellen + Rollen;
    for (const QString &tabelle :
        {QStringLiteral("spiele"), QStringLiteral("spielenden"), QStringLiteral("zuege")}) {
        befehle += Regeln(tabelle);
    }
    befehle << QStringLiteral("UPDATE zifferlix.version SET version = %1 WHERE version < %1")
                   .arg(Version);
    if (!Ausfuehren(db, befehle, fehler)) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!QSqlQuery(db).exec(QStringLiteral("COMMIT"))) {
        fehler = FehlerVon(db, db.lastError());
        return false;
    }
    return true;
}

int Ungesendet(QSqlDatabase &lokal)
{
    QSqlQuery abfrage(lokal);
    if (!abfrage.exec(QStringLiteral("PRAGMA user_version")) || !abfrage.next()
        || abfrage.value(0).toInt() < 3) {
        return -1;
    }
    abfrage.finish();
    if (!abfrage.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM zuege WHERE gesendet IS NULL) + (SELECT count(*) FROM "
            "spiele WHERE gesendet IS NULL OR (ende IS NOT NULL AND ende_gesendet IS NULL))"))
        || !abfrage.next()) {
        return -1;
    }
    return abfrage.value(0).toInt();
}

namespace {

// One batch: read from the file, sent in one transaction of the server,
// then marked in the file. Returns the rows of the batch, -1 on an error.
struct TStapel
{
    std::vector<qint64> spiele;
    std::vector<qint64> enden;
    std::vector<qint64> zuege;
    bool Leer() const { return spiele.empty() && enden.empty() && zuege.empty(); }
};

bool Uebertragen(QSqlDatabase &lokal, QSqlDatabase &server, TStapel &stapel, std::string &fehler)
{
    QSqlQuery lesen(lokal);
    lesen.setForwardOnly(true);
    QSqlQuery schreiben(server);
    const auto serverFehler = [&](const QSqlQuery &q) {
        fehler = FehlerVon(server, q.lastError());
        QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!QSqlQuery(server).exec(QStringLiteral("BEGIN"))) {
        fehler = FehlerVon(server, server.lastError());
        return false;
    }
    // Matches first: a turn names its match.
    if (!lesen.exec(QStringLiteral("SELECT id, uuid, login, beginn, links, rechts, art, level, "
                                   "negativ FROM spiele WHERE gesendet IS NULL AND uuid IS NOT "
                                   "NULL ORDER BY id LIMIT %1")
                        .arg(Stapelgroesse))) {
        fehler = lesen.lastError().text().toStdString();
        QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    schreiben.prepare(QStringLiteral(
        "INSERT INTO zifferlix.spiele (id, login, beginn, links, rechts, art, level, negativ) "
        "VALUES (CAST(? AS uuid), ?, CAST(? AS timestamp), ?, ?, ?, ?, ?) ON CONFLICT (id) DO "
        "NOTHING"));
    while (lesen.next()) {
        for (int i = 1; i <= 7; ++i) {
            schreiben.bindValue(i - 1, lesen.value(i));
        }
        schreiben.bindValue(7, lesen.value(8).toInt() != 0);
        if (!schreiben.exec()) {
            return serverFehler(schreiben);
        }
        stapel.spiele.push_back(lesen.value(0).toLongLong());
    }
    lesen.finish();
    if (!lesen.exec(QStringLiteral("SELECT id, uuid, ende, sieger FROM spiele WHERE ende IS NOT "
                                   "NULL AND ende_gesendet IS NULL AND uuid IS NOT NULL ORDER BY "
                                   "id LIMIT %1")
                        .arg(Stapelgroesse))) {
        fehler = lesen.lastError().text().toStdString();
        QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    schreiben.prepare(QStringLiteral(
        "INSERT INTO zifferlix.spielenden (spiel, ende, sieger) VALUES (CAST(? AS uuid), "
        "CAST(? AS timestamp), ?) ON CONFLICT (spiel) DO NOTHING"));
    while (lesen.next()) {
        schreiben.bindValue(0, lesen.value(1));
        schreiben.bindValue(1, lesen.value(2));
        schreiben.bindValue(2, lesen.value(3));
        if (!schreiben.exec()) {
            return serverFehler(schreiben);
        }
        stapel.enden.push_back(lesen.value(0).toLongLong());
    }
    lesen.finish();
    if (!lesen.exec(QStringLiteral(
            "SELECT z.id, z.uuid, z.login, s.uuid, z.zeit, z.spieler, z.art, z.level, z.negativ, "
            "z.aufgabe, z.loesung, z.ergebnis, z.geklickt, z.loesung_auf_brett, z.sekunden FROM "
            "zuege z LEFT JOIN spiele s ON s.id = z.spiel WHERE z.gesendet IS NULL AND z.uuid IS "
            "NOT NULL ORDER BY z.id LIMIT %1")
                        .arg(Stapelgroesse))) {
        fehler = lesen.lastError().text().toStdString();
        QSqlQuery(server).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    schreiben.prepare(QStringLiteral(
        "INSERT INTO zifferlix.zuege (id, login, spiel, zeit, spieler, art, level, negativ, "
        "aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden) VALUES (CAST(? AS "
        "uuid), ?, CAST(? AS uuid), CAST(? AS timestamp), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
        "CONFLICT (id) DO NOTHING"));
    while (lesen.next()) {
        for (int i = 1; i <= 7; ++i) {
            schreiben.bindValue(i - 1, lesen.value(i));
        }
        schreiben.bindValue(7, lesen.value(8).toInt() != 0);
        for (int i = 9; i <= 12; ++i) {
            schreiben.bindValue(i - 1, lesen.value(i));
        }
        const QVariant aufBrett = lesen.value(13);
        schreiben.bindValue(12, aufBrett.isNull() ? QVariant() : QVariant(aufBrett.toInt() != 0));
        schreiben.bindValue(13, lesen.value(14).toDouble());
        if (!schreiben.exec()) {
            return serverFehler(schreiben);
        }
        stapel.zuege.push_back(lesen.value(0).toLongLong());
    }
    lesen.finish();
    if (!QSqlQuery(server).exec(QStringLiteral("COMMIT"))) {
        fehler = FehlerVon(server, server.lastError());
        return false;
    }
    return true;
}

QString Liste(const std::vector<qint64> &ids)
{
    QStringList teile;
    for (const qint64 id : ids) {
        teile << QString::number(id);
    }
    return teile.join(QLatin1Char(','));
}

// Marks the batch as sent in the file. Should this fail, the batch is sent
// again next time, which the server takes as nothing new.
bool Markieren(QSqlDatabase &lokal, const TStapel &stapel, std::string &fehler)
{
    QSqlQuery abfrage(lokal);
    if (!abfrage.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fehler = abfrage.lastError().text().toStdString();
        return false;
    }
    const std::pair<const std::vector<qint64> *, QString> teile[] = {
        {&stapel.spiele, QStringLiteral("UPDATE spiele SET gesendet = 1 WHERE id IN (%1)")},
        {&stapel.enden, QStringLiteral("UPDATE spiele SET ende_gesendet = 1 WHERE id IN (%1)")},
        {&stapel.zuege, QStringLiteral("UPDATE zuege SET gesendet = 1 WHERE id IN (%1)")},
    };
    for (const auto &[ids, befehl] : teile) {
        if (!ids->empty() && !abfrage.exec(befehl.arg(Liste(*ids)))) {
            fehler = abfrage.lastError().text().toStdString();
            QSqlQuery(lokal).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    if (!abfrage.exec(QStringLiteral("COMMIT"))) {
        fehler = abfrage.lastError().text().toStdString();
        QSqlQuery(lokal).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

} // namespace

bool LernstandSenden(QSqlDatabase &lokal, QSqlDatabase &server, int &gesendet, std::string &fehler)
{
    gesendet = 0;
    for (;;) {
        TStapel stapel;
        if (!Uebertragen(lokal, server, stapel, fehler)) {
            return false;
        }
        if (stapel.Leer()) {
            return true;
        }
        if (!Markieren(lokal, stapel, fehler)) {
            fehler = "Der Schulserver hat die Züge, die Lernstand-Datei kann sie aber nicht als "
                     "übertragen vermerken: "
                + fehler;
            return false;
        }
        gesendet += static_cast<int>(stapel.zuege.size());
    }
}

bool ServerZuegeLesen(const std::string &adresse, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler)
{
    std::vector<TZugZeile> zuege;
    const bool gelesen =
        ServerLesen(adresse, fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
            QSqlQuery abfrage(db);
            abfrage.setForwardOnly(true);
            abfrage.prepare(
                QStringLiteral("SELECT %1 FROM zifferlix.zuege %2 ORDER BY besitzer, zeit, nr")
                    .arg(ZugSpalten, SeitBedingung(seit, QStringLiteral("WHERE"))));
            if (!seit.empty()) {
                abfrage.addBindValue(Text(seit));
            }
            if (!abfrage.exec()) {
                return FehlerVon(db, abfrage.lastError());
            }
            TZugZeile zug;
            while (abfrage.next()) {
                zug.Login = Text(abfrage.value(0));
                zug.Spieler = Text(abfrage.value(1));
                zug.Zeit = Text(abfrage.value(2));
                zug.Art = abfrage.value(3).toInt();
                zug.Level = abfrage.value(4).toInt();
                zug.Negativ = abfrage.value(5).toBool();
                zug.Aufgabe = Text(abfrage.value(6));
                zug.Loesung = Text(abfrage.value(7));
                zug.Ergebnis = Text(abfrage.value(8));
                zug.Geklickt = Text(abfrage.value(9));
                const QVariant aufBrett = abfrage.value(10);
                zug.LoesungAufBrett =
                    aufBrett.isNull() ? std::nullopt : std::optional<bool>(aufBrett.toBool());
                zug.Sekunden = abfrage.value(11).toDouble();
                zuege.push_back(zug);
            }
            if (abfrage.lastError().type() != QSqlError::NoError) {
                return FehlerVon(db, abfrage.lastError());
            }
            return std::nullopt;
        });
    if (!gelesen) {
        return false;
    }
    for (const TZugZeile &zug : zuege) {
        je(zug);
    }
    return true;
}

bool QuelleZuegeLesen(const std::string &quelle, const std::string &seit,
    const std::function<void(const TZugZeile &)> &je, std::string *fehler)
{
    return IstServerAdresse(quelle) ? ServerZuegeLesen(quelle, seit, je, fehler)
                                    : ZuegeLesen(quelle, seit, je, fehler);
}

bool ServerUebersichtLesen(const std::string &adresse, const std::string &seit,
    std::vector<TServerStand> &staende, std::string *fehler)
{
    staende.clear();
    return ServerLesen(adresse, fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QSqlQuery abfrage(db);
        abfrage.setForwardOnly(true);
        // The outcomes as the child's figures count them: a pass without the
        // answer on the board counts as right.
        abfrage.prepare(QStringLiteral(
            "SELECT besitzer, spieler, art, "
            "count(*) FILTER (WHERE ergebnis = 'richtig' OR (ergebnis = 'gepasst' AND "
            "loesung_auf_brett = false)), count(*) FILTER (WHERE ergebnis = 'falsch'), "
            "count(*) FILTER (WHERE ergebnis = 'gepasst' AND loesung_auf_brett IS DISTINCT FROM "
            "false), count(*) FILTER (WHERE ergebnis = 'Zeit abgelaufen'), "
            "percentile_cont(0.5) WITHIN GROUP (ORDER BY sekunden) "
            "FROM zifferlix.zuege WHERE ergebnis IN ('richtig', 'falsch', 'gepasst', 'Zeit "
            "abgelaufen') %1 GROUP BY besitzer, spieler, art ORDER BY besitzer, spieler, art")
                            .arg(SeitBedingung(seit, QStringLiteral("AND"))));
        if (!seit.empty()) {
            abfrage.addBindValue(Text(seit));
        }
        if (!abfrage.exec()) {
            return FehlerVon(db, abfrage.lastError());
        }
        while (abfrage.next()) {
            TServerStand stand;
            stand.Login = Text(abfrage.value(0));
            stand.Spieler = Text(abfrage.value(1));
            stand.Stand.Art = abfrage.value(2).toInt();
            for (int i = 0; i < AusgangAnzahl; ++i) {
                stand.Stand.Ausgaenge.Zahl[static_cast<std::size_t>(i)] =
                    abfrage.value(3 + i).toInt();
            }
            stand.Stand.Anzahl = stand.Stand.Ausgaenge.Summe();
            stand.Stand.MedianSekunden = abfrage.value(7).toDouble();
            staende.push_back(stand);
        }
        if (abfrage.lastError().type() != QSqlError::NoError) {
            return FehlerVon(db, abfrage.lastError());
        }
        return std::nullopt;
    });
}
