// The learning record on real SQLite files in a temporary folder: whole
// matches recorded through the match, row by row; a damaged file moved
// aside; a folder that cannot be made; the record switched off; the upgrade
// of a version-1 file; the file names of logins.
#include "Lernstand.h"
#include "Aufgabenarten.h"
#include "AufzeichnungAttrappe.h"
#include "Computerzug.h"
#include "FensterAttrappe.h"
#include "LernstandHilfen.h"
#include "LernstandLesen.h"
#include "LernstandOrt.h"
#include "LernstandTexte.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "ZuegeSpielen.h"
#include "Zufall.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Passes the match's reports on to both records.
class TBeide final : public TAufzeichnung
{
public:
    // Both records are held by reference and not owned, so they must outlive this object.
    TBeide(TAufzeichnung &a, TAufzeichnung &b)
        : a(a)
        , b(b)
    {
    }
    // Each report goes to a first and then to b with the same arguments. A report passed to only
    // one of them would make the later comparison of the two records fail.
    void SpielBegonnen(const std::string &l, const std::string &r, int32_t art, int32_t level,
        bool negativ) override
    {
        a.SpielBegonnen(l, r, art, level, negativ);
        b.SpielBegonnen(l, r, art, level, negativ);
    }
    void ZugBeendet(const TZug &zug) override
    {
        a.ZugBeendet(zug);
        b.ZugBeendet(zug);
    }
    void SpielBeendet(const std::string &sieger) override
    {
        a.SpielBeendet(sieger);
        b.SpielBeendet(sieger);
    }

private:
    TAufzeichnung &a;
    TAufzeichnung &b;
};

// Each test gets a temporary folder of its own, but the match's settings are globals shared by the
// whole test program. They are therefore reset before and after each test, so that one test's
// settings do not reach the next.
class Lernstand : public testing::Test
{
protected:
    // The reset has to come before the four assignments, so that their values are the ones a test
    // starts with. A failed assertion here makes gtest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        SpielstandZuruecksetzen();
        SpielerLinks = "Kim";
        CursorTempo = 6;
        Aufgabenart = 101;
        MaxBedenkzeit = 10;
    }
    void TearDown() override { SpielstandZuruecksetzen(); }

    std::string Pfad(const std::string &name) const
    {
        return QDir(ordner.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    // Removed with its contents when the fixture is destroyed. That is after the test body has
    // ended, so the local TLernstand objects are already gone by then.
    QTemporaryDir ordner;
    TPlattformAttrappe plattform;
};

// Plays two matches with TBeide as the match's record, so the file and the recorder in memory hear
// the same reports. The recorder then gives the expected value for each row read back from the
// file.
TEST_F(Lernstand, GanzePartienStehenZugUmZugInDerDatei)
{
    TLernstand lernstand(ordner.path().toStdString(), "kim");
    // A fixed clock makes the expected time of each row a constant, whenever the test runs.
    lernstand.Jetzt = [] {
        return QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30));
    };
    TAufzeichnungAttrappe attrappe;
    TBeide beide(lernstand, attrappe);
    TFensterAttrappe fenster;
    TSpiel spiel(fenster, ZellenTextBreite);
    spiel.Aufzeichnung = &beide;
    double uhr = 0;
    // The match takes its seconds from uhr, captured by reference, and not from real time. The
    // recorded durations thus do not depend on how fast the test runs.
    spiel.Sekunden = [&] {
        return uhr;
    };
    // Two fixed seeds give two different but repeatable matches, both played on the same TSpiel.
    // The seed is captured by value because the lambda stays in spiel after its pass of the loop
    // has ended.
    for (const uint64_t seed : {11u, 12u}) {
        spiel.Mischen = [seed] {
            Zufall::seed(seed);
        };
        spiel.Init();
        spiel.FormActivate();
        // Right, wrong, passed and run out by turns, until the match ends.
        ZuegeSpielen(spiel, uhr, 1.25);
        ASSERT_TRUE(SpielVorbei);
    }
    spiel.FormClose();

    const std::vector<TZugZeile> zeilen = Zeilen(lernstand.Datei());
    // This must be a fatal check: the loop below uses one index for both lists.
    ASSERT_EQ(zeilen.size(), attrappe.Zuege.size());
    ASSERT_GT(zeilen.size(), 8u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(i);
        const TZug &zug = attrappe.Zuege[i];
        const TZugZeile &zeile = zeilen[i];
        // The login comes from the constructor's argument, the player's name from SpielerLinks as
        // set in SetUp. They differ only in the capital letter, so swapped columns would show.
        EXPECT_EQ(zeile.Login, "kim");
        EXPECT_EQ(zeile.Spieler, "Kim");
        EXPECT_EQ(zeile.Zeit, "2026-03-04T10:15:30");
        EXPECT_EQ(zeile.Art, 101);
        EXPECT_EQ(zeile.Level, 1);
        EXPECT_FALSE(zeile.Negativ);
        EXPECT_EQ(zeile.Aufgabe, zug.Aufgabe);
        EXPECT_EQ(zeile.Loesung, zug.Loesung);
        EXPECT_EQ(zeile.Ergebnis, ErgebnisText(zug.Ergebnis));
        EXPECT_EQ(zeile.Geklickt, zug.Geklickt);
        // The file holds this value for passed turns only; for other results it must be absent,
        // not false. The next line then also demands that the recorder's flag is false wherever
        // the file has no value.
        EXPECT_EQ(zeile.LoesungAufBrett.has_value(), zug.Ergebnis == TZugErgebnis::Gepasst);
        EXPECT_EQ(zeile.LoesungAufBrett.value_or(false), zug.LoesungAufBrett);
        EXPECT_DOUBLE_EQ(zeile.Sekunden, zug.Sekunden);
    }
    // The comparison above would pass even if a kind of result never came up. This makes sure that
    // each of the four occurs at least once.
    for (const char *ergebnis : {"richtig", "falsch", "gepasst", "Zeit abgelaufen"}) {
        EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const TZugZeile &z) {
            return z.Ergebnis == ergebnis;
        })) << ergebnis;
    }
    EXPECT_EQ(
        Abfragen(lernstand.Datei(), "SELECT count(*) FROM spiele WHERE ende IS NOT NULL"), "2");
    // group_concat leaves out NULL, so a match without a recorded winner would shorten the text
    // and fail the comparison.
    EXPECT_EQ(Abfragen(lernstand.Datei(), "SELECT group_concat(sieger, ',') FROM spiele"),
        attrappe.Sieger[0] + "," + attrappe.Sieger[1]);
    // A rollback journal, never a write-ahead log.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(lernstand.Datei() + "-journal")));
    // Checked while lernstand still lives: SQLite deletes the write-ahead log when the last
    // connection closes cleanly, so its absence afterwards would prove little.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(lernstand.Datei() + "-wal")));
    EXPECT_EQ(Abfragen(lernstand.Datei(), "PRAGMA integrity_check"), "ok");
    EXPECT_FALSE(lernstand.IstPausiert());
}

