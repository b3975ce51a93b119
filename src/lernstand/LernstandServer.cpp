#include "LernstandServer.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <libpq-fe.h>

#include <utility>
#include <vector>

namespace {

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

// What the teacher's overview adds up, kept by the server as the turns come:
// per owner, player, kind and day, the tasks by outcome (as the child's
// figures count them: a pass without the answer on the board is right) and
// the seconds of each. The overview then reads a row per child, kind and
// day instead of every turn. A trigger of the owner's fills it from the
// turns that a statement has really added (none that were there already);
// children can read their own rows and change none.
// The turns of a group counted by outcome, as the child's figures count them
// (a pass without the answer on the board is right), and the condition that
// leaves out a result this program does not know.
const QString AusgaengeZaehlen = QStringLiteral(
    "count(*) FILTER (WHERE ergebnis = 'richtig' OR (ergebnis = 'gepasst' AND "
    "loesung_auf_brett = false)), count(*) FILTER (WHERE ergebnis = 'falsch'), "
    "count(*) FILTER (WHERE ergebnis = 'gepasst' AND loesung_auf_brett IS DISTINCT FROM false), "
    "count(*) FILTER (WHERE ergebnis = 'Zeit abgelaufen')");
const QString BekannterAusgang =
    QStringLiteral("ergebnis IN ('richtig', 'falsch', 'gepasst', 'Zeit abgelaufen')");

const QString TagesstandFuellen = QStringLiteral(
    "INSERT INTO zifferlix.tagesstand AS t (besitzer, spieler, art, tag, richtig, falsch, "
    "gepasst, zeit_abgelaufen, sekunden) SELECT besitzer, spieler, art, zeit::date, %1, "
    "array_agg(sekunden) FROM %3 WHERE %2 GROUP BY 1, 2, 3, 4 ON CONFLICT (besitzer, "
    "spieler, art, tag) DO UPDATE SET richtig = t.richtig + excluded.richtig, falsch = "
    "t.falsch + excluded.falsch, gepasst = t.gepasst + excluded.gepasst, zeit_abgelaufen = "
    "t.zeit_abgelaufen + excluded.zeit_abgelaufen, sekunden = t.sekunden || "
    "excluded.sekunden")
                                      .arg(AusgaengeZaehlen, BekannterAusgang);

const QStringList Tagesstand = {
    // Made once; a server that has turns already gets their sums at once,
    // with the turns held still until the trigger below takes over.
    QStringLiteral("DO $$ BEGIN IF to_regclass('zifferlix.tagesstand') IS NULL THEN "
                   "CREATE TABLE zifferlix.tagesstand (besitzer text NOT NULL, spieler text NOT "
                   "NULL, art integer NOT NULL, tag date NOT NULL, richtig integer NOT NULL, "
                   "falsch integer NOT NULL, gepasst integer NOT NULL, zeit_abgelaufen integer "
                   "NOT NULL, sekunden double precision[] NOT NULL, PRIMARY KEY (besitzer, "
                   "spieler, art, tag)); LOCK TABLE zifferlix.zuege IN SHARE ROW EXCLUSIVE MODE; "
                   "%1; END IF; END $$")
        .arg(TagesstandFuellen.arg(QStringLiteral("zifferlix.zuege"))),
    QStringLiteral("CREATE OR REPLACE FUNCTION zifferlix.tagesstand_nachfuehren() RETURNS "
                   "trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, "
                   "pg_temp AS $$ BEGIN %1; RETURN NULL; END $$")
        .arg(TagesstandFuellen.arg(QStringLiteral("neu"))),
    QStringLiteral("REVOKE ALL ON FUNCTION zifferlix.tagesstand_nachfuehren() FROM PUBLIC"),
    QStringLiteral("CREATE OR REPLACE TRIGGER zuege_tagesstand AFTER INSERT ON zifferlix.zuege "
                   "REFERENCING NEW TABLE AS neu FOR EACH STATEMENT EXECUTE FUNCTION "
                   "zifferlix.tagesstand_nachfuehren()"),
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
                   "zifferlix.zuege, zifferlix.tagesstand FROM PUBLIC, zifferlix_kind, "
                   "zifferlix_lehrkraft"),
    QStringLiteral("GRANT SELECT ON zifferlix.version, zifferlix.spiele, zifferlix.spielenden, "
                   "zifferlix.zuege, zifferlix.tagesstand TO zifferlix_kind, zifferlix_lehrkraft"),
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
    "aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden, id::text");

QString SeitBedingung(const std::string &seit, const QString &und)
{
    return seit.empty() ? QString() : und + QStringLiteral(" zeit >= CAST(? AS timestamp)");
}

