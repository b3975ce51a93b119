// A shared class folder as children who attack it would leave it: a file
// whose turns claim another child's login, a file whose owner has no name,
// a symbolic link to a child's file, files whose "zuege" is a view (one
// without end), a virtual table or computed as it is read, a journal made
// up to have the reader remove a file, and files beyond the readers'
// bounds. The teacher's class and the teacher's program count each turn for
// the owner of its file only, name every such file with its reason, and
// never hang.
#include "LernstandKlasse.h"

#include "KlassenOrdner.h"
#include "LernstandHilfen.h"
#include "LernstandTexte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

uid_t Benutzer(const char *name)
{
    const passwd *eintrag = ::getpwnam(name);
    if (eintrag == nullptr) {
        throw std::runtime_error(std::string("kein Benutzer ") + name);
    }
    return eintrag->pw_uid;
}

// A user number that names nobody on this machine.
uid_t OhneNamen()
{
    uid_t uid = 4242;
    while (::getpwuid(uid) != nullptr) {
        ++uid;
    }
    return uid;
}

std::string Name(const std::string &pfad)
{
    return QFileInfo(QString::fromStdString(pfad)).fileName().toStdString();
}

// The class folder: Nora's file (user nobody); Dana's (user daemon), three
// of whose five turns she has given to Nora's login; kim.sqlite, made by a
// user without a name, whose turns claim the login kim; and a link to
// Nora's file.
class FremdeDateien : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        DateiGeben(KindSchreiben(Ordner(), "nobody", "Nora", 4), Benutzer("nobody"));
        const std::string dana = KindSchreiben(Ordner(), "daemon", "Dana", 5);
        Ausfuehren(dana, {"UPDATE zuege SET login = 'nobody', spieler = 'Nora' WHERE id <= 3"});
        DateiGeben(dana, Benutzer("daemon"));
        DateiGeben(KindSchreiben(Ordner(), "kim", "Kim", 2), namenlos);
        ASSERT_EQ(::symlink("nobody.sqlite", Pfad("link.sqlite").c_str()), 0);
    }
    std::string Ordner() const { return ordner.path().toStdString(); }
    std::string Pfad(const std::string &name) const
    {
        return QDir(ordner.path()).filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir ordner;
    const uid_t namenlos = OhneNamen();
};

TEST_F(FremdeDateien, ZuegeZaehlenNurFuerDenBesitzerDerDatei)
{
    const TKlasse klasse = KlasseLesen(KlassenDateien(Ordner()));
    std::vector<std::string> kinder;
    for (const TKind &kind : klasse.Kinder) {
        kinder.push_back(Name(kind.Datei) + ": " + kind.Login + " " + kind.Spieler + " "
            + std::to_string(kind.Zuege.size()));
    }
    EXPECT_EQ(kinder,
        (std::vector<std::string> {
            "daemon.sqlite: daemon Dana 2", "nobody.sqlite: nobody Nora 4"}));

    std::map<std::string, std::string> gruende;
    for (const TNichtLesbar &datei : klasse.NichtLesbar) {
        gruende[Name(datei.Datei)] = datei.Grund;
    }
    const std::map<std::string, std::vector<std::string>> erwartet = {
        {"daemon.sqlite",
            {"dem Benutzer daemon", "einem anderen Login (nobody) zugeschrieben", "nicht gezählt"}},
        {"kim.sqlite", {"dem Benutzer " + std::to_string(namenlos) + ",", "(kim)"}},
        {"link.sqlite", {"symbolische Verknüpfung"}},
    };
    ASSERT_EQ(gruende.size(), erwartet.size());
    for (const auto &[datei, texte] : erwartet) {
        for (const std::string &text : texte) {
            EXPECT_NE(gruende[datei].find(text), std::string::npos)
                << datei << ": " << gruende[datei];
        }
    }
}