// Two kinds of damage: a text that is no database at all, and a file that starts with SQLite's
// 16-byte signature but goes on with nonsense. The second gets past a check of the signature
// alone. The zero byte is added as a string of its own, because a literal would end there.
TEST_F(Lernstand, BeschaedigteDateiWirdBeiseitegelegt)
{
    const std::string datei = LernstandDatei(ordner.path().toStdString(), "kim");
    const std::string kaputt = "Das ist keine Datenbank, sondern ein Aufsatz.\n";
    const std::string kopf = "SQLite format 3";
    for (const std::string &inhalt :
        {kaputt, kopf + std::string(1, '\0') + std::string(4000, 'x')}) {
        {
            // The temporary stream is flushed and closed at the end of this statement, so the
            // bytes are in the file before TLernstand gets to it.
            std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
        }
        TLernstand lernstand(ordner.path().toStdString(), "kim");
        TZug zug;
        zug.Spieler = "Kim";
        zug.Aufgabe = "1 + 1 =";
        zug.Loesung = "2";
        lernstand.SpielBegonnen("Kim", "PC", 101, 1, false);
        lernstand.ZugBeendet(zug);
        EXPECT_FALSE(lernstand.IstPausiert());
        // Exactly one row means that a new record took the old name and that the turn which met
        // the damage was not lost.
        EXPECT_EQ(Zeilen(datei).size(), 1u);
        const QStringList beiseite =
            QDir(ordner.path()).entryList({QStringLiteral("kim.sqlite.beschaedigt-*")});
        ASSERT_FALSE(beiseite.empty());
        QFile alt(QDir(ordner.path()).filePath(beiseite.last()));
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll().toStdString(), inhalt) << "the damaged file is kept as it was";
        alt.close();
        // Empties the folder for the second content. Otherwise the first pass's file would still
        // match the pattern, and the check for a file moved aside could pass without one.
        for (const QString &name : QDir(ordner.path()).entryList(QDir::Files)) {
            QFile::remove(QDir(ordner.path()).filePath(name));
        }
    }
}

