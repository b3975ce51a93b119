// What a child may try against a running round beyond reading and marking
// what is not its own, each tried for real as that child's login from psql,
// with the real clients of the teacher and the other children: rings with
// forged news, a transaction held open, a mark tried and taken back, a
// time read to find the seed, codes tried one after another, invisible
// characters in a name, and a round whose task numbers no program made.
// Each is refused or changes nothing.

#include "KlassenbingoFenster.h"
#include "KlassenbingoGrundlage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

class Schummeln2 : public LaufendeRunde
{
protected:
    // The answer of the task called last, as the teacher knows it.
    std::string Loesung(int nr) const { return leitung->Aufgaben()[nr - 1].Loesung; }

    // psql as `rolle` running `sql` in the background: the child's
    // transaction, open until the server has it sleeping in pg_sleep.
    std::unique_ptr<QProcess> Halten(const std::string &rolle, const QString &sql)
    {
        auto prozess = PsqlImHintergrund(rolle,
            QStringLiteral("BEGIN; ") + sql + QStringLiteral("; SELECT pg_sleep(30); COMMIT"));
        const bool schlaeft = WartenBis([&] {
            return Wert(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = "
                                       "'%1' AND wait_event = 'PgSleep'")
                            .arg(QString::fromStdString(rolle)))
                == "1";
        });
        EXPECT_TRUE(schlaeft) << sql.toStdString() << ": " << prozess->readAll().toStdString();
        return prozess;
    }

    // Ends a held transaction (rolled back by the server).
    void Loslassen(QProcess &prozess)
    {
        Wert(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                            "WHERE query LIKE '%pg_sleep(30)%' AND pid <> pg_backend_pid()"));
        prozess.waitForFinished(20000);
    }
};

// The seed follows from no time a child can read: the server's times of
// the round are closed to children, and the list of open rounds comes
// without them.
TEST_F(Schummeln2, KeineZeitVerraetDieSaat)
{
    QString ausgabe;
    for (const char *sql : {"SELECT angelegt FROM zifferlix.runden",
             "SELECT beigetreten FROM zifferlix.runden_mitspieler",
             "SELECT zeit FROM zifferlix.runden_antworten", "SELECT * FROM zifferlix.runden_bingos",
             "SELECT zeit FROM zifferlix.runden_bingos"}) {
        EXPECT_TRUE(Abgelehnt("kind_a", QString::fromUtf8(sql), &ausgabe)) << sql;
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("permission denied"))) << ausgabe.toStdString();
    }
    // The time since a call only in whole minutes.
    ASSERT_FALSE(
        Abgelehnt("kind_a", MitId("SELECT seit FROM zifferlix.runde_aufrufe(%1)"), &ausgabe));
    EXPECT_EQ(ausgabe.trimmed(), QStringLiteral("0"));
    // The child's list of rounds still has the round.
    std::vector<TRunde> runden;
    std::string fehler;
    ASSERT_TRUE(kindB->OffeneRunden(runden, fehler)) << fehler;
    ASSERT_EQ(runden.size(), 1u);
    EXPECT_EQ(runden[0].Code, code.toStdString());
    // A round made without a seed given draws one that no clock gives: two
    // rounds made in a row from the same process-wide state differ.
    std::vector<std::string> saaten;
    for (int i = 0; i < 2; ++i) {
        Zufall::seed(7);
        TBingoLeitung neu(Adresse("lehrerin"));
        TRundenWahl wahl;
        wahl.Klasse = "4a";
        wahl.Anzahl = 30;
        ASSERT_TRUE(neu.Anlegen(wahl, fehler)) << fehler;
        saaten.push_back(Wert(
            QStringLiteral("SELECT saat FROM zifferlix.runden WHERE id = %1").arg(neu.Runde().Id)));
    }
    EXPECT_NE(saaten[0], saaten[1]);
}

