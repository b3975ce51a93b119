// Whole rounds of Klassenbingo through the real clients of the teacher and
// the children against the test's own PostgreSQL 15: marks, counts per task,
// the bingo order, the cards as dealt, the learning record, a child who
// comes back, a teacher's window taken up again, a server that goes away,
// and a mark numbered first but stored last.

#include "KlassenbingoGrundlage.h"

#include "Lernstand.h"

#include <QProcess>

#include <map>
#include <memory>
#include <set>

namespace {

TEST_F(KlassenbingoTest, DreiKinderSpielenEineGanzeRunde)
{
    auto leitung = RundeAnlegen(30);
    ASSERT_TRUE(leitung);
    const std::string code = leitung->Runde().Code;
    ASSERT_EQ(code.size(), 4u);
    TAufzeichnungAttrappe aufzeichnungA;
    TAufzeichnungAttrappe aufzeichnungB;
    TAufzeichnungAttrappe aufzeichnungC;
    std::map<std::string, std::unique_ptr<TBingoMitspieler>> kinder;
    kinder["kind_a"] = Beitreten("kind_a", code, &aufzeichnungA);
    kinder["kind_b"] = Beitreten("kind_b", code, &aufzeichnungB);
    kinder["kind_c"] = Beitreten("kind_c", code, &aufzeichnungC);
    ASSERT_TRUE(WartenBis([&] { return leitung->Mitspieler().size() == 3; }));
    EXPECT_EQ(leitung->Mitspieler()[1].Name, "Name kind_b");
    // A child finds the round among the open ones of its classes; a child of
    // another class does not.
    std::vector<TRunde> offen;
    std::string grund;
    ASSERT_TRUE(kinder["kind_a"]->OffeneRunden(offen, grund)) << grund;
    ASSERT_EQ(offen.size(), 1u);
    EXPECT_EQ(offen[0].Code, code);
    TBingoMitspieler fremd(Adresse("kind_x"), "X");
    ASSERT_TRUE(fremd.OffeneRunden(offen, grund)) << grund;
    EXPECT_TRUE(offen.empty());

    // Each card is the one dealt from the round's seed and the login, and
    // holds 25 different answers of the round.
    std::string fehler;
    const auto gezogen = RundenAufgabenZiehen({"4a", 101, 1, false, 30, 20, 4711}, 4711, fehler);
    ASSERT_EQ(gezogen.size(), 30u) << fehler;
    for (const auto &[login, kind] : kinder) {
        const std::vector<int> plaetze = KarteAusteilen(gezogen.size(), 4711, login);
        for (int feld = 0; feld < KartenFelder; ++feld) {
            EXPECT_EQ(kind->Karte()[feld], gezogen[plaetze[feld]].Loesung) << login << feld;
        }
    }
    EXPECT_NE(kinder["kind_a"]->Karte(), kinder["kind_b"]->Karte());

    // kind_a answers every task right, kind_b gets every third wrong,
    // kind_c answers every other task only.
    std::map<int, std::pair<int, int>> erwartet; // task: right, wrong
    std::vector<std::string> bingoFolge;
    int marken = 0;
    for (int nr = 1; nr <= 30; ++nr) {
        ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
        ASSERT_TRUE(WartenBis([&] {
            for (const auto &[login, kind] : kinder) {
                if (kind->Aufrufe().size() != static_cast<std::size_t>(nr)) {
                    return false;
                }
            }
            return true;
        })) << "task "
            << nr << " did not reach every child";
        for (const auto &[login, kind] : kinder) {
            ASSERT_NE(kind->Offen(), nullptr);
            EXPECT_EQ(kind->Offen()->Nr, nr);
            EXPECT_TRUE(kind->Offen()->Loesung.empty()) << "the answer came with the call";
            if (login == "kind_c" && nr % 2 == 0) {
                continue;
            }
            const bool falsch = login == "kind_b" && nr % 3 == 0;
            const int feld = falsch ? FalschesFeld(*kind) : FeldMitAntwort(*kind);
            TMarkierung markierung;
            ASSERT_TRUE(kind->Markieren(feld, markierung, fehler)) << fehler;
            EXPECT_EQ(markierung.Richtig, !falsch) << login << " task " << nr;
            ++(markierung.Richtig ? erwartet[nr].first : erwartet[nr].second);
            ++marken;
            if (markierung.Platz > 0) {
                bingoFolge.push_back(login);
                EXPECT_EQ(markierung.Platz, static_cast<int>(bingoFolge.size()));
            }
            // A second answer to the same task is refused.
            EXPECT_FALSE(kind->Markieren(feld, markierung, fehler));
        }
        // The teacher names the children who lack one cell of a line.
        ASSERT_TRUE(WartenBis([&] { return leitung->Antworten() == marken; }));
        std::set<std::string> knapp;
        for (const auto &[login, kind] : kinder) {
            if (kind->Platz() == 0 && MeisteInEinerLinie(kind->Gedeckt()) == 4) {
                knapp.insert(login);
            }
        }
        std::set<std::string> gezeigt;
        for (const TMitspielerStand *kind : leitung->EinsFehlt()) {
            gezeigt.insert(kind->Login);
        }
        EXPECT_EQ(gezeigt, knapp) << "task " << nr;
    }
    ASSERT_TRUE(WartenBis([&] { return leitung->Antworten() == marken; }))
        << leitung->Antworten() << " of " << marken;
    ASSERT_TRUE(leitung->Beenden(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] {
        for (const auto &[login, kind] : kinder) {
            if (kind->Runde().Zustand != "beendet") {
                return false;
            }
        }
        return true;
    }));

