/*
 * Stores learning records on a PostgreSQL server and reads them back over one connection.
 * Aufnehmen turns a batch into a single INSERT statement; the readers build a TBefehl, run it
 * through Ausfuehren, fetch the rows and then ask Gelesen whether the fetching ended well.
 * Reading, handing out and erasing go through Lesen, which opens the connection if need be and
 * closes it again if it was closed before. Helpers return errors as an optional text, empty
 * meaning success. Structs are filled by column position, so a SELECT list and the code reading it
 * must change together.
 */
#include "ServerSpeicher.h"

#include "LernstandAuskunft.h"
#include "ServerSchema.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <map>

#include <utility>
#include <vector>

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// NULL comes out as an empty string here. A reader that must tell NULL from a value asks the
// QVariant itself, as ZugAus does for column 10.
std::string Text(const QVariant &wert)
{
    return wert.toString().toStdString();
}

// No text becomes a null QVariant that still carries its type, which the driver writes as NULL.
QVariant Wert(const std::optional<std::string> &text)
{
    return text ? QVariant(Text(*text)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant Wert(std::optional<bool> wahr)
{
    return wahr ? QVariant(*wahr) : QVariant(QMetaType(QMetaType::Bool));
}

// A statement with one placeholder for each value, and the values in the
// order of their placeholders: the driver writes every value itself.
struct TBefehl
{
    QString text;
    // Binding goes by position alone: whoever appends a "?" to `text` must append its value here
    // in the same order.
    QVariantList werte;
};

// One INSERT of many rows, taking nothing twice: `zeile` is the placeholders
// of one row, `je` adds a row's values.
template<typename T>
QString Einfuegen(const char *tabelle, const char *spalten, const char *zeile,
    const char *schluessel, const std::vector<T> &zeilen,
    const std::function<void(const T &, QVariantList &)> &je, QVariantList &werte)
{
    // `teile` and `werte` grow row by row together, so `je` must add exactly as many values as
    // `zeile` has "?". `zeilen` must not be empty, since VALUES without a row is no SQL;
    // StapelBefehl checks that before each call.
    QStringList teile;
    for (const T &eintrag : zeilen) {
        teile << QLatin1String(zeile);
        je(eintrag, werte);
    }
    // The names go into the text as they are, so they have to be literals from the code. The
    // conflict clause covers the key column alone: a row with a known key is skipped, while any
    // other broken rule still fails the whole statement.
    return QStringLiteral("INSERT INTO zifferlix.") + QLatin1String(tabelle) + QStringLiteral(" (")
        + QLatin1String(spalten) + QStringLiteral(") VALUES ") + teile.join(QLatin1Char(','))
        + QStringLiteral(" ON CONFLICT (") + QLatin1String(schluessel)
        + QStringLiteral(") DO NOTHING");
}

// Needs at least one row in the batch, because teile.last() must not be called on an empty list;
// Aufnehmen returns early for an empty batch. The parts are put together in the order in which
// their values were added, which keeps each "?" with its value.
TBefehl StapelBefehl(const TSendeStapel &stapel)
{
    QStringList teile;
    QVariantList werte;
    if (!stapel.Spiele.empty()) {
        // The row type is named because the compiler cannot deduce it from a lambda handed over as
        // std::function.
        teile << Einfuegen<TSpielZeile>(
            "spiele", "id, login, beginn, links, rechts, art, level, negativ",
            "(CAST(? AS uuid), ?, CAST(? AS timestamp), ?, ?, ?, ?, ?)", "id", stapel.Spiele,
            [](const TSpielZeile &spiel, QVariantList &w) {
                w << Text(spiel.Uuid) << Text(spiel.Login) << Text(spiel.Beginn)
                  << Text(spiel.Links) << Text(spiel.Rechts) << spiel.Art << spiel.Level
                  << spiel.Negativ;
            },
            werte);
    }
    if (!stapel.Enden.empty()) {
        teile << Einfuegen<TSpielEnde>(
            "spielenden", "spiel, ende, sieger", "(CAST(? AS uuid), CAST(? AS timestamp), ?)",
            "spiel", stapel.Enden,
            [](const TSpielEnde &ende, QVariantList &w) {
                w << Text(ende.Spiel) << Text(ende.Ende) << Wert(ende.Sieger);
            },
            werte);
    }
    if (!stapel.Zuege.empty()) {
        teile << Einfuegen<TSendeZug>(
            "zuege",
            "id, login, spiel, zeit, spieler, art, level, negativ, aufgabe, loesung, ergebnis, "
            "geklickt, loesung_auf_brett, sekunden",
            "(CAST(? AS uuid), ?, CAST(? AS uuid), CAST(? AS timestamp), ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)",
            "id", stapel.Zuege,
            [](const TSendeZug &sende, QVariantList &w) {
                const TZugZeile &zug = sende.Zug;
                // Fourteen values for the fourteen placeholders above, in column order. An empty
                // Geklickt is stored as NULL and comes back from ZugAus as an empty string, so the
                // round trip keeps it.
                w << Text(sende.Uuid) << Text(zug.Login) << Wert(sende.Spiel) << Text(zug.Zeit)
                  << Text(zug.Spieler) << zug.Art << zug.Level << zug.Negativ << Text(zug.Aufgabe)
                  << Text(zug.Loesung) << Text(zug.Ergebnis)
                  << Wert(zug.Geklickt.empty() ? std::nullopt : std::optional(zug.Geklickt))
                  << Wert(zug.LoesungAufBrett) << zug.Sekunden;
            },
            werte);
    }
    // The inserts before the last run as parts of it: one statement, so one
    // transaction, and nothing of it stays when a part fails.
    QString text;
    // With matches, ends and turns the text becomes "WITH t0 AS (INSERT matches), t1 AS (INSERT
    // ends) INSERT turns"; with turns alone the loop does nothing and the plain INSERT is left.
    // PostgreSQL runs an INSERT inside WITH to its end even though nothing reads from it.
    for (int i = 0; i + 1 < teile.size(); ++i) {
        text += (i == 0 ? QStringLiteral("WITH ") : QStringLiteral(", ")) + QLatin1Char('t')
            + QString::number(i) + QStringLiteral(" AS (") + teile[i] + QLatin1Char(')');
    }
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + teile.last();
    return {text, werte};
}

// Adds to `befehl` that the owner in `spalte` belongs to `klasse` (none:
// nothing).
void InDerKlasse(TBefehl &befehl, const QString &spalte, const std::string &klasse)
{
    // The text must already have a WHERE and must not yet have its GROUP BY or ORDER BY, since
    // this adds an AND at the end. For the same reason the callers start from "WHERE true".
    if (!klasse.empty()) {
        befehl.text += QStringLiteral(" AND %1 IN (%2)").arg(spalte, KlassenMitglieder());
        befehl.werte << Text(klasse);
    }
}

// Runs `befehl` with its values bound; its error in German.
std::optional<std::string> Ausfuehren(QSqlDatabase &db, QSqlQuery &abfrage, const TBefehl &befehl)
{
    // Has to be set before the statement runs. The rows can then be walked once from first to
    // last, which is all the readers do, and the result need not be kept whole for jumping back.
    abfrage.setForwardOnly(true);
    if (!abfrage.prepare(befehl.text)) {
        return ServerFehler(db, abfrage.lastError());
    }
    for (const QVariant &wert : befehl.werte) {
        abfrage.addBindValue(wert);
    }
    if (!abfrage.exec()) {
        return ServerFehler(db, abfrage.lastError());
    }
    return std::nullopt;
}

// The end of reading a query's rows: its error, if any.
std::optional<std::string> Gelesen(QSqlDatabase &db, const QSqlQuery &abfrage)
{
    // next() returns false at the end of the rows and also when fetching fails, so without this
    // check a result cut short would pass for a complete one.
    if (abfrage.lastError().type() != QSqlError::NoError) {
        return ServerFehler(db, abfrage.lastError());
    }
    return std::nullopt;
}

// ZugAus reads these thirteen columns by position, 0 to 12; further columns may follow them, as in
// KlasseLesen, but not come between. The time is written out as in 2024-03-01T08:05:09, whatever
// date style the session has. Fractions of a second are lost in that text, so queries sort by the
// column `zeit` and then `nr`.
const QString ZugSpalten = Sql(R"(besitzer, spieler, pg_catalog.to_char(zeit,
    'YYYY-MM-DD"T"HH24:MI:SS'), art, level, negativ, aufgabe, loesung, ergebnis, geklickt,
    loesung_auf_brett, sekunden, CAST(id AS text))");

TZugZeile ZugAus(const QSqlQuery &abfrage)
{
    TZugZeile zug;
    // The login is the row's owner, `besitzer`, not the `login` column that Aufnehmen sends along.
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
    // toBool() would turn NULL into false, so isNull() is asked first.
    zug.LoesungAufBrett = aufBrett.isNull() ? std::nullopt : std::optional<bool>(aufBrett.toBool());
    zug.Sekunden = abfrage.value(11).toDouble();
    zug.Uuid = Text(abfrage.value(12));
    return zug;
}

// The overview from the sums per day, from the day bound at each "?" on (or
// from the start): a row per login and kind, the median over the seconds
// of all the days, under the name the login played with last.
QString TagesUebersicht(bool ab)
{
    // The text below has "%1" in two places and arg() fills both, so with a day bound the
    // statement has two "?" and UebersichtLesen binds the day twice.
    const QString seit = ab ? QStringLiteral(" AND t.tag >= CAST(? AS date)") : QString();
    // The name is looked up over all days, even those before the bound. percentile_cont(0.5) takes
    // the mean of the two middle values when their number is even: 2, 4, 9 and 11 seconds give
    // 6.5.
    return Sql(R"(SELECT g.besitzer, (SELECT t.spieler FROM zifferlix.tagesstand t WHERE
        t.besitzer = g.besitzer ORDER BY t.tag DESC, t.spieler LIMIT 1), g.art, g.richtig,
        g.falsch, g.gepasst, g.zeit_abgelaufen, (SELECT pg_catalog.percentile_cont(0.5) WITHIN
        GROUP (ORDER BY s) FROM zifferlix.tagesstand t, pg_catalog.unnest(t.sekunden) s WHERE
        t.besitzer = g.besitzer AND t.art = g.art%1) FROM (SELECT besitzer, art,
        pg_catalog.sum(richtig) AS richtig, pg_catalog.sum(falsch) AS falsch,
        pg_catalog.sum(gepasst) AS gepasst, pg_catalog.sum(zeit_abgelaufen) AS zeit_abgelaufen
        FROM zifferlix.tagesstand t WHERE true%1 GROUP BY 1, 2) g ORDER BY 1, 3)")
        .arg(seit);
}

