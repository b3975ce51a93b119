// The class as the teacher's window gets it, from a folder written through
// the real learning record: figures per child and kind, the filters, the
// marks, the last wrong clicks and the CSV, row by row.
#include "LernstandKlasse.h"

#include "KlassenOrdner.h"
#include "Rechenfehler.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <sstream>

namespace {

// One child's row as "Anna: 101 9/10, 201 2/5 = 11/15, zuletzt 2026-03-18, gefallen".
std::string Zeile(const TKlasse &klasse, const TKlassenStand &stand, const TKlassenZeile &zeile)
{
    std::ostringstream text;
    text << KindName(klasse.Kinder[zeile.Kind]) << ":";
    for (std::size_t i = 0; i < stand.Arten.size(); ++i) {
        if (zeile.JeArt[i].Anzahl > 0) {
            text << " " << stand.Arten[i] << " " << zeile.JeArt[i].Richtig << "/"
                 << zeile.JeArt[i].Anzahl;
        }
    }
    text << " = " << zeile.Summe.Richtig << "/" << zeile.Summe.Anzahl << ", zuletzt "
         << (zeile.Zuletzt.isValid() ? zeile.Zuletzt.toString(Qt::ISODate).toStdString() : "nie")
         << (zeile.NichtGeuebt ? ", nicht geübt" : "") << (zeile.Gefallen ? ", gefallen" : "");
    return text.str();
}

std::vector<std::string> Zeilen(const TKlasse &klasse, const TKlassenFilter &filter)
{
    const TKlassenStand stand = KlassenStand(klasse, filter);
    std::vector<std::string> zeilen;
    for (const TKlassenZeile &zeile : stand.Zeilen) {
        zeilen.push_back(Zeile(klasse, stand, zeile));
    }
    return zeilen;
}

class LernstandKlasse : public ::testing::Test
{
protected:
    TKlassenOrdner ordner;
    TKlasse klasse = KlasseLesen(KlassenDateien(ordner.Ordner()));
};

TEST_F(LernstandKlasse, ZaehltJeKindUndArtUndNenntDieUnlesbareDatei)
{
    const TKlassenStand stand = KlassenStand(klasse, StandardFilter(KlassenHeute));
    EXPECT_EQ(stand.Arten, (std::vector<int32_t> {101, 201, 301, 401}));
    EXPECT_EQ(Zeilen(klasse, StandardFilter(KlassenHeute)),
        (std::vector<std::string> {
            "Anna: 101 9/10 201 2/5 = 11/15, zuletzt 2026-03-18, gefallen",
            "Ben: 301 6/12 = 6/12, zuletzt 2026-03-06, nicht geübt",
            "Cem: 101 4/4 401 7/10 = 11/14, zuletzt 2026-03-07",
        }));
    ASSERT_EQ(klasse.NichtLesbar.size(), 1U);
    EXPECT_EQ(klasse.NichtLesbar[0].Datei, ordner.Datei("kaputt"));
    EXPECT_FALSE(klasse.NichtLesbar[0].Grund.empty());
}

TEST_F(LernstandKlasse, FilterNachLevelArtUndTag)
{
    TKlassenFilter filter = StandardFilter(KlassenHeute);
    filter.Level = 1;
    // Anna's level-1 share fell by 10 points only; Ben never played level 1.
    EXPECT_EQ(Zeilen(klasse, filter),
        (std::vector<std::string> {
            "Anna: 101 9/10 = 9/10, zuletzt 2026-03-18",
            "Ben: = 0/0, zuletzt nie, nicht geübt",
            "Cem: 101 4/4 401 7/10 = 11/14, zuletzt 2026-03-07",
        }));
    EXPECT_EQ(KlassenStand(klasse, filter).Arten, (std::vector<int32_t> {101, 401}));

    filter = StandardFilter(KlassenHeute);
    filter.Art = 401;
    EXPECT_EQ(Zeilen(klasse, filter),
        (std::vector<std::string> {
            "Anna: = 0/0, zuletzt nie, nicht geübt",
            "Ben: = 0/0, zuletzt nie, nicht geübt",
            "Cem: 401 7/10 = 7/10, zuletzt 2026-03-07",
        }));

    filter = StandardFilter(KlassenHeute);
    filter.Seit = QDate(2026, 3, 7);
    EXPECT_EQ(Zeilen(klasse, filter),
        (std::vector<std::string> {
            "Anna: 101 9/10 201 2/5 = 11/15, zuletzt 2026-03-18",
            "Ben: = 0/0, zuletzt 2026-03-06, nicht geübt",
            "Cem: 101 4/4 401 7/10 = 11/14, zuletzt 2026-03-07",
        }));

    filter.Seit = QDate(2025, 12, 1);
    EXPECT_EQ(Zeilen(klasse, filter)[2], "Cem: 101 4/4 401 12/15 = 16/19, zuletzt 2026-03-07");
}

TEST_F(LernstandKlasse, MarkenAnIhrenGrenzen)
{
    // 13 days after Cem's last practice he is not marked; at 14 days he is.
    TKlassenFilter filter = StandardFilter(QDate(2026, 3, 20));
    EXPECT_FALSE(KlassenStand(klasse, filter).Zeilen[2].NichtGeuebt);
    filter = StandardFilter(QDate(2026, 3, 21));
    EXPECT_TRUE(KlassenStand(klasse, filter).Zeilen[2].NichtGeuebt);
    // Anna: 100 % in the 30 days before, 73 % now: fallen. Seen from a day
    // when 01.02. lies outside the period before, nothing is compared.
    EXPECT_TRUE(KlassenStand(klasse, StandardFilter(KlassenHeute)).Zeilen[0].Gefallen);
    filter = StandardFilter(KlassenHeute);
    filter.Seit = QDate(2026, 3, 10);
    EXPECT_FALSE(KlassenStand(klasse, filter).Zeilen[0].Gefallen);
}

TEST_F(LernstandKlasse, LetzteFehlerMitIhrenRechenfehlern)
{
    const auto fehler = LetzteFehler(klasse.Kinder[0]);
    ASSERT_EQ(fehler.size(), 4U);
    std::vector<std::string> texte;
    for (const TZugZeile *zug : fehler) {
        texte.push_back(zug->Aufgabe + " | " + zug->Loesung + " | " + zug->Geklickt + " | "
            + RechenfehlerText(Rechenfehler(zug->Aufgabe, zug->Loesung, zug->Geklickt)));
    }
    EXPECT_EQ(texte,
        (std::vector<std::string> {
            "12,5 - 3,25 = | 9,25 | 9,35 | ",
            "12,5 - 3,25 = | 9,25 | 92,5 | Komma um 1 Stelle nach rechts verschoben",
            "12,5 - 3,25 = | 9,25 | 15,75 | plus statt minus gerechnet",
            "1,5 + 2,5 = | 4 | 3,5 | ",
        }));
    EXPECT_EQ(LetzteFehler(klasse.Kinder[1], 2).size(), 2U);
}

std::vector<std::string> CsvZeilen(const std::string &csv)
{
    std::vector<std::string> zeilen;
    std::istringstream ein(csv);
    for (std::string zeile; std::getline(ein, zeile);) {
        zeilen.push_back(zeile);
    }
    return zeilen;
}

TEST_F(LernstandKlasse, CsvWieDasProgrammSieSchreibt)
{
    // Every turn: the same rows, in the same order, as zifferlix-lernstand --csv.
    QProcess programm;
    programm.start(QStringLiteral(ZIFFERLIX_LERNSTAND),
        {QStringLiteral("--ordner"), QString::fromStdString(ordner.Ordner()),
            QStringLiteral("--csv")});
    ASSERT_TRUE(programm.waitForFinished(30000));
    const auto erwartet = CsvZeilen(programm.readAllStandardOutput().toStdString());
    const auto alle = CsvZeilen(KlassenCsv(klasse, nullptr));
    ASSERT_EQ(alle.size(), 1U + 20 + 5 + 12 + 19);
    ASSERT_EQ(alle.size(), erwartet.size());
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(alle[i], erwartet[i]) << "Zeile " << i + 1;
    }

