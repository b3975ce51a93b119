#include "Aufgabenarten.h"
#include "Blattdruck.h"
#include "Blattinhalt.h"
#include "Schrift.h"
#include "Zufall.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace {

TBlattInhalt Ziehen(const TBlattWahl &wahl, uint64_t startwert)
{
    Zufall::seed(startwert);
    return BlattZiehen(wahl, ZellenTextBreite);
}

// The pages a sheet takes on an A4 PDF writer in memory.
int Seiten(const TBlattInhalt &inhalt)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return BlattZeichnen(schreiber, inhalt);
}

class Blatt : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string fehler;
        ASSERT_TRUE(DruckSchriftenLaden(&fehler)) << fehler;
        Level = 3;
        NegativeZahlen = true;
    }
    void TearDown() override
    {
        Level = 1;
        NegativeZahlen = false;
    }
};

TEST_F(Blatt, SeitenJeWahl)
{
    const struct
    {
        TBlattWahl wahl;
        int seiten;
    } faelle[] = {
        // Task pages and as many answer pages.
        {{101, 1, false, false, 24}, 2},
        {{101, 1, false, false, 25}, 4},
        {{203, 2, true, false, 240}, 20},
        // Long terms in one column, twelve to a page.
        {{512, 4, true, false, 13}, 4},
        // The caller's list, then one page per card.
        {{103, 2, false, true, 3}, 4},
        {{512, 4, true, true, 2}, 4},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.wahl.Art) + (fall.wahl.Bingo ? " Karten " : " Aufgaben ")
            + std::to_string(fall.wahl.Anzahl));
        const TBlattInhalt inhalt = Ziehen(fall.wahl, 7);
        EXPECT_TRUE(inhalt.Fehler.empty()) << inhalt.Fehler;
        EXPECT_EQ(Seiten(inhalt), fall.seiten);
        // The title window's level and switch are untouched.
        EXPECT_EQ(Level, 3);
        EXPECT_TRUE(NegativeZahlen);
    }
}

TEST_F(Blatt, GleicherStartwertGleichesBlatt)
{
    const TBlattWahl wahl {303, 2, true, false, 30};
    const TBlattInhalt a = Ziehen(wahl, 11);
    const TBlattInhalt b = Ziehen(wahl, 11);
    const TBlattInhalt c = Ziehen(wahl, 12);
    ASSERT_EQ(a.Aufgaben.size(), 30u);
    for (std::size_t i = 0; i < a.Aufgaben.size(); ++i) {
        EXPECT_EQ(a.Aufgaben[i].Aufgabe, b.Aufgaben[i].Aufgabe);
    }
    bool anders = false;
    for (std::size_t i = 0; i < a.Aufgaben.size(); ++i) {
        anders = anders || a.Aufgaben[i].Aufgabe != c.Aufgaben[i].Aufgabe;
    }
    EXPECT_TRUE(anders);
}

// Too few answers for a card: a reason, and nothing to paint.
TEST_F(Blatt, ZuWenigeLoesungenFuerKarten)
{
    const TBlattInhalt inhalt = Ziehen({302, 1, false, true, 5}, 3);
    EXPECT_NE(inhalt.Fehler.find("nur 22 verschiedene Lösungen"), std::string::npos)
        << inhalt.Fehler;
    EXPECT_TRUE(inhalt.Karten.empty());
    EXPECT_EQ(Seiten(inhalt), 0);
}

} // namespace
