#include "RundenSchema.h"

#include "ServerSchema.h"

namespace {

// A round: made by a teacher of its class, called task by task. Its two
// channels are random names that only the round's teachers (kanal_lehrkraft)
// and its players (kanal_kinder) learn, so that no other login can listen.
QStringList Tabellen()
{
    return {
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden (id bigint GENERATED ALWAYS AS
            IDENTITY PRIMARY KEY, code text NOT NULL CHECK (code ~ '^[0-9]{4}$'), klasse text NOT
            NULL REFERENCES zifferlix.klassen (name), lehrkraft text NOT NULL DEFAULT
            session_user, art integer NOT NULL, level integer NOT NULL, negativ boolean NOT NULL,
            sekunden integer NOT NULL, anzahl integer NOT NULL, saat bigint NOT NULL, zustand
            text NOT NULL DEFAULT 'offen' CHECK (zustand IN ('offen', 'laeuft', 'pause',
            'beendet')), aufgerufen integer NOT NULL DEFAULT 0, kanal_kinder text NOT NULL,
            kanal_lehrkraft text NOT NULL, angelegt timestamptz NOT NULL DEFAULT
            pg_catalog.now()))"),
        // A code names one round that is not over.
        Sql(R"(CREATE UNIQUE INDEX IF NOT EXISTS runden_code ON zifferlix.runden (code) WHERE
            zustand <> 'beendet')"),
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden_aufgaben (runde bigint NOT NULL
            REFERENCES zifferlix.runden ON DELETE CASCADE, nr integer NOT NULL, aufgabe text NOT
            NULL, loesung text NOT NULL, aufgerufen_um timestamptz, PRIMARY KEY (runde, nr),
            UNIQUE (runde, loesung)))"),
        // A child's card: which task's answer stands on each of its 25 cells.
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden_karten (runde bigint NOT NULL,
            besitzer text NOT NULL, feld integer NOT NULL CHECK (feld BETWEEN 0 AND 24), nr
            integer NOT NULL, PRIMARY KEY (runde, besitzer, feld), UNIQUE (runde, besitzer, nr),
            FOREIGN KEY (runde, nr) REFERENCES zifferlix.runden_aufgaben ON DELETE CASCADE))"),
        // The children's tables hold no foreign key to the round: a child's
        // insert would lock the round's row for the teacher's calls.
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden_mitspieler (runde bigint NOT NULL,
            besitzer text NOT NULL, name text NOT NULL, beigetreten timestamptz NOT NULL DEFAULT pg_catalog.now(), PRIMARY KEY (runde,
            besitzer)))"),
        // A child's answer to a called task: the cell marked, none for "not on
        // my card"; one a task. lfd is the order in which the server took them.
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden_antworten (lfd bigint GENERATED
            ALWAYS AS IDENTITY PRIMARY KEY, runde bigint NOT NULL, besitzer text NOT NULL, nr
            integer NOT NULL, feld integer, richtig
            boolean NOT NULL, zeit timestamptz NOT NULL DEFAULT pg_catalog.clock_timestamp(),
            UNIQUE (runde, besitzer, nr)))"),
        // The transaction that stored an answer: the teacher's side reads
        // only the answers that its last snapshot of the round did not see.
        Sql(R"(ALTER TABLE zifferlix.runden_antworten ADD COLUMN IF NOT EXISTS xakt xid8 NOT NULL
            DEFAULT pg_catalog.pg_current_xact_id())"),
        // The bingos, each with the answer that decided it: their order is
        // the order of those answers (lfd), so no bingo waits for another.
        Sql(R"(CREATE TABLE IF NOT EXISTS zifferlix.runden_bingos (runde bigint NOT NULL,
            besitzer text NOT NULL, antwort bigint NOT NULL, zeit timestamptz NOT NULL DEFAULT
            pg_catalog.clock_timestamp(), PRIMARY KEY (runde, besitzer)))"),
        // A server of an older program: its children's tables lose the keys
        // that locked the round, and the bingos their place kept by a lock.
        Sql(R"(ALTER TABLE zifferlix.runden_mitspieler DROP CONSTRAINT IF EXISTS
            runden_mitspieler_runde_fkey)"),
        Sql(R"(ALTER TABLE zifferlix.runden_antworten DROP CONSTRAINT IF EXISTS
            runden_antworten_runde_fkey)"),
        Sql(R"(ALTER TABLE zifferlix.runden_bingos DROP CONSTRAINT IF EXISTS
            runden_bingos_runde_fkey, DROP COLUMN IF EXISTS platz)"),
        // Functions whose answer changed: made anew below.
        Sql(R"(DO $$ BEGIN
            IF EXISTS (SELECT FROM pg_catalog.pg_proc WHERE oid = pg_catalog.to_regprocedure(
                    'zifferlix.runde_markieren(bigint, integer, integer)') AND proretset) THEN
                DROP FUNCTION zifferlix.runde_markieren(bigint, integer, integer);
            END IF; END $$)"),
        Sql("DROP FUNCTION IF EXISTS zifferlix.runde_des_kindes(bigint, boolean)"),
    };
}

