// The learning record on a real PostgreSQL 15 that each test starts for
// itself (a socket in a temporary folder, run as an unprivileged user):
// the set-up of the server, children and a teacher whose turns are played
// through the match engine and sent by the record's bote, what each may
// read, change and delete, a server that stops in the middle of a match,
// and a login that the server refuses.

#include "Aufgabenarten.h"
#include "AufzeichnungAttrappe.h"
#include "Computerzug.h"
#include "FensterAttrappe.h"
#include "Lernstand.h"
#include "LernstandBote.h"
#include "LernstandHilfen.h"
#include "LernstandKlasse.h"
#include "LernstandOrt.h"
#include "LernstandPostausgang.h"
#include "LernstandQuelle.h"
#include "LernstandSpeicher.h"
#include "PlattformAttrappe.h"
#include "Schrift.h"
#include "SchulserverGrundlage.h"
#include "ServerKlasse.h"
#include "ServerSpeicher.h"
#include "Spiel.h"
#include "Spielstand.h"
#include "SpielstandZuruecksetzen.h"
#include "ZuegeSpielen.h"
#include "Zufall.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// The learning record is followed along its whole path: a TLernstand writes turns to a file,
// Senden or a TLernstandBote carries them to the server, and TServerSpeicher, the class functions
// or plain SQL read them back. Expected values are mostly computed from the local file of the same
// matches, not written down as numbers, so both sides move together when a match changes. Each
// test calls Einrichten first, since the rest relies on the schema and logins being there. Where
// Senden is called by hand the record has been closed before; the bote tests instead nudge the
// bote through SpielGeschrieben while the match is running.
TEST_F(Schulserver, EinrichtenMachtDieRollenUndEinZweiterLaufAendertNichts)
{
    Einrichten();
    // These are the group roles, and none of them may log in itself. Logins such as kind_a do not
    // match the LIKE pattern and stay out of the list; the ORDER BY makes the joined text
    // comparable.
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(rolname || ':' || rolcanlogin, ',' ORDER BY "
                                  "rolname) FROM pg_roles WHERE rolname LIKE 'zifferlix%'")),
        "zifferlix_kind:false,zifferlix_klasse_4a:false,zifferlix_lehrkraft:false,"
        "zifferlix_schulleitung:false");
    // Lists only tables with row security switched on, so a table that loses it drops out of the
    // text and the test fails. A new table with row security has to be added here.
    EXPECT_EQ(Wert(QStringLiteral("SELECT string_agg(tablename, ',' ORDER BY tablename) FROM "
                                  "pg_tables WHERE schemaname = 'zifferlix' AND rowsecurity")),
        "runden,runden_antworten,runden_aufgaben,runden_bingos,runden_karten,runden_mitspieler,"
        "spiele,spielenden,tagesstand,zuege");
    // The catalogue is taken before and after a second set-up and must be the same text. A failed
    // ASSERT inside SchemaEinrichten only leaves that function, which is why the call is wrapped
    // in ASSERT_NO_FATAL_FAILURE.
    const std::string vorher = Katalog(socket);
    QString ausgabe;
    ASSERT_NO_FATAL_FAILURE(SchemaEinrichten(&ausgabe));
    EXPECT_FALSE(ausgabe.contains(QLatin1String("NOTICE"))) << ausgabe.toStdString();
    EXPECT_EQ(Katalog(socket), vorher);
}

