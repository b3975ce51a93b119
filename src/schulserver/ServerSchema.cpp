#include "ServerSchema.h"

#include "Aufgabenarten.h"
#include "RundenSchema.h"
#include "ServerVerbindung.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

bool Ausfuehren(QSqlDatabase &db, const QStringList &befehle, std::string &fehler)
{
    for (const QString &befehl : befehle) {
        QSqlQuery abfrage(db);
        if (!abfrage.exec(befehl)) {
            fehler = ServerFehler(db, abfrage.lastError());
            return false;
        }
    }
    return true;
}

// The server's tables. Every row carries its owner, the database user who
// sent it: the server fills it in, and the rules below let nobody but the
// owner put its own name there.
const QStringList Tabellen = {
    Sql("CREATE SCHEMA IF NOT EXISTS zifferlix"),
    Sql("CREATE TABLE IF NOT EXISTS zifferlix.version (version integer NOT NULL)"),
    Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.spiele (id uuid PRIMARY KEY, besitzer text NOT
        NULL DEFAULT session_user, login text NOT NULL, beginn timestamp NOT NULL, links text
        NOT NULL, rechts text NOT NULL, art integer NOT NULL, level integer NOT NULL, negativ
        boolean NOT NULL, eingegangen timestamptz NOT NULL DEFAULT pg_catalog.now()))"),
    // A match's end is a row of its own: nothing on the server is ever changed.
    Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.spielenden (spiel uuid PRIMARY KEY, besitzer
        text NOT NULL DEFAULT session_user, ende timestamp NOT NULL, sieger text, eingegangen
        timestamptz NOT NULL DEFAULT pg_catalog.now()))"),
    Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.zuege (id uuid PRIMARY KEY, besitzer text NOT
        NULL DEFAULT session_user, login text NOT NULL, spiel uuid, zeit timestamp NOT NULL,
        spieler text NOT NULL, art integer NOT NULL, level integer NOT NULL, negativ boolean NOT
        NULL, aufgabe text NOT NULL, loesung text NOT NULL, ergebnis text NOT NULL, geklickt
        text, loesung_auf_brett boolean, sekunden double precision NOT NULL, eingegangen
        timestamptz NOT NULL DEFAULT pg_catalog.now()))"),
    // The order in which the server took the turns: a machine sends them in
    // the order recorded, and many fall in the same second.
    Sql(R"(ALTER TABLE zifferlix.zuege ADD COLUMN IF NOT EXISTS nr bigint GENERATED ALWAYS AS
        IDENTITY)"),
    // A child's own rows, and the whole school by time.
    Sql("CREATE INDEX IF NOT EXISTS zuege_besitzer_zeit ON zifferlix.zuege (besitzer, zeit)"),
    Sql("CREATE INDEX IF NOT EXISTS zuege_zeit ON zifferlix.zuege (zeit)"),
    // A child's last wrong answers, however many turns it has.
    Sql(R"(CREATE INDEX IF NOT EXISTS zuege_fehler ON zifferlix.zuege (besitzer, zeit, nr) WHERE
        ergebnis = 'falsch')"),
    Sql("CREATE INDEX IF NOT EXISTS spiele_besitzer ON zifferlix.spiele (besitzer, beginn)"),
    Sql(R"(INSERT INTO zifferlix.version SELECT 0 WHERE NOT EXISTS (SELECT FROM
        zifferlix.version))"),
    // The set-up's settings, one row.
    Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.einstellungen (zuege_je_minute integer NOT NULL
        CHECK (zuege_je_minute > 0)))"),
    Sql(R"(ALTER TABLE zifferlix.einstellungen ADD COLUMN IF NOT EXISTS aufbewahren_tage integer
        NOT NULL DEFAULT 400 CHECK (aufbewahren_tage > 0))"),
    Sql(R"(ALTER TABLE zifferlix.einstellungen ADD COLUMN IF NOT EXISTS verbindungen_je_kind
        integer NOT NULL DEFAULT 4 CHECK (verbindungen_je_kind > 0))"),
    // The classes the set-up registered, by name and group role.
    Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.klassen (name text PRIMARY KEY, rolle text NOT
        NULL UNIQUE))"),
};