// The overview counted from the turns themselves, from the time bound at
// "?" on.
QString ZugUebersicht()
{
    // Gives its columns in the same order as TagesUebersicht, because one loop reads both. Here
    // the name comes from the latest turn within the time asked for. Both texts go into a single
    // arg() call, so a "%" in the first cannot be taken for a place to fill.
    return Sql(R"(SELECT besitzer, (pg_catalog.array_agg(spieler ORDER BY zeit DESC, nr
        DESC))[1], art, %1, pg_catalog.percentile_cont(0.5) WITHIN GROUP (ORDER BY sekunden)
        FROM zifferlix.zuege WHERE %2 AND zeit >= CAST(? AS timestamp) GROUP BY besitzer, art
        ORDER BY besitzer, art)")
        .arg(AusgaengeZaehlen(), BekannterAusgang());
}

// The round of a row `x` of Klassenbingo, as the information given to a
// login names it: its class, its day and code (columns of a statement on
// `x` joined with `r`, the round).
const char *const RundeDerZeile =
    R"(r.klasse AS "Klasse", pg_catalog.to_char(r.angelegt, 'YYYY-MM-DD') AS "Datum", r.code AS
    "Code")";

// The tables that hold a login's data, in the order they are handed out,
// each with the order of its rows; for the rounds' cards and answers, what
// is given of them instead of their bare rows (with its one "?" for the
// login): the round, each cell with its answer row by row, each answer with
// the task, the answer marked and the server's verdict.
const struct
{
    // Auskunft and Loeschen both walk this list, so a table entered here is handed out and erased
    // alike. It needs a column `besitzer`, which the deletion and the plain SELECT filter by.
    const char *name;
    const char *ordnung;
    // Empty means that Auskunft selects all columns in the order of `ordnung`. Cells are counted
    // from 0 on a card five wide: feld 7 is shown as row 7 / 5 + 1 = 2, column 7 % 5 + 1 = 3. The
    // answers use LEFT JOIN for the card, so that one without a cell is still listed.
    QString auskunft;
} LoginTabellen[] = {
    {"spiele", "beginn, id", {}},
    {"spielenden", "ende, spiel", {}},
    {"zuege", "zeit, nr", {}},
    {"tagesstand", "tag, spieler, art", {}},
    {"runden_bingos", "runde", {}},
    {"runden_antworten", "lfd",
        Sql(R"(SELECT %1, x.nr AS "Aufgabe Nr", a.aufgabe AS "Aufgabe", a.loesung AS "Lösung",
            CASE WHEN x.feld IS NULL THEN 'nicht auf der Karte' ELSE pg_catalog.format('Zeile %s,
            Spalte %s', x.feld / 5 + 1, x.feld % 5 + 1) END AS "Markiert", m.loesung AS
            "Antwort auf dem Feld", CASE WHEN x.richtig THEN 'richtig' ELSE 'falsch' END AS
            "Urteil", pg_catalog.to_char(x.zeit, 'YYYY-MM-DD HH24:MI:SS') AS "Zeit" FROM
            zifferlix.runden_antworten x JOIN zifferlix.runden r ON r.id = x.runde JOIN
            zifferlix.runden_aufgaben a ON a.runde = x.runde AND a.nr = x.nr LEFT JOIN
            zifferlix.runden_karten k ON k.runde = x.runde AND k.besitzer = x.besitzer AND k.feld
            = x.feld LEFT JOIN zifferlix.runden_aufgaben m ON m.runde = k.runde AND m.nr = k.nr
            WHERE x.besitzer = ? ORDER BY x.lfd)")
            .arg(QLatin1String(RundeDerZeile))},
    {"runden_mitspieler", "runde", {}},
    {"runden_karten", "runde, feld",
        Sql(R"(SELECT %1, k.feld / 5 + 1 AS "Zeile", k.feld % 5 + 1 AS "Spalte", a.loesung AS
            "Antwort auf dem Feld" FROM zifferlix.runden_karten k JOIN zifferlix.runden r ON r.id
            = k.runde JOIN zifferlix.runden_aufgaben a ON a.runde = k.runde AND a.nr = k.nr WHERE
            k.besitzer = ? ORDER BY k.runde, k.feld)")
            .arg(QLatin1String(RundeDerZeile))},
};

} // namespace

