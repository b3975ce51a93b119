/*
 * Records matches and turns in an SQLite file without losing them when it can't be written.
 * Aufnehmen queues each entry in wartend, and Wegschreiben opens the file through Oeffnen and
 * writes the whole queue in one Transaktion; after a failure the queue stays for the next try.
 * Beenden tries until its time is up and saves the rest in a side file, which the next run's
 * constructor loads again. A damaged file is set aside and its turns rescued into a new one; a
 * newer version's file switches recording off. Matches have numbers of this run, which spielIds
 * maps to row ids.
 */
#include "Lernstand.h"

#include "LernstandOrt.h"
#include "LernstandRetten.h"
#include "LernstandSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <utility>

namespace {

// A rollback journal, which a network file system can share (a write-ahead
// log cannot). It is kept between transactions rather than deleted, which
// spares the folder a file made and removed per turn; and every commit
// waits until the disk has the turn.
const QStringList EinstellungenJeVerbindung = {
    QStringLiteral("PRAGMA journal_mode=PERSIST"),
    QStringLiteral("PRAGMA synchronous=FULL"),
};

// How long the end waits between tries that fail at once (a folder that
// cannot be made).
constexpr int PauseZwischenVersuchen = 100;

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// Gives each new row an identifier that does not depend on the row ids of this one file.
QString NeueUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Writes one entry; `ids` maps the run's match numbers to their rows.
bool EintragSchreiben(QSqlQuery &abfrage, const TEintrag &eintrag, const std::string &login,
    std::map<int, long long> &ids)
{
    // Looked up once for turns and ends; a start has no row yet and enters its own id below.
    const auto id = ids.find(eintrag.Spiel);
    switch (eintrag.Was) {
    case TEintrag::TWas::Beginn:
        abfrage.prepare(QStringLiteral("INSERT INTO spiele (beginn, login, links, rechts, art, "
                                       "level, negativ, uuid) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        abfrage.addBindValue(eintrag.Zeit);
        abfrage.addBindValue(Text(login));
        abfrage.addBindValue(Text(eintrag.Links));
        abfrage.addBindValue(Text(eintrag.Rechts));
        abfrage.addBindValue(eintrag.Art);
        abfrage.addBindValue(eintrag.Level);
        abfrage.addBindValue(eintrag.Negativ ? 1 : 0);
        abfrage.addBindValue(NeueUuid());
        if (!abfrage.exec()) {
            return false;
        }
        // Later entries of the same match, even in this same transaction, find their row through
        // this id.
        ids[eintrag.Spiel] = abfrage.lastInsertId().toLongLong();
        return true;
    case TEintrag::TWas::Zug: {
        const TZug &zug = eintrag.Zug;
        abfrage.prepare(QStringLiteral(
            "INSERT INTO zuege (spiel, zeit, login, spieler, art, level, negativ, aufgabe, "
            "loesung, ergebnis, geklickt, loesung_auf_brett, sekunden, uuid) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // A turn outside a match, or one whose start has no row here, is still kept, with NULL as
        // its match.
        abfrage.addBindValue(id != ids.end() ? QVariant(id->second) : QVariant());
        abfrage.addBindValue(eintrag.Zeit);
        abfrage.addBindValue(Text(login));
        abfrage.addBindValue(Text(zug.Spieler));
        abfrage.addBindValue(zug.Art);
        abfrage.addBindValue(zug.Level);
        abfrage.addBindValue(zug.Negativ ? 1 : 0);
        abfrage.addBindValue(Text(zug.Aufgabe));
        abfrage.addBindValue(Text(zug.Loesung));
        abfrage.addBindValue(QString::fromUtf8(ErgebnisText(zug.Ergebnis)));
        // The clicked text is stored for a wrong answer only, NULL otherwise.
        abfrage.addBindValue(
            zug.Ergebnis == TZugErgebnis::Falsch ? QVariant(Text(zug.Geklickt)) : QVariant());
        // Stored for a pass only; the value that a turn run out of time carries is not written.
        abfrage.addBindValue(zug.Ergebnis == TZugErgebnis::Gepasst
                ? QVariant(zug.LoesungAufBrett ? 1 : 0)
                : QVariant());
        abfrage.addBindValue(zug.Sekunden);
        abfrage.addBindValue(NeueUuid());
        return abfrage.exec();
    }
    case TEintrag::TWas::Ende:
        // The end of a match whose start never reached this file has no row.
        if (id == ids.end()) {
            return true;
        }
        abfrage.prepare(QStringLiteral("UPDATE spiele SET ende = ?, sieger = ? WHERE id = ?"));
        abfrage.addBindValue(eintrag.Zeit);
        // A match without a winner gets NULL, not an empty text.
        abfrage.addBindValue(eintrag.Sieger.empty() ? QVariant() : QVariant(Text(eintrag.Sieger)));
        abfrage.addBindValue(id->second);
        return abfrage.exec();
    }
    return false;
}

} // namespace

// The parameters hide the members of the same name and have been moved from, so the file names are
// built from this->ordner and this->login.
TLernstand::TLernstand(std::string ordner, std::string login, std::string wartendOrdner)
    : Jetzt(&QDateTime::currentDateTime)
    , ordner(std::move(ordner))
    , login(std::move(login))
    , datei(LernstandDatei(this->ordner, this->login))
    , wartendDatei(wartendOrdner.empty() ? std::string() : WartendDatei(wartendOrdner, this->login))
{
    // Comes last because it compares the side file's record with datei.
    WartendLesen();
}

TLernstand::~TLernstand()
{
    Beenden();
}

// Puts the entries left by an earlier run at the front of the queue, ahead of anything this run
// records, so that they are written first.
void TLernstand::WartendLesen()
{
    if (wartendDatei.empty()) {
        return;
    }
    std::string fehler;
    std::optional<TWartend> alt = WartendLaden(wartendDatei, fehler);
    if (!fehler.empty()) {
        std::fprintf(stderr, "Zifferlix: %s\n", fehler.c_str());
    }
    if (!alt) {
        return;
    }
    // Remembered so that Wegschreiben removes the side file, but only once its entries are
    // committed.
    nebenDateiGeladen = true;
    // The side file's matches get numbers of this run; their rows are known
    // only in the record they were written to.
    std::map<int, int> nummern;
    const bool gleicheDatei = alt->Datei == datei;
    for (TEintrag &eintrag : alt->Eintraege) {
        // 0 means that the entry belongs to no match and is not renumbered.
        if (eintrag.Spiel != 0) {
            // The first entry of a match takes the next free number and later ones find it again:
            // if the side file's match 7 becomes 1, all its turns and its end become 1 too.
            auto [nummer, neu] = nummern.try_emplace(eintrag.Spiel, naechstesSpiel);
            if (neu) {
                ++naechstesSpiel;
                const auto id = alt->SpielIds.find(eintrag.Spiel);
                // A row id means something only in the database that gave it, so it is taken over
                // only when the side file was written for the same record.
                if (gleicheDatei && id != alt->SpielIds.end()) {
                    spielIds[nummer->second] = id->second;
                }
            }
            eintrag.Spiel = nummer->second;
        }
        wartend.push_back(std::move(eintrag));
    }
}

void TLernstand::Schliessen()
{
    verbindung.Schliessen();
    offen = false;
}

// Reports a pause once, at its beginning; further failures stay silent until Wegschreiben succeeds
// and clears pausiert.
void TLernstand::Warten(const std::string &grund)
{
    if (pausiert) {
        return;
    }
    pausiert = true;
    std::fprintf(stderr,
        "Zifferlix: Der Lernstand pausiert: %s Die Züge warten und werden nachgetragen.\n",
        grund.c_str());
    if (Pausiert) {
        Pausiert(grund);
    }
}

// Ends recording and drops the queue, since a newer program's file won't become writable by
// waiting. A side file loaded at the start is not removed, so its entries remain for a later run.
// A repeated call reports nothing.
void TLernstand::Abschalten(const std::string &grund)
{
    Schliessen();
    wartend.clear();
    const bool warGemeldet = abgeschaltet;
    abgeschaltet = true;
    pausiert = false;
    if (warGemeldet) {
        return;
    }
    std::fprintf(stderr, "Zifferlix: Es wird kein Lernstand aufgezeichnet: \"%s\": %s\n",
        datei.c_str(), grund.c_str());
    if (Abgeschaltet) {
        Abgeschaltet(grund);
    }
}

// Renames the damaged file with the present time in its name and returns the new name.
// QFile::rename does not overwrite, so if the target exists or the folder refuses, the damaged
// file stays where it is and nothing is returned.
std::optional<QString> TLernstand::Beiseitelegen()
{
    // The connection is closed first, so that SQLite does not go on working in the renamed file.
    Schliessen();
    const QString alt = Text(datei);
    const QString neu = alt + QStringLiteral(".beschaedigt-")
        + Jetzt().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    if (!QFile::rename(alt, neu)) {
        return std::nullopt;
    }
    // The journal belongs to the damaged file; an empty one, as the record
    // makes it beside a file, holds nothing of it and stays for the new one.
    const QString journal = alt + QStringLiteral("-journal");
    if (QFileInfo(journal).size() > 0) {
        QFile::rename(journal, neu + QStringLiteral("-journal"));
    }
    return neu;
}

void TLernstand::Retten()
{
    if (!zuRetten) {
        return;
    }
    const QString alt = *zuRetten;
    // Cleared before the rescue, so it is tried once per damaged file, whatever comes of it.
    zuRetten.reset();
    int gerettet = 0;
    {
        // The inner block ends this handle's life at once; Qt wants no handle left over when a
        // connection is removed.
        QSqlDatabase db = verbindung.Db();
        gerettet = ZuegeRetten(alt, db);
    }
    std::fprintf(stderr,
        "Zifferlix: Der Lernstand \"%s\" war beschädigt; er liegt jetzt in \"%s\", ein neuer ist "
        "begonnen. %d Züge daraus sind in den neuen übernommen.\n",
        datei.c_str(), alt.toLocal8Bit().constData(), gerettet);
}

// Checks from the outside in: readable and whole, then not newer than this program, then the
// settings, then the tables. Only after the version is known does anything here change the file.
TLernstand::TAusgang TLernstand::SchemaPruefen(QString &fehler)
{
    QSqlDatabase db = verbindung.Db();
    QSqlQuery abfrage(db);
    // A file that is not a database fails the first read; a damaged one
    // fails the check.
    if (!abfrage.exec(QStringLiteral("PRAGMA quick_check"))) {
        fehler = FehlerText(abfrage.lastError());
        return Beschaedigt(abfrage.lastError()) ? TAusgang::Beschaedigt : TAusgang::Fehler;
    }
    // Damage makes quick_check return its findings instead of the single row "ok"; a missing row
    // counts as damage too.
    if (!abfrage.next() || abfrage.value(0).toString() != QStringLiteral("ok")) {
        return TAusgang::Beschaedigt;
    }
    abfrage.finish();
    // A newer program's file is left as it is: no setting of ours touches it.
    const int version = SchemaVersion(db);
    if (version > LernstandSchemaVersion) {
        fehler = NeuereVersionText(version);
        return TAusgang::Neuer;
    }
    for (const QString &pragma : EinstellungenJeVerbindung) {
        if (!abfrage.exec(pragma)) {
            fehler = FehlerText(abfrage.lastError());
            return TAusgang::Fehler;
        }
        abfrage.finish();
    }
    switch (SchemaAnlegen(db, login, fehler)) {
    case TSchema::Gut:
        return TAusgang::Gut;
    case TSchema::Neuer:
        return TAusgang::Neuer;
    // Treated like damage: Oeffnen sets the file aside and begins a new one.
    case TSchema::Fremd:
        return TAusgang::Beschaedigt;
    case TSchema::Fehler:
        break;
    }
    return TAusgang::Fehler;
}

// Opens the record if it isn't open yet, with a reason in grund on failure. A failure here leaves
// the connection closed, so the next call starts from the beginning, with all checks.
bool TLernstand::Oeffnen(std::string &grund)
{
    if (offen) {
        return true;
    }
    if (abgeschaltet) {
        grund = "Es wird kein Lernstand aufgezeichnet.";
        return false;
    }
    if (!OrdnerAnlegen(ordner, grund)) {
        return false;
    }
    // The second round exists only for the new file that takes the place of a damaged one.
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (!DateiSchuetzen(datei, grund)) {
            return false;
        }
        TAusgang ausgang = TAusgang::Fehler;
        QString fehler;
        {
            // The handle lives in a block of its own, so that it is gone before Schliessen or
            // Beiseitelegen closes the connection.
            QSqlDatabase db = verbindung.Anlegen(QStringLiteral("QSQLITE"));
            db.setDatabaseName(Text(datei));
            // The driver reads its options when opening, so the wait for a lock must be set before
            // open.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(WarteMillisekunden));
            if (!db.isValid()) {
                fehler =
                    QStringLiteral("Qt kann keine SQLite-Datei öffnen (libqt6sql6-sqlite fehlt).");
            } else if (!db.open()) {
                fehler = FehlerText(db.lastError());
            } else {
                offen = true;
                ausgang = SchemaPruefen(fehler);
            }
        }
        switch (ausgang) {
        case TAusgang::Gut:
            // SQLite removes a journal beside an empty file and makes it anew
            // by its name when it first writes: it is checked once more.
            if (!DateiSchuetzen(datei, grund)) {
                Schliessen();
                return false;
            }
            // The rescue needs the new file with its tables in place, so it runs only after the
            // schema check.
            Retten();
            return true;
        case TAusgang::Beschaedigt:
            // While zuRetten still names a file whose turns are not rescued, no second one is set
            // aside, since its name would replace the first.
            if (versuch == 0 && !zuRetten) {
                zuRetten = Beiseitelegen();
                if (zuRetten) {
                    // Beiseitelegen has closed the connection; the next round creates the file
                    // anew.
                    continue;
                }
            }
            Schliessen();
            grund = "\"" + datei + "\" ist beschädigt und kann nicht beiseitegelegt werden.";
            return false;
        case TAusgang::Neuer:
            Abschalten(fehler.toStdString());
            grund = fehler.toStdString();
            return false;
        case TAusgang::Fehler:
            Schliessen();
            grund = "\"" + datei + "\": " + fehler.toStdString();
            return false;
        }
    }
    return false;
}

bool TLernstand::Oeffnen()
{
    std::string grund;
    return Oeffnen(grund);
}

// Writes the whole queue or none of it. warten is how many milliseconds SQLite may wait for
// another program's lock.
bool TLernstand::Transaktion(int warten, QSqlError &fehler)
{
    QSqlDatabase db = verbindung.Db();
    QSqlQuery abfrage(db);
    // Held for writing from the start: a transaction that first reads and
    // then wants to write could find another writer in its way for good.
    if (!abfrage.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(warten))
        || !abfrage.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fehler = abfrage.lastError();
        return false;
    }
    const auto aufgeben = [&] {
        // The error is saved first, because finish and the rollback would replace or clear it; the
        // open statement has to end before the rollback.
        fehler = abfrage.lastError();
        abfrage.finish();
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    // Batches of a side file: each is merged once, the record says which.
    std::set<QString> stapel;
    // Entries of this run have no batch name, so without a side file the table of batches is
    // neither made nor read.
    for (const TEintrag &eintrag : wartend) {
        if (!eintrag.Stapel.isEmpty()) {
            stapel.insert(eintrag.Stapel);
        }
    }
    std::set<QString> schonDa;
    if (!stapel.empty()) {
        if (!abfrage.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS nachtraege (stapel TEXT PRIMARY KEY)"))) {
            return aufgeben();
        }
        for (const QString &name : stapel) {
            abfrage.prepare(QStringLiteral("SELECT 1 FROM nachtraege WHERE stapel = ?"));
            abfrage.addBindValue(name);
            if (!abfrage.exec()) {
                return aufgeben();
            }
            if (abfrage.next()) {
                schonDa.insert(name);
            }
            abfrage.finish();
        }
    }
    // New row ids go into a copy, since after a rollback they would point to rows that don't
    // exist; spielIds gets them after the commit.
    std::map<int, long long> ids = spielIds;
    for (const TEintrag &eintrag : wartend) {
        // An empty batch name is never in schonDa, so this run's own entries are always written.
        if (schonDa.count(eintrag.Stapel) != 0) {
            continue;
        }
        if (!EintragSchreiben(abfrage, eintrag, login, ids)) {
            return aufgeben();
        }
    }
    // Noted in the same transaction as the entries. If the program stops after the commit but
    // before the side file is deleted, the next run loads that batch again, finds its name here
    // and skips it.
    for (const QString &name : stapel) {
        abfrage.prepare(QStringLiteral("INSERT OR IGNORE INTO nachtraege (stapel) VALUES (?)"));
        abfrage.addBindValue(name);
        if (!abfrage.exec()) {
            return aufgeben();
        }
    }
    abfrage.finish();
    if (!abfrage.exec(QStringLiteral("COMMIT"))) {
        return aufgeben();
    }
    spielIds = std::move(ids);
    return true;
}

// Tries to empty the queue and returns true when nothing is left waiting. On failure the entries
// stay in their order and a pause begins, unless recording has been switched off.
bool TLernstand::Wegschreiben(int warten)
{
    if (abgeschaltet) {
        wartend.clear();
        return false;
    }
    if (wartend.empty()) {
        return true;
    }
    std::string grund;
    // A second try follows only when the write itself showed the file to be damaged and it could
    // be set aside.
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (!Oeffnen(grund)) {
            break;
        }
        QSqlError fehler;
        if (Transaktion(warten, fehler)) {
            wartend.clear();
            // Deleted only after the commit: until then the side file is the only lasting copy of
            // those entries.
            if (nebenDateiGeladen) {
                QFile::remove(Text(wartendDatei));
                nebenDateiGeladen = false;
            }
            if (pausiert) {
                pausiert = false;
                std::fprintf(stderr,
                    "Zifferlix: Der Lernstand schreibt wieder; die wartenden "
                    "Züge sind nachgetragen.\n");
                if (Fortgesetzt) {
                    Fortgesetzt();
                }
            }
            return true;
        }
        if (versuch == 0 && Beschaedigt(fehler) && !zuRetten) {
            zuRetten = Beiseitelegen();
            if (zuRetten) {
                continue;
            }
        }
        grund = "\"" + datei + "\": " + FehlerText(fehler).toStdString();
        // Let go of the file, unless another program merely holds it.
        if (!Gesperrt(fehler)) {
            Schliessen();
        }
        break;
    }
    // Oeffnen may have met a newer version and called Abschalten, which has already reported; a
    // pause on top would promise writing that won't come.
    if (abgeschaltet) {
        return false;
    }
    Warten(grund);
    return false;
}

bool TLernstand::Nachtragen()
{
    // During a pause each try gets a wait of its own, WartendMillisekunden.
    return Wegschreiben(pausiert ? WartendMillisekunden : WarteMillisekunden);
}

void TLernstand::Aufnehmen(TEintrag eintrag)
{
    if (abgeschaltet) {
        return;
    }
    // Stamped on entry, so a turn that waits out a pause keeps the time at which it was played.
    eintrag.Zeit = Jetzt().toString(Qt::ISODate);
    wartend.push_back(std::move(eintrag));
    Nachtragen();
}

// Makes a last effort within BeendenMillisekunden, then moves what is left to the side file. The
// queue is empty afterwards, so a second call, as from the destructor, only closes.
void TLernstand::Beenden()
{
    using Uhr = std::chrono::steady_clock;
    const Uhr::time_point ende = Uhr::now() + std::chrono::milliseconds(BeendenMillisekunden);
    while (!wartend.empty() && !abgeschaltet) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count();
        // The time left is also the longest wait for a lock, so a single try against a busy file
        // can use it all.
        if (rest <= 0 || Wegschreiben(static_cast<int>(rest))) {
            break;
        }
        // Matters when a try fails at once, which would otherwise repeat without a break: with
        // 2000 ms left it sleeps 100, with 40 left only 40.
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::min<long long>(PauseZwischenVersuchen, std::max<long long>(rest, 0))));
    }
    Schliessen();
    if (wartend.empty() || abgeschaltet) {
        return;
    }
    if (wartendDatei.empty()) {
        std::fprintf(stderr,
            "Zifferlix: %zu Einträge konnten nicht in den Lernstand geschrieben "
            "werden.\n",
            wartend.size());
        return;
    }
    // This run's entries become a batch of their own.
    const QString stapel = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (TEintrag &eintrag : wartend) {
        // Entries from an earlier side file keep their batch name, so that a batch already merged
        // is still recognised.
        if (eintrag.Stapel.isEmpty()) {
            eintrag.Stapel = stapel;
        }
    }
    TWartend neben;
    neben.Datei = datei;
    // The queue also holds what was loaded from the old side file and not yet written, so
    // replacing that file loses none of it.
    neben.Eintraege = wartend;
    // With the row ids, a later run can attach waiting turns and ends to matches whose start is
    // already in the record.
    neben.SpielIds = spielIds;
    std::string fehler;
    if (WartendSpeichern(wartendDatei, neben, fehler)) {
        std::fprintf(stderr,
            "Zifferlix: %zu Einträge des Lernstands warten in \"%s\" und werden beim nächsten "
            "Start nachgetragen.\n",
            wartend.size(), wartendDatei.c_str());
    } else {
        std::fprintf(stderr, "Zifferlix: %zu Einträge des Lernstands gehen verloren: %s\n",
            wartend.size(), fehler.c_str());
    }
    wartend.clear();
}