// What no child can have played, refused by the tables themselves. Rows
// that a server has already keep their place (NOT VALID); every new row is
// checked.
QStringList Pruefungen()
{
    return PruefungenBefehle({
        {"spiele", "spiele_art", ArtErlaubt()},
        {"spiele", "spiele_texte",
            QStringLiteral("%1 AND %2 AND %3")
                .arg(TextErlaubt(QStringLiteral("login")), TextErlaubt(QStringLiteral("links")),
                    TextErlaubt(QStringLiteral("rechts")))},
        {"spielenden", "spielenden_texte", TextErlaubt(QStringLiteral("sieger"))},
        {"zuege", "zuege_art", ArtErlaubt()},
        {"zuege", "zuege_ergebnis", BekannterAusgang()},
        // NaN is above every number, so it fails the upper bound.
        {"zuege", "zuege_sekunden",
            QStringLiteral("sekunden >= 0 AND sekunden <= %1").arg(LaengsterZug)},
        {"zuege", "zuege_texte",
            QStringList {TextErlaubt(QStringLiteral("login")),
                TextErlaubt(QStringLiteral("spieler")), TextErlaubt(QStringLiteral("aufgabe")),
                TextErlaubt(QStringLiteral("loesung")), TextErlaubt(QStringLiteral("geklickt"))}
                .join(QStringLiteral(" AND "))},
    });
}

} // namespace

QStringList PruefungenBefehle(const std::vector<TPruefung> &pruefungen)
{
    QStringList befehle;
    for (const TPruefung &p : pruefungen) {
        befehle << QStringLiteral(
            "ALTER TABLE zifferlix.%1 DROP CONSTRAINT IF EXISTS %2, ADD CONSTRAINT %2 CHECK "
            "(%3) NOT VALID")
                       .arg(QLatin1String(p.Tabelle), QLatin1String(p.Name), p.Regel);
    }
    return befehle;
}

// A text that a child can have typed or played: not too long, and without
// control characters (line breaks, terminal escapes), the marks that turn
// the direction of writing, or any other character of Unicode's categories
// Cf (format: invisible joiners, spaces of no width, the byte order mark),
// Zl and Zp (line and paragraph separators).
QString TextErlaubt(const QString &spalte)
{
    return QStringLiteral(
        "(%1 IS NULL OR (pg_catalog.char_length(%1) <= %2 AND %1 OPERATOR(pg_catalog.!~) "
        "'[\\x01-\\x1f\\x7f-\\x9f\\u00ad\\u0600-\\u0605\\u061c\\u06dd\\u070f"
        "\\u0890-\\u0891\\u08e2\\u180e\\u200b-\\u200f\\u2028-\\u202e\\u2060-\\u2064"
        "\\u2066-\\u206f\\ufeff\\ufff9-\\ufffb\\U000110bd\\U000110cd"
        "\\U00013430-\\U0001343f\\U0001bca0-\\U0001bca3\\U0001d173-\\U0001d17a"
        "\\U000e0001\\U000e0020-\\U000e007f]'))")
        .arg(spalte, QString::number(LaengsterText));
}

QString ArtErlaubt()
{
    QStringList codes;
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        codes << QString::number(art.Code);
    }
    return QStringLiteral("art IN (%1) AND level BETWEEN 1 AND %2")
        .arg(codes.join(QStringLiteral(", ")))
        .arg(LevelAnzahl);
}

QString Sql(const char *text)
{
    return QString::fromUtf8(text).simplified();
}