    // Every count per task as the children got their answers judged.
    for (const TAufgabenStand &aufgabe : leitung->Aufgaben()) {
        EXPECT_EQ(aufgabe.Richtig, erwartet[aufgabe.Nr].first) << aufgabe.Nr;
        EXPECT_EQ(aufgabe.Falsch, erwartet[aufgabe.Nr].second) << aufgabe.Nr;
        // The task is as exact as in a match.
        EXPECT_EQ(TermWert(aufgabe.Aufgabe), ZahlLesen(aufgabe.Loesung)) << aufgabe.Aufgabe;
    }
    // kind_a, who answered everything right, has a bingo; the order is the
    // order of the deciding marks, the same for the teacher, the children
    // and the server.
    ASSERT_FALSE(bingoFolge.empty());
    EXPECT_EQ(bingoFolge.front(), "kind_a");
    std::vector<std::string> lehrkraftFolge;
    for (const TMitspielerStand *kind : leitung->Bingos()) {
        lehrkraftFolge.push_back(kind->Login);
        EXPECT_EQ(kinder[kind->Login]->Platz(), kind->Platz);
    }
    EXPECT_EQ(lehrkraftFolge, bingoFolge);
    std::string serverFolge;
    for (const std::string &login : bingoFolge) {
        serverFolge += (serverFolge.empty() ? "" : ",") + login;
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(besitzer, ',' ORDER BY antwort) FROM "
                                  "zifferlix.runden_bingos")),
        serverFolge);
    // The teacher sees each child's marks as the child does.
    for (const TMitspielerStand &stand : leitung->Mitspieler()) {
        EXPECT_EQ(stand.Gedeckt, kinder[stand.Login]->Gedeckt()) << stand.Login;
    }
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.runden_antworten")),
        std::to_string(marken));

    // Every answer went into the child's record as a turn of the kind and
    // level; a task shown and not answered as run out.
    EXPECT_EQ(aufzeichnungA.Begonnen.size(), 1u);
    EXPECT_EQ(aufzeichnungA.Begonnen[0].art, 101);
    EXPECT_EQ(aufzeichnungA.Zuege.size(), 30u);
    EXPECT_EQ(aufzeichnungA.Sieger, std::vector<std::string> {"Name kind_a"});
    int falschB = 0;
    for (const TZug &zug : aufzeichnungB.Zuege) {
        falschB += zug.Ergebnis == TZugErgebnis::Falsch ? 1 : 0;
        EXPECT_FALSE(zug.Loesung.empty());
    }
    EXPECT_EQ(falschB, 10);
    ASSERT_EQ(aufzeichnungC.Zuege.size(), 30u);
    for (std::size_t i = 0; i < aufzeichnungC.Zuege.size(); ++i) {
        const TZug &zug = aufzeichnungC.Zuege[i];
        EXPECT_EQ(zug.Aufgabe, leitung->Aufgaben()[i].Aufgabe);
        EXPECT_EQ(zug.Ergebnis == TZugErgebnis::ZeitAbgelaufen, (i + 1) % 2 == 0) << i;
        EXPECT_EQ(zug.Spieler, "Name kind_c");
    }
    // The summary counts the children who did not answer.
    EXPECT_EQ(leitung->Zusammenfassung()[1].substr(leitung->Zusammenfassung()[1].rfind(':')),
        ": " + std::to_string(erwartet[2].first) + " richtig, " + std::to_string(erwartet[2].second)
            + " falsch, 1 ohne Antwort");
}