namespace {

// A text as the record keeps it: without NUL characters, which would cut it
// short on its way to a school's server.
std::string OhneNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

} // namespace

void TLernstand::SpielBegonnen(
    const std::string &links, const std::string &rechts, int32_t art, int32_t level, bool negativ)
{
    // Turns and the end use this number until SpielBeendet. It continues after the numbers given
    // to the side file's matches, so the two never mix.
    spiel = naechstesSpiel++;
    TEintrag eintrag;
    eintrag.Was = TEintrag::TWas::Beginn;
    eintrag.Spiel = spiel;
    eintrag.Links = OhneNul(links);
    eintrag.Rechts = OhneNul(rechts);
    eintrag.Art = art;
    eintrag.Level = level;
    eintrag.Negativ = negativ;
    Aufnehmen(std::move(eintrag));
}

void TLernstand::ZugBeendet(const TZug &zug)
{
    TEintrag eintrag;
    eintrag.Was = TEintrag::TWas::Zug;
    eintrag.Spiel = spiel;
    // Copied, because the texts are cleaned below and the caller's turn is left as it is.
    eintrag.Zug = zug;
    for (std::string *text :
        {&eintrag.Zug.Spieler, &eintrag.Zug.Aufgabe, &eintrag.Zug.Loesung, &eintrag.Zug.Geklickt}) {
        *text = OhneNul(std::move(*text));
    }
    Aufnehmen(std::move(eintrag));
}

void TLernstand::SpielBeendet(const std::string &sieger)
{
    // Without a match under way there is nothing to end, so a second call does nothing.
    if (spiel == 0) {
        return;
    }
    TEintrag eintrag;
    eintrag.Was = TEintrag::TWas::Ende;
    eintrag.Spiel = spiel;
    eintrag.Sieger = OhneNul(sieger);
    // Reset before queuing; turns that come after this belong to no match.
    spiel = 0;
    Aufnehmen(std::move(eintrag));
    // Runs after the attempt to write, whether it succeeded or the entry is still waiting.
    if (SpielGeschrieben) {
        SpielGeschrieben();
    }
}
