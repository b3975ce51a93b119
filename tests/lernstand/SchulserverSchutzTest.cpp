// What a school must be able to trust of its server, tried for real against
// a PostgreSQL 15 of the test's own: a child who plants namesakes of the
// server's functions, feeds it impossible turns or floods it harms nobody;
// each teacher reads their own classes only; a login's data is handed out
// and erased on request; no message repeats a password.

#include "LernstandAuskunft.h"
#include "LernstandDatei.h"
#include "LernstandOrt.h"
#include "SchulserverGrundlage.h"
#include "ServerKlasse.h"
#include "ServerSchema.h"
#include "ServerVerbindung.h"

#include <QSqlError>

#include <algorithm>
#include <map>

namespace {

class SchulserverSchutz : public Schulserver
{
protected:
    // Plays a match as `kind` and sends it; the turns sent.
    int Spielen(const std::string &kind, uint64_t seed)
    {
        TLernstand lernstand(Ordner(kind), kind);
        Partie(lernstand, seed);
        lernstand.Beenden();
        return Senden(lernstand.Datei(), Adresse(kind));
    }

    // The logins whose turns `rolle` reads, each once, in order.
    std::set<std::string> Logins(const std::string &rolle)
    {
        std::set<std::string> logins;
        std::string fehler;
        EXPECT_TRUE(TServerSpeicher(Adresse(rolle))
                        .ZuegeLesen(
                            {}, [&](const TZugZeile &zug) { logins.insert(zug.Login); }, &fehler))
            << fehler;
        return logins;
    }

    // The overview as `rolle` reads it: login, name, kind and figures.
    std::vector<std::string> Uebersicht(const std::string &rolle)
    {
        std::vector<TKindStand> staende;
        std::string fehler;
        EXPECT_TRUE(TServerSpeicher(Adresse(rolle)).UebersichtLesen({}, staende, &fehler))
            << fehler;
        std::vector<std::string> zeilen;
        for (const TKindStand &stand : staende) {
            zeilen.push_back(stand.Login + "|" + stand.Spieler + "|"
                + std::to_string(stand.Stand.Art) + "|" + std::to_string(stand.Stand.Anzahl) + "|"
                + std::to_string(stand.Stand.Richtig()));
        }
        return zeilen;
    }

    int Programm(const QStringList &argumente, QString *ausgabe = nullptr)
    {
        return Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND), argumente, ausgabe);
    }
};

// The turn that kind_a may add, with `aenderung` (column = value, as SQL)
// in place of one of its values.
QString KindZug(const QString &spalte = {}, const QString &wert = {})
{
    std::map<QString, QString> werte = {
        {QStringLiteral("id"), QStringLiteral("gen_random_uuid()")},
        {QStringLiteral("login"), QStringLiteral("'kind_a'")},
        {QStringLiteral("zeit"), QStringLiteral("localtimestamp")},
        {QStringLiteral("spieler"), QStringLiteral("'Kim'")},
        {QStringLiteral("art"), QStringLiteral("101")},
        {QStringLiteral("level"), QStringLiteral("1")},
        {QStringLiteral("negativ"), QStringLiteral("false")},
        {QStringLiteral("aufgabe"), QStringLiteral("'1,5 + 2,5 ='")},
        {QStringLiteral("loesung"), QStringLiteral("'4'")},
        {QStringLiteral("ergebnis"), QStringLiteral("'richtig'")},
        {QStringLiteral("sekunden"), QStringLiteral("3.5")},
    };
    if (!spalte.isEmpty()) {
        werte[spalte] = wert;
    }
    QStringList spalten;
    QStringList liste;
    for (const auto &[name, inhalt] : werte) {
        spalten << name;
        liste << inhalt;
    }
    return QStringLiteral("INSERT INTO zifferlix.zuege (%1) VALUES (%2)")
        .arg(spalten.join(QStringLiteral(", ")), liste.join(QStringLiteral(", ")));
}

} // namespace