TEST_F(KlassenbingoTest, EinKindKommtMitKarteUndMarkenWieder)
{
    auto leitung = RundeAnlegen();
    const std::string code = leitung->Runde().Code;
    std::string fehler;
    std::array<std::string, KartenFelder> karte;
    TGedeckt gedeckt {};
    {
        auto kind = Beitreten("kind_a", code);
        for (int nr = 1; nr <= 6; ++nr) {
            ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
            ASSERT_TRUE(WartenBis([&] { return kind->Offen() && kind->Offen()->Nr == nr; }));
            TMarkierung markierung;
            ASSERT_TRUE(kind->Markieren(FeldMitAntwort(*kind), markierung, fehler)) << fehler;
        }
        karte = kind->Karte();
        gedeckt = kind->Gedeckt();
    }
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    // Back again: the same card, its marks, and the task called meanwhile.
    auto wieder = Beitreten("kind_a", code);
    EXPECT_EQ(wieder->Karte(), karte);
    EXPECT_EQ(wieder->Gedeckt(), gedeckt);
    ASSERT_NE(wieder->Offen(), nullptr);
    EXPECT_EQ(wieder->Offen()->Nr, 7);
    EXPECT_EQ(wieder->Aufrufe().size(), 7u);
    EXPECT_EQ(leitung->Mitspieler().size(), 1u);
}

TEST_F(KlassenbingoTest, DieLehrkraftNimmtIhreRundeWiederAuf)
{
    std::string fehler;
    int64_t id = 0;
    std::string code;
    {
        auto leitung = RundeAnlegen();
        id = leitung->Runde().Id;
        code = leitung->Runde().Code;
        auto kind = Beitreten("kind_b", code);
        ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
        ASSERT_TRUE(WartenBis([&] { return kind->Offen() != nullptr; }));
        TMarkierung markierung;
        ASSERT_TRUE(kind->Markieren(FeldMitAntwort(*kind), markierung, fehler)) << fehler;
    }
    // The window closed; a new one finds the round and takes it up.
    TBingoLeitung neu(Adresse("lehrerin"));
    std::vector<TRunde> runden;
    ASSERT_TRUE(neu.OffeneRunden(runden, fehler)) << fehler;
    ASSERT_EQ(runden.size(), 1u);
    EXPECT_EQ(runden[0].Code, code);
    ASSERT_TRUE(neu.Oeffnen(id, fehler)) << fehler;
    EXPECT_EQ(neu.Runde().Aufgerufen, 1);
    ASSERT_EQ(neu.Mitspieler().size(), 1u);
    EXPECT_EQ(neu.Mitspieler()[0].Name, "Name kind_b");
    EXPECT_EQ(neu.Aufgaben()[0].Richtig + neu.Aufgaben()[0].Falsch, 1);
    ASSERT_TRUE(neu.Weiter(fehler)) << fehler;
    EXPECT_EQ(neu.Runde().Aufgerufen, 2);
    // Another class's teacher neither sees nor calls it.
    TBingoLeitung fremd(Adresse("lehrer_b"));
    ASSERT_TRUE(fremd.OffeneRunden(runden, fehler)) << fehler;
    EXPECT_TRUE(runden.empty());
    EXPECT_FALSE(fremd.Oeffnen(id, fehler));
}