QStringList Begrenzt(const QStringList &funktionen)
{
    const QString gepinnt = QStringLiteral("SET search_path = pg_catalog, pg_temp AS $$");
    QStringList befehle;
    for (QString befehl : funktionen) {
        befehl.replace(gepinnt,
            QStringLiteral("SET search_path = pg_catalog, pg_temp SET lock_timeout = '%1' SET "
                           "statement_timeout = '%2' AS $$")
                .arg(QLatin1String(BegrenztSperre), QLatin1String(BegrenztDauer)));
        befehle << befehl;
    }
    return befehle;
}

QString AusgaengeZaehlen()
{
    return Sql(R"(
    pg_catalog.count(*) FILTER (WHERE ergebnis = 'richtig' OR (ergebnis = 'gepasst' AND
        loesung_auf_brett = false)),
    pg_catalog.count(*) FILTER (WHERE ergebnis = 'falsch'),
    pg_catalog.count(*) FILTER (WHERE ergebnis = 'gepasst' AND loesung_auf_brett IS DISTINCT
        FROM false),
    pg_catalog.count(*) FILTER (WHERE ergebnis = 'Zeit abgelaufen'))");
}

QString BekannterAusgang()
{
    return QStringLiteral("ergebnis IN ('richtig', 'falsch', 'gepasst', 'Zeit abgelaufen')");
}

namespace {

// What the teacher's overview adds up, kept by the server as the turns come:
// per owner, player, kind, level and day, the tasks by outcome and the
// seconds of each. The overview then reads a row per child, kind and day
// instead of every turn. A trigger of the owner's fills it from the turns
// that a statement has really added (none that were there already);
// children can read their own rows and change none. This is the statement
// that adds the turns of `zuege` (a table's name) to the sums.
QString TagesstandFuellen(const QString &zuege)
{
    return Sql(R"(
    INSERT INTO zifferlix.tagesstand AS t (besitzer, spieler, art, level, tag, richtig, falsch,
        gepasst, zeit_abgelaufen, sekunden)
    SELECT besitzer, spieler, art, level, CAST(zeit AS date), %1, pg_catalog.array_agg(sekunden)
    FROM %3 WHERE %2 GROUP BY 1, 2, 3, 4, 5
    ON CONFLICT (besitzer, spieler, art, level, tag) DO UPDATE SET
        richtig = t.richtig + excluded.richtig, falsch = t.falsch + excluded.falsch,
        gepasst = t.gepasst + excluded.gepasst,
        zeit_abgelaufen = t.zeit_abgelaufen + excluded.zeit_abgelaufen,
        sekunden = t.sekunden || excluded.sekunden)")
        .arg(AusgaengeZaehlen(), BekannterAusgang(), zuege);
}

const QStringList Tagesstand = {
    // Made once; a server that has turns already gets their sums at once,
    // with the turns held still until the trigger below takes over.
    // Sums of an older program, without the level, are made anew.
    Sql(R"(DO $$ BEGIN IF pg_catalog.to_regclass('zifferlix.tagesstand') IS NOT NULL AND NOT
        EXISTS (SELECT FROM pg_catalog.pg_attribute WHERE attrelid =
        pg_catalog.to_regclass('zifferlix.tagesstand') AND attname = 'level' AND NOT
        attisdropped) THEN DROP TABLE zifferlix.tagesstand; END IF; END $$)"),
    Sql(R"(DO $$ BEGIN IF pg_catalog.to_regclass('zifferlix.tagesstand') IS NULL THEN
        CREATE TABLE zifferlix.tagesstand (besitzer text NOT NULL, spieler text NOT NULL, art
        integer NOT NULL, level integer NOT NULL, tag date NOT NULL, richtig integer NOT NULL,
        falsch integer NOT NULL, gepasst integer NOT NULL, zeit_abgelaufen integer NOT NULL,
        sekunden double precision[] NOT NULL, PRIMARY KEY (besitzer, spieler, art, level,
        tag));
        LOCK TABLE zifferlix.zuege IN SHARE ROW EXCLUSIVE MODE; %1; END IF; END $$)")
        .arg(TagesstandFuellen(QStringLiteral("zifferlix.zuege"))),
    Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.tagesstand_nachfuehren() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$ BEGIN %1;
        RETURN NULL; END $$)")
        .arg(TagesstandFuellen(QStringLiteral("neu"))),
    Sql("REVOKE ALL ON FUNCTION zifferlix.tagesstand_nachfuehren() FROM PUBLIC"),
    Sql(R"(CREATE OR REPLACE TRIGGER zuege_tagesstand AFTER INSERT ON zifferlix.zuege
        REFERENCING NEW TABLE AS neu FOR EACH STATEMENT EXECUTE FUNCTION
        zifferlix.tagesstand_nachfuehren())"),
};