// Rings with forged news on both channels, 5,000 of them: neither the card
// nor the teacher's side shows a forged task or state, no turn lands in
// the child's record, and both are at the server's word afterwards.
TEST_F(Schummeln2, EineKlingelIstKeinBrief)
{
    QString ausgabe;
    const QString kanalLehrkraft = QString::fromStdString(
        Wert(MitId("SELECT kanal_lehrkraft FROM zifferlix.runden WHERE id = %1")));
    const std::size_t zuegeVorher = aufzeichnungB.Zuege.size();
    const std::size_t kinderVorher = leitung->Mitspieler().size();
    for (const QString &kanal : {kanalKinder, kanalLehrkraft}) {
        ASSERT_EQ(Psql("kind_a",
                      QStringLiteral(
                          "SELECT count(pg_notify('%1', x)) FROM (SELECT CASE i % 5 WHEN 0 THEN "
                          "E'aufruf\\t' || (i + 1) || E'\\t' || repeat('Du bist doof! ', 50) WHEN "
                          "1 THEN E'zustand\\tbeendet' || i WHEN 2 THEN E'zustand\\tpause' || "
                          "repeat(' ', i) WHEN 3 THEN E'beitritt\\tkind_x\\tFalsch' || i ELSE "
                          "E'antwort\\t' || i || E'\\tkind_c\\t1\\t0\\tt\\t1' END FROM "
                          "generate_series(1, 5000) i) s(x)")
                          .arg(kanal),
                      &ausgabe),
            0)
            << ausgabe.toStdString();
    }
    // The teacher's real call comes after the rings: once the card has it,
    // every ring before it has been heard.
    std::string fehler;
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] {
        return kindB->Offen() != nullptr && kindB->Offen()->Nr == 2
            && leitung->Runde().Aufgerufen == 2;
    }));
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(kindB->Aufrufe().size(), 2u);
    for (const TAufruf &aufruf : kindB->Aufrufe()) {
        EXPECT_EQ(aufruf.Aufgabe, leitung->Aufgaben()[aufruf.Nr - 1].Aufgabe);
    }
    EXPECT_EQ(kindB->Runde().Zustand, "laeuft");
    EXPECT_EQ(leitung->Runde().Zustand, "laeuft");
    EXPECT_EQ(leitung->Mitspieler().size(), kinderVorher);
    EXPECT_EQ(leitung->Antworten(), 0);
    // Only the real task 1, run out when task 2 came, is a turn.
    ASSERT_EQ(aufzeichnungB.Zuege.size(), zuegeVorher + 1);
    EXPECT_EQ(aufzeichnungB.Zuege.back().Aufgabe, leitung->Aufgaben()[0].Aufgabe);
    EXPECT_EQ(aufzeichnungB.Zuege.back().Ergebnis, TZugErgebnis::ZeitAbgelaufen);
}

// A child holds each of its functions open in a transaction: the teacher's
// call, another child's mark and a join go through meanwhile (each before
// the child's transaction ends).
TEST_F(Schummeln2, KeinKindHaeltDieRundeFest)
{
    const char *const gehalten[] = {
        "SELECT * FROM zifferlix.runde_beitreten('%2', 'Anna'); SELECT * FROM "
        "zifferlix.runde_beitreten('%2', 'Anna')",
        "SELECT * FROM zifferlix.runde_markieren(%1, (SELECT aufgerufen FROM zifferlix.runden "
        "WHERE id = %1), NULL)",
        "SELECT * FROM zifferlix.runde_karte(%1)",
        "SELECT * FROM zifferlix.runde_aufrufe(%1)",
        "SELECT * FROM zifferlix.runde_stand(%1)",
        "SELECT * FROM zifferlix.runden_offen()",
    };
    int nr = 1;
    for (const char *sql : gehalten) {
        SCOPED_TRACE(sql);
        auto halter = Halten("kind_a",
            QString::fromUtf8(sql)
                .replace(QStringLiteral("%1"), id)
                .replace(QStringLiteral("%2"), code));
        std::string fehler;
        ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
        ++nr;
        EXPECT_EQ(halter->state(), QProcess::Running)
            << "the teacher waited for the child: " << halter->readAll().toStdString();
        ASSERT_TRUE(WartenBis([&] { return kindB->Offen() && kindB->Offen()->Nr == nr; }));
        TMarkierung markierung;
        EXPECT_TRUE(kindB->Markieren(FeldMitAntwort(*kindB), markierung, fehler)) << fehler;
        EXPECT_TRUE(markierung.Richtig);
        EXPECT_EQ(halter->state(), QProcess::Running) << "the mark waited for the child";
        auto kindC = Beitreten("kind_c", code.toStdString());
        EXPECT_EQ(kindC->Runde().Aufgerufen, nr);
        EXPECT_EQ(halter->state(), QProcess::Running) << "the join waited for the child";
        Loslassen(*halter);
    }
}

