// The learning record when things go wrong, on real SQLite files: a file
// held by another program, the end of the program with turns waiting, two
// first starts at once, a writer killed halfway, a damaged file, a newer
// program's file, hostile contents, and the rights of the files. No turn is
// lost, none is written twice, and every error is said in German.
#include "Lernstand.h"
#include "LernstandHilfen.h"
#include "LernstandLesen.h"
#include "LernstandOrt.h"
#include "LernstandPostausgang.h"
#include "LernstandSchema.h"
#include "LernstandWartend.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <barrier>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// Qt's warnings while a test runs.
std::vector<std::string> QtWarnungen;

void WarnungMerken(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QtWarnungen.push_back(text.toStdString());
}

TZug Zug(int nummer)
{
    TZug zug;
    zug.Spieler = "Kim";
    zug.Art = 101;
    zug.Aufgabe = std::to_string(nummer) + " + 1 =";
    zug.Loesung = std::to_string(nummer + 1);
    zug.Sekunden = nummer;
    return zug;
}

mode_t Rechte(const std::string &pfad)
{
    struct stat stand
    {
    };
    EXPECT_EQ(::stat(pfad.c_str(), &stand), 0) << pfad;
    return stand.st_mode & 07777;
}

class LernstandFehler : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        QtWarnungen.clear();
        vorher = qInstallMessageHandler(WarnungMerken);
    }
    void TearDown() override
    {
        qInstallMessageHandler(vorher);
        for (const std::string &warnung : QtWarnungen) {
            EXPECT_EQ(warnung.find("removeDatabase"), std::string::npos) << warnung;
        }
    }
    std::string Ordner() const { return ordner.path().toStdString(); }
    std::string Pfad(const std::string &name) const
    {
        return QDir(ordner.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir ordner;
    QtMessageHandler vorher = nullptr;
};

// Another program holds the file while a match goes on: the turns wait, the
// note says so once, and the next write after it lets go brings every one.
TEST_F(LernstandFehler, GesperrteDateiVerliertKeinenZug)
{
    TLernstand lernstand(Ordner(), "kim");
    lernstand.WarteMillisekunden = 50;
    lernstand.WartendMillisekunden = 10;
    int pausen = 0;
    int fortgesetzt = 0;
    lernstand.Pausiert = [&](const std::string &grund) {
        ++pausen;
        EXPECT_NE(grund.find("wird gerade geschrieben"), std::string::npos) << grund;
    };
    lernstand.Fortgesetzt = [&] {
        ++fortgesetzt;
    };
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(Zug(1));
    testing::internal::CaptureStderr();
    {
        TSperre sperre(lernstand.Datei());
        for (int nummer = 2; nummer <= 5; ++nummer) {
            lernstand.ZugBeendet(Zug(nummer));
        }
        EXPECT_TRUE(lernstand.IstPausiert());
        EXPECT_EQ(lernstand.Wartend(), 4u);
    }
    lernstand.ZugBeendet(Zug(6));
    lernstand.SpielBeendet("Kim");
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lernstand.IstPausiert());
    EXPECT_EQ(pausen, 1);
    EXPECT_EQ(fortgesetzt, 1);
    EXPECT_NE(fehler.find("Lernstand pausiert"), std::string::npos) << fehler;
    const std::vector<TZugZeile> zeilen = Zeilen(lernstand.Datei());
    ASSERT_EQ(zeilen.size(), 6u) << "every turn, each once";
    for (int nummer = 1; nummer <= 6; ++nummer) {
        EXPECT_EQ(zeilen[nummer - 1].Aufgabe, Zug(nummer).Aufgabe);
    }
    EXPECT_EQ(Abfragen(lernstand.Datei(),
                  "SELECT count(*) FROM spiele WHERE sieger = 'Kim' AND ende IS NOT NULL"),
        "1");
    EXPECT_EQ(Abfragen(lernstand.Datei(), "SELECT count(DISTINCT spiel) FROM zuege"), "1");
}