// The overview from the sums per day, from the day `seit` on: the median
// over the seconds of all the days.
QString TagesUebersicht(const std::string &seit)
{
    const QString ab = seit.empty() ? QString() : QStringLiteral(" AND t.tag >= CAST(? AS date)");
    return QStringLiteral(
        "SELECT g.besitzer, g.spieler, g.art, g.richtig, g.falsch, g.gepasst, "
        "g.zeit_abgelaufen, (SELECT percentile_cont(0.5) WITHIN GROUP (ORDER BY s) FROM "
        "zifferlix.tagesstand t, unnest(t.sekunden) s WHERE t.besitzer = g.besitzer AND "
        "t.spieler = g.spieler AND t.art = g.art%1) FROM (SELECT besitzer, spieler, art, "
        "sum(richtig) AS richtig, sum(falsch) AS falsch, sum(gepasst) AS gepasst, "
        "sum(zeit_abgelaufen) AS zeit_abgelaufen FROM zifferlix.tagesstand t WHERE true%1 "
        "GROUP BY 1, 2, 3) g ORDER BY 1, 2, 3")
        .arg(ab);
}

// The overview counted from the turns themselves, from `seit` on.
QString ZugUebersicht(const std::string &seit)
{
    return QStringLiteral("SELECT besitzer, spieler, art, %1, percentile_cont(0.5) WITHIN GROUP "
                          "(ORDER BY sekunden) FROM zifferlix.zuege WHERE %2 %3 GROUP BY "
                          "besitzer, spieler, art ORDER BY besitzer, spieler, art")
        .arg(AusgaengeZaehlen, BekannterAusgang, SeitBedingung(seit, QStringLiteral("AND")));
}

} // namespace

TServerVerbindung::TServerVerbindung(std::string adresse, int wartenSekunden)
    : adresse(std::move(adresse))
    , wartenSekunden(wartenSekunden)
{
}

bool TServerVerbindung::Oeffnen(std::string &fehler)
{
    if (sql.Da() && Db().isOpen()) {
        return true;
    }
    Schliessen();
    QString optionen;
    if (!Optionen(adresse, wartenSekunden, optionen, fehler)) {
        return false;
    }
    QSqlDatabase db = sql.Anlegen(QStringLiteral("QPSQL"));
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

bool TServerSpeicher::Einrichten(std::string &fehler)
{
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlDatabase db = Db();
    QSqlQuery halten(db);
    // What is there already is no news to the administrator.
    if (!halten.exec(QStringLiteral("SET client_min_messages = warning"))
        || !halten.exec(QStringLiteral("BEGIN"))) {
        fehler = FehlerVon(db, halten.lastError());
        return false;
    }
    QStringList befehle = Tabellen + Tagesstand + Rollen;
    for (const QString &tabelle : {QStringLiteral("spiele"), QStringLiteral("spielenden"),
             QStringLiteral("zuege"), QStringLiteral("tagesstand")}) {
        befehle += Regeln(tabelle);
    }
    befehle << QStringLiteral("UPDATE zifferlix.version SET version = %1 WHERE version < %1")
                   .arg(ServerVersion);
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

TServerSpeicher::TServerSpeicher(std::string adresse, int wartenSekunden)
    : verbindung(std::move(adresse), wartenSekunden)
{
}

namespace {

// A value as the server reads it in a statement's text, as the driver
// itself writes a bound value.
QString Wert(const QSqlDatabase &db, const QVariant &wert)
{
    QSqlField feld(QString(), wert.metaType());
    feld.setValue(wert);
    return db.driver()->formatValue(feld);
}

QString Wert(const QSqlDatabase &db, const std::string &text)
{
    return Wert(db, QVariant(QString::fromStdString(text)));
}

QString Wert(const QSqlDatabase &db, const std::optional<std::string> &text)
{
    return text ? Wert(db, *text) : QStringLiteral("NULL");
}

QString Wert(const QSqlDatabase &db, bool wahr)
{
    return Wert(db, QVariant(wahr));
}

QString Wert(const QSqlDatabase &db, std::optional<bool> wahr)
{
    return wahr ? Wert(db, *wahr) : QStringLiteral("NULL");
}

// One INSERT of many rows, taking nothing twice.
QString Einfuegen(const QString &tabelle, const QString &spalten, const QStringList &zeilen,
    const QString &schluessel)
{
    return QStringLiteral("INSERT INTO zifferlix.%1 (%2) VALUES %3 ON CONFLICT (%4) DO NOTHING")
        .arg(tabelle, spalten, zeilen.join(QLatin1Char(',')), schluessel);
}

} // namespace

bool TServerSpeicher::Aufnehmen(const TSendeStapel &stapel, std::string &fehler)
{
    if (stapel.Leer()) {
        return true;
    }
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlDatabase db = Db();
    // The whole batch is one statement, sent and committed in one go: a
    // school's server takes the turns of many machines at once.
    QStringList teile;
    if (!stapel.Spiele.empty()) {
        QStringList zeilen;
        for (const TSpielZeile &spiel : stapel.Spiele) {
            zeilen << QStringLiteral("(CAST(%1 AS uuid), %2, CAST(%3 AS timestamp), %4, %5, %6, "
                                     "%7, %8)")
                          .arg(Wert(db, spiel.Uuid), Wert(db, spiel.Login), Wert(db, spiel.Beginn),
                              Wert(db, spiel.Links), Wert(db, spiel.Rechts),
                              QString::number(spiel.Art), QString::number(spiel.Level),
                              Wert(db, spiel.Negativ));
        }
        teile << Einfuegen(QStringLiteral("spiele"),
            QStringLiteral("id, login, beginn, links, rechts, art, level, negativ"), zeilen,
            QStringLiteral("id"));
    }
    if (!stapel.Enden.empty()) {
        QStringList zeilen;
        for (const TSpielEnde &ende : stapel.Enden) {
            zeilen << QStringLiteral("(CAST(%1 AS uuid), CAST(%2 AS timestamp), %3)")
                          .arg(Wert(db, ende.Spiel), Wert(db, ende.Ende), Wert(db, ende.Sieger));
        }
        teile << Einfuegen(QStringLiteral("spielenden"), QStringLiteral("spiel, ende, sieger"),
            zeilen, QStringLiteral("spiel"));
    }
    if (!stapel.Zuege.empty()) {
        QStringList zeilen;
        for (const TSendeZug &sende : stapel.Zuege) {
            const TZugZeile &zug = sende.Zug;
            zeilen << QStringLiteral("(CAST(%1 AS uuid), %2, CAST(%3 AS uuid), CAST(%4 AS "
                                     "timestamp), %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                          .arg(Wert(db, sende.Uuid), Wert(db, zug.Login), Wert(db, sende.Spiel),
                              Wert(db, zug.Zeit), Wert(db, zug.Spieler), QString::number(zug.Art),
                              QString::number(zug.Level), Wert(db, zug.Negativ),
                              Wert(db, zug.Aufgabe))
                          .arg(Wert(db, zug.Loesung), Wert(db, zug.Ergebnis),
                              zug.Geklickt.empty() ? QStringLiteral("NULL")
                                                   : Wert(db, zug.Geklickt),
                              Wert(db, zug.LoesungAufBrett), Wert(db, QVariant(zug.Sekunden)));
        }
        teile << Einfuegen(QStringLiteral("zuege"),
            QStringLiteral("id, login, spiel, zeit, spieler, art, level, negativ, aufgabe, "
                           "loesung, ergebnis, geklickt, loesung_auf_brett, sekunden"),
            zeilen, QStringLiteral("id"));
    }
    // The inserts before the last run as parts of it: one statement, so one
    // transaction, and nothing of it stays when a part fails.
    QString befehl;
    for (int i = 0; i + 1 < teile.size(); ++i) {
        befehl += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", "))
            + QStringLiteral("t%1 AS (%2)").arg(i).arg(teile[i]);
    }
    befehl += (befehl.isEmpty() ? QString() : QStringLiteral(" ")) + teile.last();
    QSqlQuery abfrage(db);
    if (!abfrage.exec(befehl)) {
        fehler = FehlerVon(db, abfrage.lastError());
        // A broken connection is made anew next time.
        Schliessen();
        return false;
    }
    return true;
}