TServerSpeicher::TServerSpeicher(std::string adresse, int wartenSekunden)
    : verbindung(std::move(adresse), wartenSekunden)
{
}

bool TServerSpeicher::Einrichten(
    std::string &fehler, const TEinrichtWahl &wahl, std::string *bericht)
{
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlDatabase db = Db();
    // The report is collected apart, so the caller's `bericht` stays untouched when the set-up
    // fails.
    std::string text;
    if (!SchemaEinrichten(db, wahl, text, fehler)) {
        return false;
    }
    if (bericht != nullptr) {
        *bericht = text;
    }
    return true;
}

bool TServerSpeicher::KlasseEinrichten(const std::string &name, std::string &fehler)
{
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlDatabase db = Db();
    // The "::" picks the free function; without it the name would mean this method.
    return ::KlasseEinrichten(db, name, fehler);
}

bool TServerSpeicher::KlassenLesen(std::vector<std::string> &klassen, std::string *fehler)
{
    klassen.clear();
    return Lesen(fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        // A class is listed on one of three grounds: the login is a member of
        // zifferlix_schulleitung, directly or through another role; it owns the schema; or it was
        // granted the class's own role directly. The name is that of session_user, so a SET ROLE
        // does not change the list.
        QSqlQuery abfrage(db);
        // The whole school's readers see every class; a teacher their own.
        if (const auto grund = Ausfuehren(db, abfrage,
                {Sql(R"(SELECT k.name FROM zifferlix.klassen k WHERE pg_catalog.pg_has_role(
                    session_user, 'zifferlix_schulleitung', 'MEMBER') OR EXISTS (SELECT FROM
                    pg_catalog.pg_namespace n WHERE n.nspname = 'zifferlix' AND n.nspowner =
                    (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = session_user)) OR
                    EXISTS (SELECT FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r
                    ON r.oid = m.roleid JOIN pg_catalog.pg_roles w ON w.oid = m.member WHERE
                    r.rolname = k.rolle AND w.rolname = session_user) ORDER BY k.name)"),
                    {}})) {
            return grund;
        }
        while (abfrage.next()) {
            klassen.push_back(Text(abfrage.value(0)));
        }
        return Gelesen(db, abfrage);
    });
}