TEST_F(KlassenbingoTest, DerServerGehtWegUndKommtWieder)
{
    auto leitung = RundeAnlegen();
    const std::string code = leitung->Runde().Code;
    auto kind = Beitreten("kind_a", code);
    std::string fehler;
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] { return kind->Offen() != nullptr; }));
    TMarkierung markierung;
    ASSERT_TRUE(kind->Markieren(FeldMitAntwort(*kind), markierung, fehler)) << fehler;
    const TGedeckt gedeckt = kind->Gedeckt();

    QStringList getrennt;
    int wieder = 0;
    QObject::connect(
        kind.get(), &TBingoMitspieler::Getrennt, [&](const QString &grund) { getrennt << grund; });
    QObject::connect(kind.get(), &TBingoMitspieler::Wieder, [&] { ++wieder; });
    ASSERT_TRUE(Server(QStringLiteral("stop")));
    ASSERT_TRUE(WartenBis([&] { return !getrennt.isEmpty(); }));
    EXPECT_TRUE(getrennt[0].startsWith(QStringLiteral("Verbindung zum Schulserver unterbrochen")))
        << getrennt[0].toStdString();
    EXPECT_FALSE(leitung->Weiter(fehler));
    EXPECT_EQ(fehler, VerbindungWeg);

    ASSERT_TRUE(Server(QStringLiteral("start")));
    ASSERT_TRUE(WartenBis([&] { return wieder > 0 && leitung->Verbunden(); }));
    EXPECT_EQ(kind->Gedeckt(), gedeckt);
    // Calls reach the child again.
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] { return kind->Offen() != nullptr && kind->Offen()->Nr == 2; }));
    EXPECT_EQ(getrennt.size(), 1);
}

TEST_F(KlassenbingoTest, DieAntwortenGehenInDenLernstandUndAufDenServer)
{
    auto leitung = RundeAnlegen();
    std::string fehler;
    std::string datei;
    QStringList ausgaenge;
    {
        TLernstand lernstand(Ordner("kind_a"), "kind_a");
        auto kind = Beitreten("kind_a", leitung->Runde().Code, &lernstand);
        for (int nr = 1; nr <= 4; ++nr) {
            ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
            ASSERT_TRUE(WartenBis([&] { return kind->Offen() && kind->Offen()->Nr == nr; }));
            TMarkierung markierung;
            const int feld = nr == 2 ? FalschesFeld(*kind) : FeldMitAntwort(*kind);
            ASSERT_TRUE(kind->Markieren(feld, markierung, fehler)) << fehler;
            ausgaenge << (feld == NichtAufDerKarte ? QStringLiteral("gepasst:101:1")
                    : markierung.Richtig           ? QStringLiteral("richtig:101:1")
                                                   : QStringLiteral("falsch:101:1"));
        }
        ASSERT_TRUE(leitung->Beenden(fehler)) << fehler;
        ASSERT_TRUE(WartenBis([&] { return kind->Runde().Zustand == "beendet"; }));
        lernstand.Beenden();
        datei = lernstand.Datei();
    }
    EXPECT_EQ(Senden(datei, Adresse("kind_a")), 4);
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(ergebnis || ':' || art || ':' || level, ',' "
                                  "ORDER BY zeit, nr) FROM zifferlix.zuege WHERE besitzer = "
                                  "'kind_a'")),
        ausgaenge.join(QLatin1Char(',')).toStdString());
    EXPECT_TRUE(ausgaenge.contains(QStringLiteral("falsch:101:1")));
}

