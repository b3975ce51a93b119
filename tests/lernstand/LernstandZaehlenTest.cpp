// What a child's turns add up to: per kind, each outcome, the usual time and
// the ten days of the chart; only the turns of the child named, on a login
// that others played on too; what the child is told to practise.
#include "Lernstand.h"
#include "LernstandQuelle.h"
#include "LernstandTexte.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Failures show the counts by outcome.
void PrintTo(const TAusgaenge &a, std::ostream *aus)
{
    *aus << "{" << a.Zahl[0] << " richtig, " << a.Zahl[1] << " falsch, " << a.Zahl[2]
         << " gepasst, " << a.Zahl[3] << " Zeit}";
}

namespace {

TZugZeile Zug(int32_t art, const std::string &zeit, const std::string &ergebnis, double sekunden,
    std::optional<bool> aufBrett = std::nullopt)
{
    TZugZeile zug;
    zug.Spieler = "Kim";
    zug.Art = art;
    zug.Zeit = zeit;
    zug.Ergebnis = ergebnis;
    zug.Sekunden = sekunden;
    zug.LoesungAufBrett = aufBrett;
    return zug;
}

// The turns of one day, by outcome: right, wrong, passed, timed out.
TAusgaenge An(int richtig, int falsch, int gepasst, int zeit)
{
    return {{richtig, falsch, gepasst, zeit}};
}

TEST(LernstandZaehlen, JeArtJederAusgangDieUeblicheZeitUndDieTage)
{
    TArtZaehler zaehler(QDate(2026, 3, 10));
    zaehler.Hinzufuegen(Zug(201, "2026-03-10T09:00:00", "richtig", 4));
    zaehler.Hinzufuegen(Zug(201, "2026-03-10T09:01:00", "falsch", 10));
    zaehler.Hinzufuegen(Zug(201, "2026-03-10T09:02:00", "gepasst", 3, true));
    zaehler.Hinzufuegen(Zug(201, "2026-03-01T09:00:00", "gepasst", 2, false));
    zaehler.Hinzufuegen(Zug(201, "2026-02-28T09:00:00", "gepasst", 7, true));
    zaehler.Hinzufuegen(Zug(201, "2026-03-09T09:00:00", "Zeit abgelaufen", 10));
    zaehler.Hinzufuegen(Zug(101, "2026-03-09T12:00:00", "Zeit abgelaufen", 10));
    zaehler.Hinzufuegen(Zug(101, "2026-03-09T12:01:00", "gepasst", 6)); // an old file's pass
    zaehler.Hinzufuegen(Zug(101, "2026-03-09T12:02:00", "???", 1)); // no known result
    const std::vector<TArtStand> staende = zaehler.Ergebnis();
    ASSERT_EQ(staende.size(), 2u);

    const TArtStand &plus = staende[0];
    EXPECT_EQ(plus.Art, 101);
    EXPECT_EQ(plus.Anzahl, 2) << "a turn with an unknown result is not counted";
    EXPECT_EQ(plus.Ausgaenge, An(0, 0, 1, 1)) << "a pass of unknown detail is not right";
    EXPECT_EQ(plus.Tage[8], An(0, 0, 1, 1)) << "yesterday";
    EXPECT_DOUBLE_EQ(plus.MedianSekunden, 8);

    const TArtStand &minus = staende[1];
    EXPECT_EQ(minus.Anzahl, 6);
    EXPECT_EQ(minus.Ausgaenge, An(2, 1, 2, 1))
        << "a pass without the answer on the board is right, one with it is passed";
    EXPECT_EQ(minus.Richtig(), 2);
    EXPECT_EQ(minus.ProzentRichtig(), 33);
    EXPECT_DOUBLE_EQ(minus.MedianSekunden, 5.5);
    EXPECT_EQ(minus.Tage[0], An(1, 0, 0, 0)) << "1 March is the oldest of the ten days";
    EXPECT_EQ(minus.Tage[8], An(0, 0, 0, 1));
    EXPECT_EQ(minus.Tage[9], An(1, 1, 1, 0)) << "today";
    int imChart = 0;
    for (const TAusgaenge &tag : minus.Tage) {
        imChart += tag.Summe();
    }
    EXPECT_EQ(imChart, 5) << "28 February is not among the ten days";

    EXPECT_EQ(HoechsterTag(staende), 3) << "one scale: the busiest day of any kind";
    EXPECT_EQ(HoechsterTag({}), 1);
}

TEST(LernstandZaehlen, UebenNurArtenMitZehnAufgabenUnterAchtzigProzent)
{
    const auto stand = [](int32_t art, int anzahl, int richtig) {
        TArtStand s;
        s.Art = art;
        s.Anzahl = anzahl;
        s.Ausgaenge = An(richtig, anzahl - richtig, 0, 0);
        return s;
    };
    // The child reads "du"; the teacher reads of the child.
    struct Fall
    {
        std::vector<TArtStand> staende;
        std::vector<int32_t> vorschlag;
        std::string kind;
        std::string lehrkraft;
    };
    const std::string nichts = "Sollte üben: nichts; jede Aufgabenart mit 10 oder mehr Aufgaben "
                               "ist zu 80 % oder mehr richtig.";
    const std::string zuWenig =
        "Sollte üben: Ein Vorschlag steht hier, sobald eine Aufgabenart 10-mal geübt ist.";
    const Fall faelle[] = {
        {{stand(301, 14, 14)}, {}, "Super, weiter so!", nichts},
        {{stand(301, 10, 8), stand(101, 9, 0)}, {}, "Super, weiter so!", nichts},
        {{stand(301, 10, 7)}, {301}, "Das solltest du üben: kleines 1 x 1.",
            "Sollte üben: kleines 1 x 1."},
        {{stand(301, 100, 79)}, {301}, "Das solltest du üben: kleines 1 x 1.",
            "Sollte üben: kleines 1 x 1."},
        {{stand(101, 20, 18), stand(201, 10, 5), stand(301, 9, 0), stand(401, 30, 15),
             stand(501, 12, 11), stand(102, 10, 6)},
            {201, 401},
            "Das solltest du üben: einfache Minus-Aufgaben und einfache Geteilt-Aufgaben.",
            "Sollte üben: einfache Minus-Aufgaben und einfache Geteilt-Aufgaben."},
        {{stand(101, 9, 0)}, {},
            "Das solltest du üben: Sobald du eine Aufgabenart 10-mal geübt hast, steht hier ein "
            "Vorschlag.",
            zuWenig},
        {{}, {},
            "Das solltest du üben: Sobald du eine Aufgabenart 10-mal geübt hast, steht hier ein "
            "Vorschlag.",
            zuWenig},
    };
    for (const Fall &fall : faelle) {
        EXPECT_EQ(UebenVorschlag(fall.staende), fall.vorschlag) << fall.kind;
        EXPECT_EQ(UebenText(fall.staende, TAnrede::Kind), fall.kind);
        EXPECT_EQ(UebenText(fall.staende, TAnrede::Lehrkraft), fall.lehrkraft);
    }
}

// Kim and Lea play on the same login: each is shown only their own turns.
TEST(LernstandZaehlen, NurDieZuegeDesGenanntenKindes)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TLernstand lernstand(ordner.path().toStdString(), "kim");
    ASSERT_TRUE(lernstand.Oeffnen());
    const auto spielen = [&](const std::string &wer, int32_t art, int richtig, int falsch) {
        lernstand.SpielBegonnen(wer, "PC", art, 1, false);
        for (int i = 0; i < richtig + falsch; ++i) {
            TZug zug;
            zug.Spieler = wer;
            zug.Art = art;
            zug.Aufgabe = "3 x 4 =";
            zug.Loesung = "12";
            zug.Ergebnis = i < richtig ? TZugErgebnis::Richtig : TZugErgebnis::Falsch;
            zug.Sekunden = 4;
            lernstand.ZugBeendet(zug);
        }
        lernstand.SpielBeendet("PC");
    };
    spielen("Kim", 301, 10, 0);
    spielen("Lea", 301, 0, 25);
    spielen("Lea", 201, 3, 3);