// Both logins play under the same name, Kim, so that nothing but the login can keep their rows
// apart. The steps build on one another: sending, reading as child and as teacher, rebuilding the
// sums, and at the end the forbidden statements, which are measured against the rows that the
// earlier steps left.
TEST_F(Schulserver, JedesKindLiestNurSeineZeilenUndAendertKeineDieLehrerinLiestAlle)
{
    Einrichten();
    std::map<std::string, std::size_t> lokal;
    for (const std::string kind : {"kind_a", "kind_b"}) {
        TLernstand lernstand(Ordner(kind), kind);
        TAufzeichnungAttrappe attrappe;
        Partie(lernstand, kind == "kind_a" ? 21 : 22);
        Partie(lernstand, 23);
        lernstand.Beenden();
        lokal[kind] = Zeilen(lernstand.Datei()).size();
        // Guards the comparisons below, which would say little about an empty or tiny record.
        ASSERT_GT(lokal[kind], 5u);
        EXPECT_EQ(Senden(lernstand.Datei(), Adresse(kind)), static_cast<int>(lokal[kind]));
        // Sent once: a second sending finds nothing left.
        EXPECT_EQ(Senden(lernstand.Datei(), Adresse(kind)), 0);
    }
    std::string fehler;
    for (const std::string kind : {"kind_a", "kind_b"}) {
        std::size_t gelesen = 0;
        // The two checks complement each other: the login in the callback catches a row of the
        // other child, the count afterwards catches a row of its own that the server withheld.
        ASSERT_TRUE(TServerSpeicher(Adresse(kind))
                        .ZuegeLesen(
                            {},
                            [&](const TZugZeile &zug) {
                                ++gelesen;
                                EXPECT_EQ(zug.Login, kind);
                            },
                            &fehler))
            << fehler;
        EXPECT_EQ(gelesen, lokal[kind]) << kind;
        // The child's window adds up the same turns from the server as from
        // the machine's file.
        std::vector<TArtStand> vomServer;
        std::vector<TArtStand> ausDatei;
        const QDate heute = QDate::currentDate();
        // SpielerStandLesen takes a server address or a file path as its first argument. Both
        // calls get the same day, so that the figures refer to the same span.
        ASSERT_TRUE(SpielerStandLesen(Adresse(kind), "Kim", heute, vomServer, &fehler)) << fehler;
        ASSERT_TRUE(
            SpielerStandLesen(LernstandDatei(Ordner(kind), kind), "Kim", heute, ausDatei, &fehler));
        ASSERT_FALSE(vomServer.empty());
        ASSERT_EQ(vomServer.size(), ausDatei.size());
        for (std::size_t i = 0; i < ausDatei.size(); ++i) {
            EXPECT_EQ(vomServer[i].Ausgaenge, ausDatei[i].Ausgaenge);
            EXPECT_DOUBLE_EQ(vomServer[i].MedianSekunden, ausDatei[i].MedianSekunden);
        }
    }
    std::size_t alle = 0;
    ASSERT_TRUE(TServerSpeicher(Adresse("lehrerin"))
                    .ZuegeLesen(
                        {}, [&](const TZugZeile &) { ++alle; }, &fehler))
        << fehler;
    EXPECT_EQ(alle, lokal["kind_a"] + lokal["kind_b"]);

    // The server adds up what the program itself counts of the same turns,
    // from any day or time on.
    const auto uebersichtGleich = [&](const std::string &seit) {
        // Reads the same overview twice for one start and compares it row by row. A failed ASSERT
        // in here leaves only the lambda, and the test goes on with the next start; the message
        // therefore names seit.
        TServerSpeicher lehrerin(Adresse("lehrerin"));
        std::vector<TKindStand> vomServer;
        std::vector<TKindStand> gezaehlt;
        ASSERT_TRUE(lehrerin.UebersichtLesen(seit, vomServer, &fehler)) << fehler;
        // The qualified name picks the base class's version on the same object, which counts the
        // turns in the program, whereas the call above lets the server add them up.
        ASSERT_TRUE(lehrerin.TLernstandSpeicher::UebersichtLesen(seit, gezaehlt, &fehler))
            << fehler;
        // The two ways may deliver their rows in different order, and the comparison pairs them by
        // index. Sorting by login, name and kind puts (kind_a, Kim, 101) before (kind_a, Kim, 203)
        // and both before (kind_b, Kim, 101) on either side.
        const auto ordnen = [](std::vector<TKindStand> &staende) {
            std::sort(staende.begin(), staende.end(), [](const TKindStand &a, const TKindStand &b) {
                return std::tie(a.Login, a.Spieler, a.Stand.Art)
                    < std::tie(b.Login, b.Spieler, b.Stand.Art);
            });
        };
        ordnen(vomServer);
        ordnen(gezaehlt);
        ASSERT_EQ(vomServer.size(), gezaehlt.size()) << seit;
        for (std::size_t i = 0; i < gezaehlt.size(); ++i) {
            EXPECT_EQ(vomServer[i].Login, gezaehlt[i].Login);
            EXPECT_EQ(vomServer[i].Spieler, gezaehlt[i].Spieler);
            EXPECT_EQ(vomServer[i].Stand.Art, gezaehlt[i].Stand.Art);
            EXPECT_EQ(vomServer[i].Stand.Ausgaenge, gezaehlt[i].Stand.Ausgaenge) << seit;
            EXPECT_DOUBLE_EQ(vomServer[i].Stand.MedianSekunden, gezaehlt[i].Stand.MedianSekunden);
        }
    };
    const QDate heute = QDate::currentDate();
    // Today's date takes in the matches just played, tomorrow's lies after them, and the last
    // start carries a time of day and not just a date.
    const std::vector<std::string> seitWann = {"", heute.toString(Qt::ISODate).toStdString(),
        heute.addDays(1).toString(Qt::ISODate).toStdString(), "2000-01-01T00:00:00"};
    for (const std::string &seit : seitWann) {
        uebersichtGleich(seit);
    }
    {
        // Two empty overviews would also be equal; this shows that there was something to compare.
        // The block keeps this alle apart from the counter of the same name above.
        std::vector<TKindStand> alle;
        ASSERT_TRUE(TServerSpeicher(Adresse("lehrerin")).UebersichtLesen({}, alle, &fehler));
        EXPECT_GT(alle.size(), 1u);
    }
    // A server set up by an older program gets the sums of its turns.
    ASSERT_EQ(Psql("verwalter",
                  QStringLiteral("DROP TRIGGER zuege_tagesstand ON zifferlix.zuege; DROP TABLE "
                                 "zifferlix.tagesstand")),
        0);
    // No turn is sent between the DROP and the comparison, so matching sums can come only from the
    // rows that already stand in zuege. A set-up that merely created an empty table would fail
    // here.
    ASSERT_NO_FATAL_FAILURE(SchemaEinrichten());
    for (const std::string &seit : seitWann) {
        uebersichtGleich(seit);
    }
    // …and one whose sums were kept without the level gets them anew, with it.
    ASSERT_EQ(Psql("verwalter",
                  QStringLiteral("ALTER TABLE zifferlix.tagesstand DROP COLUMN level; UPDATE "
                                 "zifferlix.tagesstand SET richtig = 0")),
        0);
    // richtig was set to 0 above so that the kept sums are wrong: adding the missing column alone
    // would not do, the rows have to be counted again.
    ASSERT_NO_FATAL_FAILURE(SchemaEinrichten());
    // A row whose level is NULL or outside 1 to 4 is missing from the first count, so the two
    // counts agree only if every row has a valid level.
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.tagesstand WHERE level "
                                  "BETWEEN 1 AND 4")),
        Wert(QStringLiteral("SELECT count(*) FROM zifferlix.tagesstand")));
    for (const std::string &seit : seitWann) {
        uebersichtGleich(seit);
    }

    // The teacher's program lists both children from the server.
    QString uebersicht;
    ASSERT_EQ(
        Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
            {QStringLiteral("--server"), QString::fromStdString(Adresse("lehrerin"))}, &uebersicht),
        0)
        << uebersicht.toStdString();
    // Both children play as Kim; the login in brackets is what tells their lines apart.
    EXPECT_TRUE(uebersicht.contains(QLatin1String("Kim (kind_a)"))) << uebersicht.toStdString();
    EXPECT_TRUE(uebersicht.contains(QLatin1String("Kim (kind_b)"))) << uebersicht.toStdString();

    // Neither child changes or deletes a row, its own or the other's, on
    // any table; nor adds one in the other's name.
    const std::string zaehlen = QStringLiteral(
        "SELECT (SELECT count(*) FROM zifferlix.zuege) || '/' || (SELECT count(*) FROM "
        "zifferlix.spiele) || '/' || (SELECT count(*) FROM zifferlix.spielenden) || '/' || "
        "(SELECT count(*) FROM zifferlix.zuege WHERE aufgabe = 'x') || '/' || (SELECT "
        "count(*) || ':' || sum(richtig) FROM zifferlix.tagesstand)")
                                    .toStdString();
    // A fingerprint of the tables in one text. Counts alone would miss an UPDATE: if one got
    // through on 30 turns, the first number would stay the same, but the fourth, the turns with
    // the task 'x', would go from 0 to 30. The last part does the same for the sums in tagesstand.
    const std::string vorher = Wert(QString::fromStdString(zaehlen));
    for (const std::string kind : {"kind_a", "kind_b"}) {
        for (const QString &befehl : {
                 QStringLiteral("UPDATE zifferlix.zuege SET aufgabe = 'x' WHERE besitzer = '%1'"),
                 QStringLiteral("UPDATE zifferlix.zuege SET aufgabe = 'x'"),
                 QStringLiteral("DELETE FROM zifferlix.zuege WHERE besitzer = '%1'"),
                 QStringLiteral("DELETE FROM zifferlix.zuege"),
                 QStringLiteral("UPDATE zifferlix.spiele SET links = 'x' WHERE besitzer = '%1'"),
                 QStringLiteral("DELETE FROM zifferlix.spiele WHERE besitzer = '%1'"),
                 QStringLiteral("DELETE FROM zifferlix.spiele"),
                 QStringLiteral(
                     "UPDATE zifferlix.spielenden SET sieger = 'x' WHERE besitzer = '%1'"),
                 QStringLiteral("DELETE FROM zifferlix.spielenden"),
                 QStringLiteral("DELETE FROM zifferlix.version"),
                 QStringLiteral("UPDATE zifferlix.version SET version = 0"),
                 QStringLiteral("TRUNCATE zifferlix.zuege"),
                 QStringLiteral(
                     "UPDATE zifferlix.tagesstand SET richtig = 999 WHERE besitzer = '%1'"),
                 QStringLiteral("DELETE FROM zifferlix.tagesstand WHERE besitzer = '%1'"),
                 QStringLiteral("INSERT INTO zifferlix.tagesstand VALUES ('%1', 'K', 1, 1, "
                                "current_date, 999, 0, 0, 0, '{}')"),
                 QStringLiteral("INSERT INTO zifferlix.zuege (id, besitzer, login, zeit, spieler, "
                                "art, level, negativ, aufgabe, loesung, ergebnis, sekunden) VALUES "
                                "(gen_random_uuid(), 'anderes_kind', '', now(), 'K', 1, 1, false, "
                                "'x', '', 'richtig', 1)"),
             }) {
            QString ausgabe;
            // Some statements aim at all rows and have no place-holder; QString::arg would print a
            // warning for those.
            const QString sql = befehl.contains(QLatin1String("%1"))
                ? befehl.arg(QString::fromStdString(kind))
                : befehl;
            // The statement itself must fail. Row security on its own would let an UPDATE or
            // DELETE succeed without touching a row, so a non-zero exit asks for more: the child
            // must lack the right to run it at all.
            EXPECT_NE(Psql(kind, sql, &ausgabe), 0) << kind << ": " << sql.toStdString();
        }
    }
    EXPECT_EQ(Wert(QString::fromStdString(zaehlen)), vorher);
    // The server's sums of a child are the child's to read, and only its.
    for (const std::string kind : {"kind_a", "kind_b"}) {
        // Aggregates the owners of all rows that this login can see. If the other child's sums
        // were visible too, the text would read "kind_a,kind_b".
        QString ausgabe;
        ASSERT_EQ(Psql(kind,
                      QStringLiteral("SELECT string_agg(DISTINCT besitzer, ',') FROM "
                                     "zifferlix.tagesstand"),
                      &ausgabe),
            0);
        EXPECT_EQ(ausgabe.trimmed().toStdString(), kind);
    }
    // The owner is the server's: a row sent without one is the sender's.
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(DISTINCT besitzer) FROM zifferlix.zuege")), "2");
}