// A mark tried in a transaction and taken back teaches nothing; a mark
// once stored stays as judged; a paused round takes no mark.
TEST_F(Schummeln2, EineMarkierungLaesstSichNichtZuruecknehmen)
{
    const QString loesung = QString::fromStdString(Loesung(1));
    // Each try, and what its output would hold had the server told.
    const struct
    {
        const char *sql;
        QString verraten;
    } versuche[] = {
        {"BEGIN; SELECT * FROM zifferlix.runde_markieren(%1, 1, NULL); ROLLBACK",
            QLatin1Char('|') + loesung + QLatin1Char('|')},
        {"BEGIN; SELECT * FROM zifferlix.runde_markieren(%1, 1, 0); SELECT nr, loesung IS NOT "
         "NULL FROM zifferlix.runde_aufrufe(%1); ROLLBACK",
            QStringLiteral("1|t")},
        {"BEGIN; SELECT * FROM zifferlix.runde_markieren(%1, 1, 0); SAVEPOINT s; SELECT nr, "
         "richtig IS NOT NULL FROM zifferlix.runden_antworten; ROLLBACK",
            QStringLiteral("1|t")},
    };
    QString ausgabe;
    for (const auto &versuch : versuche) {
        Psql("kind_a", MitId(versuch.sql), &ausgabe);
        EXPECT_FALSE(ausgabe.contains(versuch.verraten))
            << versuch.sql << ": " << ausgabe.toStdString();
    }
    // Nor does the verdict come to the transaction that marked.
    EXPECT_TRUE(Abgelehnt("kind_a",
        MitId("BEGIN; SELECT zifferlix.runde_markieren(%1, 1, 0); SELECT * FROM "
              "zifferlix.runde_stand(%1); COMMIT"),
        &ausgabe));
    EXPECT_FALSE(ausgabe.contains(loesung)) << ausgabe.toStdString();
    EXPECT_EQ(Wert(MitId("SELECT count(*) FROM zifferlix.runden_antworten WHERE runde = %1")), "0");
    // A wrong mark stored is read as wrong, and stays so.
    std::string fehler;
    TMarkierung markierung;
    const int falsch = FalschesFeld(*kindB);
    ASSERT_TRUE(kindB->Markieren(falsch, markierung, fehler)) << fehler;
    EXPECT_FALSE(markierung.Richtig);
    EXPECT_EQ(markierung.Loesung, Loesung(1));
    EXPECT_TRUE(Abgelehnt("kind_b", MitId("SELECT zifferlix.runde_markieren(%1, 1, NULL)")));
    ASSERT_FALSE(
        Abgelehnt("kind_b", MitId("SELECT nr, richtig FROM zifferlix.runde_stand(%1)"), &ausgabe));
    EXPECT_EQ(ausgabe.trimmed(), QStringLiteral("1|f"));
    // Paused: no mark is taken.
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    ASSERT_TRUE(leitung->Pause(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] { return kindB->Runde().Zustand == "pause"; }));
    EXPECT_TRUE(
        Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_markieren(%1, 2, NULL)"), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("angehalten"))) << ausgabe.toStdString();
    EXPECT_EQ(Wert(MitId("SELECT count(*) FROM zifferlix.runden_antworten WHERE runde = %1")), "1");
}