// A child's login adds no more turns for one minute of play than the
// setting allows, and no more than ZuegeJeTag for a day: the minutes and
// days of the turns that a statement adds are counted with what the server
// has of them already. Only children are held to it; the time of a turn is
// the one it was played at, so that a machine that sends a day's turns at
// once is not refused. A turn's time is a real one: finite, not before
// 2020, and not older than the set-up keeps turns for. `zone`: the school's
// time zone, a literal, in which a turn's time is read whatever the
// session's zone says. The turns are counted as ranges of (besitzer, zeit),
// which only the index on both can serve: through the index on zeit alone,
// a day's count would read every child's turns of that day.
QStringList Flutgrenze(const QString &zone)
{
    return {
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.zuege_begrenzen() RETURNS trigger
        LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
        DECLARE grenze integer; tage integer;
        BEGIN
            IF NOT pg_catalog.pg_has_role(session_user, 'zifferlix_kind', 'MEMBER') THEN
                RETURN NULL;
            END IF;
            SELECT zuege_je_minute, aufbewahren_tage INTO grenze, tage FROM
                zifferlix.einstellungen;
            IF EXISTS (SELECT FROM neu n WHERE NOT pg_catalog.isfinite(n.zeit) OR n.zeit <
                    CAST('2020-01-01' AS timestamp) OR pg_catalog.timezone(%1, n.zeit) <
                    pg_catalog.now() - pg_catalog.make_interval(days => tage)) THEN
                RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE =
                    pg_catalog.format('Züge vor 2020 oder älter als %s Tage', tage);
            END IF;
            IF EXISTS (SELECT FROM (SELECT DISTINCT n.besitzer, pg_catalog.date_trunc('minute',
                    n.zeit) AS minute FROM neu n) m WHERE (SELECT pg_catalog.count(*) FROM
                    zifferlix.zuege z WHERE z.besitzer = m.besitzer AND (z.besitzer, z.zeit) >=
                    (m.besitzer, m.minute) AND (z.besitzer, z.zeit) < (m.besitzer, m.minute +
                    interval '1 minute')) > grenze) THEN
                RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE =
                    pg_catalog.format('mehr als %s Züge in einer Minute', grenze);
            END IF;
            IF EXISTS (SELECT FROM (SELECT DISTINCT n.besitzer, pg_catalog.date_trunc('day',
                    n.zeit) AS tag FROM neu n) m WHERE (SELECT pg_catalog.count(*) FROM
                    zifferlix.zuege z WHERE z.besitzer = m.besitzer AND (z.besitzer, z.zeit) >=
                    (m.besitzer, m.tag) AND (z.besitzer, z.zeit) < (m.besitzer, m.tag + interval
                    '1 day')) > %2) THEN
                RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE =
                    'mehr als %2 Züge an einem Tag';
            END IF;
            RETURN NULL;
        END $$)")
            .arg(zone, QString::number(ZuegeJeTag)),
        Sql("REVOKE ALL ON FUNCTION zifferlix.zuege_begrenzen() FROM PUBLIC"),
        Sql(R"(CREATE OR REPLACE TRIGGER zuege_begrenzen AFTER INSERT ON zifferlix.zuege
        REFERENCING NEW TABLE AS neu FOR EACH STATEMENT EXECUTE FUNCTION
        zifferlix.zuege_begrenzen())"),
    };
}