TEST_F(Lernstand, OrdnerDenEsNichtGebenKannPausiertDenLernstand)
{
    // A folder inside a regular file cannot be made, not even by root.
    const std::string datei = Pfad("datei");
    std::ofstream(datei) << "x";
    TLernstand lernstand(datei + "/lernstand", "kim");
    lernstand.BeendenMillisekunden = 0;
    std::vector<std::string> hinweise;
    lernstand.Pausiert = [&](const std::string &grund) {
        hinweise.push_back(grund);
    };
    TFensterAttrappe fenster;
    TSpiel spiel(fenster, ZellenTextBreite);
    spiel.Aufzeichnung = &lernstand;
    spiel.Mischen = [] {
        Zufall::seed(3);
    };
    // Capturing starts before the first Init, so that all messages of both matches are counted
    // together.
    testing::internal::CaptureStderr();
    spiel.Init();
    spiel.FormActivate();
    for (int zug = 0; zug < 6; ++zug) {
        spiel.PassButtonClick();
    }
    spiel.Init();
    spiel.FormActivate();
    spiel.PassButtonClick();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(lernstand.IstPausiert());
    EXPECT_EQ(hinweise.size(), 1u) << "one note, however many turns and matches follow";
    // One line break means one line on stderr in all; a message for each turn would give at least
    // seven, from six passes in the first match and one in the second.
    EXPECT_EQ(std::count(fehler.begin(), fehler.end(), '\n'), 1) << fehler;
    EXPECT_NE(fehler.find("Lernstand pausiert"), std::string::npos);
    EXPECT_FALSE(SpielVorbei) << "the match goes on";
}

TEST_F(Lernstand, KonfigurationBestimmtDenOrdner)
{
    // A line of the configuration and the folder expected from it; nullopt stands for a record
    // switched off.
    struct Fall
    {
        std::string zeile;
        std::optional<std::string> ordner;
    };
    // Only this folder is made. The folder "schule" never exists, so the cases with it show that a
    // path is returned without the folder being there.
    QDir(ordner.path()).mkpath("Klasse 4b");
    const std::string mitLeer = Pfad("Klasse 4b");
    const Fall faelle[] = {
        {"Lernstand=nein", std::nullopt},
        {"lernstand = NEIN", std::nullopt},
        {"Lernstand=" + Pfad("schule"), Pfad("schule")},
        {"Lernstand=" + mitLeer, mitLeer},
        // Relative to the configuration file's folder, wherever the program runs.
        {"Lernstand=schule", Pfad("schule")},
        {"Lernstand = Klasse 4b", mitLeer},
    };
    const std::string cfg = Pfad("wumpel.cfg");
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        // Each pass overwrites the file, so just one setting for the record is in it. The other
        // line shows that the setting is found when it is not the first.
        std::ofstream(cfg, std::ios::trunc) << "BingoZeit=JA\n" << fall.zeile << "\n";
        EXPECT_EQ(LernstandOrdner(cfg), fall.ordner);
    }
    // Without the setting the record is not off: a default folder is returned, of which only the
    // ending is checked.
    std::ofstream(cfg, std::ios::trunc) << "BingoZeit=JA\n";
    const std::optional<std::string> standard = LernstandOrdner(cfg);
    ASSERT_TRUE(standard.has_value());
    EXPECT_TRUE(standard->ends_with("/lernstand"));
}

TEST_F(Lernstand, LoginWirdZumSicherenDateinamen)
{
    // Bytes outside the allowed set become "%" and two hex digits, so "ö" gives two codes, one for
    // each UTF-8 byte. A dot is encoded only at the start. The percent sign is encoded too, which
    // keeps "a b" (a%20b) and "a%20b" (a%2520b) apart. The empty login gets a bare "%", which no
    // encoded login can produce.
    const std::pair<std::string, std::string> faelle[] = {
        {"kim", "kim"},
        {"Max.Muster_2-b", "Max.Muster_2-b"},
        {"../etc/passwd", "%2E.%2Fetc%2Fpasswd"},
        {"a b", "a%20b"},
        {"a%20b", "a%2520b"},
        {"Jörg", "J%C3%B6rg"},
        {"", "%"},
        {"C:\\x", "C%3A%5Cx"},
    };
    for (const auto &[login, name] : faelle) {
        EXPECT_EQ(SichererDateiname(login), name) << login;
    }
    EXPECT_EQ(LernstandDatei("/schule/lernstand", "../kim"), "/schule/lernstand/%2E.%2Fkim.sqlite");
}