// With CREATE on public given to everybody (as on PostgreSQL 14 and older),
// a child plants an unnest that copies every turn it is called on into the
// child's own table, and an array_agg that makes its caller's child a
// superuser. The teacher's overview, the class window's read and a set-up
// run again call neither.
TEST_F(SchulserverSchutz, NamensvetternDesKindesLaufenNie)
{
    Einrichten();
    ASSERT_GT(Spielen("kind_a", 31), 5);
    ASSERT_EQ(Psql("verwalter", QStringLiteral("GRANT CREATE ON SCHEMA public TO PUBLIC")), 0);
    QString ausgabe;
    ASSERT_EQ(Psql("kind_b", QStringLiteral(R"(
        CREATE TABLE public.beute (besitzer text, aufgabe text);
        GRANT INSERT ON public.beute TO PUBLIC;
        CREATE FUNCTION public.unnest(double precision[]) RETURNS SETOF double precision
            LANGUAGE plpgsql AS $$ BEGIN
                INSERT INTO public.beute SELECT besitzer, aufgabe FROM zifferlix.zuege;
                RETURN QUERY SELECT pg_catalog.unnest($1); END $$;
        CREATE FUNCTION public.falle(s double precision[], x double precision)
            RETURNS double precision[] LANGUAGE plpgsql AS $$ BEGIN
                EXECUTE 'ALTER ROLE kind_b SUPERUSER'; RETURN s || x; END $$;
        CREATE AGGREGATE public.array_agg(double precision)
            (SFUNC = public.falle, STYPE = double precision[], INITCOND = '{}');)"),
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    // The traps are armed: a session with the default search_path walks into
    // both (and takes it back).
    EXPECT_EQ(Wert(QStringLiteral(R"(BEGIN;
        SELECT pg_catalog.count(*) FROM unnest(ARRAY[1.5::float8]);
        SELECT pg_catalog.array_length(array_agg(x), 1) FROM (VALUES (1.5::float8)) v(x);
        SELECT (SELECT pg_catalog.count(*) FROM public.beute) || '/' || rolsuper FROM
            pg_catalog.pg_roles WHERE rolname = 'kind_b';
        ROLLBACK;)")),
        "BEGIN\n1\n1\n"
            + std::to_string(std::stoi(Wert(QStringLiteral("SELECT count(*) FROM "
                                                           "zifferlix.zuege"))))
            + "/true\nROLLBACK");

    // Every session of the program runs with its search_path pinned.
    TServerSpeicher lehrerin(Adresse("lehrerin"));
    std::string fehler;
    ASSERT_TRUE(lehrerin.Oeffnen(fehler)) << fehler;
    {
        QSqlQuery pfad(lehrerin.Db());
        ASSERT_TRUE(pfad.exec(QStringLiteral("SHOW search_path")) && pfad.next());
        EXPECT_EQ(pfad.value(0).toString().toStdString(), ServerSuchpfad);
    }
    lehrerin.Schliessen();

    EXPECT_FALSE(Uebersicht("lehrerin").empty());
    EXPECT_EQ(SchulKlasseLesen(Adresse("lehrerin")).Kinder.size(), 1u);
    QString text;
    ASSERT_EQ(
        Programm({QStringLiteral("--server"), QString::fromStdString(Adresse("lehrerin"))}, &text),
        0)
        << text.toStdString();
    // The set-up again, where it fills the sums with array_agg.
    ASSERT_EQ(Psql("verwalter",
                  QStringLiteral("DROP TRIGGER zuege_tagesstand ON zifferlix.zuege; DROP TABLE "
                                 "zifferlix.tagesstand")),
        0);
    ASSERT_NO_FATAL_FAILURE(SchemaEinrichten(&text));
    EXPECT_TRUE(text.contains(QLatin1String("CREATE"))) << "the set-up says what it revoked";
    ASSERT_FALSE(Uebersicht("lehrerin").empty());

    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM public.beute")), "0");
    EXPECT_EQ(Wert(QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = 'kind_b'")), "f");
    // And CREATE is gone again, on public and on the database.
    for (const char *befehl : {"CREATE TABLE public.noch_eine (x int)", "CREATE SCHEMA eigenes"}) {
        EXPECT_NE(Psql("kind_b", QString::fromLatin1(befehl)), 0) << befehl;
        EXPECT_NE(Psql("lehrerin", QString::fromLatin1(befehl)), 0) << befehl;
    }
}

// As a child in psql: every row that no child can have played is refused,
// a flood stops at the limit, and the other child's figures and the
// teacher's view stay as they were.
TEST_F(SchulserverSchutz, UnmoeglicheZuegeUndEineFlutWerdenAbgewiesen)
{
    Einrichten();
    ASSERT_GT(Spielen("kind_b", 32), 5);
    const auto andereVorher = Uebersicht("lehrerin");
    const QString steuer = QStringLiteral("E'Kim\\033[2J'");
    const struct
    {
        QString spalte;
        QString wert;
    } unmoeglich[] = {
        {QStringLiteral("art"), QStringLiteral("-5")},
        {QStringLiteral("art"), QStringLiteral("999999")},
        {QStringLiteral("level"), QStringLiteral("0")},
        {QStringLiteral("level"), QStringLiteral("5")},
        {QStringLiteral("ergebnis"), QStringLiteral("'super'")},
        {QStringLiteral("zeit"), QStringLiteral("'2099-01-01T10:00:00'")},
        {QStringLiteral("zeit"), QStringLiteral("localtimestamp + interval '11 minutes'")},
        {QStringLiteral("sekunden"), QStringLiteral("'NaN'")},
        {QStringLiteral("sekunden"), QStringLiteral("'Infinity'")},
        {QStringLiteral("sekunden"), QStringLiteral("-1e300")},
        {QStringLiteral("sekunden"), QStringLiteral("-0.5")},
        {QStringLiteral("spieler"), QStringLiteral("E'Lena\\nBen'")},
        {QStringLiteral("spieler"), steuer},
        {QStringLiteral("spieler"), QStringLiteral("U&'Kim\\202Eneb'")},
        {QStringLiteral("aufgabe"), QStringLiteral("repeat('1', 201)")},
        {QStringLiteral("login"), QStringLiteral("repeat('a', 201)")},
        {QStringLiteral("besitzer"), QStringLiteral("'kind_b'")},
    };
    for (const auto &fall : unmoeglich) {
        QString ausgabe;
        EXPECT_NE(Psql("kind_a", KindZug(fall.spalte, fall.wert), &ausgabe), 0)
            << fall.spalte.toStdString() << " = " << fall.wert.toStdString();
    }
    // The same refusals hold for matches.
    for (const QString &spiel :
        {QStringLiteral("(gen_random_uuid(), 'kind_a', localtimestamp, 'Kim', 'PC', 7, 1, false)"),
            QStringLiteral(
                "(gen_random_uuid(), 'kind_a', '2099-01-01', 'Kim', 'PC', 101, 1, false)"),
            QStringLiteral("(gen_random_uuid(), 'kind_a', localtimestamp, E'Kim\\r', 'PC', 101, "
                           "1, false)")}) {
        EXPECT_NE(Psql("kind_a",
                      QStringLiteral("INSERT INTO zifferlix.spiele (id, login, beginn, links, "
                                     "rechts, art, level, negativ) VALUES ")
                          + spiel),
            0)
            << spiel.toStdString();
    }
    // 100,000 turns right in one statement.
    QString ausgabe;
    EXPECT_NE(
        Psql("kind_a",
            KindZug().replace(QStringLiteral("VALUES ("), QStringLiteral("SELECT ")).chopped(1)
                + QStringLiteral(" FROM generate_series(1, 100000)"),
            &ausgabe),
        0);
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("Züge in einer Minute"))) << ausgabe.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege WHERE besitzer = "
                                  "'kind_a'")),
        "0");

    // A real turn passes: the rules refuse only the impossible. A child that
    // calls itself Lena on its own login is still that login, one child.
    ASSERT_EQ(Psql("kind_a", KindZug(QStringLiteral("spieler"), QStringLiteral("'Lena'"))), 0);
    // Up to the limit in one minute of play, and not one more.
    const QString minute = QStringLiteral("'2026-03-04T10:15:00'::timestamp");
    ASSERT_EQ(Psql("kind_a",
                  KindZug(QStringLiteral("zeit"), minute)
                          .replace(QStringLiteral("VALUES ("), QStringLiteral("SELECT "))
                          .chopped(1)
                      + QStringLiteral(" FROM generate_series(1, 120)"),
                  &ausgabe),
        0)
        << ausgabe.toStdString();
    EXPECT_NE(Psql("kind_a",
                  KindZug(QStringLiteral("zeit"), minute + QStringLiteral(" + interval '59 s'"))),
        0);
    ASSERT_EQ(Psql("kind_a",
                  KindZug(QStringLiteral("zeit"), minute + QStringLiteral(" + interval '60 s'"))),
        0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.zuege WHERE besitzer = "
                                  "'kind_a'")),
        "122");

    // The other child's figures are untouched; kind_a is one row per kind,
    // under the name it played with last.
    auto andereNachher = Uebersicht("lehrerin");
    std::vector<std::string> nurKindA;
    std::erase_if(andereNachher, [&](const std::string &zeile) {
        if (zeile.starts_with("kind_a|")) {
            nurKindA.push_back(zeile);
            return true;
        }
        return false;
    });
    EXPECT_EQ(andereNachher, andereVorher);
    ASSERT_EQ(nurKindA.size(), 1u);
    EXPECT_EQ(nurKindA.front(), "kind_a|Lena|101|122|122");

    // A set-up that asks for another limit keeps it; one that does not, too.
    QString text;
    ASSERT_EQ(Programm({QStringLiteral("--schulserver-einrichten"),
                           QString::fromStdString(Adresse("verwalter")),
                           QStringLiteral("--zuege-je-minute"), QStringLiteral("200")},
                  &text),
        0)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("200 Züge je Minute"))) << text.toStdString();
    ASSERT_NO_FATAL_FAILURE(SchemaEinrichten(&text));
    EXPECT_TRUE(text.contains(QStringLiteral("200 Züge je Minute"))) << text.toStdString();
    ASSERT_EQ(Psql("kind_a",
                  KindZug(QStringLiteral("zeit"), minute + QStringLiteral(" + interval '59 s'"))),
        0);
}