// The class's functions: the owner alone registers a class, by name.
const QStringList Klassen = {
    // A class registered by the owner alone: its group role made, its name kept.
    Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.klasse_einrichten(name text) RETURNS void
        LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
        DECLARE rolle text := 'zifferlix_klasse_' || name;
        BEGIN
            IF name !~ '^[a-z0-9_]{1,40}$' THEN
                RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE =
                    'Klassenname';
            END IF;
            IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = rolle) THEN
                EXECUTE pg_catalog.format('CREATE ROLE %I NOLOGIN', rolle);
            END IF;
            INSERT INTO zifferlix.klassen (name, rolle) VALUES (name, rolle) ON CONFLICT DO
                NOTHING;
        END $$)"),
    Sql("REVOKE ALL ON FUNCTION zifferlix.klasse_einrichten(text) FROM PUBLIC"),
    // Every child's login, the set-up's connection limit and its counter of
    // failed joins (see runde_beitreten): run by the owner after the set-up
    // and each class, so that a child added since gets them. The counter of
    // a login that is gone goes with it.
    Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.kinder_begrenzen() RETURNS void LANGUAGE plpgsql
        SET search_path = pg_catalog, pg_temp AS $$
        DECLARE wer text; nummer oid; zaehler text;
            n integer := (SELECT verbindungen_je_kind FROM zifferlix.einstellungen);
        BEGIN
            FOR wer IN SELECT DISTINCT m.rolname FROM pg_catalog.pg_roles m WHERE
                    m.rolcanlogin AND NOT m.rolsuper AND m.rolconnlimit <> n AND
                    pg_catalog.pg_has_role(m.oid, 'zifferlix_kind', 'MEMBER') LOOP
                EXECUTE pg_catalog.format('ALTER ROLE %I CONNECTION LIMIT %s', wer, n);
            END LOOP;
            FOR nummer IN SELECT m.oid FROM pg_catalog.pg_roles m WHERE m.rolcanlogin AND NOT
                    m.rolsuper AND pg_catalog.pg_has_role(m.oid, 'zifferlix_kind', 'MEMBER') LOOP
                EXECUTE pg_catalog.format('CREATE SEQUENCE IF NOT EXISTS zifferlix.%I START 0 MINVALUE 0',
                    'fehlversuche_' || nummer);
            END LOOP;
            FOR zaehler IN SELECT s.relname FROM pg_catalog.pg_class s WHERE s.relkind = 'S' AND
                    s.relnamespace = CAST('zifferlix' AS regnamespace) AND s.relname ~
                    '^fehlversuche_[0-9]+$' AND NOT EXISTS (SELECT FROM pg_catalog.pg_roles m
                    WHERE 'fehlversuche_' || m.oid = s.relname) LOOP
                EXECUTE pg_catalog.format('DROP SEQUENCE zifferlix.%I', zaehler);
            END LOOP;
        END $$)"),
    Sql("REVOKE ALL ON FUNCTION zifferlix.kinder_begrenzen() FROM PUBLIC"),
};

const QStringList Rollen = {
    Sql(R"(DO $$ DECLARE rolle text; BEGIN
        FOREACH rolle IN ARRAY ARRAY['zifferlix_kind', 'zifferlix_lehrkraft',
                'zifferlix_schulleitung'] LOOP
            IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = rolle) THEN
                EXECUTE pg_catalog.format('CREATE ROLE %I NOLOGIN', rolle);
            END IF;
        END LOOP; END $$)"),
    Sql("REVOKE ALL ON SCHEMA zifferlix FROM PUBLIC"),
    Sql(R"(GRANT USAGE ON SCHEMA zifferlix TO zifferlix_kind, zifferlix_lehrkraft,
        zifferlix_schulleitung)"),
    Sql(R"(REVOKE ALL ON zifferlix.version, zifferlix.spiele, zifferlix.spielenden,
        zifferlix.zuege, zifferlix.tagesstand, zifferlix.einstellungen, zifferlix.klassen FROM
        PUBLIC, zifferlix_kind, zifferlix_lehrkraft, zifferlix_schulleitung)"),
    Sql(R"(GRANT SELECT ON zifferlix.version, zifferlix.spiele, zifferlix.spielenden,
        zifferlix.zuege, zifferlix.tagesstand, zifferlix.klassen TO zifferlix_kind,
        zifferlix_lehrkraft, zifferlix_schulleitung)"),
    Sql(R"(GRANT INSERT ON zifferlix.spiele, zifferlix.spielenden, zifferlix.zuege TO
        zifferlix_kind)"),
    // The school's administration may erase a child's data.
    Sql(R"(GRANT DELETE ON zifferlix.spiele, zifferlix.spielenden, zifferlix.zuege,
        zifferlix.tagesstand TO zifferlix_schulleitung)"),
};