bool TServerSpeicher::Aufnehmen(const TSendeStapel &stapel, std::string &fehler, bool *abgelehnt)
{
    if (abgelehnt != nullptr) {
        *abgelehnt = false;
    }
    // Nothing to send counts as taken, without asking the server.
    if (stapel.Leer()) {
        return true;
    }
    if (!Oeffnen(fehler)) {
        return false;
    }
    QSqlDatabase db = Db();
    // The whole batch is one statement, sent and committed in one go: a
    // school's server takes the turns of many machines at once.
    QSqlQuery abfrage(db);
    if (const auto grund = Ausfuehren(db, abfrage, StapelBefehl(stapel))) {
        fehler = *grund;
        // The classes of SQLSTATE for data the server will never take: a
        // value out of range or malformed (22), a broken check or key (23),
        // a rule of its own that raised (P0).
        const QString zustand = abfrage.lastError().nativeErrorCode();
        // A failed check (23514) sets this to true, so sending the same batch again is pointless.
        // Missing rights (42501) or a lost connection leave it false, and the batch may succeed
        // later. The error is read before Schliessen() ends the connection it came from.
        if (abgelehnt != nullptr && abfrage.lastError().type() == QSqlError::StatementError) {
            *abgelehnt = zustand.startsWith(QLatin1String("22"))
                || zustand.startsWith(QLatin1String("23"))
                || zustand.startsWith(QLatin1String("P0"));
        }
        // A broken connection is made anew next time.
        Schliessen();
        return false;
    }
    return true;
}