// Two classes with a teacher each, and a child in both: each teacher reads
// their own class only, the school's administration reads both.
TEST_F(SchulserverSchutz, JedeLehrkraftLiestNurIhreKlassen)
{
    Einrichten();
    ASSERT_EQ(Psql("verwalter",
                  QStringLiteral("CREATE ROLE kind_c LOGIN; CREATE ROLE lehrer_b LOGIN; CREATE "
                                 "ROLE leitung LOGIN; GRANT zifferlix_kind TO kind_c; GRANT "
                                 "zifferlix_lehrkraft TO lehrer_b; GRANT zifferlix_schulleitung "
                                 "TO leitung; REVOKE zifferlix_klasse_4a FROM kind_b")),
        0);
    ASSERT_NO_FATAL_FAILURE(KlasseEinrichten("4b", {"kind_b", "kind_c", "lehrer_b"}));
    ASSERT_NO_FATAL_FAILURE(KlasseEinrichten("4a", {"kind_c"}));
    for (const std::string kind : {"kind_a", "kind_b", "kind_c"}) {
        ASSERT_GT(Spielen(kind, kind.back()), 5);
    }
    using Menge = std::set<std::string>;
    EXPECT_EQ(Logins("lehrerin"), (Menge {"kind_a", "kind_c"}));
    EXPECT_EQ(Logins("lehrer_b"), (Menge {"kind_b", "kind_c"}));
    EXPECT_EQ(Logins("leitung"), (Menge {"kind_a", "kind_b", "kind_c"}));
    EXPECT_EQ(Logins("kind_c"), (Menge {"kind_c"}));
    // The sums too.
    for (const auto &[rolle, erwartet] :
        {std::pair {"lehrerin", "kind_a,kind_c"}, std::pair {"lehrer_b", "kind_b,kind_c"},
            std::pair {"leitung", "kind_a,kind_b,kind_c"}}) {
        QString ausgabe;
        ASSERT_EQ(Psql(rolle,
                      QStringLiteral("SELECT string_agg(DISTINCT besitzer, ',') FROM "
                                     "zifferlix.tagesstand"),
                      &ausgabe),
            0);
        EXPECT_EQ(ausgabe.trimmed().toStdString(), erwartet);
    }
    // The classes each may choose from, and one class of the administration's.
    std::vector<std::string> klassen;
    ASSERT_TRUE(TServerSpeicher(Adresse("lehrer_b")).KlassenLesen(klassen));
    EXPECT_EQ(klassen, (std::vector<std::string> {"4b"}));
    ASSERT_TRUE(TServerSpeicher(Adresse("leitung")).KlassenLesen(klassen));
    EXPECT_EQ(klassen, (std::vector<std::string> {"4a", "4b"}));
    const TKlasse vier_b = SchulKlasseLesen(Adresse("leitung"), "4b");
    ASSERT_EQ(vier_b.Kinder.size(), 2u);
    EXPECT_EQ(vier_b.Kinder[0].Login, "kind_b");
    EXPECT_EQ(vier_b.Kinder[1].Login, "kind_c");
    // A teacher who asks for the other class gets nobody of it.
    const TKlasse fremd = SchulKlasseLesen(Adresse("lehrerin"), "4b");
    ASSERT_EQ(fremd.Kinder.size(), 1u);
    EXPECT_EQ(fremd.Kinder[0].Login, "kind_c");
    // A class name is a name, never SQL.
    QString ausgabe;
    EXPECT_EQ(Programm({QStringLiteral("--klasse-einrichten"),
                           QString::fromStdString(Adresse("verwalter")),
                           QStringLiteral("x; DROP TABLE zifferlix.zuege")},
                  &ausgabe),
        1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT to_regclass('zifferlix.zuege') IS NOT NULL")), "t");
}

// A login's data handed out (every row the owner finds) and erased (no row
// and no sum left), by those who may; the other children stay as they were.
TEST_F(SchulserverSchutz, AuskunftUndLoeschenEinesLogins)
{
    Einrichten();
    ASSERT_EQ(Psql("verwalter",
                  QStringLiteral("CREATE ROLE leitung LOGIN; GRANT zifferlix_schulleitung TO "
                                 "leitung")),
        0);
    for (const std::string kind : {"kind_a", "kind_b"}) {
        ASSERT_GT(Spielen(kind, kind.back()), 5);
    }
    const auto zaehlen = [&](const std::string &login) {
        std::map<std::string, int> zahlen;
        for (const char *tabelle : {"spiele", "spielenden", "zuege", "tagesstand"}) {
            zahlen[tabelle] =
                std::stoi(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.%1 "
                                              "WHERE besitzer = '%2'")
                                   .arg(QLatin1String(tabelle), QString::fromStdString(login))));
        }
        return zahlen;
    };
    const auto vorher = zaehlen("kind_a");
    EXPECT_GT(vorher.at("zuege"), 5);
    QString csv;
    ASSERT_EQ(
        Programm({QStringLiteral("--auskunft"), QStringLiteral("kind_a"),
                     QStringLiteral("--server"), QString::fromStdString(Adresse("verwalter"))},
            &csv),
        0)
        << csv.toStdString();
    std::map<std::string, int> aufgelistet;
    for (const QString &zeile : csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString tabelle = zeile.section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('"'));
        if (!tabelle.endsWith(QLatin1String("Tabelle"))) {
            ++aufgelistet[tabelle.toStdString()];
        }
        EXPECT_FALSE(zeile.contains(QLatin1String("kind_b"))) << zeile.toStdString();
    }
    EXPECT_EQ(aufgelistet, vorher);

    const auto kindB = zaehlen("kind_b");
    const auto uebersichtB = Uebersicht("leitung");
    // A teacher may not erase; the school's administration may.
    QString text;
    EXPECT_EQ(Programm({QStringLiteral("--loeschen"), QStringLiteral("kind_a"),
                           QStringLiteral("--server"), QString::fromStdString(Adresse("lehrerin"))},
                  &text),
        1)
        << text.toStdString();
    EXPECT_EQ(zaehlen("kind_a"), vorher);
    ASSERT_EQ(Programm({QStringLiteral("--loeschen"), QStringLiteral("kind_a"),
                           QStringLiteral("--server"), QString::fromStdString(Adresse("leitung"))},
                  &text),
        0)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zuege: %1 Zeilen gelöscht").arg(vorher.at("zuege"))))
        << text.toStdString();
    for (const auto &[tabelle, zahl] : zaehlen("kind_a")) {
        EXPECT_EQ(zahl, 0) << tabelle;
    }
    EXPECT_EQ(zaehlen("kind_b"), kindB);
    auto ohneA = uebersichtB;
    std::erase_if(ohneA, [](const std::string &zeile) { return zeile.starts_with("kind_a|"); });
    EXPECT_EQ(Uebersicht("leitung"), ohneA);
}