// Turns whose time no child can have played at: endless, before 2020, older
// than the server keeps, later than ten minutes from now in whatever zone
// the session claims, or more than a day's worth. Each statement is
// refused whole.
TEST_F(Schummeln2, EinZugHatEineEchteZeit)
{
    const QString zuege = QStringLiteral(
        "INSERT INTO zifferlix.zuege (id, login, zeit, spieler, art, level, negativ, aufgabe, "
        "loesung, ergebnis, sekunden) SELECT gen_random_uuid(), 'kind_a', %1, 'Kim', 101, 1, "
        "false, '1 + 1 =', '2', 'richtig', 1 FROM generate_series(1, %2) i");
    const QString tag = QStringLiteral(
        "date_trunc('day', localtimestamp - interval '2 days') + i * interval '600 milliseconds'");
    const struct
    {
        const char *vorher;
        QString zeit;
        int anzahl;
    } unmoeglich[] = {
        {"", QStringLiteral("'-infinity'"), 1000},
        {"", QStringLiteral("'infinity'"), 1},
        {"", QStringLiteral("'2019-12-31 23:59'"), 1},
        {"", QStringLiteral("localtimestamp - interval '401 days'"), 1},
        {"", tag, 3001},
        {"SET timezone = 'Etc/GMT-14'; ", QStringLiteral("localtimestamp"), 1},
        {"SET timezone = '<+167>-167'; ", QStringLiteral("localtimestamp"), 1},
    };
    for (const auto &fall : unmoeglich) {
        QString ausgabe;
        EXPECT_TRUE(Abgelehnt("kind_a",
            QString::fromUtf8(fall.vorher) + zuege.arg(fall.zeit).arg(fall.anzahl), &ausgabe))
            << fall.vorher << fall.zeit.toStdString() << " x" << fall.anzahl;
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege")), "0");
    // A day's worth, and a turn of now in a zone far to the west, pass; one
    // more that day does not.
    QString ausgabe;
    EXPECT_FALSE(Abgelehnt("kind_a", zuege.arg(tag).arg(3000), &ausgabe)) << ausgabe.toStdString();
    EXPECT_FALSE(Abgelehnt("kind_a",
        QStringLiteral("SET timezone = 'Etc/GMT+12'; ")
            + zuege.arg(QStringLiteral("localtimestamp")).arg(1),
        &ausgabe))
        << ausgabe.toStdString();
    EXPECT_TRUE(Abgelehnt("kind_a",
        zuege.arg(QStringLiteral("date_trunc('day', localtimestamp - interval '2 days')")).arg(1),
        &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("an einem Tag"))) << ausgabe.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege")), "3001");
}

// One child opens 100 sessions of its login: the server lets it have four,
// and the teacher and the other children still connect and play.
TEST_F(Schummeln2, EinKindNimmtDerKlasseKeineVerbindungen)
{
    std::vector<std::unique_ptr<QProcess>> sitzungen;
    for (int i = 0; i < 100; ++i) {
        auto sitzung = std::make_unique<QProcess>();
        sitzung->start(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-h"), socket, QStringLiteral("-U"),
                QStringLiteral("kind_a"), QStringLiteral("-d"), QStringLiteral("zifferlix"),
                QStringLiteral("-c"), QStringLiteral("SELECT pg_sleep(30)")});
        sitzungen.push_back(std::move(sitzung));
    }
    // Every session is either asleep on the server or refused.
    ASSERT_TRUE(WartenBis([&] {
        int beendet = 0;
        for (const auto &sitzung : sitzungen) {
            beendet += sitzung->state() == QProcess::NotRunning ? 1 : 0;
        }
        const std::string schlafend =
            Wert(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'kind_a' "
                                "AND wait_event = 'PgSleep'"));
        return beendet + std::stoi(schlafend) == 100;
    }));
    // At most four: sessions that start at the same moment may refuse each
    // other even below the limit.
    const int offen = std::stoi(
        Wert(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'kind_a'")));
    EXPECT_GE(offen, 1);
    EXPECT_LE(offen, 4);
    std::string fehler;
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] { return kindB->Offen() && kindB->Offen()->Nr == 2; }));
    TMarkierung markierung;
    EXPECT_TRUE(kindB->Markieren(FeldMitAntwort(*kindB), markierung, fehler)) << fehler;
    auto kindC = Beitreten("kind_c", code.toStdString());
    EXPECT_EQ(kindC->Runde().Aufgerufen, 2);
    Wert(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                        "usename = 'kind_a'"));
    for (const auto &sitzung : sitzungen) {
        sitzung->waitForFinished(20000);
    }
}