// `lesen` returns its error text or nothing, and that becomes the return value and `fehler`. A
// caller that makes several reads can call Oeffnen first and so keep one connection for all of
// them.
bool TServerSpeicher::Lesen(
    std::string *fehler, const std::function<std::optional<std::string>(QSqlDatabase &)> &lesen)
{
    std::string grund;
    // Must be asked before Oeffnen, which would make the answer true in any case.
    const bool warOffen = Db().isOpen();
    std::optional<std::string> ergebnis;
    if (!Oeffnen(grund)) {
        ergebnis = grund;
    } else {
        QSqlDatabase db = Db();
        ergebnis = lesen(db);
    }
    // By now `db` and the queries made inside `lesen` are gone, so nothing still uses the
    // connection when it is closed.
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
    // The turns are collected first and handed to `je` after Lesen has returned. A failure halfway
    // therefore delivers no turn at all, and `je` may use this store itself.
    std::vector<TZugZeile> zuege;
    const bool gelesen = Lesen(fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QSqlQuery abfrage(db);
        TBefehl befehl {QStringLiteral("SELECT ") + ZugSpalten
                + QStringLiteral(" FROM zifferlix.zuege WHERE true"),
            {}};
        if (!seit.empty()) {
            befehl.text += QStringLiteral(" AND zeit >= CAST(? AS timestamp)");
            befehl.werte << Text(seit);
        }
        // The values follow the text: first the time, then the class, then the login, each present
        // only if it was set.
        InDerKlasse(befehl, QStringLiteral("besitzer"), klasse);
        if (!login.empty()) {
            befehl.text += QStringLiteral(" AND besitzer = ?");
            befehl.werte << Text(login);
        }
        befehl.text += QStringLiteral(" ORDER BY besitzer, zeit, nr");
        if (const auto grund = Ausfuehren(db, abfrage, befehl)) {
            return grund;
        }
        while (abfrage.next()) {
            zuege.push_back(ZugAus(abfrage));
        }
        return Gelesen(db, abfrage);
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
        // From a day on (or from the start), the server's sums per day are
        // enough; from a time of day on, the turns themselves are counted.
        const bool tageweise = seit.empty() || QDate::fromString(Text(seit), Qt::ISODate).isValid();
        TBefehl befehl {tageweise ? TagesUebersicht(!seit.empty()) : ZugUebersicht(), {}};
        // The day (or time) is bound once for each place it stands.
        for (int i = 0; !seit.empty() && i < (tageweise ? 2 : 1); ++i) {
            befehl.werte << Text(seit);
        }
        QSqlQuery abfrage(db);
        if (const auto grund = Ausfuehren(db, abfrage, befehl)) {
            return grund;
        }
        while (abfrage.next()) {
            TKindStand stand;
            stand.Login = Text(abfrage.value(0));
            stand.Spieler = Text(abfrage.value(1));
            stand.Stand.Art = abfrage.value(2).toInt();
            // Columns 3 to 6 hold right, wrong, passed and timed out, in the order of the indexes
            // of `Zahl`. The median sits at the fixed column 7, so another outcome means changing
            // both overview queries and that number.
            for (int i = 0; i < AusgangAnzahl; ++i) {
                stand.Stand.Ausgaenge.Zahl[static_cast<std::size_t>(i)] =
                    abfrage.value(3 + i).toInt();
            }
            stand.Stand.Anzahl = stand.Stand.Ausgaenge.Summe();
            stand.Stand.MedianSekunden = abfrage.value(7).toDouble();
            staende.push_back(stand);
        }
        return Gelesen(db, abfrage);
    });
}