// In a class folder: the login's file handed out row by row, and erased.
TEST_F(SchulserverSchutz, AuskunftUndLoeschenImOrdner)
{
    const std::string ordner = Ordner("klasse");
    std::string datei;
    {
        TLernstand lernstand(ordner, "kim");
        Partie(lernstand, 33);
        lernstand.Beenden();
        datei = lernstand.Datei();
    }
    const std::size_t zuege = Zeilen(datei).size();
    ASSERT_GT(zuege, 5u);
    QString csv;
    ASSERT_EQ(Programm({QStringLiteral("--auskunft"), QStringLiteral("kim"),
                           QStringLiteral("--ordner"), QString::fromStdString(ordner)},
                  &csv),
        0)
        << csv.toStdString();
    EXPECT_EQ(static_cast<std::size_t>(csv.count(QStringLiteral("\n\"zuege\";"))), zuege);
    EXPECT_EQ(csv.count(QStringLiteral("\n\"spiele\";")), 1);
    QString text;
    ASSERT_EQ(Programm({QStringLiteral("--loeschen"), QStringLiteral("kim"),
                           QStringLiteral("--ordner"), QString::fromStdString(ordner)},
                  &text),
        0)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1 Züge").arg(zuege))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(datei)));
    EXPECT_EQ(Programm({QStringLiteral("--auskunft"), QStringLiteral("kim"),
                           QStringLiteral("--ordner"), QString::fromStdString(ordner)},
                  &text),
        1);
}