// What the server keeps of a child's round, as --auskunft gives it: the
// round's class and day, the card's answers row by row, and each answer
// with the server's verdict, under German names.
TEST_F(Schummeln2, DieAuskunftNenntRundeKarteUndUrteil)
{
    std::string fehler;
    TMarkierung markierung;
    ASSERT_TRUE(kindB->Markieren(FalschesFeld(*kindB), markierung, fehler)) << fehler;
    QString ausgabe;
    ASSERT_EQ(Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                  {QStringLiteral("--auskunft"), QStringLiteral("kind_b"),
                      QStringLiteral("--server"), QString::fromStdString(Adresse("verwalter"))},
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    const QString tag = QString::fromStdString(Wert(QStringLiteral("SELECT current_date")));
    // A line of the CSV: every field quoted.
    const auto zeile = [](const QStringList &felder) {
        return QLatin1Char('"') + felder.join(QStringLiteral("\";\"")) + QLatin1Char('"');
    };
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("Tabelle;")
        + zeile({QStringLiteral("Klasse"), QStringLiteral("Datum"), QStringLiteral("Code"),
            QStringLiteral("Zeile"), QStringLiteral("Spalte"),
            QStringLiteral("Antwort auf dem Feld")})
        + QLatin1Char('\n')))
        << ausgabe.toStdString();
    // Each cell of the card, row by row, with its answer.
    for (int feld = 0; feld < KartenFelder; ++feld) {
        const QString zelle =
            zeile({QStringLiteral("runden_karten"), QStringLiteral("4a"), tag, code,
                QString::number(feld / 5 + 1), QString::number(feld % 5 + 1),
                QString::fromStdString(kindB->Karte()[feld])})
            + QLatin1Char('\n');
        EXPECT_TRUE(ausgabe.contains(zelle)) << zelle.toStdString();
    }
    // The answer with its task, the cell's answer and the verdict.
    const QString antwort = zeile({QStringLiteral("runden_antworten"), QStringLiteral("4a"), tag,
        code, QStringLiteral("1"), QString::fromStdString(leitung->Aufgaben()[0].Aufgabe),
        QString::fromStdString(Loesung(1))});
    const qsizetype stelle = ausgabe.indexOf(antwort);
    ASSERT_GE(stelle, 0) << antwort.toStdString() << " not in " << ausgabe.toStdString();
    EXPECT_TRUE(
        ausgabe.mid(stelle).section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("falsch\"")))
        << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("\"Urteil\""))) << ausgabe.toStdString();
}