    std::vector<TArtStand> staende;
    std::string fehler;
    ASSERT_TRUE(SpielerStandLesen(lernstand.Datei(), "Kim", QDate::currentDate(), staende, &fehler))
        << fehler;
    ASSERT_EQ(staende.size(), 1u) << "Lea's minus tasks are not Kim's";
    EXPECT_EQ(staende[0].Anzahl, 10);
    EXPECT_EQ(staende[0].ProzentRichtig(), 100);
    EXPECT_EQ(staende[0].Tage[ChartTage - 1].Summe(), 10);

    ASSERT_TRUE(SpielerStandLesen(lernstand.Datei(), "Lea", QDate::currentDate(), staende));
    ASSERT_EQ(staende.size(), 2u);
    EXPECT_EQ(staende[0].Anzahl, 6);
    EXPECT_EQ(staende[1].Anzahl, 25);
    EXPECT_EQ(staende[1].Richtig(), 0);

    // A file not yet written is an empty record; one that is no record is
    // an error with the reader's reason, and no figures.
    EXPECT_TRUE(SpielerStandLesen(QDir(ordner.path()).filePath("neu.sqlite").toStdString(), "Kim",
        QDate::currentDate(), staende));
    EXPECT_TRUE(staende.empty());
    const std::string kaputt = QDir(ordner.path()).filePath("kaputt.sqlite").toStdString();
    std::ofstream(kaputt) << "kein Lernstand";
    staende.resize(3);
    fehler.clear();
    EXPECT_FALSE(SpielerStandLesen(kaputt, "Kim", QDate::currentDate(), staende, &fehler));
    EXPECT_TRUE(staende.empty());
    EXPECT_NE(fehler.find("kaputt.sqlite"), std::string::npos) << fehler;
}

} // namespace
