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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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

// A sheet written as a PDF file on paper of that size and orientation, read
// back as poppler reads it: its pages and their text (only what lies on the
// page; what is cut off is not there).
struct TGelesen
{
    int Seiten = 0;
    QStringList Text; // per page
};

QString Poppler(const QString &programm, const QStringList &argumente)
{
    QProcess prozess;
    prozess.start(programm, argumente);
    prozess.waitForFinished(30000);
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

TGelesen Gedruckt(
    const TBlattInhalt &inhalt, const QPageLayout &papier, const TSeitenAuswahl &auswahl = {})
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("blatt.pdf"));
    {
        QPdfWriter schreiber(datei);
        schreiber.setPageLayout(papier);
        BlattZeichnen(schreiber, inhalt, auswahl);
    }
    TGelesen gelesen;
    const QRegularExpression seiten(
        QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    gelesen.Seiten = seiten.match(Poppler(QStringLiteral("pdfinfo"), {datei})).captured(1).toInt();
    gelesen.Text =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), datei, QStringLiteral("-")})
            .split(QChar('\f'));
    return gelesen;
}

QPageLayout Papier(QPageSize::PageSizeId groesse, QPageLayout::Orientation lage)
{
    return QPageLayout(QPageSize(groesse), lage, QMarginsF(0, 0, 0, 0));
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

// The pages chosen, as often as chosen: a real PDF's pages and words.
TEST_F(Blatt, NurDieGewaehltenSeitenSoOftWieGewaehlt)
{
    const TBlattInhalt inhalt = Ziehen({101, 1, false, false, 24}, 5);
    const QPageLayout a4 = Papier(QPageSize::A4, QPageLayout::Portrait);
    const struct
    {
        TSeitenAuswahl auswahl;
        QStringList titel; // of each page printed
    } faelle[] = {
        {{}, {"Arbeitsblatt", "Lösungen"}},
        {{1, 1, 2}, {"Arbeitsblatt", "Arbeitsblatt"}},
        {{2, 2, 1}, {"Lösungen"}},
        {{2, 9, 3}, {"Lösungen", "Lösungen", "Lösungen"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.auswahl.Von) + "-" + std::to_string(fall.auswahl.Bis)
            + " x" + std::to_string(fall.auswahl.Kopien));
        const TGelesen pdf = Gedruckt(inhalt, a4, fall.auswahl);
        ASSERT_EQ(pdf.Seiten, fall.titel.size());
        for (int i = 0; i < pdf.Seiten; ++i) {
            EXPECT_TRUE(pdf.Text[i].startsWith(fall.titel[i])) << pdf.Text[i].toStdString();
        }
    }
    // No page of the sheet chosen: nothing.
    EXPECT_EQ(Seiten(inhalt), 2);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    EXPECT_EQ(BlattZeichnen(schreiber, inhalt, {3, 4, 1}), 0);
}

// Landscape and Letter paper get the A4 page scaled to fit: the card's last
// row, the rule under it and the footer are all on the page.
TEST_F(Blatt, AnderesPapierSchneidetNichtsAb)
{
    const TBlattInhalt inhalt = Ziehen({101, 2, false, true, 1}, 9);
    ASSERT_EQ(inhalt.Karten.size(), 1u);
    for (const QPageLayout &papier : {Papier(QPageSize::A4, QPageLayout::Landscape),
             Papier(QPageSize::Letter, QPageLayout::Portrait),
             Papier(QPageSize::Letter, QPageLayout::Landscape)}) {
        SCOPED_TRACE(papier.pageSize().name().toStdString()
            + (papier.orientation() == QPageLayout::Landscape ? " quer" : " hoch"));
        const TGelesen pdf = Gedruckt(inhalt, papier);
        ASSERT_EQ(pdf.Seiten, 2);
        const QString karte = pdf.Text[1];
        EXPECT_TRUE(karte.contains(QStringLiteral("Seite 2 von 2"))) << karte.toStdString();
        EXPECT_TRUE(karte.contains(QStringLiteral("Fünf Kreuze in einer Reihe")))
            << karte.toStdString();
        // The last row of the card.
        for (int i = 20; i < 25; ++i) {
            EXPECT_TRUE(karte.contains(QString::fromStdString(inhalt.Karten[0][i])))
                << inhalt.Karten[0][i];
        }
        EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral("Seite 1 von 2")));
    }
}

// A heading is a name, not a task: "Kleines 1 x 1" keeps its "x".
TEST_F(Blatt, UeberschriftOhneSchulschreibweise)
{
    const TBlattInhalt inhalt = Ziehen({301, 1, false, false, 24}, 4);
    EXPECT_EQ(BlattTitel(inhalt), "Arbeitsblatt: Kleines 1 x 1 - Anfänger-Level");
    const TGelesen pdf = Gedruckt(inhalt, Papier(QPageSize::A4, QPageLayout::Portrait));
    ASSERT_EQ(pdf.Seiten, 2);
    EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral("Kleines 1 x 1 - Anfänger-Level")))
        << pdf.Text[0].toStdString();
    // The tasks themselves in school notation.
    EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral(" \u00B7 "))) << pdf.Text[0].toStdString();
}

// "negative Zahlen" is offered exactly where it changes the tasks drawn.
TEST_F(Blatt, NegativeZahlenWirkenWoAngeboten)
{
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        SCOPED_TRACE(art.Code);
        TBlattWahl wahl {art.Code, 3, false, false, 48};
        const TBlattInhalt ohne = Ziehen(wahl, 21);
        wahl.Negativ = true;
        const TBlattInhalt mit = Ziehen(wahl, 21);
        bool anders = false;
        for (std::size_t i = 0; i < ohne.Aufgaben.size(); ++i) {
            anders = anders || ohne.Aufgaben[i].Aufgabe != mit.Aufgaben[i].Aufgabe;
        }
        EXPECT_EQ(NegativWirkt(art.Code), anders);
    }
}

TEST(Dateiname, NieEinZeichenDasEinDateisystemAblehnt)
{
    EXPECT_EQ(
        Dateiname("Arbeitsblatt: a/b\\c*d?e\"f<g>h|i.pdf"), "Arbeitsblatt- a-b-c-d-e-f-g-h-i.pdf");
    EXPECT_EQ(Dateiname("Zeile\nzwei\t.pdf"), "Zeile-zwei-.pdf");
    EXPECT_EQ(Dateiname("Bingo-Karten - kleines 1 x 1 - Profi.pdf"),
        "Bingo-Karten - kleines 1 x 1 - Profi.pdf");
    EXPECT_EQ(Dateiname("Plus-Aufgaben mit Lücke"), "Plus-Aufgaben mit Lücke");
}

} // namespace
