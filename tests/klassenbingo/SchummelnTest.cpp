// What a child may try from psql against a running round, each tried for
// real as that child's login: reading tasks not yet called, marking another
// child's card, marking before a call, claiming a false bingo, joining a
// round of another class. The server refuses each, and nothing of it lands.

#include "KlassenbingoGrundlage.h"

namespace {

using Schummeln = LaufendeRunde;

TEST_F(Schummeln, AufgabenVorIhremAufrufBleibenGeheim)
{
    QString ausgabe;
    // The tables of tasks and cards are closed to children.
    for (const char *sql :
        {"SELECT aufgabe FROM zifferlix.runden_aufgaben", "SELECT * FROM zifferlix.runden_karten",
            "SELECT saat, kanal_kinder FROM zifferlix.runden", "SELECT * FROM zifferlix.runden"}) {
        EXPECT_TRUE(Abgelehnt("kind_a", QString::fromUtf8(sql), &ausgabe)) << sql;
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("permission denied"))) << ausgabe.toStdString();
    }
    // The list of calls has the one task called, without its answer.
    ASSERT_FALSE(Abgelehnt("kind_a",
        MitId("SELECT nr, aufgabe, loesung IS NULL FROM zifferlix.runde_aufrufe(%1)"), &ausgabe));
    EXPECT_EQ(ausgabe.trimmed(),
        QStringLiteral("1|") + QString::fromStdString(leitung->Aufgaben()[0].Aufgabe)
            + QStringLiteral("|t"));
    // The functions that only the server's own use are closed too.
    EXPECT_TRUE(Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_des_kindes(%1, false)")));
    EXPECT_TRUE(Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_weiter(%1)")));
    EXPECT_EQ(Wert(MitId("SELECT aufgerufen FROM zifferlix.runden WHERE id = %1")), "1");
    // A child of another class does not even see the round.
    EXPECT_FALSE(Abgelehnt("kind_x", MitId("SELECT count(*) FROM zifferlix.runden"), &ausgabe));
    EXPECT_EQ(ausgabe.trimmed(), QStringLiteral("0"));
    EXPECT_TRUE(Abgelehnt("kind_x",
        QStringLiteral("SELECT zifferlix.runde_beitreten('%1', 'X')").arg(code), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("keine Runde deiner Klasse")))
        << ausgabe.toStdString();
}

TEST_F(Schummeln, NurDieEigeneKarteUndNurAufgerufeneAufgaben)
{
    QString ausgabe;
    // Before the call: task 2 is refused.
    EXPECT_TRUE(
        Abgelehnt("kind_a", MitId("SELECT * FROM zifferlix.runde_markieren(%1, 2, 0)"), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("noch nicht aufgerufen"))) << ausgabe.toStdString();
    // Another child's card: rows of kind_b cannot be written, read or changed.
    EXPECT_TRUE(Abgelehnt("kind_a",
        MitId("INSERT INTO zifferlix.runden_antworten (runde, besitzer, nr, feld, richtig) VALUES "
              "(%1, 'kind_b', 1, 0, true)")));
    EXPECT_TRUE(Abgelehnt(
        "kind_a", MitId("UPDATE zifferlix.runden_antworten SET richtig = true WHERE runde = %1")));
    std::string fehler;
    TMarkierung markierung;
    ASSERT_TRUE(kindB->Markieren(FalschesFeld(*kindB), markierung, fehler)) << fehler;
    EXPECT_FALSE(Abgelehnt("kind_a",
        QStringLiteral("SELECT count(*) FROM zifferlix.runden_antworten WHERE besitzer = 'kind_b'"),
        &ausgabe));
    EXPECT_EQ(ausgabe.trimmed(), QStringLiteral("0"));
    // A mark is always the caller's own: kind_a's mark lands on kind_a's card.
    ASSERT_FALSE(Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_markieren(%1, 1, 0)"), &ausgabe))
        << ausgabe.toStdString();
    // What the server judged, read once the mark is stored.
    ASSERT_FALSE(Abgelehnt(
        "kind_a", MitId("SELECT richtig FROM zifferlix.runde_stand(%1) WHERE nr = 1"), &ausgabe))
        << ausgabe.toStdString();
    EXPECT_EQ(Wert(MitId("SELECT string_agg(besitzer || ':' || richtig, ',' ORDER BY lfd) FROM "
                         "zifferlix.runden_antworten WHERE runde = %1")),
        "kind_b:false,kind_a:"
            + std::string(ausgabe.trimmed() == QStringLiteral("t") ? "true" : "false"));
    // A task of the past cannot be answered once the next is called.
    ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
    EXPECT_TRUE(Abgelehnt("kind_b", MitId("SELECT * FROM zifferlix.runde_markieren(%1, 1, 3)")));
    // Nor the same task twice.
    ASSERT_FALSE(
        Abgelehnt("kind_a", MitId("SELECT 1 FROM zifferlix.runde_markieren(%1, 2, NULL)")));
    EXPECT_TRUE(
        Abgelehnt("kind_a", MitId("SELECT 1 FROM zifferlix.runde_markieren(%1, 2, 5)"), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("schon beantwortet"))) << ausgabe.toStdString();
    EXPECT_EQ(Wert(MitId("SELECT count(*) FROM zifferlix.runden_antworten WHERE runde = %1")), "3");
}

TEST_F(Schummeln, EinFalschesBingoZaehltNicht)
{
    QString ausgabe;
    EXPECT_TRUE(Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_bingo(%1)"), &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("Noch kein Bingo"))) << ausgabe.toStdString();
    EXPECT_TRUE(Abgelehnt("kind_a",
        MitId("INSERT INTO zifferlix.runden_bingos (runde, besitzer, antwort) VALUES (%1, "
              "'kind_a', 1)"),
        &ausgabe));
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("permission denied"))) << ausgabe.toStdString();
    // Marking five cells of a row, right or wrong, task after task: a wrong
    // mark covers nothing, so the row is no bingo.
    std::string fehler;
    for (int feld = 0; feld < 5; ++feld) {
        if (feld > 0) {
            ASSERT_TRUE(leitung->Weiter(fehler)) << fehler;
        }
        ASSERT_FALSE(Abgelehnt("kind_a",
            MitId("SELECT 1 FROM zifferlix.runde_markieren(%1, (SELECT aufgerufen FROM "
                  "zifferlix.runden WHERE id = %1), ")
                + QString::number(feld) + QStringLiteral(")"),
            &ausgabe))
            << ausgabe.toStdString();
    }
    const std::string richtige = Wert(MitId("SELECT count(*) FROM zifferlix.runden_antworten WHERE "
                                            "runde = %1 AND besitzer = 'kind_a' AND richtig"));
    EXPECT_NE(richtige, "5") << "the seed gave kind_a's first row as the first five tasks";
    EXPECT_TRUE(Abgelehnt("kind_a", MitId("SELECT zifferlix.runde_bingo(%1)")));
    EXPECT_EQ(Wert(QStringLiteral("SELECT count(*) FROM zifferlix.runden_bingos")), "0");
}

} // namespace
