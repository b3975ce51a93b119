// The class table on paper, written as a real PDF file and read back with
// poppler: 25 children a page on A4 landscape, every child's cells on its
// page, nothing cut off however many kinds there are, the chosen pages and
// copies.
#include "Klassendruck.h"
#include "Blattdruck.h"
#include "PdfLesen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A class of `kinder` children, "Kind 01" … , with `arten` kinds; every
// cell's figures differ, so that each one can be found on paper.
TKlassenTabelle Klasse(int kinder, int arten)
{
    TKlassenTabelle tabelle;
    tabelle.Unterzeile = "Lernstände aus /schule/4b: 26 Kinder · seit 15.11.2026 · alle Level · "
                         "alle Aufgabenarten";
    tabelle.Stand = "Stand: 15.12.2026";
    tabelle.Koepfe = {"Kind", "alle Aufgaben", "zuletzt geübt", "Hinweis"};
    tabelle.Markenspalte = 3;
    for (int a = 1; a <= arten; ++a) {
        tabelle.Koepfe.push_back("gemischte Aufgaben Nummer " + std::to_string(a));
    }
    tabelle.Legende = "Jede Zelle: Anteil richtig von der Zahl der Aufgaben.";
    for (int k = 1; k <= kinder; ++k) {
        const std::string nummer = (k < 10 ? "0" : "") + std::to_string(k);
        std::vector<TKlassenZelle> zeile = {{"Kind " + nummer, {}},
            {std::to_string(50 + k) + " % von " + std::to_string(100 + k), 0xD1E5F0},
            {"0" + std::to_string(k % 9 + 1) + ".12.2026", {}},
            {k == 2 ? "⚠ seit 20 Tagen nicht geübt; ↓ von 80 % auf 60 % gefallen" : "", {}}};
        for (int a = 1; a <= arten; ++a) {
            zeile.push_back(
                {std::to_string(a) + " % von " + std::to_string(1000 * a + k), 0xF4A582});
        }
        tabelle.Zeilen.push_back(std::move(zeile));
    }
    return tabelle;
}

class Klassendruck : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string fehler;
        ASSERT_TRUE(DruckSchriftenLaden(&fehler)) << fehler;
        ASSERT_TRUE(ordner.isValid());
    }

    TGelesen Drucken(const TKlassenTabelle &tabelle, const TSeitenAuswahl &auswahl = {})
    {
        const QString datei = ordner.filePath(QStringLiteral("klasse.pdf"));
        std::string fehler;
        EXPECT_TRUE(KlassenTabellePdf(datei.toStdString(), tabelle, &fehler, auswahl)) << fehler;
        return PdfLesen(datei);
    }

    QTemporaryDir ordner;
};

QString Kind(int k)
{
    return QStringLiteral("Kind %1").arg(k, 2, 10, QChar('0'));
}

// 26 children: two landscape pages, 25 and 1, each with its heads and foot.
TEST_F(Klassendruck, FuenfundzwanzigKinderJeQuerseite)
{
    const TKlassenTabelle tabelle = Klasse(26, 4);
    EXPECT_EQ(KlassenSeiten(tabelle), 2);
    const TGelesen pdf = Drucken(tabelle);
    ASSERT_EQ(pdf.Seiten, 2);
    EXPECT_TRUE(pdf.Quer) << pdf.Format.toStdString();
    EXPECT_TRUE(pdf.Format.endsWith(QStringLiteral("(A4)"))) << pdf.Format.toStdString();
    for (int seite = 0; seite < 2; ++seite) {
        const QString &text = pdf.Text[seite];
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QStringLiteral("Lernstand der Klasse")));
        EXPECT_TRUE(text.contains(QStringLiteral("Stand: 15.12.2026")));
        EXPECT_TRUE(text.contains(QStringLiteral("alle Aufgaben")));
        EXPECT_TRUE(text.contains(QStringLiteral("Jede Zelle: Anteil richtig")));
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von 2").arg(seite + 1)));
    }
    for (int k = 1; k <= 26; ++k) {
        const QString &seite = pdf.Text[k <= 25 ? 0 : 1];
        const QString &andere = pdf.Text[k <= 25 ? 1 : 0];
        EXPECT_TRUE(seite.contains(Kind(k))) << k;
        EXPECT_FALSE(andere.contains(Kind(k))) << k;
        EXPECT_TRUE(seite.contains(QStringLiteral("%1 % von %2").arg(50 + k).arg(100 + k))) << k;
        EXPECT_TRUE(seite.contains(QStringLiteral("4 % von %1").arg(4000 + k))) << k;
    }
    // The pages to look at, when asked for.
    if (const QString bilder = qEnvironmentVariable("ZIFFERLIX_BILDER"); !bilder.isEmpty()) {
        QFile::remove(bilder + QStringLiteral("/klasse-26-kinder.pdf"));
        EXPECT_TRUE(QFile::copy(ordner.filePath(QStringLiteral("klasse.pdf")),
            bilder + QStringLiteral("/klasse-26-kinder.pdf")));
    }
    // The marks, wrapped in their cell.
    const QString marken = pdf.Text[0].simplified();
    EXPECT_TRUE(marken.contains(QStringLiteral("seit 20 Tagen nicht geübt;")))
        << marken.toStdString();
    EXPECT_TRUE(marken.contains(QStringLiteral("von 80 % auf 60 % gefallen")))
        << marken.toStdString();
}