// Runs four queries in turn: the children with their names, then the sums, medians and wrong
// answers, which are sorted to the children through `index`. Each adds the chosen class to its own
// text. When a later query fails, `gelesen` keeps what was filled before, so only a true result
// makes it complete.
bool TServerSpeicher::KlasseLesen(TKlasse &gelesen, std::string *fehler, std::size_t fehlerJeKind)
{
    gelesen = {};
    return Lesen(fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        // The children: every login with sums this login may read.
        TBefehl kinder {QStringLiteral("SELECT DISTINCT besitzer FROM zifferlix.tagesstand t WHERE "
                                       "true"),
            {}};
        InDerKlasse(kinder, QStringLiteral("t.besitzer"), klasse);
        // Each child's name, the one of its last turn.
        TBefehl namen {QStringLiteral("SELECT k.besitzer, (SELECT z.spieler FROM zifferlix.zuege z "
                                      "WHERE z.besitzer = k.besitzer ORDER BY z.zeit DESC, z.nr "
                                      "DESC LIMIT 1) FROM (")
                + kinder.text + QStringLiteral(") k ORDER BY 1"),
            kinder.werte};
        QSqlQuery abfrage(db);
        if (const auto grund = Ausfuehren(db, abfrage, namen)) {
            return grund;
        }
        // Holds positions, not pointers, because the vector of children moves its elements as it
        // grows.
        std::map<std::string, std::size_t> index;
        while (abfrage.next()) {
            TKind kind;
            kind.Login = Text(abfrage.value(0));
            kind.Spieler = Text(abfrage.value(1));
            // The server's address stands here for all children alike.
            kind.Datei = Ort();
            index[kind.Login] = gelesen.Kinder.size();
            gelesen.Kinder.push_back(std::move(kind));
        }
        if (const auto grund = Gelesen(db, abfrage)) {
            return grund;
        }
        // The sums per kind, level and day, by outcome.
        TBefehl summen {Sql(R"(SELECT besitzer, art, level, pg_catalog.to_char(tag, 'YYYY-MM-DD'),
            pg_catalog.sum(richtig), pg_catalog.sum(falsch), pg_catalog.sum(gepasst),
            pg_catalog.sum(zeit_abgelaufen) FROM zifferlix.tagesstand t WHERE true)"),
            {}};
        InDerKlasse(summen, QStringLiteral("t.besitzer"), klasse);
        // Grouping comes after the class filter, which has to stand in the WHERE. Sorting by login
        // and then day gives each child its days in ascending order.
        summen.text += QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 4, 2, 3");
        QSqlQuery tage(db);
        if (const auto grund = Ausfuehren(db, tage, summen)) {
            return grund;
        }
        while (tage.next()) {
            const auto kind = index.find(Text(tage.value(0)));
            // Each query is a statement of its own, so a login may turn up here that had no sums
            // yet when the children were read; it is left out.
            if (kind == index.end()) {
                continue;
            }
            const QDate tag = QDate::fromString(tage.value(3).toString(), Qt::ISODate);
            // Days are kept as Julian day numbers, 2024-01-01 as 2460311, which makes the distance
            // between two days a subtraction. A date that cannot be read becomes 0.
            TTageszahl zahl {tag.isValid() ? tag.toJulianDay() : 0, tage.value(1).toInt(),
                tage.value(2).toInt(), {}};
            for (std::size_t ausgang = 0; ausgang < zahl.Ausgaenge.Zahl.size(); ++ausgang) {
                zahl.Ausgaenge.Zahl[ausgang] = tage.value(4 + static_cast<int>(ausgang)).toInt();
            }
            gelesen.Kinder[kind->second].Tage.push_back(zahl);
        }
        if (const auto grund = Gelesen(db, tage)) {
            return grund;
        }
        // The median seconds per kind, over the seconds of all the days.
        TBefehl mitten {Sql(R"(SELECT besitzer, art, pg_catalog.percentile_cont(0.5) WITHIN GROUP
            (ORDER BY s) FROM zifferlix.tagesstand t, pg_catalog.unnest(t.sekunden) s WHERE
            true)"),
            {}};
        InDerKlasse(mitten, QStringLiteral("t.besitzer"), klasse);
        mitten.text += QStringLiteral(" GROUP BY 1, 2");
        QSqlQuery sekunden(db);
        if (const auto grund = Ausfuehren(db, sekunden, mitten)) {
            return grund;
        }
        while (sekunden.next()) {
            const auto kind = index.find(Text(sekunden.value(0)));
            // A child without seconds for a kind has no row here, and so gets no entry for that
            // kind.
            if (kind != index.end()) {
                gelesen.Kinder[kind->second].Sekunden[sekunden.value(1).toInt()] =
                    sekunden.value(2).toDouble();
            }
        }
        if (const auto grund = Gelesen(db, sekunden)) {
            return grund;
        }
        // The last wrong answers of each child, oldest first.
        TBefehl falsch {QStringLiteral("SELECT f.* FROM (") + kinder.text
                + QStringLiteral(") k CROSS JOIN LATERAL (SELECT ") + ZugSpalten
                + QStringLiteral(", zeit AS ordnung, nr FROM zifferlix.zuege z WHERE z.besitzer = "
                                 "k.besitzer AND z.ergebnis = 'falsch' ORDER BY z.zeit DESC, z.nr "
                                 "DESC LIMIT ?) f ORDER BY 1, f.ordnung, f.nr"),
            kinder.werte};
        // Bound last, because the LIMIT stands behind the class in the text. For a child with 50
        // wrong answers and a limit of 20, the inner query takes numbers 50 down to 31 and the
        // outer one turns them round, so 31 comes first.
        falsch.werte << static_cast<qlonglong>(fehlerJeKind);
        QSqlQuery fehlerZeilen(db);
        if (const auto grund = Ausfuehren(db, fehlerZeilen, falsch)) {
            return grund;
        }
        while (fehlerZeilen.next()) {
            const TZugZeile zug = ZugAus(fehlerZeilen);
            const auto kind = index.find(zug.Login);
            if (kind != index.end()) {
                gelesen.Kinder[kind->second].Zuege.push_back(zug);
            }
        }
        return Gelesen(db, fehlerZeilen);
    });
}