// Nobody but the owner creates anything in the database: no child or teacher
// can put a function or table where a session could find it.
const QStringList KeinAnlegen = {
    Sql(R"(DO $$ DECLARE wer text; BEGIN
        EXECUTE pg_catalog.format('REVOKE CREATE ON DATABASE %I FROM PUBLIC',
            pg_catalog.current_database());
        IF pg_catalog.to_regnamespace('public') IS NOT NULL THEN
            REVOKE CREATE ON SCHEMA public FROM PUBLIC;
        END IF;
        FOR wer IN SELECT DISTINCT m.rolname FROM pg_catalog.pg_auth_members a
                JOIN pg_catalog.pg_roles g ON g.oid = a.roleid
                JOIN pg_catalog.pg_roles m ON m.oid = a.member
                WHERE g.rolname LIKE 'zifferlix\_%' AND NOT m.rolsuper AND m.oid <> (SELECT
                    datdba FROM pg_catalog.pg_database WHERE datname =
                    pg_catalog.current_database())
                UNION SELECT rolname FROM pg_catalog.pg_roles WHERE rolname LIKE 'zifferlix\_%'
        LOOP
            EXECUTE pg_catalog.format('REVOKE CREATE ON DATABASE %I FROM %I',
                pg_catalog.current_database(), wer);
            IF pg_catalog.to_regnamespace('public') IS NOT NULL THEN
                EXECUTE pg_catalog.format('REVOKE CREATE ON SCHEMA public FROM %I', wer);
            END IF;
        END LOOP; END $$)"),
};

// The rules of the rows, for each table of turns, matches and sums. `zeit`:
// the column of a row's time, which may not lie more than ten minutes after
// the server's clock (none for the sums), read in the school's time zone
// `zone` (a literal) whatever the session's zone says.
QStringList Regeln(const QString &tabelle, const QString &zeit, const QString &zone)
{
    const QString t = QStringLiteral("zifferlix.") + tabelle;
    QStringList befehle = {QStringLiteral("ALTER TABLE %1 ENABLE ROW LEVEL SECURITY").arg(t)};
    const QString eigene = QStringLiteral("besitzer = CAST(session_user AS text)");
    const QString schreiben = zeit.isEmpty() ? eigene
                                             : eigene
            + QStringLiteral(
                " AND pg_catalog.timezone(%2, %1) <= pg_catalog.now() + interval '10 minutes'")
                  .arg(zeit, zone);
    const QStringList regeln = {
        // A child reads and adds its own rows only.
        QStringLiteral("kind_lesen ON %1 FOR SELECT TO zifferlix_kind USING (%2)").arg(t, eigene),
        QStringLiteral("kind_schreiben ON %1 FOR INSERT TO zifferlix_kind WITH CHECK (%2)")
            .arg(t, schreiben),
        // …and changes or deletes none, not even its own.
        QStringLiteral("kind_aendern ON %1 AS RESTRICTIVE FOR UPDATE TO zifferlix_kind USING "
                       "(false) WITH CHECK (false)")
            .arg(t),
        QStringLiteral(
            "kind_loeschen ON %1 AS RESTRICTIVE FOR DELETE TO zifferlix_kind USING (false)")
            .arg(t),
        // A teacher reads the children of their classes.
        QStringLiteral("lehrkraft_lesen ON %1 FOR SELECT TO zifferlix_lehrkraft USING (besitzer "
                       "IN (%2))")
            .arg(t, KlassenKameraden()),
        // The school's administration reads the whole school and may erase.
        QStringLiteral("schulleitung_lesen ON %1 FOR SELECT TO zifferlix_schulleitung USING "
                       "(true)")
            .arg(t),
        QStringLiteral("schulleitung_loeschen ON %1 FOR DELETE TO zifferlix_schulleitung USING "
                       "(true)")
            .arg(t),
    };
    for (const QString &regel : regeln) {
        const QString name = regel.section(QLatin1Char(' '), 0, 0);
        befehle << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(name, t)
                << QStringLiteral("CREATE POLICY ") + regel;
    }
    return befehle;
}

} // namespace