// Many kinds make the table wider than the page: it is set smaller, and the
// last column is still on paper.
TEST_F(Klassendruck, BreiteTabelleWirdKleinerNieAbgeschnitten)
{
    const TGelesen pdf = Drucken(Klasse(26, 17));
    ASSERT_EQ(pdf.Seiten, 2);
    for (int k = 1; k <= 26; ++k) {
        const QString &seite = pdf.Text[k <= 25 ? 0 : 1];
        EXPECT_TRUE(seite.contains(QStringLiteral("17 % von %1").arg(17000 + k))) << k;
        EXPECT_TRUE(seite.contains(QStringLiteral("1 % von %1").arg(1000 + k))) << k;
    }
    EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral("Nummer 17")));
}

// Pages "von … bis" and copies as the print dialog chose them; no page
// chosen: no file, and an old one stays.
TEST_F(Klassendruck, NurDieGewaehltenSeitenSoOftWieGewaehlt)
{
    const TKlassenTabelle tabelle = Klasse(60, 2);
    EXPECT_EQ(KlassenSeiten(tabelle), 3);
    TGelesen pdf = Drucken(tabelle, {2, 2, 1});
    ASSERT_EQ(pdf.Seiten, 1);
    EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral("Seite 2 von 3")));
    EXPECT_TRUE(pdf.Text[0].contains(Kind(26)));
    EXPECT_TRUE(pdf.Text[0].contains(Kind(50)));
    EXPECT_FALSE(pdf.Text[0].contains(Kind(51)));

    pdf = Drucken(tabelle, {2, 99, 2});
    ASSERT_EQ(pdf.Seiten, 4);
    EXPECT_TRUE(pdf.Text[1].contains(QStringLiteral("Seite 3 von 3")));
    EXPECT_TRUE(pdf.Text[2].contains(QStringLiteral("Seite 2 von 3")));

    std::string fehler;
    const QString datei = ordner.filePath(QStringLiteral("klasse.pdf"));
    EXPECT_FALSE(KlassenTabellePdf(datei.toStdString(), tabelle, &fehler, {4, 9, 1}));
    EXPECT_NE(fehler.find("klasse.pdf"), std::string::npos) << fehler;
    EXPECT_EQ(PdfLesen(datei).Seiten, 4);
}

// The class's figures on paper are the teacher's alone: the PDF file is
// made readable by its owner only, under the umask of a usual login.
TEST_F(Klassendruck, PdfNurFuerDieLehrkraft)
{
    const mode_t vorher = ::umask(022);
    const QString datei = ordner.filePath(QStringLiteral("klasse.pdf"));
    std::string fehler;
    const bool geschrieben = KlassenTabellePdf(datei.toStdString(), Klasse(3, 2), &fehler);
    ::umask(vorher);
    ASSERT_TRUE(geschrieben) << fehler;
    struct stat info
    {
    };
    ASSERT_EQ(::stat(datei.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600U);
}

// A class without children still has its page, which says so.
TEST_F(Klassendruck, OhneKinderEineSeite)
{
    const TGelesen pdf = Drucken(Klasse(0, 0));
    ASSERT_EQ(pdf.Seiten, 1);
    EXPECT_TRUE(pdf.Text[0].contains(QStringLiteral("Keine Kinder."))) << pdf.Text[0].toStdString();
}

} // namespace