// The teacher's program on the folder, with a file whose "zuege" is a view
// without end beside it: it ends, names that file and Dana's, and counts
// Nora's four turns as hers and no more.
TEST_F(FremdeDateien, ProgrammEndetUndZaehltNurWasDemBesitzerGehoert)
{
    Ausfuehren(Pfad("schleife.sqlite"),
        {"CREATE VIEW zuege AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
         "SELECT n AS id, 'nobody' AS login, 'Nora' AS spieler, '2026-03-20T10:00:00' AS zeit, "
         "101 AS art, 1 AS level, 0 AS negativ, '1 + 1 =' AS aufgabe, '2' AS loesung, "
         "'richtig' AS ergebnis, NULL AS geklickt, NULL AS loesung_auf_brett, 4.5 AS sekunden, "
         "'' AS uuid FROM r",
            "PRAGMA user_version = 3"});
    QProcess programm;
    programm.start(QStringLiteral(ZIFFERLIX_LERNSTAND),
        {QStringLiteral("--ordner"), QString::fromStdString(Ordner())});
    ASSERT_TRUE(programm.waitForFinished(60000)) << "the program hangs";
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programm.exitCode(), 1);
    const std::string fehler = programm.readAllStandardError().toStdString();
    for (const std::string &text :
        {Pfad("schleife.sqlite") + "\": In der Datei ist \"zuege\" eine Sicht",
            Pfad("daemon.sqlite") + "\": Die Datei gehört dem Benutzer daemon",
            Pfad("link.sqlite") + "\": Die Datei ist eine symbolische Verknüpfung"}) {
        EXPECT_NE(fehler.find(text), std::string::npos) << text << "\n" << fehler;
    }
    const std::string art = "\t101 " + ArtName(101) + "\t";
    EXPECT_EQ(programm.readAllStandardOutput().toStdString(),
        "Dana (daemon)" + art + "2 Aufgaben\t100 % richtig\tMedian 4,5 s\n" + "Nora (nobody)" + art
            + "4 Aufgaben\t100 % richtig\tMedian 4,5 s\n");
}

// A file whose "zuege" or "spiele" is no plain table is not read, whatever
// reading it would cost.
TEST(KlasseGefaelschteTabellen, SichtenVirtuelleUndBerechneteTabellenSindNichtLesbar)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString tabelle = QStringLiteral(
        "CREATE TABLE zuege (id INTEGER PRIMARY KEY, spiel INTEGER, zeit TEXT, login TEXT, "
        "spieler TEXT, art INTEGER, level INTEGER, negativ INTEGER, aufgabe TEXT %1, loesung "
        "TEXT, ergebnis TEXT, geklickt TEXT, loesung_auf_brett INTEGER, sekunden REAL, uuid "
        "TEXT, gesendet INTEGER)");
    const QString zeile = QStringLiteral(
        "INSERT INTO zuege (id, zeit, login, spieler, art, level, negativ, loesung, ergebnis, "
        "sekunden) VALUES (1, '2026-03-20T10:00:00', 'kim', 'Kim', 101, 1, 0, '2', 'richtig', 1)");
    const QString endlos = QStringLiteral(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n AS id FROM r");
    struct TFall
    {
        std::string name;
        std::vector<QString> befehle;
        std::string grund;
    };
    const TFall faelle[] = {
        {"gross", {QStringLiteral("CREATE VIEW ZUEGE AS ") + endlos}, "\"ZUEGE\" eine Sicht"},
        {"spiele",
            {tabelle.arg(QString()), zeile, QStringLiteral("CREATE VIEW spiele AS ") + endlos},
            "\"spiele\" eine Sicht"},
        {"virtuell",
            {QStringLiteral("CREATE VIRTUAL TABLE zuege USING fts5(zeit, login, spieler, art, "
                            "level, negativ, aufgabe, loesung, ergebnis, geklickt, "
                            "loesung_auf_brett, sekunden, uuid)")},
            "\"zuege\" eine virtuelle Tabelle"},
        {"berechnet",
            {tabelle.arg(
                 QStringLiteral("GENERATED ALWAYS AS (printf('%.*c', 100000000, 'a')) VIRTUAL")),
                zeile},
            "\"zuege\" eine Tabelle mit berechneten Spalten"},
    };
    std::vector<std::string> dateien;
    for (const TFall &fall : faelle) {
        dateien.push_back(QDir(ordner.path())
                              .filePath(QString::fromStdString(fall.name + ".sqlite"))
                              .toStdString());
        std::vector<QString> befehle = fall.befehle;
        befehle.push_back(QStringLiteral("PRAGMA user_version = 3"));
        Ausfuehren(dateien.back(), befehle);
    }
    const TKlasse klasse = KlasseLesen(dateien);
    EXPECT_TRUE(klasse.Kinder.empty());
    ASSERT_EQ(klasse.NichtLesbar.size(), std::size(faelle));
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        EXPECT_EQ(klasse.NichtLesbar[i].Datei, dateien[i]);
        EXPECT_NE(klasse.NichtLesbar[i].Grund.find(faelle[i].grund), std::string::npos)
            << klasse.NichtLesbar[i].Grund;
    }
}