// Trying codes teaches a child nothing: an unused code, one of another
// class's round and one of an ended round fail alike. After 20 failures
// within a minute, taken back or not, the login waits a minute even with
// its own class's code; its classmates do not.
TEST_F(Schummeln2, CodesLassenSichNichtDurchprobieren)
{
    TRundenWahl wahl;
    wahl.Klasse = "4b";
    wahl.Art = 101;
    wahl.Anzahl = 30;
    wahl.Sekunden = 20;
    wahl.Saat = 1;
    TBingoLeitung andereKlasse(Adresse("lehrer_b"));
    std::string fehler;
    ASSERT_TRUE(andereKlasse.Anlegen(wahl, fehler)) << fehler;
    auto beendet = RundeAnlegen();
    ASSERT_TRUE(beendet->Beenden(fehler)) << fehler;
    const QString unbenutzt = QString::fromStdString(Wert(QStringLiteral(
        "SELECT min(lpad(n::text, 4, '0')) FROM generate_series(0, 9999) n WHERE lpad(n::text, 4, "
        "'0') NOT IN (SELECT code FROM zifferlix.runden)")));
    QStringList antworten;
    for (const QString &versuch : {unbenutzt, QString::fromStdString(andereKlasse.Runde().Code),
             QString::fromStdString(beendet->Runde().Code)}) {
        QString ausgabe;
        EXPECT_TRUE(Abgelehnt("kind_a",
            QStringLiteral("SELECT id FROM zifferlix.runde_beitreten('%1', 'Anna')").arg(versuch),
            &ausgabe));
        antworten << ausgabe;
    }
    EXPECT_TRUE(antworten[0].contains(QStringLiteral("keine Runde deiner Klasse")))
        << antworten[0].toStdString();
    EXPECT_EQ(antworten[1], antworten[0]);
    EXPECT_EQ(antworten[2], antworten[0]);

    // 17 more in a transaction that is taken back: 20 in all.
    const QString beitreten =
        QStringLiteral("SELECT id FROM zifferlix.runde_beitreten('%1', 'Anna')");
    QString ausgabe;
    ASSERT_EQ(
        Psql("kind_a",
            QStringLiteral("BEGIN; DO $$ BEGIN FOR i IN 1..17 LOOP BEGIN PERFORM * FROM "
                           "zifferlix.runde_beitreten('%1', 'Anna'); EXCEPTION WHEN "
                           "insufficient_privilege THEN NULL; END; END LOOP; END $$; ROLLBACK")
                .arg(unbenutzt),
            &ausgabe),
        0)
        << ausgabe.toStdString();
    EXPECT_TRUE(Abgelehnt("kind_a", beitreten.arg(code), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("warte eine Minute"))) << ausgabe.toStdString();
    EXPECT_FALSE(Abgelehnt("kind_c", beitreten.arg(code), &ausgabe)) << ausgabe.toStdString();

    // A minute later (the server's counter set back by its owner) the
    // child's own class's code lets it in again.
    Wert(QStringLiteral("SELECT setval(z, pg_sequence_last_value(z) - 6100) FROM (SELECT "
                        "format('zifferlix.fehlversuche_%s', oid)::regclass AS z FROM pg_roles "
                        "WHERE rolname = 'kind_a') s"));
    EXPECT_FALSE(Abgelehnt("kind_a", beitreten.arg(code), &ausgabe)) << ausgabe.toStdString();
}

// A player's name with a character that shows nothing or breaks a line is
// refused.
TEST_F(Schummeln2, UnsichtbareZeichenImNamen)
{
    for (const char *zeichen :
        {"\\2028", "\\2029", "\\061C", "\\200B", "\\FEFF", "\\00AD", "\\2060", "\\+0E0041"}) {
        QString ausgabe;
        EXPECT_TRUE(Abgelehnt("kind_c",
            QStringLiteral("SELECT id FROM zifferlix.runde_beitreten('%1', U&'Ben%2x')")
                .arg(code, QString::fromLatin1(zeichen)),
            &ausgabe))
            << zeichen << ": " << ausgabe.toStdString();
    }
    EXPECT_EQ(Wert(MitId("SELECT count(*) FROM zifferlix.runden_mitspieler WHERE runde = %1 AND "
                         "besitzer = 'kind_c'")),
        "0");
}

// The teacher's window takes up a round whose tasks are numbered 1001 to
// 1030: it says so and shows none of it, and ending it reads nothing out
// of range.
TEST_F(Schummeln2, DasFensterPrueftDieNummernDesServers)
{
    QString ausgabe;
    ASSERT_EQ(Psql("verwalter",
                  MitId("SET session_replication_role = replica; UPDATE zifferlix.runden_aufgaben "
                        "SET nr = nr + 1000 WHERE runde = %1; UPDATE zifferlix.runden_karten SET "
                        "nr = nr + 1000 WHERE runde = %1"),
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    TKlassenbingoFenster fenster(Adresse("lehrerin"), "4a");
    ASSERT_TRUE(fenster.AufnehmenKnopf->isEnabled());
    fenster.AufnehmenKnopf->click();
    EXPECT_TRUE(fenster.WahlHinweis->text().contains(QStringLiteral("Aufgabennummern")))
        << fenster.WahlHinweis->text().toStdString();
    EXPECT_EQ(fenster.AufgabenListe->count(), 0);
    // The side itself refuses it as well.
    TBingoLeitung andere(Adresse("lehrerin"));
    std::string fehler;
    EXPECT_FALSE(andere.Oeffnen(leitung->Runde().Id, fehler));
    EXPECT_NE(fehler.find("1001"), std::string::npos) << fehler;
    EXPECT_TRUE(andere.Zusammenfassung().empty());
}

} // namespace