// Builds a version-1 file by hand, without the later columns such as login and uuid, reads it, and
// then writes a match to it through TLernstand. The old row must survive with its values, and the
// new one must follow it.
TEST_F(Lernstand, DateiDerVersionEinsWirdAufgeruestet)
{
    const std::string datei = LernstandDatei(ordner.path().toStdString(), "kim");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "alt");
        db.setDatabaseName(QString::fromStdString(datei));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char *befehl : {
                 "CREATE TABLE spiele (id INTEGER PRIMARY KEY, beginn TEXT NOT NULL, ende TEXT, "
                 "links TEXT NOT NULL, rechts TEXT NOT NULL, art INTEGER NOT NULL, level INTEGER "
                 "NOT NULL, negativ INTEGER NOT NULL, sieger TEXT)",
                 "CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel INTEGER, zeit TEXT NOT NULL, "
                 "spieler TEXT NOT NULL, art INTEGER NOT NULL, level INTEGER NOT NULL, negativ "
                 "INTEGER NOT NULL, aufgabe TEXT NOT NULL, loesung TEXT NOT NULL, ergebnis TEXT "
                 "NOT NULL, sekunden REAL NOT NULL)",
                 "INSERT INTO spiele VALUES (1, '2025-11-02T08:00:00', NULL, 'Kim', 'PC', 301, 2, "
                 "0, NULL)",
                 "INSERT INTO zuege VALUES (1, 1, '2025-11-02T08:00:05', 'Kim', 301, 2, 0, "
                 "'3 x 4 =', '12', 'richtig', 4.5)",
                 "PRAGMA user_version = 1",
             }) {
            ASSERT_TRUE(q.exec(befehl)) << befehl;
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed; the block
    // above ends their lives first.
    QSqlDatabase::removeDatabase("alt");

    // Read as it is first, then upgraded by the next match and written on.
    std::vector<TZugZeile> vorher = Zeilen(datei);
    ASSERT_EQ(vorher.size(), 1u);
    EXPECT_EQ(vorher[0].Login, "kim") << "from the file's name";
    TLernstand lernstand(ordner.path().toStdString(), "kim");
    lernstand.SpielBegonnen("Kim", "PC", 301, 2, false);
    TZug zug;
    zug.Spieler = "Kim";
    zug.Art = 301;
    zug.Ergebnis = TZugErgebnis::Falsch;
    zug.Geklickt = "16";
    lernstand.ZugBeendet(zug);
    lernstand.SpielBeendet("PC");
    EXPECT_FALSE(lernstand.IstPausiert());
    EXPECT_EQ(Abfragen(datei, "PRAGMA user_version"), std::to_string(LernstandSchemaVersion));
    const std::vector<TZugZeile> nachher = Zeilen(datei);
    ASSERT_EQ(nachher.size(), 2u);
    EXPECT_EQ(nachher[0].Aufgabe, "3 x 4 =");
    EXPECT_EQ(nachher[0].Login, "kim");
    EXPECT_DOUBLE_EQ(nachher[0].Sekunden, 4.5);
    EXPECT_EQ(nachher[1].Geklickt, "16");
    // The old match was stored with a NULL winner. A count of 1 shows that SpielBeendet filled in
    // only the match begun here.
    EXPECT_EQ(Abfragen(datei, "SELECT count(*) FROM spiele WHERE sieger = 'PC'"), "1");
    // Every turn and match, the old ones too, has a UUID of its own and is
    // not yet sent to any server.
    EXPECT_EQ(Abfragen(datei,
                  "SELECT count(DISTINCT uuid) || '/' || count(*) || '/' || count(gesendet) FROM "
                  "zuege WHERE uuid LIKE '________-____-4___-____-____________'"),
        "2/2/0");
    // DISTINCT counts skip NULL, so 2 means that the old match has a UUID as well as the new one.
    // In the query on turns above, each "_" stands for exactly one character and the fixed 4 marks
    // a random UUID; count(gesendet) is 0 because it counts only values that are not NULL.
    EXPECT_EQ(Abfragen(datei, "SELECT count(DISTINCT uuid) FROM spiele"), "2");
}