// The class window's data read from the server as the teacher: the same
// children, turns, days, slips, figures and CSV as from the children's own
// record files.
TEST_F(Schulserver, DieKlasseVomServerGleichtDerAusDenDateien)
{
    Einrichten();
    std::vector<std::string> dateien;
    for (const std::string kind : {"kind_a", "kind_b"}) {
        TLernstand lernstand(Ordner(kind), kind);
        Partie(lernstand, kind == "kind_a" ? 41 : 42);
        // kind_a plays its second match as Ole, kind_b stays Kim. SpielerLinks keeps its value
        // between matches, so it is set back below; otherwise kind_b's first match would be played
        // as Ole.
        SpielerLinks = kind == "kind_a" ? "Ole" : "Kim";
        Partie(lernstand, 43);
        SpielerLinks = "Kim";
        lernstand.Beenden();
        dateien.push_back(lernstand.Datei());
        ASSERT_GT(Senden(lernstand.Datei(), Adresse(kind)), 5);
    }
    const TKlasse ausDateien = KlasseLesen(dateien);
    const TKlasse vomServer = SchulKlasseLesen(Adresse("lehrerin"), "4a");
    ASSERT_TRUE(ausDateien.NichtLesbar.empty());
    ASSERT_TRUE(vomServer.NichtLesbar.empty()) << vomServer.NichtLesbar.front().Grund;
    // On the server the child is the login: kind_a's Kim and Ole are one
    // child, under the name it played with last.
    ASSERT_EQ(ausDateien.Kinder.size(), 3u);
    ASSERT_EQ(vomServer.Kinder.size(), 2u);
    // Folds the three children of the files into one per login, as the server sees them. kind_a's
    // Kim opens an entry, its Ole joins that entry and replaces the name, and kind_b's Kim opens
    // the second. This works because children of one login stand next to each other and the name
    // played last comes last.
    std::vector<TKind> jeLogin;
    for (const TKind &kind : ausDateien.Kinder) {
        if (jeLogin.empty() || jeLogin.back().Login != kind.Login) {
            jeLogin.push_back(kind);
            // The copy brings its turns along, and the loop below appends them again. Without
            // clearing, the first name's turns would be in there twice.
            jeLogin.back().Zuege.clear();
            jeLogin.back().Tage.clear();
        }
        jeLogin.back().Spieler = kind.Spieler;
        for (const TZugZeile &zug : kind.Zuege) {
            ZugAnhaengen(jeLogin.back(), zug);
        }
    }
    ASSERT_EQ(jeLogin.size(), 2u);
    EXPECT_EQ(jeLogin[0].Spieler, "Ole");
    // The window holds the server's sums and each child's last wrong answers,
    // and shows the figures that the files give, under every filter.
    std::size_t fehler = 0;
    for (std::size_t k = 0; k < jeLogin.size(); ++k) {
        const TKind &datei = jeLogin[k];
        const TKind &server = vomServer.Kinder[k];
        EXPECT_EQ(server.Login, datei.Login);
        EXPECT_EQ(server.Spieler, datei.Spieler);
        const auto falsch = LetzteFehler(datei);
        const auto falschServer = LetzteFehler(server, 1000);
        ASSERT_EQ(falschServer.size(), falsch.size());
        EXPECT_EQ(server.Zuege.size(), falsch.size()) << "no turn but the wrong ones";
        fehler += falsch.size();
        for (std::size_t f = 0; f < falsch.size(); ++f) {
            EXPECT_EQ(falschServer[f]->Aufgabe, falsch[f]->Aufgabe);
            EXPECT_EQ(falschServer[f]->Geklickt, falsch[f]->Geklickt);
            EXPECT_EQ(falschServer[f]->Loesung, falsch[f]->Loesung);
        }
        // The view of the child shows, from what the window holds, what the
        // child's own window reads of that login's turns.
        const QDate heute = QDate::currentDate();
        std::vector<TArtStand> gelesen;
        std::string grund;
        // The teacher sees the rows of both logins, and kind_a has played a match as Kim too. The
        // login passed at the end keeps those turns out of kind_b's figures.
        ASSERT_TRUE(SpielerStandLesen(
            Adresse("lehrerin"), server.Spieler, heute, gelesen, &grund, server.Login))
            << grund;
        const std::vector<TArtStand> gehalten = KindStaende(server, heute);
        ASSERT_EQ(gehalten.size(), gelesen.size());
        for (std::size_t a = 0; a < gelesen.size(); ++a) {
            EXPECT_EQ(gehalten[a].Art, gelesen[a].Art);
            EXPECT_EQ(gehalten[a].Anzahl, gelesen[a].Anzahl);
            EXPECT_EQ(gehalten[a].Ausgaenge, gelesen[a].Ausgaenge);
            EXPECT_EQ(gehalten[a].Tage, gelesen[a].Tage);
            EXPECT_DOUBLE_EQ(gehalten[a].MedianSekunden, gelesen[a].MedianSekunden);
        }
    }
    // Without a single wrong answer the loops over falsch would never have run and proved nothing.
    EXPECT_GT(fehler, 0u);
    // The CSV needs every turn, but vomServer holds only the wrong ones, so the turns are read by
    // a separate call. The comparison is with the files as they are, not with the children folded
    // by login.
    EXPECT_EQ(KlassenCsv(SchulKlasseZuegeLesen(Adresse("lehrerin"), "4a"), nullptr),
        KlassenCsv(ausDateien, nullptr));
    TKlasse dateienJeLogin;
    dateienJeLogin.Kinder = jeLogin;
    const QDate heute = QDate::currentDate();
    // Four copies of the default filter: the first stays as it is, two narrow the level, and the
    // last narrows the kind of task and the first day.
    std::vector<TKlassenFilter> filter(4, StandardFilter(heute));
    filter[1].Level = 1;
    filter[2].Level = 2;
    filter[3].Art = 101;
    filter[3].Seit = heute;
    for (const TKlassenFilter &f : filter) {
        const TKlassenStand standDatei = KlassenStand(dateienJeLogin, f);
        const TKlassenStand standServer = KlassenStand(vomServer, f);
        EXPECT_EQ(standServer.Arten, standDatei.Arten);
        ASSERT_EQ(standServer.Zeilen.size(), standDatei.Zeilen.size());
        for (std::size_t z = 0; z < standDatei.Zeilen.size(); ++z) {
            const TKlassenZeile &d = standDatei.Zeilen[z];
            const TKlassenZeile &v = standServer.Zeilen[z];
            EXPECT_EQ(v.Summe.Anzahl, d.Summe.Anzahl) << f.Level;
            EXPECT_EQ(v.Summe.Richtig, d.Summe.Richtig) << f.Level;
            EXPECT_EQ(v.Zuletzt, d.Zuletzt) << f.Level;
            ASSERT_EQ(v.JeArt.size(), d.JeArt.size());
            for (std::size_t a = 0; a < d.JeArt.size(); ++a) {
                EXPECT_EQ(v.JeArt[a].Anzahl, d.JeArt[a].Anzahl);
                EXPECT_EQ(v.JeArt[a].Richtig, d.JeArt[a].Richtig);
            }
        }
    }
    // Sums that are all zero would agree as well, so at least one child must have turns under the
    // default filter.
    EXPECT_GT(KlassenStand(vomServer, filter[0]).Zeilen[0].Summe.Anzahl, 0);

    // One child's figures as its detail window reads them from the server:
    // its own turns only, though the other child plays under the same name,
    // and all of them, under whichever name the login played.
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string login = k == 0 ? "kind_a" : "kind_b";
        std::vector<TArtStand> vomServer;
        std::string grund;
        ASSERT_TRUE(SpielerStandLesen(
            Adresse("lehrerin"), "Kim", QDate::currentDate(), vomServer, &grund, login))
            << grund;
        // Counts the whole file of the login without looking at the name. For kind_a this includes
        // the match played as Ole, though the call above asks for Kim.
        TArtZaehler zaehler(QDate::currentDate());
        for (const TZugZeile &zug : Zeilen(dateien[k])) {
            zaehler.Hinzufuegen(zug);
        }
        const std::vector<TArtStand> ausDatei = zaehler.Ergebnis();
        ASSERT_EQ(vomServer.size(), ausDatei.size()) << login;
        for (std::size_t i = 0; i < ausDatei.size(); ++i) {
            EXPECT_EQ(vomServer[i].Ausgaenge, ausDatei[i].Ausgaenge) << login;
        }
    }

    // A child reading the class from the server finds itself alone.
    const TKlasse nurA = SchulKlasseLesen(Adresse("kind_a"));
    ASSERT_EQ(nurA.Kinder.size(), 1u);
    EXPECT_EQ(nurA.Kinder.front().Login, "kind_a");
    // A server that cannot be reached is named with its reason, not left out.
    const TKlasse fort = SchulKlasseLesen("postgresql://lehrerin@/zifferlix?host=/nirgends");
    EXPECT_TRUE(fort.Kinder.empty());
    ASSERT_EQ(fort.NichtLesbar.size(), 1u);
    EXPECT_FALSE(fort.NichtLesbar.front().Grund.empty());
}