bool TServerSpeicher::Lesen(
    std::string *fehler, const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen)
{
    std::string grund;
    const bool warOffen = Db().isOpen();
    std::optional<std::string> ergebnis;
    if (!Oeffnen(grund)) {
        ergebnis = grund;
    } else {
        QSqlDatabase db = Db();
        ergebnis = lesen(db);
    }
    if (!warOffen) {
        Schliessen();
    }
    if (ergebnis && fehler != nullptr) {
        *fehler = *ergebnis;
    }
    return !ergebnis;
}

bool TServerSpeicher::ZuegeLesen(
    const std::string &seit, const std::function<void(const TZugZeile &)> &je, std::string *fehler)
{
    std::vector<TZugZeile> zuege;
    const bool gelesen = Lesen(fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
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
            zug.Uuid = Text(abfrage.value(12));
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

bool TServerSpeicher::UebersichtLesen(
    const std::string &seit, std::vector<TKindStand> &staende, std::string *fehler)
{
    staende.clear();
    return Lesen(fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QSqlQuery abfrage(db);
        abfrage.setForwardOnly(true);
        // From a day on (or from the start), the server's sums per day are
        // enough; from a time of day on, the turns themselves are counted.
        const bool tageweise = seit.empty() || QDate::fromString(Text(seit), Qt::ISODate).isValid();
        abfrage.prepare(tageweise ? TagesUebersicht(seit) : ZugUebersicht(seit));
        // The day (or time) is bound once for each place it stands.
        for (int i = 0; !seit.empty() && i < (tageweise ? 2 : 1); ++i) {
            abfrage.addBindValue(Text(seit));
        }
        if (!abfrage.exec()) {
            return FehlerVon(db, abfrage.lastError());
        }
        while (abfrage.next()) {
            TKindStand stand;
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