bool TServerSpeicher::Auskunft(const std::string &login, std::string &csv, std::string &fehler)
{
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding and show
    // umlauts correctly.
    csv = "\xEF\xBB\xBF";
    return Lesen(&fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        for (const auto &tabelle : LoginTabellen) {
            QSqlQuery abfrage(db);
            const QString sql = !tabelle.auskunft.isEmpty()
                ? tabelle.auskunft
                : QStringLiteral("SELECT * FROM zifferlix.") + QLatin1String(tabelle.name)
                    + QStringLiteral(" WHERE besitzer = ? ORDER BY ")
                    + QLatin1String(tabelle.ordnung);
            if (const auto grund = Ausfuehren(db, abfrage, {sql, {Text(login)}})) {
                return grund;
            }
            AuskunftTabelle(csv, tabelle.name, abfrage);
            // Asked after each table, so a table that broke off ends the hand-out with an error.
            // `csv` may then hold the tables before it, and the return value decides whether it
            // can be used.
            if (const auto grund = Gelesen(db, abfrage)) {
                return grund;
            }
        }
        return std::nullopt;
    });
}

bool TServerSpeicher::Loeschen(const std::string &login, std::string &bericht, std::string &fehler)
{
    bericht.clear();
    return Lesen(&fehler, [&](QSqlDatabase &db) -> std::optional<std::string> {
        QSqlQuery halten(db);
        if (!halten.exec(QStringLiteral("BEGIN"))) {
            return ServerFehler(db, halten.lastError());
        }
        std::string text;
        for (const auto &tabelle : LoginTabellen) {
            QSqlQuery abfrage(db);
            const auto grund = Ausfuehren(db, abfrage,
                {QStringLiteral("DELETE FROM zifferlix.") + QLatin1String(tabelle.name)
                        + QStringLiteral(" WHERE besitzer = ?"),
                    {Text(login)}});
            if (grund) {
                // Lesen leaves a connection open that was open before, so the transaction must be
                // ended here; otherwise later statements would run inside the failed one. The
                // reason was already put into words, so the ROLLBACK cannot overwrite it.
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                return grund;
            }
            text += std::string(tabelle.name) + ": " + std::to_string(abfrage.numRowsAffected())
                + " Zeilen gelöscht\n";
        }
        if (!halten.exec(QStringLiteral("COMMIT"))) {
            return ServerFehler(db, halten.lastError());
        }
        // Set after the COMMIT, so the counts are not reported for rows that are still there.
        bericht = text;
        return std::nullopt;
    });
}