QString KlassenKameraden()
{
    return Sql(R"(SELECT m.rolname FROM zifferlix.klassen k
        JOIN pg_catalog.pg_roles r ON r.rolname OPERATOR(pg_catalog.=) k.rolle
        JOIN pg_catalog.pg_auth_members l ON l.roleid OPERATOR(pg_catalog.=) r.oid
        JOIN pg_catalog.pg_roles w ON w.oid OPERATOR(pg_catalog.=) l.member
        JOIN pg_catalog.pg_auth_members c ON c.roleid OPERATOR(pg_catalog.=) r.oid
        JOIN pg_catalog.pg_roles m ON m.oid OPERATOR(pg_catalog.=) c.member
        WHERE w.rolname OPERATOR(pg_catalog.=) session_user)");
}

QString KlassenMitglieder()
{
    return Sql(R"(SELECT m.rolname FROM zifferlix.klassen k
        JOIN pg_catalog.pg_roles r ON r.rolname OPERATOR(pg_catalog.=) k.rolle
        JOIN pg_catalog.pg_auth_members c ON c.roleid OPERATOR(pg_catalog.=) r.oid
        JOIN pg_catalog.pg_roles m ON m.oid OPERATOR(pg_catalog.=) c.member
        WHERE k.name OPERATOR(pg_catalog.=) ?)");
}

std::string KlassenRolle(const std::string &name)
{
    return "zifferlix_klasse_" + name;
}

bool IstKlassenName(const std::string &name)
{
    static const QRegularExpression muster(QStringLiteral("^[a-z0-9_]{1,40}$"));
    return muster.match(QString::fromStdString(name)).hasMatch();
}