// What no teacher's program can have made and no child can have typed.
QStringList Pruefungen()
{
    return PruefungenBefehle({
        {"runden", "runden_art",
            ArtErlaubt()
                + QStringLiteral(" AND sekunden BETWEEN %1 AND %2 AND anzahl BETWEEN %3 AND %4")
                      .arg(QString::number(RundeMinSekunden), QString::number(RundeMaxSekunden),
                          QString::number(RundeMinAufgaben), QString::number(RundeMaxAufgaben))},
        {"runden_aufgaben", "runden_aufgaben_texte",
            TextErlaubt(QStringLiteral("aufgabe")) + QStringLiteral(" AND ")
                + TextErlaubt(QStringLiteral("loesung"))},
        {"runden_mitspieler", "runden_mitspieler_name",
            TextErlaubt(QStringLiteral("name"))
                + QStringLiteral(" AND pg_catalog.char_length(name) >= 1")},
    });
}

// The server's functions. Each runs as the owner with the search_path
// pinned (and its own bounds of waiting, see Begrenzt), and asks who is
// calling (session_user) itself.
QStringList Funktionen()
{
    return {
        // Whether the caller belongs to the class: a child or a teacher of it.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_in_klasse(k text) RETURNS boolean
            LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            SELECT EXISTS (SELECT FROM zifferlix.klassen c WHERE c.name = k AND
            pg_catalog.pg_has_role(session_user, c.rolle, 'MEMBER')) $$)"),
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_lehrkraft(k text) RETURNS boolean
            LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            SELECT pg_catalog.pg_has_role(session_user, 'zifferlix_lehrkraft', 'MEMBER') AND
            zifferlix.runde_in_klasse(k) $$)"),
        // The most cells of one line (row, column, diagonal) among the
        // covered ones: 5 is a bingo.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_linie(gedeckt integer[]) RETURNS
            integer LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
            SELECT COALESCE(pg_catalog.max(n), 0)::integer FROM (SELECT l, pg_catalog.count(*) AS
            n FROM (SELECT r AS l, 5 * r + i AS f FROM pg_catalog.generate_series(0, 4) r,
            pg_catalog.generate_series(0, 4) i UNION ALL SELECT 5 + c, c + 5 * i FROM
            pg_catalog.generate_series(0, 4) c, pg_catalog.generate_series(0, 4) i UNION ALL
            SELECT 10, 6 * i FROM pg_catalog.generate_series(0, 4) i UNION ALL SELECT 11, 4 + 4 *
            i FROM pg_catalog.generate_series(0, 4) i) linien WHERE f = ANY (gedeckt) GROUP BY
            l) z $$)"),
        // A teacher of the class makes a round: its tasks, and the cards
        // dealt to the class's children. Rounds left open for half a day end.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_anlegen(k text, a_art integer,
            a_level integer, a_negativ boolean, a_sekunden integer, a_saat bigint, aufgaben
            text[], loesungen text[], logins text[], felder integer[]) RETURNS TABLE (id bigint,
            code text) LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS
            $$
            #variable_conflict use_column
            DECLARE neu bigint; neu_code text; n integer := pg_catalog.cardinality(aufgaben);
                versuche integer := 0; wer text;
            BEGIN
                IF NOT zifferlix.runde_lehrkraft(k) THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Nur eine Lehrkraft der Klasse kann eine Runde anlegen.';
                END IF;
                IF n <> pg_catalog.cardinality(loesungen) OR pg_catalog.cardinality(felder) <> 25
                        * pg_catalog.cardinality(logins) THEN
                    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE =
                        'Aufgaben, Lösungen und Karten passen nicht zusammen.';
                END IF;
                FOREACH wer IN ARRAY logins LOOP
                    IF NOT EXISTS (SELECT FROM zifferlix.klassen c WHERE c.name = k AND
                            pg_catalog.pg_has_role(wer, c.rolle, 'MEMBER')) THEN
                        RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE =
                            pg_catalog.format('%s gehört nicht zur Klasse %s.', wer, k);
                    END IF;
                END LOOP;
                UPDATE zifferlix.runden SET zustand = 'beendet' WHERE zustand <> 'beendet' AND
                    angelegt < pg_catalog.now() - interval '12 hours';
                LOOP
                    neu_code := pg_catalog.lpad(CAST(CAST(pg_catalog.floor(pg_catalog.random() *
                        10000) AS integer) AS text), 4, '0');
                    BEGIN
                        INSERT INTO zifferlix.runden (code, klasse, art, level, negativ, sekunden,
                            anzahl, saat, kanal_kinder, kanal_lehrkraft) VALUES (neu_code, k,
                            a_art, a_level, a_negativ, a_sekunden, n, a_saat, 'zifferlix_' ||
                            pg_catalog.replace(CAST(pg_catalog.gen_random_uuid() AS text), '-',
                            ''), 'zifferlix_' ||
                            pg_catalog.replace(CAST(pg_catalog.gen_random_uuid() AS text), '-',
                            '')) RETURNING runden.id INTO neu;
                        EXIT;
                    EXCEPTION WHEN unique_violation THEN
                        versuche := versuche + 1;
                        IF versuche > 100 THEN
                            RAISE EXCEPTION USING MESSAGE =
                                'Es laufen zu viele Runden; keine Nummer ist mehr frei.';
                        END IF;
                    END;
                END LOOP;
                INSERT INTO zifferlix.runden_aufgaben (runde, nr, aufgabe, loesung) SELECT neu,
                    t.nr, t.aufgabe, t.loesung FROM ROWS FROM (pg_catalog.unnest(aufgaben),
                    pg_catalog.unnest(loesungen)) WITH
                    ORDINALITY AS t (aufgabe, loesung, nr);
                INSERT INTO zifferlix.runden_karten (runde, besitzer, feld, nr) SELECT neu,
                    logins[(f.i - 1) / 25 + 1], (f.i - 1) % 25, f.nr FROM pg_catalog.unnest(felder)
                    WITH ORDINALITY AS f (nr, i);
                RETURN QUERY SELECT neu, neu_code;
            END $$)"),
        // The round as its teacher finds it: locked for the change that
        // follows against other teachers only (a child's key share passes).
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_der_lehrkraft(rid bigint) RETURNS
            zifferlix.runden LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog,
            pg_temp AS $$
            DECLARE r zifferlix.runden;
            BEGIN
                SELECT * INTO r FROM zifferlix.runden WHERE id = rid FOR NO KEY UPDATE;
                IF NOT FOUND OR NOT zifferlix.runde_lehrkraft(r.klasse) THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Diese Runde gehört nicht zu deinen Klassen.';
                END IF;
                IF r.zustand = 'beendet' THEN
                    RAISE EXCEPTION USING MESSAGE = 'Die Runde ist beendet.';
                END IF;
                RETURN r;
            END $$)"),
        // The next task called. Both channels hear only that the round
        // changed; each asks the server what is called.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_weiter(rid bigint) RETURNS integer
            LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            DECLARE r zifferlix.runden := zifferlix.runde_der_lehrkraft(rid); t text;
            BEGIN
                IF r.aufgerufen >= r.anzahl THEN
                    RAISE EXCEPTION USING MESSAGE = 'Alle Aufgaben sind aufgerufen.';
                END IF;
                UPDATE zifferlix.runden SET aufgerufen = aufgerufen + 1, zustand = 'laeuft' WHERE
                    id = rid;
                UPDATE zifferlix.runden_aufgaben SET aufgerufen_um = pg_catalog.clock_timestamp()
                    WHERE runde = rid AND nr = r.aufgerufen + 1 RETURNING aufgabe INTO t;
                PERFORM pg_catalog.pg_notify(r.kanal_kinder, CAST(rid AS text));
                PERFORM pg_catalog.pg_notify(r.kanal_lehrkraft, CAST(rid AS text));
                RETURN r.aufgerufen + 1;
            END $$)"),
        // Pause, go on, or end the round.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_zustand(rid bigint, neu text) RETURNS
            void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            DECLARE r zifferlix.runden := zifferlix.runde_der_lehrkraft(rid);
            BEGIN
                IF neu NOT IN ('laeuft', 'pause', 'beendet') THEN
                    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE =
                        'Unbekannter Zustand.';
                END IF;
                UPDATE zifferlix.runden SET zustand = neu WHERE id = rid;
                PERFORM pg_catalog.pg_notify(r.kanal_kinder, CAST(rid AS text));
                PERFORM pg_catalog.pg_notify(r.kanal_lehrkraft, CAST(rid AS text));
            END $$)"),
        // A child joins a round of its class by its code, under its player's
        // name; again after a break, with the card it had. A code that is
        // unused, ended or of another class fails alike, by the same steps,
        // so its answer and its time tell nothing. The login's failures are
        // counted in its own sequence, which no rollback undoes: after 20
        // within a minute the login waits a minute, whatever code it gives.
        // The counter reads "start second * 100 + failures"; from the 20th
        // failure on, its start is the start of the wait.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_beitreten(c text, a_name text) RETURNS
            TABLE (id bigint, kanal text, art integer, level integer, negativ boolean, sekunden
            integer, anzahl integer, zustand text, aufgerufen integer) LANGUAGE plpgsql SECURITY
            DEFINER SET search_path = pg_catalog, pg_temp AS $$
            #variable_conflict use_column
            DECLARE r zifferlix.runden; zaehler regclass := pg_catalog.to_regclass(
                    'zifferlix.fehlversuche_' || (SELECT m.oid FROM pg_catalog.pg_roles m WHERE
                    m.rolname = session_user));
                jetzt bigint := CAST(pg_catalog.floor(pg_catalog.date_part('epoch',
                    pg_catalog.clock_timestamp())) AS bigint);
                stand bigint; beginn bigint; fehler integer;
                meine text[] := ARRAY(SELECT k.name FROM zifferlix.klassen k WHERE
                    pg_catalog.pg_has_role(session_user, k.rolle, 'MEMBER'));
            BEGIN
                IF zaehler IS NOT NULL THEN
                    PERFORM pg_catalog.pg_advisory_xact_lock(CAST(CAST(zaehler AS oid) AS bigint));
                    stand := COALESCE(pg_catalog.pg_sequence_last_value(zaehler), 0);
                    beginn := stand / 100;
                    fehler := CAST(stand % 100 AS integer);
                    IF fehler >= 20 AND jetzt - beginn < 60 THEN
                        RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                            'Zu viele falsche Codes: warte eine Minute, dann versuche es wieder.';
                    END IF;
                END IF;
                SELECT * INTO r FROM zifferlix.runden x WHERE x.code = c AND x.zustand <>
                    'beendet' AND x.klasse = ANY (meine);
                IF NOT FOUND THEN
                    IF zaehler IS NOT NULL THEN
                        IF fehler >= 20 OR jetzt - beginn >= 60 THEN
                            beginn := jetzt;
                            fehler := 0;
                        END IF;
                        fehler := fehler + 1;
                        IF fehler >= 20 THEN
                            beginn := jetzt;
                        END IF;
                        PERFORM pg_catalog.setval(zaehler, beginn * 100 + fehler);
                    END IF;
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Unter diesem Code läuft keine Runde deiner Klasse.';
                END IF;
                IF NOT EXISTS (SELECT FROM zifferlix.runden_karten WHERE runde = r.id AND
                        besitzer = session_user) THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Für dich hat diese Runde keine Karte: du warst beim Anlegen noch nicht in der Klasse.';
                END IF;
                INSERT INTO zifferlix.runden_mitspieler (runde, besitzer, name) VALUES (r.id,
                    session_user, a_name) ON CONFLICT (runde, besitzer) DO UPDATE SET name =
                    excluded.name;
                PERFORM pg_catalog.pg_notify(r.kanal_lehrkraft, CAST(r.id AS text));
                RETURN QUERY SELECT r.id, r.kanal_kinder, r.art, r.level, r.negativ, r.sekunden,
                    r.anzahl, r.zustand, r.aufgerufen;
            END $$)"),
        // The round as one of its players finds it, locking nothing.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_des_kindes(rid bigint) RETURNS
            zifferlix.runden LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog,
            pg_temp AS $$
            DECLARE r zifferlix.runden;
            BEGIN
                SELECT * INTO r FROM zifferlix.runden WHERE id = rid;
                IF NOT FOUND OR NOT zifferlix.runde_in_klasse(r.klasse) OR NOT EXISTS (SELECT
                        FROM zifferlix.runden_mitspieler m WHERE m.runde = rid AND m.besitzer =
                        session_user) THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Du spielst in dieser Runde nicht mit.';
                END IF;
                RETURN r;
            END $$)"),
        // The child's own card: the answers on its cells.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_karte(rid bigint) RETURNS TABLE
            (feld integer, loesung text) LANGUAGE plpgsql SECURITY DEFINER SET search_path =
            pg_catalog, pg_temp AS $$
            #variable_conflict use_column
            DECLARE r zifferlix.runden := zifferlix.runde_des_kindes(rid);
            BEGIN
                RETURN QUERY SELECT k.feld, a.loesung FROM zifferlix.runden_karten k JOIN
                    zifferlix.runden_aufgaben a ON a.runde = k.runde AND a.nr = k.nr WHERE
                    k.runde = rid AND k.besitzer = session_user ORDER BY k.feld;
            END $$)"),
        // The tasks called so far; the answer of a task only once it is over
        // or the child's answer to it is stored: never to a transaction that
        // has written, which could still take its mark back. The time since
        // a call only in whole minutes.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_aufrufe(rid bigint) RETURNS TABLE (nr
            integer, aufgabe text, loesung text, seit double precision) LANGUAGE plpgsql
            SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            #variable_conflict use_column
            DECLARE r zifferlix.runden := zifferlix.runde_des_kindes(rid);
            BEGIN
                RETURN QUERY SELECT a.nr, a.aufgabe, CASE WHEN a.nr < r.aufgerufen OR r.zustand =
                    'beendet' OR (pg_catalog.pg_current_xact_id_if_assigned() IS NULL AND EXISTS
                    (SELECT FROM zifferlix.runden_antworten x WHERE x.runde = rid AND x.besitzer =
                    session_user AND x.nr = a.nr)) THEN a.loesung END, CAST(60 *
                    pg_catalog.floor(pg_catalog.date_part('epoch', pg_catalog.clock_timestamp() -
                    a.aufgerufen_um) / 60) AS double precision) FROM zifferlix.runden_aufgaben a WHERE
                    a.runde = rid AND a.nr <= r.aufgerufen ORDER BY a.nr;
            END $$)"),
        // A child answers the task called last: a cell of its own card, or
        // none when the answer is not on it. The server judges it and says
        // only that it took the mark: what it judged is read once the mark is
        // stored (runde_stand). A line completed by it is a bingo; the
        // order of bingos is the order of their deciding answers, so no mark
        // waits for another's.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_markieren(rid bigint, a_nr integer,
            a_feld integer) RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path =
            pg_catalog, pg_temp AS $$
            DECLARE r zifferlix.runden := zifferlix.runde_des_kindes(rid); wer text :=
                session_user; gut boolean; lfd_neu bigint;
            BEGIN
                IF r.zustand = 'beendet' THEN
                    RAISE EXCEPTION USING MESSAGE = 'Die Runde ist beendet.';
                END IF;
                IF r.zustand = 'pause' THEN
                    RAISE EXCEPTION USING MESSAGE = 'Die Runde ist angehalten.';
                END IF;
                IF a_nr IS NULL OR a_nr < 1 OR a_nr > r.aufgerufen THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Diese Aufgabe ist noch nicht aufgerufen.';
                END IF;
                IF a_nr < r.aufgerufen THEN
                    RAISE EXCEPTION USING MESSAGE = 'Die Zeit für diese Aufgabe ist vorbei.';
                END IF;
                IF a_feld IS NOT NULL AND (a_feld < 0 OR a_feld > 24) THEN
                    RAISE EXCEPTION USING ERRCODE = 'invalid_parameter_value', MESSAGE =
                        'Dieses Feld gibt es nicht.';
                END IF;
                IF EXISTS (SELECT FROM zifferlix.runden_antworten x WHERE x.runde = rid AND
                        x.besitzer = wer AND x.nr = a_nr) THEN
                    RAISE EXCEPTION USING MESSAGE = 'Diese Aufgabe hast du schon beantwortet.';
                END IF;
                IF a_feld IS NULL THEN
                    gut := NOT EXISTS (SELECT FROM zifferlix.runden_karten k WHERE k.runde = rid
                        AND k.besitzer = wer AND k.nr = a_nr);
                ELSE
                    gut := EXISTS (SELECT FROM zifferlix.runden_karten k WHERE k.runde = rid AND
                        k.besitzer = wer AND k.feld = a_feld AND k.nr = a_nr);
                END IF;
                INSERT INTO zifferlix.runden_antworten (runde, besitzer, nr, feld, richtig)
                    VALUES (rid, wer, a_nr, a_feld, gut) RETURNING runden_antworten.lfd INTO
                    lfd_neu;
                IF gut AND a_feld IS NOT NULL AND NOT EXISTS (SELECT FROM zifferlix.runden_bingos
                        b WHERE b.runde = rid AND b.besitzer = wer) AND zifferlix.runde_linie(
                        ARRAY(SELECT x.feld FROM zifferlix.runden_antworten x WHERE x.runde = rid
                        AND x.besitzer = wer AND x.richtig AND x.feld IS NOT NULL)) = 5 THEN
                    INSERT INTO zifferlix.runden_bingos (runde, besitzer, antwort) VALUES (rid,
                        wer, lfd_neu);
                END IF;
                PERFORM pg_catalog.pg_notify(r.kanal_lehrkraft, CAST(rid AS text));
                RETURN true;
            END $$)"),
        // A bingo's place: 1 + the bingos decided by an earlier answer.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_platz(rid bigint, a_antwort bigint)
            RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog,
            pg_temp AS $$
            SELECT CAST(pg_catalog.count(*) AS integer) FROM zifferlix.runden_bingos b WHERE
            b.runde = rid AND b.antwort <= a_antwort $$)"),
        // The child's stored answers, each with the server's verdict, the
        // task's answer and the place of the bingo it decided (0: none). To
        // a transaction that has written nothing only: a mark cannot be
        // tried, read and taken back.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_stand(rid bigint) RETURNS TABLE (nr
            integer, feld integer, richtig boolean, loesung text, platz integer) LANGUAGE
            plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            #variable_conflict use_column
            DECLARE r zifferlix.runden := zifferlix.runde_des_kindes(rid);
            BEGIN
                IF pg_catalog.pg_current_xact_id_if_assigned() IS NOT NULL THEN
                    RAISE EXCEPTION USING ERRCODE = 'insufficient_privilege', MESSAGE =
                        'Was der Server zu einer Markierung sagt, gibt es erst, wenn sie gespeichert ist.';
                END IF;
                RETURN QUERY SELECT x.nr, x.feld, x.richtig, a.loesung, CASE WHEN b.antwort IS
                    NULL THEN 0 ELSE zifferlix.runde_platz(rid, b.antwort) END FROM
                    zifferlix.runden_antworten x JOIN zifferlix.runden_aufgaben a ON a.runde =
                    x.runde AND a.nr = x.nr LEFT JOIN zifferlix.runden_bingos b ON b.runde =
                    x.runde AND b.antwort = x.lfd WHERE x.runde = rid AND x.besitzer =
                    session_user ORDER BY x.nr;
            END $$)"),
        // The rounds of the child's classes that are not over, newest first:
        // without the time they were made, which no child reads.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runden_offen() RETURNS TABLE (id bigint,
            code text, klasse text, art integer, level integer, negativ boolean, sekunden
            integer, anzahl integer, zustand text, aufgerufen integer) LANGUAGE sql STABLE
            SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            SELECT r.id, r.code, r.klasse, r.art, r.level, r.negativ, r.sekunden, r.anzahl,
            r.zustand, r.aufgerufen FROM zifferlix.runden r WHERE r.zustand <> 'beendet' AND
            r.angelegt > pg_catalog.now() - interval '12 hours' AND
            zifferlix.runde_in_klasse(r.klasse) ORDER BY r.angelegt DESC, r.id DESC $$)"),
        // A child's claim of a bingo: its place when the server confirmed
        // one, else refused with the reason.
        Sql(R"(CREATE OR REPLACE FUNCTION zifferlix.runde_bingo(rid bigint) RETURNS integer
            LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
            DECLARE r zifferlix.runden := zifferlix.runde_des_kindes(rid); rang integer;
            BEGIN
                IF pg_catalog.pg_current_xact_id_if_assigned() IS NULL THEN
                    SELECT zifferlix.runde_platz(rid, b.antwort) INTO rang FROM
                        zifferlix.runden_bingos b WHERE b.runde = rid AND b.besitzer =
                        session_user;
                END IF;
                IF rang IS NULL THEN
                    RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE =
                        'Noch kein Bingo: keine fünf richtig markierten Felder in einer Reihe.';
                END IF;
                RETURN rang;
            END $$)"),
    };
}

