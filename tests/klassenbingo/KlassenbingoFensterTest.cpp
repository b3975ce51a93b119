// The teacher's Klassenbingo window on the test's own PostgreSQL 15, with a
// child playing through the real client: the round made with the window's
// own fields and buttons, the counts it shows without giving an answer away,
// and the summary per task on paper through a printing system of the test.

#include "KlassenbingoFenster.h"
#include "KlassenbingoGrundlage.h"
#include "ProbeDruck.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

TEST_F(KlassenbingoTest, DasFensterDerLehrkraftZeigtUndDrucktDieRunde)
{
    TKlassenbingoFenster fenster(Adresse("lehrerin"), "4a");
    auto druck = std::make_shared<TProbeDruck>();
    fenster.Warteschlangen = druck;
    fenster.AnzahlWahl->setValue(25);
    fenster.AnlegenKnopf->click();
    const std::string code = fenster.Leitung.Runde().Code;
    ASSERT_EQ(code.size(), 4u) << fenster.WahlHinweis->text().toStdString();
    EXPECT_EQ(fenster.CodeText->text(), QStringLiteral("Code: ") + QString::fromStdString(code));
    EXPECT_EQ(fenster.Leitung.Runde().Anzahl, 25);

    auto kind = Beitreten("kind_a", code);
    ASSERT_TRUE(WartenBis([&] { return fenster.KinderListe->count() == 1; }));
    EXPECT_EQ(fenster.KinderListe->item(0)->text(), QStringLiteral("Name kind_a"));

    // Task 1 answered right, task 2 wrong.
    std::string fehler;
    for (int nr = 1; nr <= 2; ++nr) {
        fenster.WeiterKnopf->click();
        ASSERT_TRUE(WartenBis([&] { return kind->Offen() && kind->Offen()->Nr == nr; }));
        TMarkierung markierung;
        ASSERT_TRUE(kind->Markieren(
            nr == 1 ? FeldMitAntwort(*kind) : FalschesFeld(*kind), markierung, fehler))
            << fehler;
        ASSERT_TRUE(WartenBis([&] { return fenster.Leitung.Antworten() == nr; }));
    }
    const TAufgabenStand erste = fenster.Leitung.Aufgaben()[0];
    ASSERT_EQ(fenster.AufgabenListe->count(), 2);
    // While the round runs, the board names no answer.
    EXPECT_EQ(fenster.AufgabenListe->item(0)->text(),
        QStringLiteral("1. %1: 1 richtig").arg(QString::fromStdString(erste.Aufgabe)));
    EXPECT_FALSE(fenster.AufgabenListe->item(1)->text().contains(
        QString::fromStdString(fenster.Leitung.Aufgaben()[1].Loesung)));
    EXPECT_FALSE(fenster.DruckenKnopf->isEnabled());

    fenster.BeendenKnopf->click();
    ASSERT_TRUE(WartenBis([&] { return kind->Runde().Zustand == "beendet"; }));
    EXPECT_TRUE(fenster.DruckenKnopf->isEnabled());
    EXPECT_TRUE(fenster.AufgabenListe->item(1)->text().endsWith(
        QStringLiteral("0 richtig, 1 falsch, 0 ohne Antwort")));

    fenster.Schicken("Klassendrucker", {}, {});
    // The window says so once the printing system has the job on its way.
    ASSERT_TRUE(Bis([&] { return fenster.Hinweis->text().contains(QStringLiteral("geschickt")); }))
        << fenster.Hinweis->text().toStdString();
    EXPECT_EQ(druck->gesendet, 1);
    EXPECT_EQ(druck->imFensterFaden, 0) << "CUPS asked on the window's thread";
    ASSERT_EQ(druck->gesendeteSeiten, 1) << fenster.Hinweis->text().toStdString();
    EXPECT_TRUE(druck->gesendetesPdf.Quer);
    EXPECT_EQ(druck->titel, "Klassenbingo 4a Code " + code);
    const QString text = druck->gesendetesPdf.Text.value(0).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Klassenbingo der Klasse 4a"))) << text.toStdString();
    for (const QString &teil : {QStringLiteral("1. ") + QString::fromStdString(erste.Aufgabe),
             QString::fromStdString(erste.Loesung) + QStringLiteral(" 1 0 0"),
             QString::fromStdString(fenster.Leitung.Aufgaben()[1].Loesung)
                 + QStringLiteral(" 0 1 0")}) {
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << " not in " << text.toStdString();
    }
    // Only the tasks called go on paper.
    EXPECT_FALSE(text.contains(QStringLiteral("3. "))) << text.toStdString();
}

} // namespace