// Every field of a CSV the program writes: a ";" or a quote stays in its
// field; what a spreadsheet would take for a formula or a truth value is
// shown as text behind a "'", a number stays a number, and controls show
// as marks.
TEST(LernstandCsv, KeinFeldWirdFormelOderWahrheitswert)
{
    // Controls are replaced before the start of the text is judged: a tab before "=1" becomes a
    // visible code, so no "'" is needed, while a blank before "=1" still needs one. A minus is
    // left alone only if the whole text is a number with a decimal comma: "-3,5" stays, "-3.5" and
    // "-1,5 + 2 =" do not.
    const std::pair<std::string, std::string> faelle[] = {
        {"Kim", "\"Kim\""},
        {"Kim; Lea", "\"Kim; Lea\""},
        {"Der \"Profi\"", "\"Der \"\"Profi\"\"\""},
        {"", "\"\""},
        {"=1+2", "\"'=1+2\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
        {"@SUM(1)", "\"'@SUM(1)\""},
        {"-", "\"'-\""},
        {"- 2", "\"'- 2\""},
        {"-1,5 + 2 =", "\"'-1,5 + 2 =\""},
        {" =1", "\"' =1\""},
        {"\t=1", "\"\\u{9}=1\""},
        {"\r=1", "\"\\u{D}=1\""},
        {"-3,5", "\"-3,5\""},
        {"3,5", "\"3,5\""},
        {"12", "\"12\""},
        {"-3.5", "\"'-3.5\""},
        {"falsch", "\"'falsch\""},
        {" WAHR ", "\"' WAHR \""},
        {"False", "\"'False\""},
        {"richtig", "\"richtig\""},
        {"Kim\x1B[31m", "\"Kim\\u{1B}[31m\""},
    };
    for (const auto &[text, feld] : faelle) {
        EXPECT_EQ(CsvFeld(text), feld) << text;
    }
}

// What reaches a teacher's terminal, table or spreadsheet: every control
// and every mark that turns a line's direction as its code, visible; other
// letters as they are.
TEST(LernstandCsv, SteuerzeichenWerdenSichtbar)
{
    // The text with the zero byte needs its length given, or it would end after "a". A byte that
    // is not valid UTF-8, such as FF, becomes the replacement character instead of a code.
    const std::pair<std::string, std::string> faelle[] = {
        {"Jürgen 1 x 1 ✓", "Jürgen 1 x 1 ✓"},
        {"Kim\x1B[31mRot", "Kim\\u{1B}[31mRot"},
        {"Kim\nLea\r\t", "Kim\\u{A}Lea\\u{D}\\u{9}"},
        {std::string("a\0b", 3), "a\\u{0}b"},
        {"a\x7F", "a\\u{7F}"},
        {"Kim\u009B31m", "Kim\\u{9B}31m"},
        {"\u202Emik", "\\u{202E}mik"},
        {"\u202A\u202D\u2066\u2069\u200E\u200F\u061C",
            "\\u{202A}\\u{202D}\\u{2066}\\u{2069}\\u{200E}\\u{200F}\\u{61C}"},
        {"\xFF", "\uFFFD"},
    };
    for (const auto &[text, sichtbar] : faelle) {
        EXPECT_EQ(Sichtbar(text), sichtbar) << text;
    }
}

TEST_F(Lernstand, MedianTabelle)
{
    // The values come unsorted. With an even count the median is the mean of the two middle ones:
    // 4, 1, 8, 2 sorted is 1, 2, 4, 8, giving (2 + 4) / 2 = 3. No values give 0.
    const std::pair<std::vector<double>, double> faelle[] = {
        {{}, 0}, {{3}, 3}, {{9, 1, 5}, 5}, {{4, 1, 8, 2}, 3}, {{2, 2, 2, 7}, 2}};
    for (const auto &[werte, median] : faelle) {
        EXPECT_DOUBLE_EQ(Median(werte), median);
    }
}

TEST_F(Lernstand, UnlesbareDateiWirdGenannt)
{
    std::ofstream(Pfad("kaputt.sqlite")) << "kein Lernstand";
    std::string fehler;
    EXPECT_FALSE(ZuegeLesen(
        Pfad("kaputt.sqlite"), {}, [](const TZugZeile &) {}, &fehler));
    EXPECT_NE(fehler.find("kaputt.sqlite"), std::string::npos) << fehler;
    // A missing file is an error too, not a record without turns. As fehler is used again, the
    // check for the new name also shows that the first message was replaced or added to.
    EXPECT_FALSE(ZuegeLesen(
        Pfad("fehlt.sqlite"), {}, [](const TZugZeile &) {}, &fehler));
    EXPECT_NE(fehler.find("fehlt.sqlite"), std::string::npos) << fehler;
}

} // namespace