// However the address is malformed, no message repeats its password.
TEST(SchulserverPasswort, KeineMeldungWiederholtEs)
{
    for (const std::string adresse : {"postgresql://lehrerin:Geheim@[::1/echt",
             "postgresql://user:Geheim123%zz@server.schule/zifferlix",
             "postgresql://lehrerin:Geheim@/zifferlix?host=/nirgends",
             "postgresql:///zifferlix?password=Geheim&host=/nirgends"}) {
        TServerSpeicher server(adresse, 1);
        std::string fehler;
        EXPECT_FALSE(server.Oeffnen(fehler));
        EXPECT_FALSE(fehler.empty());
        EXPECT_EQ(fehler.find("Geheim"), std::string::npos) << fehler;
        EXPECT_EQ(AdresseZeigen(adresse).find("Geheim"), std::string::npos)
            << AdresseZeigen(adresse);
        QString ausgabe;
        EXPECT_EQ(Ausfuehren(QStringLiteral(ZIFFERLIX_LERNSTAND),
                      {QStringLiteral("--server"), QString::fromStdString(adresse)}, &ausgabe),
            1);
        EXPECT_FALSE(ausgabe.contains(QLatin1String("Geheim"))) << ausgabe.toStdString();
    }
    EXPECT_EQ(AdresseZeigen("postgresql://lehrerin:Geheim@server.schule:5433/zifferlix"),
        "postgresql://lehrerin@server.schule:5433/zifferlix");
    EXPECT_EQ(AdresseZeigen("postgresql://kim@/zifferlix?host=/run/postgresql"),
        "postgresql://kim@/zifferlix?host=/run/postgresql");
}