// At the end the record tries for a while: a hold let go meanwhile costs no turn.
TEST_F(LernstandFehler, BeimBeendenWirdNochGeschrieben)
{
    std::string datei;
    {
        TLernstand lernstand(Ordner(), "kim", Pfad("wartend"));
        datei = lernstand.Datei();
        lernstand.WarteMillisekunden = 20;
        // However slow the machine, the end waits for the hold to go.
        lernstand.BeendenMillisekunden = 600000;
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        testing::internal::CaptureStderr();
        std::promise<void> gehalten;
        std::promise<void> beenden;
        std::thread anderes([&] {
            TSperre sperre(datei, QStringLiteral("sperre-faden"));
            gehalten.set_value();
            // Let go while the end is trying.
            beenden.get_future().wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        gehalten.get_future().wait();
        lernstand.ZugBeendet(Zug(1));
        lernstand.SpielBeendet("PC");
        EXPECT_EQ(lernstand.Wartend(), 2u);
        beenden.set_value();
        lernstand.Beenden();
        anderes.join();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(lernstand.Wartend(), 0u);
    }
    EXPECT_EQ(Zeilen(datei).size(), 1u);
    EXPECT_EQ(Abfragen(datei, "SELECT sieger FROM spiele"), "PC");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(WartendDatei(Pfad("wartend"), "kim"))));
}

// Held past the end: the turns go to a side file of the login (for its owner
// only) and into the record at the next start, once, however often that
// start is repeated.
TEST_F(LernstandFehler, WartendeZuegeKommenBeimNaechstenStartGenauEinmalAn)
{
    const std::string wartend = Pfad("daten/wartend");
    const std::string neben = WartendDatei(wartend, "kim");
    std::string datei;
    testing::internal::CaptureStderr();
    {
        TLernstand lernstand(Ordner(), "kim", wartend);
        datei = lernstand.Datei();
        lernstand.WarteMillisekunden = 10;
        lernstand.WartendMillisekunden = 10;
        lernstand.BeendenMillisekunden = 100;
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(Zug(1));
        TSperre sperre(datei);
        lernstand.ZugBeendet(Zug(2));
        lernstand.ZugBeendet(Zug(3));
        lernstand.SpielBeendet("Kim");
        lernstand.Beenden();
    }
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_NE(meldung.find("beim nächsten Start nachgetragen"), std::string::npos) << meldung;
    ASSERT_TRUE(QFile::exists(QString::fromStdString(neben)));
    EXPECT_EQ(Rechte(neben), 0600u);
    EXPECT_EQ(Rechte(wartend), 0700u);
    EXPECT_EQ(Zeilen(datei).size(), 1u);
    const std::string gesichert = neben + ".kopie";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(neben), QString::fromStdString(gesichert)));

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        TLernstand lernstand(Ordner(), "kim", wartend);
        EXPECT_EQ(lernstand.Wartend(), start == 0 ? 3u : 0u);
        EXPECT_TRUE(lernstand.Nachtragen());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(neben)));
    }
    std::vector<TZugZeile> zeilen = Zeilen(datei);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[1].Aufgabe, Zug(2).Aufgabe);
    EXPECT_EQ(zeilen[2].Aufgabe, Zug(3).Aufgabe);
    EXPECT_EQ(Abfragen(datei, "SELECT count(*) FROM spiele"), "1");
    EXPECT_EQ(Abfragen(datei, "SELECT sieger FROM spiele"), "Kim")
        << "the match's end belongs to the match begun before the hold";

    // The program stopped after merging but before removing the side file.
    ASSERT_TRUE(QFile::rename(QString::fromStdString(gesichert), QString::fromStdString(neben)));
    {
        TLernstand lernstand(Ordner(), "kim", wartend);
        EXPECT_TRUE(lernstand.Nachtragen());
    }
    EXPECT_EQ(Zeilen(datei).size(), 3u) << "no turn twice";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(neben)));
}

// Two machines make the same login's file at the same moment: both record.
TEST_F(LernstandFehler, ZweiErsteStartsZugleichGelingenBeide)
{
    constexpr int Dateien = 12;
    for (int runde = 0; runde < Dateien; ++runde) {
        const std::string login = "kind" + std::to_string(runde);
        std::barrier zugleich(2);
        const auto spielen = [&] {
            TLernstand lernstand(Ordner(), login);
            zugleich.arrive_and_wait();
            lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
            lernstand.ZugBeendet(Zug(runde));
            return !lernstand.IstPausiert() && lernstand.Wartend() == 0;
        };
        testing::internal::CaptureStderr();
        auto a = std::async(std::launch::async, spielen);
        auto b = std::async(std::launch::async, spielen);
        const bool beide = a.get() && b.get();
        const std::string fehler = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(beide) << login << ": " << fehler;
        EXPECT_EQ(Zeilen(LernstandDatei(Ordner(), login)).size(), 2u) << login;
    }
}