// The first match has to reach the server before the second begins, so that the halt leaves the
// server with a part of the turns. A second TLernstand and bote on the same folder then play the
// part of the next program start, and finally the marks in the file are wiped to send everything
// once more.
TEST_F(Schulserver, ServerHaeltMittenImSpielAnUndDieZuegeKommenBeimNaechstenStartEinmal)
{
    Einrichten();
    const std::string kind = "kind_a";
    std::string datei;
    std::size_t zuegeNachHalt = 0;
    {
        TLernstand lernstand(Ordner(kind), kind);
        datei = lernstand.Datei();
        // The last argument is the pause between attempts in milliseconds, cut down so that the
        // test need not wait a minute.
        TLernstandBote bote(datei, Adresse(kind), 100);
        QString grund;
        int gesendetGesamt = 0;
        QObject::connect(
            &bote, &TLernstandBote::Wartet, [&](const QString &text) { grund = text; });
        QObject::connect(
            &bote, &TLernstandBote::Gesendet, [&](int zuege, int) { gesendetGesamt += zuege; });
        lernstand.SpielGeschrieben = [&bote] {
            bote.Anstossen();
        };
        bote.Starten();
        Partie(lernstand, 31);
        ASSERT_TRUE(WartenBis([&] { return gesendetGesamt > 0; }));
        bool gehalten = false;
        Partie(lernstand, 32, [&](int zug) {
            if (zug == 3) {
                // A failed ASSERT leaves only this lambda, and Partie plays on. gehalten then
                // stays false, and the check after the match reports it.
                ASSERT_TRUE(Server(QStringLiteral("stop")));
                gehalten = true;
            } else if (gehalten) {
                ++zuegeNachHalt;
                // The match goes on, and the bote says once why its turns wait.
                QCoreApplication::processEvents();
            }
        });
        ASSERT_TRUE(gehalten);
        EXPECT_GT(zuegeNachHalt, 3u);
        // Trouble with the server must not stop the recording: the file goes on taking turns while
        // the sending waits.
        EXPECT_FALSE(lernstand.IstPausiert());
        ASSERT_TRUE(WartenBis([&] { return !grund.isEmpty(); }));
        EXPECT_TRUE(grund.contains(QLatin1String("Schulserver"))) << grund.toStdString();
    }
    const std::set<std::string> lokal = LokaleIds(datei);
    ASSERT_GT(Zeilen(datei).size(), 10u);
    ASSERT_TRUE(Server(QStringLiteral("start")));
    // Shows that turns were really left behind; otherwise the next start would have nothing to
    // deliver.
    EXPECT_LT(ServerIds(kind).size(), lokal.size());
    {
        // The next start.
        TLernstand lernstand(Ordner(kind), kind);
        TLernstandBote bote(lernstand.Datei(), Adresse(kind), 100);
        // The wait below ends at 0, so the start value must be something else, or it would be over
        // before the bote had reported anything.
        int rest = -1;
        QObject::connect(
            &bote, &TLernstandBote::Gesendet, [&](int, int wartend) { rest = wartend; });
        bote.Starten();
        ASSERT_TRUE(WartenBis([&] { return rest == 0; }));
    }
    const std::vector<std::string> server = ServerIds(kind);
    // Compared as sets, a turn stored twice would go unnoticed: with a and b in the file, a server
    // holding a, b, b passes here and fails on the size, 3 against 2. Hence both checks.
    EXPECT_EQ(std::set<std::string>(server.begin(), server.end()), lokal);
    EXPECT_EQ(server.size(), lokal.size()) << "no turn twice";
    // A sending whose mark in the file was lost is taken as nothing new.
    ASSERT_EQ(Abfragen(datei, QStringLiteral("SELECT count(*) FROM zuege WHERE gesendet = 1")),
        std::to_string(lokal.size()));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "vergessen");
        db.setDatabaseName(QString::fromStdString(datei));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("UPDATE zuege SET gesendet = NULL")));
        ASSERT_TRUE(QSqlQuery(db).exec(
            QStringLiteral("UPDATE spiele SET gesendet = NULL, ende_gesendet = NULL")));
    }
    // Qt wants no QSqlDatabase object of a connection left when the connection is removed, so db
    // lives in the block above.
    QSqlDatabase::removeDatabase("vergessen");
    // Senden counts the turns that the server has taken, including those it already had. The full
    // number comes back, while the number of rows there stays the same.
    EXPECT_EQ(Senden(datei, Adresse(kind)), static_cast<int>(lokal.size()));
    EXPECT_EQ(ServerIds(kind).size(), lokal.size());
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.spiele")), "2");
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.spielenden")), "2");
}

