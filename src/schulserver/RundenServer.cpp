/*
 * Asks the school's server about rounds and turns its rows into the structs that the teacher's and
 * the child's side keep. The statements go through Ausfuehren; a null pointer from it counts as
 * failure, and the method then returns false with its results untouched. Columns are read by
 * position, here or in RundeAus, RundenBildAus and KartenBildAus, so a statement's column order
 * and its reading code must change together. RundeAnlegen and Beitreten hand out the id that later
 * calls take. A teacher's side reads a round whole with RundeLesen, then gives that picture's
 * Stand to Neues to learn what changed.
 */
#include "RundenServer.h"

#include "RundenZeilen.h"
#include "ServerSchema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace {

// RundeAus reads these by index, from id at 0 to aufgerufen at 9, so a column added or moved here
// must be added or moved there too.
const QString RundenSpalten =
    QStringLiteral("id, code, klasse, art, level, negativ, sekunden, anzahl, zustand, aufgerufen");

// The row a query stands on, all its columns.
QVariantList Zeile(const QSqlQuery &abfrage)
{
    QVariantList zeile;
    const int spalten = abfrage.record().count();
    for (int spalte = 0; spalte < spalten; ++spalte) {
        zeile << abfrage.value(spalte);
    }
    return zeile;
}

// The rows of a query from where it stands.
TZeilen Zeilen(QSqlQuery &abfrage)
{
    // The loop steps before it reads, so the query must still stand before its first row. After an
    // earlier next() that row would be missing.
    TZeilen zeilen;
    while (abfrage.next()) {
        zeilen.push_back(Zeile(abfrage));
    }
    return zeilen;
}

std::string Text(const QSqlQuery &zeile, int spalte)
{
    return zeile.value(spalte).toString().toStdString();
}

// A list as one value for the server to read as text[] (each entry quoted)
// or integer[].
QString TextFeld(const QStringList &werte)
{
    // The quotes keep commas, braces, empty texts and the word NULL as plain entries: the texts
    // 3,5 and NULL become {"3,5","NULL"}. An empty list becomes {}.
    QStringList zitiert;
    for (QString wert : werte) {
        // Backslashes go first. Done after the quotes, this step would double the backslashes just
        // put before them and so end the entry too early.
        wert.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        wert.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        zitiert << QLatin1Char('"') + wert + QLatin1Char('"');
    }
    return QLatin1Char('{') + zitiert.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Digits and a minus sign need no quotes in an array, so 4, 17 and 25 become {4,17,25}.
QString ZahlFeld(const std::vector<int> &werte)
{
    QStringList zahlen;
    for (const int wert : werte) {
        zahlen << QString::number(wert);
    }
    return QLatin1Char('{') + zahlen.join(QLatin1Char(',')) + QLatin1Char('}');
}

QVariantList Id(int64_t id)
{
    // The cast picks one QVariant constructor; where int64_t is a long, the call would be
    // ambiguous without it.
    return {static_cast<qlonglong>(id)};
}

} // namespace