// Who may do what: the tables are read through the rules below, and
// changed only by the functions.
QStringList Rechte()
{
    const QString tabellen = QStringLiteral(
        "zifferlix.runden, zifferlix.runden_aufgaben, zifferlix.runden_karten, "
        "zifferlix.runden_mitspieler, zifferlix.runden_antworten, zifferlix.runden_bingos");
    const QString kindTabellen = QStringLiteral(
        "zifferlix.runden_mitspieler, zifferlix.runden_antworten, zifferlix.runden_bingos");
    const QString alleFunktionen = QStringLiteral(
        "zifferlix.runde_in_klasse(text), zifferlix.runde_lehrkraft(text), "
        "zifferlix.runde_linie(integer[]), zifferlix.runde_anlegen(text, integer, integer, "
        "boolean, integer, bigint, text[], text[], text[], integer[]), "
        "zifferlix.runde_der_lehrkraft(bigint), zifferlix.runde_weiter(bigint), "
        "zifferlix.runde_zustand(bigint, text), zifferlix.runde_beitreten(text, text), "
        "zifferlix.runde_des_kindes(bigint), zifferlix.runde_karte(bigint), "
        "zifferlix.runde_aufrufe(bigint), zifferlix.runde_markieren(bigint, integer, integer), "
        "zifferlix.runde_platz(bigint, bigint), zifferlix.runde_stand(bigint), "
        "zifferlix.runden_offen(), zifferlix.runde_bingo(bigint)");
    return {
        QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC, zifferlix_kind, zifferlix_lehrkraft, "
                       "zifferlix_schulleitung")
            .arg(tabellen),
        QStringLiteral("REVOKE ALL ON FUNCTION %1 FROM PUBLIC").arg(alleFunktionen),
        QStringLiteral("GRANT SELECT ON %1 TO zifferlix_lehrkraft").arg(tabellen),
        // A child never sees a round's seed, channels or tasks, nor any time
        // of the server finer than the minute; nor a verdict, a bingo or a
        // time in the tables: runde_stand says them once a mark is stored.
        QStringLiteral("GRANT SELECT (id, code, klasse, lehrkraft, art, level, negativ, "
                       "sekunden, anzahl, zustand, aufgerufen) ON zifferlix.runden TO "
                       "zifferlix_kind"),
        QStringLiteral("GRANT SELECT (runde, besitzer, name) ON zifferlix.runden_mitspieler TO "
                       "zifferlix_kind"),
        QStringLiteral("GRANT SELECT (lfd, runde, besitzer, nr, feld) ON "
                       "zifferlix.runden_antworten TO zifferlix_kind"),
        // The school's administration hands out and erases a child's data,
        // with the rounds and tasks it belongs to.
        QStringLiteral("GRANT SELECT ON zifferlix.runden, zifferlix.runden_aufgaben TO "
                       "zifferlix_schulleitung"),
        QStringLiteral("GRANT SELECT, DELETE ON %1, zifferlix.runden_karten TO "
                       "zifferlix_schulleitung")
            .arg(kindTabellen),
        QStringLiteral("GRANT EXECUTE ON FUNCTION zifferlix.runde_in_klasse(text), "
                       "zifferlix.runde_lehrkraft(text), zifferlix.runde_linie(integer[]) TO "
                       "zifferlix_kind, zifferlix_lehrkraft"),
        QStringLiteral("GRANT EXECUTE ON FUNCTION zifferlix.runde_anlegen(text, integer, integer, "
                       "boolean, integer, bigint, text[], text[], text[], integer[]), "
                       "zifferlix.runde_weiter(bigint), zifferlix.runde_zustand(bigint, text) TO "
                       "zifferlix_lehrkraft"),
        QStringLiteral("GRANT EXECUTE ON FUNCTION zifferlix.runde_beitreten(text, text), "
                       "zifferlix.runde_karte(bigint), zifferlix.runde_aufrufe(bigint), "
                       "zifferlix.runde_markieren(bigint, integer, integer), "
                       "zifferlix.runde_stand(bigint), zifferlix.runden_offen(), "
                       "zifferlix.runde_bingo(bigint) TO zifferlix_kind"),
    };
}