// The reader lets go of the file before it hands on the first turn: a
// reader that waits (a pager) holds up no writer.
TEST_F(LernstandFehler, LeserHaeltDieDateiNichtWaehrendErAusgibt)
{
    TLernstand lernstand(Ordner(), "kim");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(Zug(1));
    lernstand.ZugBeendet(Zug(2));
    int gesehen = 0;
    std::string fehler;
    ASSERT_TRUE(ZuegeLesen(
        lernstand.Datei(), {},
        [&](const TZugZeile &) {
            ++gesehen;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "schreiber");
            db.setDatabaseName(QString::fromStdString(lernstand.Datei()));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            ASSERT_TRUE(db.open());
            QSqlQuery abfrage(db);
            EXPECT_TRUE(abfrage.exec("BEGIN IMMEDIATE"))
                << abfrage.lastError().text().toStdString();
            EXPECT_TRUE(abfrage.exec("COMMIT")) << abfrage.lastError().text().toStdString();
            abfrage = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("schreiber");
        },
        &fehler))
        << fehler;
    EXPECT_EQ(gesehen, 2);
}

// A writer killed in the middle of a transaction leaves a hot journal: the
// reader takes it back and reads every turn committed before.
TEST_F(LernstandFehler, HeissesJournalWirdVorDemLesenZurueckgenommen)
{
    std::string datei;
    {
        TLernstand lernstand(Ordner(), "kim");
        datei = lernstand.Datei();
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        for (int nummer = 1; nummer <= 7; ++nummer) {
            lernstand.ZugBeendet(Zug(nummer));
        }
    }
    ASSERT_NO_FATAL_FAILURE(HalbGeschrieben(datei));

    const std::vector<TZugZeile> zeilen = Zeilen(datei);
    EXPECT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(Abfragen(datei, "PRAGMA integrity_check"), "ok");
}

// What a reader says of a file it cannot read: in German, and never that a
// record held by another program is none.
TEST_F(LernstandFehler, LeserSagtAufDeutschWasMitDerDateiIst)
{
    TLernstand lernstand(Ordner(), "kim");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(Zug(1));
    std::ofstream(Pfad("aufsatz.sqlite")) << std::string(2000, 'x');
    Ausfuehren(Pfad("neuer.sqlite"), {"CREATE TABLE zuege (x)", "PRAGMA user_version = 99"});
    Ausfuehren(Pfad("fremd.sqlite"), {"CREATE TABLE kunden (name TEXT)"});
    const auto fehlerVon = [](const std::string &datei) {
        std::string fehler;
        EXPECT_FALSE(ZuegeLesen(
            datei, {}, [](const TZugZeile &) {}, &fehler));
        return fehler;
    };
    std::string gesperrt;
    {
        TSperre sperre(lernstand.Datei());
        gesperrt = fehlerVon(lernstand.Datei());
    }
    const std::pair<std::string, std::string> faelle[] = {
        {gesperrt, "wird gerade geschrieben"},
        {fehlerVon(Pfad("aufsatz.sqlite")), "kein Lernstand von Zifferlix"},
        {fehlerVon(Pfad("neuer.sqlite")), "neueren Version"},
        {fehlerVon(Pfad("fremd.sqlite")), "kein Lernstand von Zifferlix"},
        {fehlerVon(Pfad("fehlt.sqlite")), "gibt es nicht"},
    };
    for (const auto &[fehler, text] : faelle) {
        EXPECT_NE(fehler.find(text), std::string::npos) << fehler;
    }
    EXPECT_EQ(gesperrt.find("kein Lernstand"), std::string::npos) << gesperrt;
    EXPECT_EQ(Zeilen(lernstand.Datei()).size(), 1u) << "read once the hold is gone";
}