// The batch is put together by hand and given straight to TServerSpeicher, without a TLernstand or
// an outbox between, so each field can hold an awkward value.
TEST_F(Schulserver, JederWertKommtUnveraendertAnUndEinStapelGanzOderGarNicht)
{
    Einrichten();
    TSendeStapel stapel;
    TSpielZeile spiel;
    spiel.Uuid = "7d1f3f0e-8a6b-4c55-9a57-1d2f3e4a5b6c";
    spiel.Login = "kind_a";
    spiel.Beginn = "2026-12-01T08:00:00";
    spiel.Links = "Kim";
    spiel.Rechts = "PC";
    spiel.Art = 203;
    spiel.Level = 2;
    spiel.Negativ = true;
    stapel.Spiele.push_back(spiel);
    stapel.Enden.push_back({0, spiel.Uuid, "2026-12-01T08:05:00", std::nullopt});
    // Texts that a statement's text must carry as they are.
    const std::vector<std::string> texte = {"12,5 - 0,75 =", "O'Brien \\ \"x\"",
        "'); DROP TABLE zifferlix.zuege; --", "$$ Ölgemälde ß 1 x 1 $$", "\\'"};
    for (std::size_t i = 0; i < texte.size(); ++i) {
        TSendeZug zug;
        // The number fills the last digit of the UUID and of the minute, so this holds for at most
        // ten texts. Both rise with i, which matters because the rows read back are paired with
        // the batch by index.
        zug.Uuid = "00000000-0000-4000-8000-00000000000" + std::to_string(i);
        zug.Spiel = spiel.Uuid;
        zug.Zug.Login = "kind_a";
        zug.Zug.Spieler = texte[i];
        zug.Zug.Zeit = "2026-12-01T08:0" + std::to_string(i) + ":30";
        zug.Zug.Art = 203;
        zug.Zug.Level = 2;
        zug.Zug.Negativ = i % 2 == 0;
        zug.Zug.Aufgabe = texte[i];
        // Task, solution and click get different texts, so that swapped columns would show. For i
        // = 3 they are texts 3, 4 and 0.
        zug.Zug.Loesung = texte[(i + 1) % texte.size()];
        zug.Zug.Ergebnis = i == 0 ? "gepasst" : "falsch";
        zug.Zug.Geklickt = i == 0 ? "" : texte[(i + 2) % texte.size()];
        // The passed turn, i = 0, is the only one without a click and the only one with a value
        // here. Together the rows cover both the set and the missing state of each field.
        zug.Zug.LoesungAufBrett = i == 0 ? std::optional<bool>(false) : std::nullopt;
        // Values that binary numbers cannot hold exactly, such as 0.1 + 0.2 = 0.30000000000000004.
        // They are compared with EXPECT_EQ below, so a rounding on the way to the server or back
        // fails the test.
        zug.Zug.Sekunden = 0.1 + 0.2 * static_cast<double>(i);
        stapel.Zuege.push_back(zug);
    }
    std::string fehler;
    TServerSpeicher server(Adresse("kind_a"));
    ASSERT_TRUE(server.Aufnehmen(stapel, fehler)) << fehler;
    // Sent again after a broken connection: nothing new.
    ASSERT_TRUE(server.Aufnehmen(stapel, fehler)) << fehler;
    std::vector<TZugZeile> gelesen;
    ASSERT_TRUE(server.ZuegeLesen(
        {}, [&](const TZugZeile &zug) { gelesen.push_back(zug); }, &fehler))
        << fehler;
    ASSERT_EQ(gelesen.size(), stapel.Zuege.size());
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        const TZugZeile &soll = stapel.Zuege[i].Zug;
        EXPECT_EQ(gelesen[i].Uuid, stapel.Zuege[i].Uuid);
        EXPECT_EQ(gelesen[i].Login, "kind_a");
        EXPECT_EQ(gelesen[i].Spieler, soll.Spieler);
        EXPECT_EQ(gelesen[i].Zeit, soll.Zeit);
        EXPECT_EQ(gelesen[i].Negativ, soll.Negativ);
        EXPECT_EQ(gelesen[i].Aufgabe, soll.Aufgabe);
        EXPECT_EQ(gelesen[i].Loesung, soll.Loesung);
        EXPECT_EQ(gelesen[i].Ergebnis, soll.Ergebnis);
        EXPECT_EQ(gelesen[i].Geklickt, soll.Geklickt);
        EXPECT_EQ(gelesen[i].LoesungAufBrett, soll.LoesungAufBrett);
        EXPECT_EQ(gelesen[i].Sekunden, soll.Sekunden);
    }
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege WHERE geklickt IS NULL")), "1");
    // Joined without separators: Kim, PC, 203, 2, true, kind_a.
    EXPECT_EQ(Wert(QStringLiteral("SELECT links || rechts || art || level || negativ || besitzer "
                                  "FROM zifferlix.spiele")),
        "KimPC2032truekind_a");
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.spielenden WHERE sieger IS "
                                  "NULL")),
        "1");

    // A batch with one row the server refuses leaves none of its rows there.
    TSendeStapel kaputt;
    kaputt.Spiele.push_back(spiel);
    kaputt.Spiele.back().Uuid = "11111111-2222-4333-8444-555555555555";
    kaputt.Zuege.push_back(stapel.Zuege.front());
    // The turn belongs to a match that the server already has, so its id is the only thing wrong
    // with it. The new match in the same batch is valid and would stay behind if the batch were
    // not taken as one.
    kaputt.Zuege.back().Uuid = "keine-uuid";
    EXPECT_FALSE(server.Aufnehmen(kaputt, fehler));
    EXPECT_NE(fehler.find("Schulserver"), std::string::npos) << fehler;
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.spiele")), "1");
    // The connection is made anew for the next batch.
    ASSERT_TRUE(server.Aufnehmen(stapel, fehler)) << fehler;
}