// A mark the server numbered first but stored last still reaches the
// teacher: kind_a's transaction has its mark and waits on a lock while
// kind_b's later mark is stored and counted; then kind_a's commits.
TEST_F(LaufendeRunde, EineZuletztGespeicherteFruehereMarkeZaehlt)
{
    const auto wartende = [this](const char *rolle, const char *ereignis) {
        return Wert(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1' "
                                   "AND wait_event = '%2'")
                        .arg(QString::fromLatin1(rolle), QString::fromLatin1(ereignis)));
    };
    auto riegel = PsqlImHintergrund(
        "verwalter", QStringLiteral("SELECT pg_advisory_lock(4711), pg_sleep(60)"));
    ASSERT_TRUE(WartenBis([&] { return wartende("verwalter", "PgSleep") == "1"; }));
    auto frueh = PsqlImHintergrund("kind_a",
        MitId("BEGIN; SELECT zifferlix.runde_markieren(%1, 1, NULL); SELECT "
              "pg_advisory_xact_lock(4711); COMMIT"));
    ASSERT_TRUE(WartenBis([&] { return wartende("kind_a", "advisory") == "1"; }));
    ASSERT_EQ(leitung->Antworten(), 0);

    TMarkierung markierung;
    std::string fehler;
    ASSERT_TRUE(kindB->Markieren(FeldMitAntwort(*kindB), markierung, fehler)) << fehler;
    ASSERT_TRUE(WartenBis([&] { return leitung->Antworten() == 1; }));
    Wert(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                        "usename = 'verwalter' AND wait_event = 'PgSleep'"));
    ASSERT_TRUE(frueh->waitForFinished(20000));
    EXPECT_EQ(frueh->exitCode(), 0) << frueh->readAll().toStdString();
    riegel->waitForFinished(20000);
    EXPECT_EQ(Wert(MitId("SELECT count(*) FROM zifferlix.runden_antworten WHERE runde = %1 AND "
                         "lfd < (SELECT lfd FROM zifferlix.runden_antworten WHERE runde = %1 AND "
                         "besitzer = 'kind_b')")),
        "1");
    EXPECT_TRUE(WartenBis([&] { return leitung->Antworten() == 2; })) << leitung->Antworten();
}

} // namespace

namespace {

// A parent's request: what is stored about the child includes its rounds,
// and erasing the child erases its card, answers and place, nobody else's.
TEST_F(KlassenbingoTest, AuskunftUndLoeschenUmfassenDieRunden)
{
    QString ausgabe;
    ASSERT_EQ(
        Psql("verwalter",
            QStringLiteral("CREATE ROLE leitung LOGIN IN ROLE zifferlix_schulleitung"), &ausgabe),
        0)
        << ausgabe.toStdString();
    auto leitung = RundeAnlegen();
    auto kindA = Beitreten("kind_a", leitung->Runde().Code);
    auto kindB = Beitreten("kind_b", leitung->Runde().Code);
    std::string fehler;
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    for (TBingoMitspieler *kind : {kindA.get(), kindB.get()}) {
        ASSERT_TRUE(WartenBis([&] { return kind->Offen() != nullptr; }));
        TMarkierung markierung;
        ASSERT_TRUE(kind->Markieren(FeldMitAntwort(*kind), markierung, fehler)) << fehler;
    }
    const QString adresse = QString::fromStdString(Adresse("leitung"));
    ASSERT_EQ(Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                  {QStringLiteral("--auskunft"), QStringLiteral("kind_a"),
                      QStringLiteral("--server"), adresse},
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    for (const char *tabelle :
        {"runden_mitspieler", "runden_antworten", "runden_karten", "Name kind_a"}) {
        EXPECT_TRUE(ausgabe.contains(QString::fromUtf8(tabelle))) << tabelle;
    }
    EXPECT_FALSE(ausgabe.contains(QStringLiteral("kind_b")));
    ASSERT_EQ(Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                  {QStringLiteral("--loeschen"), QStringLiteral("kind_a"),
                      QStringLiteral("--server"), adresse},
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("runden_antworten: 1 Zeilen gelöscht")))
        << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("runden_karten: 25 Zeilen gelöscht")))
        << ausgabe.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(DISTINCT besitzer, ',') FROM "
                                  "zifferlix.runden_antworten")),
        "kind_b");
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.runden_karten WHERE besitzer "
                                  "= 'kind_a'")),
        "0");
}

} // namespace