// The bounds on turns and on SQLite's steps: a file beyond either is not
// read; the steps allowed for each turn of the bound on turns read a file
// of ordinary turns whole.
TEST(KlasseGefaelschteTabellen, GrenzenFuerZuegeUndSchritte)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    constexpr std::size_t Anzahl = 1000;
    const std::string datei = KindSchreiben(ordner.path().toStdString(), "kim", "Kim", 1);
    Ausfuehren(datei,
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        "%1) INSERT INTO zuege (spiel, zeit, login, spieler, art, level, negativ, "
                        "aufgabe, loesung, ergebnis, sekunden, uuid) SELECT 1, "
                        "'2026-03-20T10:00:00', 'kim', 'Kim', 101, 1, 0, i || ' + 1 =', i + 1, "
                        "'richtig', 4.5, lower(hex(randomblob(16))) FROM n")
                .arg(Anzahl)});
    const TLeseGrenzen standard;
    const long long jeZug = standard.Schritte / static_cast<long long>(standard.Zuege);
    struct TFall
    {
        TLeseGrenzen grenzen;
        std::string grund; // empty: read whole
    };
    const TFall faelle[] = {
        {{}, ""},
        {{.Zuege = Anzahl}, ""},
        {{.Zuege = Anzahl - 1}, "mehr als 999 Züge"},
        {{.Schritte = jeZug * static_cast<long long>(Anzahl)}, ""},
        {{.Schritte = 1000}, "mehr als 1.000 Rechenschritte"},
    };
    for (const TFall &fall : faelle) {
        SCOPED_TRACE(fall.grund);
        std::size_t gelesen = 0;
        std::string fehler;
        const bool gut = ZuegeLesen(
            datei, {}, [&](const TZugZeile &) { ++gelesen; }, &fehler, nullptr, fall.grenzen);
        EXPECT_EQ(gut, fall.grund.empty()) << fehler;
        EXPECT_EQ(gelesen, gut ? Anzahl : 0);
        if (!gut) {
            EXPECT_NE(fehler.find(fall.grund), std::string::npos) << fehler;
        }
    }
}

// A journal made up by a file's owner names another file as the journal
// of several files: SQLite, taking the journal back, would remove that file.
// Another user's file is only read, so the teacher's file stays; read as
// its owner's own, the same file is taken back, and the other one is gone
// (so the journal is one that SQLite acts on).
TEST(KlasseGefaelschteTabellen, FremdesJournalLaesstKeineDateiEntfernen)
{
    QTemporaryDir ordner;
    QTemporaryDir lehrer;
    ASSERT_TRUE(ordner.isValid() && lehrer.isValid());
    const std::string opfer = lehrer.filePath(QStringLiteral("noten.ods")).toStdString();
    std::ofstream(opfer) << "Noten der Klasse 4b\n";
    const std::string datei = KindSchreiben(ordner.path().toStdString(), "nobody", "Nora", 3);
    const auto seite = static_cast<uint32_t>(std::stoul(Abfragen(datei, "PRAGMA page_size")));
    ASSERT_NO_FATAL_FAILURE(HalbGeschrieben(datei));
    {
        // The name of the journal of several files, as SQLite writes it at a
        // journal's end: SQLite's page number of its lock byte, the name, its
        // length and checksum, and SQLite's journal magic.
        std::string anhang;
        const auto zahl = [&anhang](uint32_t wert) {
            for (int stelle = 24; stelle >= 0; stelle -= 8) {
                anhang += static_cast<char>((wert >> stelle) & 0xff);
            }
        };
        uint32_t summe = 0;
        for (const char zeichen : opfer) {
            summe += static_cast<uint32_t>(static_cast<signed char>(zeichen));
        }
        zahl(0x40000000 / seite + 1);
        anhang += opfer;
        zahl(static_cast<uint32_t>(opfer.size()));
        zahl(summe);
        anhang += std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        const std::string journal = datei + "-journal";
        const std::size_t laenge = Inhalt(journal).size();
        std::ofstream(journal, std::ios::binary | std::ios::app)
            << std::string((512 - laenge % 512) % 512, '\0') << anhang;
    }
    const std::string journalVorher = Inhalt(datei + "-journal");

    DateiGeben(datei, Benutzer("nobody"));
    std::string fehler;
    EXPECT_FALSE(ZuegeLesen(
        datei, {}, [](const TZugZeile &) {}, &fehler));
    EXPECT_NE(fehler.find("unterbrochenes Schreiben"), std::string::npos) << fehler;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(opfer)));
    EXPECT_EQ(Inhalt(datei + "-journal"), journalVorher);

    DateiGeben(datei, ::geteuid());
    EXPECT_EQ(Zeilen(datei).size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(opfer)));
}

} // namespace