    // What the table shows: Cem's kind 401 in the period, and nothing else.
    TKlassenFilter filter = StandardFilter(KlassenHeute);
    filter.Art = 401;
    const auto gefiltert = CsvZeilen(KlassenCsv(klasse, &filter));
    ASSERT_EQ(gefiltert.size(), 11U);
    EXPECT_EQ(gefiltert[0], alle[0]);
    EXPECT_EQ(gefiltert[1],
        "\"cem\";\"Cem\";07.03.2026;10:00:28;401;1;nein;\"1,5 + 2,5 =\";"
        "\"4\";\"richtig geklickt\";\"\";;4,50");
    EXPECT_EQ(gefiltert[10],
        "\"cem\";\"Cem\";07.03.2026;10:01:31;401;1;nein;\"1,5 + 2,5 =\";"
        "\"4\";\"falsch geklickt\";\"3,5\";;4,50");
}

} // namespace

// The reading stops where the one who asked answers "enough" (a window
// closed): the files read so far are kept, no further file is opened.
TEST_F(LernstandKlasse, LesenHoertAufWennKeinerMehrWartet)
{
    const std::vector<std::string> dateien = KlassenDateien(ordner.Ordner());
    ASSERT_GE(dateien.size(), 3U);
    std::vector<int> gemeldet;
    const TKlasse erste = KlasseLesen(dateien, [&gemeldet](int fertig, int alle) {
        gemeldet.push_back(fertig);
        EXPECT_EQ(alle, 4);
        return fertig < 2;
    });
    EXPECT_EQ(gemeldet, (std::vector<int> {1, 2}));
    const TKlasse beide = KlasseLesen({dateien[0], dateien[1]});
    EXPECT_EQ(erste.Kinder.size(), 2U);
    EXPECT_EQ(erste.Kinder.size(), beide.Kinder.size());
    EXPECT_EQ(erste.NichtLesbar.size(), beide.NichtLesbar.size());
}