// Two folders stand for two machines with the same login. Afterwards match 51 is only on the
// server, 52 is on the server and in this machine's file, and 53 is only in the file.
TEST_F(Schulserver, DasKindSiehtSeineZuegeVonJedemRechnerUndWasHierNochWartet)
{
    Einrichten();
    const std::string kind = "kind_a";
    // The same child on another machine of the school: sent.
    std::vector<std::string> dateien;
    {
        TLernstand anderer(Ordner("anderer"), kind);
        Partie(anderer, 51);
        anderer.Beenden();
        dateien.push_back(anderer.Datei());
        ASSERT_GT(Senden(anderer.Datei(), Adresse(kind)), 0);
    }
    // This machine: one match sent, one waiting.
    {
        TLernstand hier(Ordner(kind), kind);
        Partie(hier, 52);
        hier.Beenden();
        ASSERT_GT(Senden(hier.Datei(), Adresse(kind)), 0);
    }
    {
        // Opens the same folder again, so the new match joins the one already sent in the same
        // file.
        TLernstand hier(Ordner(kind), kind);
        Partie(hier, 53);
        hier.Beenden();
        dateien.push_back(hier.Datei());
    }
    const QDate heute = QDate::currentDate();
    // Every turn of both machines, each once.
    TArtZaehler alle(heute);
    for (const std::string &datei : dateien) {
        ASSERT_TRUE(ZuegeLesen(datei, {}, [&](const TZugZeile &zug) {
            // The computer's side is left out, since the reading below asks for Kim alone.
            if (zug.Spieler == "Kim") {
                alle.Hinzufuegen(zug);
            }
        }));
    }
    const auto gleich = [](const std::vector<TArtStand> &ist, const std::vector<TArtStand> &soll) {
        ASSERT_EQ(ist.size(), soll.size());
        for (std::size_t i = 0; i < soll.size(); ++i) {
            EXPECT_EQ(ist[i].Art, soll[i].Art);
            EXPECT_EQ(ist[i].Ausgaenge, soll[i].Ausgaenge);
            EXPECT_EQ(ist[i].Tage, soll[i].Tage);
            EXPECT_DOUBLE_EQ(ist[i].MedianSekunden, soll[i].MedianSekunden);
        }
    };
    std::vector<TArtStand> staende;
    std::string hinweis;
    std::string fehler;
    // Server and file overlap in match 52, which must be counted once, while 51 and 53 each come
    // from one side only. Adding both sides up would give too many turns.
    ASSERT_TRUE(SchulStandLesen(dateien[1], Adresse(kind), "Kim", heute, staende, hinweis, &fehler))
        << fehler;
    EXPECT_EQ(hinweis, "");
    ASSERT_FALSE(staende.empty());
    gleich(staende, alle.Ergebnis());

    // The server away: what this machine has, and why the rest is missing.
    ASSERT_TRUE(Server(QStringLiteral("stop")));
    std::vector<TArtStand> nurHier;
    ASSERT_TRUE(SpielerStandLesen(dateien[1], "Kim", heute, nurHier));
    // A server that is away is no failure here: the call still returns true, gives the figures of
    // matches 52 and 53 from the file, and puts the reason into hinweis.
    ASSERT_TRUE(SchulStandLesen(dateien[1], Adresse(kind), "Kim", heute, staende, hinweis, &fehler))
        << fehler;
    EXPECT_NE(hinweis.find("Schulserver ist nicht erreichbar"), std::string::npos) << hinweis;
    gleich(staende, nurHier);
    ASSERT_TRUE(Server(QStringLiteral("start")));
}