// A damaged page: the file is moved aside, what can still be read of it is
// copied into the new record, and standard error says how much.
TEST_F(LernstandFehler, BeschaedigteDateiGibtIhreLesbarenZuegeWeiter)
{
    constexpr int Anzahl = 400;
    std::string datei;
    {
        TLernstand lernstand(Ordner(), "kim");
        datei = lernstand.Datei();
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        Ausfuehren(datei,
            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < %1) INSERT INTO zuege (spiel, zeit, login, spieler, art, "
                            "level, negativ, aufgabe, loesung, ergebnis, sekunden) SELECT 1, "
                            "'2026-03-04T10:00:00', 'kim', 'Kim', 101, 1, 0, i || ' + ' || "
                            "hex(randomblob(40)), '1', 'richtig', 2.5 FROM n")
                    .arg(Anzahl)});
    }
    // Garbage over the page that holds turn 200.
    const auto seite = static_cast<std::size_t>(std::stoll(Abfragen(datei, "PRAGMA page_size")));
    const std::size_t stelle = Inhalt(datei).find("200 + ");
    ASSERT_NE(stelle, std::string::npos);
    {
        std::fstream f(datei, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(stelle / seite * seite));
        f << std::string(seite, '\x5a');
    }
    testing::internal::CaptureStderr();
    {
        TLernstand lernstand(Ordner(), "kim");
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(Zug(1));
        EXPECT_FALSE(lernstand.IstPausiert());
    }
    const std::string meldung = testing::internal::GetCapturedStderr();
    const std::vector<TZugZeile> zeilen = Zeilen(datei);
    const int gerettet = static_cast<int>(zeilen.size()) - 1;
    EXPECT_GT(gerettet, Anzahl / 2);
    EXPECT_LT(gerettet, Anzahl);
    EXPECT_NE(meldung.find(std::to_string(gerettet) + " Züge daraus"), std::string::npos)
        << meldung;
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
    EXPECT_EQ(zeilen.back().Aufgabe, Zug(1).Aufgabe);
    EXPECT_EQ(
        QDir(ordner.path()).entryList({QStringLiteral("kim.sqlite.beschaedigt-*")}).size(), 1);
    // Each rescued row has a UUID (the old file's had none), so the outbox
    // sends every row it counts.
    EXPECT_EQ(Abfragen(datei, "SELECT count(*) FROM zuege WHERE uuid IS NULL"), "0");
    TPostausgang ausgang(datei);
    const int wartend = ausgang.Ungesendet();
    std::string fehler;
    TSendeStapel stapel;
    ASSERT_TRUE(ausgang.StapelLesen(stapel, 100000, fehler)) << fehler;
    EXPECT_EQ(wartend, static_cast<int>(stapel.Anzahl()));
    EXPECT_EQ(static_cast<int>(stapel.Zuege.size()), gerettet + 1);
}

// A newer program's file stays as it is; the game says once why it records
// nothing, and the match goes on.
TEST_F(LernstandFehler, DateiEinerNeuerenVersionBleibtUnberuehrt)
{
    const std::string datei = LernstandDatei(Ordner(), "kim");
    Ausfuehren(datei,
        {"CREATE TABLE zuege (id INTEGER PRIMARY KEY, neu BLOB)",
            "INSERT INTO zuege (neu) VALUES (x'00ff')", "PRAGMA user_version = 7"});
    const std::string vorher = Inhalt(datei);
    std::vector<std::string> gruende;
    testing::internal::CaptureStderr();
    {
        TLernstand lernstand(Ordner(), "kim", Pfad("wartend"));
        lernstand.Abgeschaltet = [&](const std::string &grund) {
            gruende.push_back(grund);
        };
        lernstand.Pausiert = [&](const std::string &grund) {
            ADD_FAILURE() << "paused: " << grund;
        };
        for (int spiel = 0; spiel < 2; ++spiel) {
            lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
            lernstand.ZugBeendet(Zug(1));
            lernstand.SpielBeendet("PC");
        }
        EXPECT_TRUE(lernstand.IstAbgeschaltet());
        EXPECT_EQ(lernstand.Wartend(), 0u);
    }
    const std::string meldung = testing::internal::GetCapturedStderr();
    ASSERT_EQ(gruende.size(), 1u);
    EXPECT_NE(gruende[0].find("neueren Version"), std::string::npos) << gruende[0];
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(WartendDatei(Pfad("wartend"), "kim"))));
}