bool SchemaEinrichten(
    QSqlDatabase &db, const TEinrichtWahl &wahl, std::string &bericht, std::string &fehler)
{
    QSqlQuery halten(db);
    // What is there already is no news to the administrator. The school's
    // time zone is the one the server gives the set-up's session.
    if (!halten.exec(QStringLiteral("SET client_min_messages = warning"))
        || !halten.exec(QStringLiteral("SELECT pg_catalog.quote_literal(pg_catalog.current_setting("
                                       "'TimeZone'))"))
        || !halten.next()) {
        fehler = ServerFehler(db, halten.lastError());
        return false;
    }
    const QString zone = halten.value(0).toString();
    if (!halten.exec(QStringLiteral("BEGIN"))) {
        fehler = ServerFehler(db, halten.lastError());
        return false;
    }
    // Every function bounded in its waiting.
    QStringList befehle = Begrenzt(Tabellen + Pruefungen() + Tagesstand + Flutgrenze(zone) + Klassen
        + Rollen + RundenBefehle() + KeinAnlegen);
    for (const auto &[tabelle, zeit] :
        {std::pair {QStringLiteral("spiele"), QStringLiteral("beginn")},
            std::pair {QStringLiteral("spielenden"), QStringLiteral("ende")},
            std::pair {QStringLiteral("zuege"), QStringLiteral("zeit")},
            std::pair {QStringLiteral("tagesstand"), QString()}}) {
        befehle += Regeln(tabelle, zeit, zone);
    }
    befehle << QStringLiteral("UPDATE zifferlix.version SET version = %1 WHERE version < %1")
                   .arg(ServerVersion);
    bool gut = Ausfuehren(db, befehle, fehler);
    // The flood limit and how long turns are kept: the ones asked for, else
    // the ones set before.
    QSqlQuery grenze(db);
    if (gut) {
        grenze.prepare(QStringLiteral(
            "WITH weg AS (DELETE FROM zifferlix.einstellungen RETURNING *) INSERT INTO "
            "zifferlix.einstellungen (zuege_je_minute, aufbewahren_tage, verbindungen_je_kind) "
            "SELECT COALESCE(CAST(? AS integer), (SELECT pg_catalog.max(zuege_je_minute) FROM "
            "weg), ?), COALESCE(CAST(? AS integer), (SELECT pg_catalog.max(aufbewahren_tage) FROM "
            "weg), ?), COALESCE(CAST(? AS integer), (SELECT "
            "pg_catalog.max(verbindungen_je_kind) FROM weg), ?) RETURNING zuege_je_minute, "
            "aufbewahren_tage, verbindungen_je_kind"));
        for (const auto &[wert, standard] : {std::pair {wahl.ZuegeJeMinute, StandardZuegeJeMinute},
                 std::pair {wahl.AufbewahrenTage, StandardAufbewahrenTage},
                 std::pair {wahl.VerbindungenJeKind, StandardVerbindungenJeKind}}) {
            grenze.addBindValue(wert > 0 ? QVariant(wert) : QVariant());
            grenze.addBindValue(standard);
        }
        gut = grenze.exec() && grenze.next();
        if (!gut) {
            fehler = ServerFehler(db, grenze.lastError());
        }
    }
    QSqlQuery begrenzen(db);
    if (gut && !begrenzen.exec(QStringLiteral("SELECT zifferlix.kinder_begrenzen()"))) {
        gut = false;
        fehler = ServerFehler(db, begrenzen.lastError());
    }
    if (!gut) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!QSqlQuery(db).exec(QStringLiteral("COMMIT"))) {
        fehler = ServerFehler(db, db.lastError());
        return false;
    }
    bericht = "Tabellen, Regeln und die Rollen zifferlix_kind, zifferlix_lehrkraft und "
              "zifferlix_schulleitung sind eingerichtet.\n"
              "Das Recht CREATE auf der Datenbank und im Schema public ist allen Rollen "
              "entzogen (PUBLIC und den Rollen von Zifferlix).\n"
              "Ein Kind kann höchstens "
        + grenze.value(0).toString().toStdString() + " Züge je Minute und "
        + std::to_string(ZuegeJeTag)
        + " an einem Tag eintragen, keine vor 2020 und keine älter als "
        + grenze.value(1).toString().toStdString()
        + " Tage.\nJeder Login eines Kindes hat höchstens "
        + grenze.value(2).toString().toStdString()
        + " Verbindungen zugleich (auch ein später angelegtes, sobald --klasse-einrichten oder "
          "--schulserver-einrichten wieder läuft).";
    return true;
}

bool KlasseEinrichten(QSqlDatabase &db, const std::string &name, std::string &fehler)
{
    if (!IstKlassenName(name)) {
        fehler = "Ein Klassenname besteht aus 1 bis 40 kleinen Buchstaben a bis z, Ziffern "
                 "und \"_\" (etwa 4b).";
        return false;
    }
    QSqlQuery abfrage(db);
    abfrage.prepare(QStringLiteral("SELECT zifferlix.klasse_einrichten(?)"));
    abfrage.addBindValue(QString::fromStdString(name));
    if (!abfrage.exec() || !abfrage.exec(QStringLiteral("SELECT zifferlix.kinder_begrenzen()"))) {
        fehler = ServerFehler(db, abfrage.lastError());
        return false;
    }
    return true;
}