// The rules of the rows: a round is open to the members of its class, and
// a child reads its own rows of it only.
QStringList Regeln()
{
    const QString runde = QStringLiteral("runde IN (SELECT r.id FROM zifferlix.runden r)");
    const QString eigene = QStringLiteral("besitzer = CAST(session_user AS text)");
    const struct
    {
        const char *tabelle;
        const char *name;
        const char *fuer;
        QString regel;
    } regeln[] = {
        {"runden", "runden_klasse", "zifferlix_kind, zifferlix_lehrkraft",
            QStringLiteral("zifferlix.runde_in_klasse(klasse)")},
        {"runden_aufgaben", "runden_aufgaben_lehrkraft", "zifferlix_lehrkraft", runde},
        {"runden_karten", "runden_karten_lehrkraft", "zifferlix_lehrkraft", runde},
        {"runden_mitspieler", "runden_mitspieler_lehrkraft", "zifferlix_lehrkraft", runde},
        {"runden_antworten", "runden_antworten_lehrkraft", "zifferlix_lehrkraft", runde},
        {"runden_bingos", "runden_bingos_lehrkraft", "zifferlix_lehrkraft", runde},
        {"runden_mitspieler", "runden_mitspieler_kind", "zifferlix_kind", eigene},
        {"runden_antworten", "runden_antworten_kind", "zifferlix_kind", eigene},
        {"runden_mitspieler", "runden_mitspieler_schulleitung", "zifferlix_schulleitung",
            QStringLiteral("true")},
        {"runden_antworten", "runden_antworten_schulleitung", "zifferlix_schulleitung",
            QStringLiteral("true")},
        {"runden_bingos", "runden_bingos_schulleitung", "zifferlix_schulleitung",
            QStringLiteral("true")},
        {"runden_karten", "runden_karten_schulleitung", "zifferlix_schulleitung",
            QStringLiteral("true")},
        {"runden", "runden_schulleitung", "zifferlix_schulleitung", QStringLiteral("true")},
        {"runden_aufgaben", "runden_aufgaben_schulleitung", "zifferlix_schulleitung",
            QStringLiteral("true")},
    };
    // A child reads no bingo from the table (an older program's rule).
    QStringList befehle = {
        QStringLiteral("DROP POLICY IF EXISTS runden_bingos_kind ON zifferlix.runden_bingos")};
    for (const char *tabelle : {"runden", "runden_aufgaben", "runden_karten", "runden_mitspieler",
             "runden_antworten", "runden_bingos"}) {
        befehle << QStringLiteral("ALTER TABLE zifferlix.%1 ENABLE ROW LEVEL SECURITY")
                       .arg(QLatin1String(tabelle));
    }
    for (const auto &r : regeln) {
        const QString t = QStringLiteral("zifferlix.") + QLatin1String(r.tabelle);
        befehle << QStringLiteral("DROP POLICY IF EXISTS %1 ON %2").arg(QLatin1String(r.name), t)
                << QStringLiteral("CREATE POLICY %1 ON %2 TO %3 USING (%4)")
                       .arg(QLatin1String(r.name), t, QLatin1String(r.fuer), r.regel);
    }
    return befehle;
}

} // namespace

QStringList RundenBefehle()
{
    return Tabellen() + Pruefungen() + Funktionen() + Rechte() + Regeln();
}