bool TRundenServer::Klassen(std::vector<std::string> &klassen, std::string &fehler)
{
    // The role check uses the login of the session, so a teacher gets the classes whose role they
    // belong to, directly or through another role.
    const auto abfrage = Ausfuehren(
        QStringLiteral("SELECT DISTINCT k.name FROM zifferlix.klassen k WHERE "
                       "pg_catalog.pg_has_role(session_user, k.rolle, 'MEMBER') ORDER BY 1"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    // Cleared only once the query has succeeded, so a failed call leaves the caller's old list
    // standing.
    klassen.clear();
    while (abfrage->next()) {
        klassen.push_back(Text(*abfrage, 0));
    }
    return true;
}

bool TRundenServer::RundenDerLehrkraft(std::vector<TRunde> &runden, std::string &fehler)
{
    // Newest rounds come first, and the id settles the order of rounds made at the same time.
    // Ended rounds are left out.
    const auto abfrage = Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden WHERE zustand <> 'beendet' AND lehrkraft = "
                             "CAST(session_user AS text) ORDER BY angelegt DESC, id DESC"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    runden.clear();
    while (abfrage->next()) {
        runden.push_back(RundeAus(Zeile(*abfrage)));
    }
    return true;
}

bool TRundenServer::KlassenKinder(
    const std::string &klasse, std::vector<std::string> &logins, std::string &fehler)
{
    // The class name fills the placeholder inside the text from KlassenMitglieder, as the rest of
    // the statement has none. The outer check keeps only children among the members.
    const auto kinder =
        Ausfuehren(QStringLiteral("SELECT DISTINCT x.rolname FROM (") + KlassenMitglieder()
                + QStringLiteral(") x WHERE pg_catalog.pg_has_role(x.rolname, 'zifferlix_kind', "
                                 "'MEMBER') ORDER BY 1"),
            {QString::fromStdString(klasse)}, fehler);
    if (!kinder) {
        return false;
    }
    logins.clear();
    while (kinder->next()) {
        logins.push_back(Text(*kinder, 0));
    }
    return true;
}

bool TRundenServer::RundeAnlegen(const TRunde &wahl, uint64_t saat,
    const std::vector<TAufruf> &aufgaben, const std::vector<std::string> &logins,
    const std::vector<int> &felder, int64_t &id, std::string &fehler)
{
    // The server takes the tasks as two parallel arrays, so both lists are filled in one loop and
    // entry n of each belongs to the same task.
    QStringList texte;
    QStringList loesungen;
    for (const TAufruf &aufgabe : aufgaben) {
        texte << QString::fromStdString(aufgabe.Aufgabe);
        loesungen << QString::fromStdString(aufgabe.Loesung);
    }
    QStringList namen;
    for (const std::string &login : logins) {
        namen << QString::fromStdString(login);
    }
    // Of `wahl` only Klasse, Art, Level, Negativ and Sekunden are sent; its Id, Code, Anzahl and
    // Zustand are ignored. The mask clears the highest bits of the seed, so it stays non-negative
    // as a signed 64-bit number.
    const auto neu = Ausfuehren(
        QStringLiteral("SELECT id FROM zifferlix.runde_anlegen(?, ?, ?, ?, ?, ?, CAST(? AS "
                       "text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS integer[]))"),
        {QString::fromStdString(wahl.Klasse), wahl.Art, wahl.Level, wahl.Negativ, wahl.Sekunden,
            static_cast<qlonglong>(saat & 0x3fffffffffffffffULL), TextFeld(texte),
            TextFeld(loesungen), TextFeld(namen), ZahlFeld(felder)},
        fehler);
    if (!neu || !neu->next()) {
        return false;
    }
    id = neu->value(0).toLongLong();
    return true;
}

QSqlQuery *TRundenServer::RundenZeile(const QString &spalten, int64_t id, std::string &fehler)
{
    // A placeholder can stand for a value but not for a column, so the names are put into the text
    // itself. `spalten` must therefore be fixed text from the code.
    auto zeile =
        Ausfuehren(QStringLiteral("SELECT %1 FROM zifferlix.runden WHERE id = ?").arg(spalten),
            Id(id), fehler);
    if (zeile && !zeile->next()) {
        fehler = "Diese Runde gibt es auf dem Schulserver nicht (mehr).";
        return nullptr;
    }
    return zeile;
}

bool TRundenServer::LehrkraftKanal(int64_t id, QString &kanal, std::string &fehler)
{
    const auto zeile = RundenZeile(QStringLiteral("kanal_lehrkraft"), id, fehler);
    if (!zeile) {
        return false;
    }
    kanal = zeile->value(0).toString();
    return true;
}

bool TRundenServer::RundeLesen(int64_t id, TRundenBild &bild, std::string &fehler)
{
    // An empty `seit` selects the four-argument form's full reading, with tasks, cards and every
    // answer.
    return RundeLesen(id, {}, bild, fehler);
}

bool TRundenServer::Neues(
    int64_t id, const std::string &seit, TRundenBild &bild, std::string &fehler)
{
    // `bild` is replaced, not merged: its Aufgaben and Karten come back empty, so the caller must
    // keep those from the full picture. The new Stand is the `seit` for the next call.
    return RundeLesen(id, seit, bild, fehler);
}

bool TRundenServer::RundeLesen(
    int64_t id, const std::string &seit, TRundenBild &bild, std::string &fehler)
{
    // The server's snapshot first: every answer it shows is in what follows.
    const auto stand = Ausfuehren(
        QStringLiteral("SELECT CAST(pg_catalog.pg_current_snapshot() AS text)"), {}, fehler);
    if (!stand || !stand->next()) {
        return false;
    }
    // An answer committed after the snapshot can be in this picture and come again with the next
    // Neues, so callers must accept repeats. With the snapshot read last, such an answer could be
    // missed by both.
    const auto zeile = Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden WHERE id = ?"),
        Id(id), fehler);
    if (!zeile || !zeile->next()) {
        return false;
    }
    // Tasks and cards do not change once the round is made: read in full only.
    QSqlQuery *gestellt = nullptr;
    QSqlQuery *gedeckt = nullptr;
    // A null pointer means "not asked" outside this branch and "failed" inside it, so the check
    // has to stay in here.
    if (seit.empty()) {
        gestellt = Ausfuehren(QStringLiteral("SELECT nr, aufgabe, loesung FROM "
                                             "zifferlix.runden_aufgaben WHERE runde = ? "
                                             "ORDER BY nr"),
            Id(id), fehler);
        gedeckt = Ausfuehren(
            QStringLiteral(
                "SELECT besitzer, feld, nr FROM zifferlix.runden_karten WHERE runde = ?"),
            Id(id), fehler);
        if (!gestellt || !gedeckt) {
            return false;
        }
    }
    const auto kinder = Ausfuehren(QStringLiteral("SELECT besitzer, name FROM "
                                                  "zifferlix.runden_mitspieler WHERE runde = ? "
                                                  "ORDER BY beigetreten, besitzer"),
        Id(id), fehler);
    // Since a snapshot: the answers it did not see, and every answer that
    // decided a bingo, whose place an earlier answer committed later moves.
    QString antwortenSql = QStringLiteral(
        "SELECT a.lfd, a.besitzer, a.nr, COALESCE(a.feld, -1), a.richtig, COALESCE((SELECT "
        "pg_catalog.count(*) FROM zifferlix.runden_bingos c WHERE c.runde = b.runde AND "
        "c.antwort <= b.antwort), 0) FROM zifferlix.runden_antworten a LEFT JOIN "
        "zifferlix.runden_bingos b ON b.runde = a.runde AND b.antwort = a.lfd WHERE a.runde = ?");
    // The place in the statement above counts the round's bingos whose deciding answer is not
    // later than this one. With bingos decided by answers 12 and 20, answer 20 has place 2; if
    // answer 9 then turns out to have decided one too, it moves to 3. An answer without a bingo
    // matches none and gets 0.
    QVariantList werte = Id(id);
    // Comparing lfd with the last one seen would lose answers: number 7 may be committed after
    // number 8 was read. The snapshot test still finds it, because its transaction was not visible
    // then. The value is appended second, as its placeholder follows the one for the round.
    if (!seit.empty()) {
        antwortenSql += QStringLiteral(" AND (b.antwort IS NOT NULL OR NOT "
                                       "pg_catalog.pg_visible_in_snapshot(a.xakt, CAST(? AS "
                                       "pg_snapshot)))");
        werte << QString::fromStdString(seit);
    }
    const auto gegeben =
        Ausfuehren(antwortenSql + QStringLiteral(" ORDER BY a.lfd"), werte, fehler);
    if (!kinder || !gegeben) {
        return false;
    }
    // The picture is replaced only after all queries succeeded. After a failure the caller still
    // has the old Stand and can ask again from there without a gap.
    bild = RundenBildAus(Zeile(*zeile), gestellt ? Zeilen(*gestellt) : TZeilen {},
        gedeckt ? Zeilen(*gedeckt) : TZeilen {}, Zeilen(*kinder), Zeilen(*gegeben));
    // Set last, since RundenBildAus builds a fresh picture whose Stand is empty.
    bild.Stand = Text(*stand, 0);
    return true;
}

bool TRundenServer::Weiter(int64_t id, int &nr, std::string &fehler)
{
    const auto gerufen =
        Ausfuehren(QStringLiteral("SELECT zifferlix.runde_weiter(?)"), Id(id), fehler);
    if (!gerufen || !gerufen->next()) {
        return false;
    }
    nr = gerufen->value(0).toInt();
    return true;
}

bool TRundenServer::ZustandSetzen(int64_t id, const char *zustand, std::string &fehler)
{
    // Success means that the statement ran; the row it returns is not read.
    return Ausfuehren(QStringLiteral("SELECT zifferlix.runde_zustand(?, ?)"),
               {static_cast<qlonglong>(id), QString::fromLatin1(zustand)}, fehler)
        != nullptr;
}

bool TRundenServer::OffeneRunden(std::vector<TRunde> &runden, std::string &fehler)
{
    const auto abfrage = Ausfuehren(QStringLiteral("SELECT ") + RundenSpalten
            + QStringLiteral(" FROM zifferlix.runden_offen()"),
        {}, fehler);
    if (!abfrage) {
        return false;
    }
    runden.clear();
    while (abfrage->next()) {
        runden.push_back(RundeAus(Zeile(*abfrage)));
    }
    return true;
}

bool TRundenServer::Beitreten(const std::string &code, const std::string &name, TRunde &runde,
    QString &kanal, std::string &fehler)
{
    // These columns are not in the order of RundenSpalten, so RundeAus cannot read them. Klasse is
    // not among them and keeps what the caller had in `runde`, while Code is taken from the
    // argument.
    const auto beitritt = Ausfuehren(
        QStringLiteral("SELECT id, kanal, art, level, negativ, sekunden, anzahl, zustand, "
                       "aufgerufen FROM zifferlix.runde_beitreten(?, ?)"),
        {QString::fromStdString(code), QString::fromStdString(name)}, fehler);
    if (!beitritt || !beitritt->next()) {
        return false;
    }
    kanal = beitritt->value(1).toString();
    runde.Id = beitritt->value(0).toLongLong();
    runde.Code = code;
    runde.Art = beitritt->value(2).toInt();
    runde.Level = beitritt->value(3).toInt();
    runde.Negativ = beitritt->value(4).toBool();
    runde.Sekunden = beitritt->value(5).toInt();
    runde.Anzahl = beitritt->value(6).toInt();
    runde.Zustand = Text(*beitritt, 7);
    runde.Aufgerufen = beitritt->value(8).toInt();
    return true;
}

bool TRundenServer::KarteLesen(int64_t id, TKartenBild &bild, std::string &fehler)
{
    const auto zustand =
        Ausfuehren(QStringLiteral("SELECT zustand, aufgerufen FROM zifferlix.runden WHERE id = ?"),
            Id(id), fehler);
    const auto felder = Ausfuehren(
        QStringLiteral("SELECT feld, loesung FROM zifferlix.runde_karte(?)"), Id(id), fehler);
    const auto antworten = Ausfuehren(
        QStringLiteral("SELECT nr, COALESCE(feld, -1), richtig FROM zifferlix.runde_stand(?)"),
        Id(id), fehler);
    // Asks the same function again for the rows with a place only, because KartenBildAus takes the
    // place from the first row of its own list.
    const auto bingo =
        Ausfuehren(QStringLiteral("SELECT platz FROM zifferlix.runde_stand(?) WHERE platz > 0"),
            Id(id), fehler);
    if (!zustand || !zustand->next() || !felder || !antworten || !bingo) {
        return false;
    }
    // The state's query already stands on its row after next() above, so Zeile reads it; the other
    // three have not been stepped yet, as Zeilen needs.
    const QVariantList stand = Zeile(*zustand);
    const TZeilen karte = Zeilen(*felder);
    const TZeilen gegeben = Zeilen(*antworten);
    const TZeilen platz = Zeilen(*bingo);
    bild = KartenBildAus(stand, karte, gegeben, platz);
    return true;
}

bool TRundenServer::Stand(int64_t id, std::string &zustand, int &aufgerufen,
    std::vector<TAufruf> &aufrufe, std::string &fehler)
{
    // The left join keeps the round's row when nothing is called yet: it comes once, with nr NULL.
    // With three calls there are three rows, each repeating the state. No row at all therefore
    // means that there is no such round.
    const auto zeilen = Ausfuehren(
        QStringLiteral("SELECT r.zustand, r.aufgerufen, a.nr, a.aufgabe, COALESCE(a.loesung, '') "
                       "FROM zifferlix.runden r LEFT JOIN LATERAL zifferlix.runde_aufrufe(r.id) a "
                       "ON true WHERE r.id = ? ORDER BY a.nr"),
        Id(id), fehler);
    if (!zeilen) {
        return false;
    }
    if (!zeilen->next()) {
        fehler = "Diese Runde gibt es auf dem Schulserver nicht (mehr).";
        return false;
    }
    zustand = Text(*zeilen, 0);
    aufgerufen = zeilen->value(1).toInt();
    aufrufe.clear();
    // The first row was already fetched by the check above, so it is read before stepping on. A
    // NULL nr is the row of a round without calls and adds nothing.
    do {
        if (!zeilen->isNull(2)) {
            aufrufe.push_back({zeilen->value(2).toInt(), Text(*zeilen, 3), Text(*zeilen, 4)});
        }
    } while (zeilen->next());
    return true;
}

bool TRundenServer::Aufrufe(int64_t id, std::vector<TAufruf> &aufrufe, std::string &fehler)
{
    // An answer still withheld arrives as NULL and becomes an empty text. Unlike in Stand, no rows
    // is no error here and gives an empty list.
    const auto gerufen = Ausfuehren(
        QStringLiteral("SELECT nr, aufgabe, COALESCE(loesung, '') FROM zifferlix.runde_aufrufe(?)"),
        Id(id), fehler);
    if (!gerufen) {
        return false;
    }
    aufrufe.clear();
    while (gerufen->next()) {
        aufrufe.push_back({gerufen->value(0).toInt(), Text(*gerufen, 1), Text(*gerufen, 2)});
    }
    return true;
}

bool TRundenServer::Markieren(
    int64_t id, int nr, int feld, TMarkierung &ergebnis, std::string &fehler)
{
    // "Not on my card" is sent as a NULL of type integer, not as -1; the reading statements turn
    // it back into -1 with COALESCE. When the query after this one fails, the method returns false
    // although the mark has already been sent.
    if (!Ausfuehren(QStringLiteral("SELECT zifferlix.runde_markieren(?, ?, ?)"),
            {static_cast<qlonglong>(id), nr,
                feld == NichtAufDerKarte ? QVariant(QMetaType(QMetaType::Int)) : QVariant(feld)},
            fehler)) {
        return false;
    }
    // What the server judged, read once the mark is stored.
    const auto antwort = Ausfuehren(
        QStringLiteral("SELECT richtig, loesung, platz FROM zifferlix.runde_stand(?) WHERE nr = ?"),
        {static_cast<qlonglong>(id), nr}, fehler);
    if (!antwort) {
        return false;
    }
    if (!antwort->next()) {
        fehler = "Der Server hat die Markierung nicht gespeichert.";
        return false;
    }
    ergebnis.Richtig = antwort->value(0).toBool();
    ergebnis.Loesung = Text(*antwort, 1);
    ergebnis.Platz = antwort->value(2).toInt();
    return true;
}

bool TRundenServer::Bingo(int64_t id, int &platz, std::string &fehler)
{
    const auto antwort =
        Ausfuehren(QStringLiteral("SELECT zifferlix.runde_bingo(?)"), Id(id), fehler);
    if (!antwort || !antwort->next()) {
        return false;
    }
    // A NULL from the server would read as 0, the value that stands for no bingo.
    platz = antwort->value(0).toInt();
    return true;
}