// A file made by someone else: NULLs, wrong types, 10 MB texts, negative
// and huge times, dates far ahead. Read without a crash, texts cut, and
// written on.
TEST_F(LernstandFehler, FeindlicheDateiWirdGelesenUndWeitergeschrieben)
{
    const std::string datei = LernstandDatei(Ordner(), "kim");
    Ausfuehren(datei,
        {"CREATE TABLE spiele (id INTEGER PRIMARY KEY, beginn, ende, login, links, rechts, art, "
         "level, negativ, sieger)",
            "CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel, zeit, login, spieler, art, level, "
            "negativ, aufgabe, loesung, ergebnis, geklickt, loesung_auf_brett, sekunden)",
            "INSERT INTO zuege (id) VALUES (1)",
            "INSERT INTO zuege VALUES (2, 'x', 12345, x'00ff', 3.5, 'abc', 1e300, 'ja', "
            "zeroblob(100), NULL, 7, x'41', 'vielleicht', 'schnell')",
            "INSERT INTO zuege VALUES (3, NULL, '2999-12-31T23:59:59', 'kim', 'Kim', 99999999999, "
            "-5, 2, printf('%.*c', 10000000, 'a'), printf('%.*c', 10000000, 'b'), 'richtig', "
            "NULL, NULL, -1e308)",
            "INSERT INTO zuege VALUES (4, NULL, '-0001-01-01', 'kim', 'Kim', 101, 1, 0, '1 + 1 =', "
            "'2', 'gepasst', NULL, 1, 1e308)",
            "PRAGMA user_version = 2"});
    std::vector<TZugZeile> zeilen = Zeilen(datei);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[2].Aufgabe.size(), 200u) << "a 10 MB text is cut";
    EXPECT_EQ(zeilen[2].Art, 0) << "a number beyond 32 bits";
    EXPECT_EQ(zeilen[1].Art, 0) << "a text where a number belongs";
    EXPECT_EQ(zeilen[1].Sekunden, 0) << "a text where seconds belong";
    TArtZaehler zaehler(QDate(2026, 3, 4));
    for (const TZugZeile &zug : zeilen) {
        zaehler.Hinzufuegen(zug);
    }
    EXPECT_FALSE(zaehler.Ergebnis().empty());

    TLernstand lernstand(Ordner(), "kim");
    lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
    lernstand.ZugBeendet(Zug(1));
    EXPECT_FALSE(lernstand.IstPausiert());
    EXPECT_EQ(Zeilen(datei).size(), 5u);
}

// Private data: the folder for its owner only, every file 0600, whatever
// the umask; in a folder with the set-group-ID bit the folder's group may
// read (0640).
TEST_F(LernstandFehler, DateienSindPrivatOderFuerDieGruppeDesOrdners)
{
    const mode_t maske = ::umask(0);
    const std::string privat = Pfad("eigen/lernstand");
    {
        TLernstand lernstand(privat, "kim");
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(Zug(1));
        EXPECT_EQ(Rechte(privat), 0700u);
        EXPECT_EQ(Rechte(lernstand.Datei()), 0600u);
        EXPECT_EQ(Rechte(lernstand.Datei() + "-journal"), 0600u);
    }
    // An older file, open to all, is closed up when next written.
    const std::string alt = LernstandDatei(privat, "lea");
    std::ofstream(alt).close();
    ::chmod(alt.c_str(), 0644);
    {
        TLernstand lernstand(privat, "lea");
        lernstand.SpielBegonnen("Lea", "PC", 101, 1, false);
        EXPECT_EQ(Rechte(alt), 0600u);
    }

    const std::string schule = Pfad("schule");
    ASSERT_EQ(::mkdir(schule.c_str(), 0770), 0);
    constexpr gid_t Lehrer = 4321;
    const bool gruppeGesetzt = ::chown(schule.c_str(), static_cast<uid_t>(-1), Lehrer) == 0;
    ASSERT_EQ(::chmod(schule.c_str(), 02770), 0);
    // A file made before the folder had its group keeps the wrong one until written.
    const std::string vorhanden = LernstandDatei(schule, "lea");
    std::ofstream(vorhanden).close();
    // Not open to all, as the umask of 0 would leave it: such a file is refused.
    ::chmod(vorhanden.c_str(), 0644);
    if (gruppeGesetzt) {
        ASSERT_EQ(::chown(vorhanden.c_str(), static_cast<uid_t>(-1), ::getgid()), 0);
    }
    for (const std::string login : {"kim", "lea"}) {
        SCOPED_TRACE(login);
        TLernstand lernstand(schule, login);
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(Zug(1));
        EXPECT_EQ(Rechte(lernstand.Datei()), 0640u);
        struct stat stand
        {
        };
        ASSERT_EQ(::stat(lernstand.Datei().c_str(), &stand), 0);
        struct stat folder
        {
        };
        ASSERT_EQ(::stat(schule.c_str(), &folder), 0);
        EXPECT_EQ(stand.st_gid, folder.st_gid);
    }
    ::umask(maske);
}

} // namespace