struct TAbgelehnt
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *fall;
    // The address: %1 the socket folder.
    const char *adresse;
    // Goes into PGPASSWORD, which libpq uses when the address carries no password.
    const char *passwort;
    // A piece of the German line that the bote must report.
    const char *grund;
};

class SchulserverAbgelehnt : public Schulserver, public testing::WithParamInterface<TAbgelehnt>
{
};

// The bote must report once, however often it tries, while two matches are played and recorded as
// usual. What it writes to the error channel is captured to check the line and that the password
// is not in it.
TEST_P(SchulserverAbgelehnt, ZuegeWartenMitEinerDeutschenZeileUndDasSpielGehtWeiter)
{
    Einrichten();
    const TAbgelehnt &fall = GetParam();
    // The variable holds for the whole process, so it is set before the bote starts and removed
    // before the checks at the end query the server.
    qputenv("PGPASSWORD", fall.passwort);
    const std::string adresse = QString::fromLatin1(fall.adresse).arg(socket).toStdString();
    TLernstand lernstand(Ordner("kind"), "kind_pw");
    QString grund;
    int wartet = 0;
    testing::internal::CaptureStderr();
    {
        TLernstandBote bote(lernstand.Datei(), adresse, 100);
        QObject::connect(&bote, &TLernstandBote::Wartet, [&](const QString &text) {
            grund = text;
            ++wartet;
        });
        lernstand.SpielGeschrieben = [&bote] {
            bote.Anstossen();
        };
        bote.Starten();
        Partie(lernstand, 41);
        Partie(lernstand, 42);
        ASSERT_TRUE(WartenBis([&] { return wartet > 0; }));
        // Every minute (here every 0.1 s) it tries again, and says nothing new.
        QThread::msleep(300);
        // Delivers what has built up during the sleep of three intervals, so that a repeated
        // Wartet would reach the counter before it is checked.
        QCoreApplication::processEvents();
        // The lambda refers to bote, which ends with this block while lernstand lives on; a later
        // write must not call it any more.
        lernstand.SpielGeschrieben = nullptr;
    }
    const std::string fehlerkanal = testing::internal::GetCapturedStderr();
    qunsetenv("PGPASSWORD");
    EXPECT_EQ(wartet, 1);
    EXPECT_TRUE(grund.contains(QString::fromUtf8(fall.grund))) << grund.toStdString();
    EXPECT_NE(
        fehlerkanal.find("Zifferlix: Der Lernstand wird später übertragen: "), std::string::npos)
        << fehlerkanal;
    EXPECT_EQ(fehlerkanal.find("richtig"), std::string::npos) << "no password in the output";
    EXPECT_FALSE(lernstand.IstPausiert());
    EXPECT_GT(Zeilen(lernstand.Datei()).size(), 10u);
    // Nothing may have arrived. In the case with the password in the address this also shows that
    // no login was made with it, for that password is the right one.
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege")), "0");
}

// One thing is wrong in each case: the password, the socket folder, or the place where the
// password stands. The second case has the right password, so its message can come only from the
// missing folder.
INSTANTIATE_TEST_SUITE_P(Faelle, SchulserverAbgelehnt,
    testing::Values(TAbgelehnt {"FalschesPasswort", "postgresql://kind_pw@/zifferlix?host=%1",
                        "falsch", "abgelehnt"},
        TAbgelehnt {"Unerreichbar", "postgresql://kind_pw@/zifferlix?host=%1/nirgends", "richtig",
            "nicht erreichbar"},
        // The right password, but in the address, which every pupil can read:
        // the connection is not tried, and the password is not repeated.
        TAbgelehnt {"PasswortInDerAdresse", "postgresql://kind_pw:richtig@/zifferlix?host=%1",
            "falsch", "enthält ein Passwort"}),
    [](const testing::TestParamInfo<TAbgelehnt> &info) { return std::string(info.param.fall); });
