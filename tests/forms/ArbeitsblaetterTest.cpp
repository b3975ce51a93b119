#include "Arbeitsblaetter.h"

#include "Aufgabenarten.h"
#include "Schrift.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// The dialog with a fixed row of start values for "Neu mischen".
class Blaetter : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        dialog.NeuerStartwert = [this] {
            return startwerte[naechster++ % startwerte.size()];
        };
    }
    void TearDown() override
    {
        Level = 1;
        NegativeZahlen = false;
    }

    QString Datei(const QString &name) const { return QDir(ordner.path()).filePath(name); }

    static QByteArray Lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir ordner;
    std::vector<int> startwerte {41, 41, 7, 123};
    std::size_t naechster = 0;
    TArbeitsblaetter dialog;
};

TEST_F(Blaetter, AlleArtenUnterDenMenuenamen)
{
    QStringList zeilen;
    std::vector<int32_t> codes;
    for (int i = 0; i < dialog.ArtWahl->count(); ++i) {
        const QVariant code = dialog.ArtWahl->itemData(i);
        if (code.isValid()) {
            codes.push_back(code.toInt());
            zeilen << dialog.ArtWahl->itemText(i).trimmed();
        } else {
            zeilen << QStringLiteral("[%1]").arg(dialog.ArtWahl->itemText(i));
            // A menu's name is no choice.
            const auto *modell = qobject_cast<QStandardItemModel *>(dialog.ArtWahl->model());
            EXPECT_FALSE(modell->item(i)->isEnabled());
        }
    }
    ASSERT_EQ(codes.size(), std::size_t(AufgabenartAnzahl));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i], Aufgabenarten[i].Code);
    }
    EXPECT_EQ(zeilen.mid(0, 5),
        QStringList({"[Plus]", "einfache Plus-Aufgaben", "Plus-Aufgaben mit Lücke",
            "gemischte Plus-Aufgaben", "[Minus]"}));
    EXPECT_EQ(zeilen.filter(QRegularExpression("^\\[")),
        QStringList({"[Plus]", "[Minus]", "[Mal]", "[Geteilt]", "[Spezial]"}));
    EXPECT_TRUE(zeilen.contains("Rechnen mit Klammern"));
}

// The page count follows every choice, and the preview shows as many pages.
TEST_F(Blaetter, SeitenFolgenDenWahlen)
{
    const struct
    {
        int32_t art, level;
        bool negativ, karten;
        int anzahl, seiten;
    } faelle[] = {
        {101, 1, false, false, 24, 2}, {101, 1, false, false, 48, 4}, {101, 1, false, false, 49, 6},
        {203, 3, true, false, 1, 2}, {512, 4, true, false, 13, 4}, // one column of long terms
        {303, 2, false, true, 30, 31}, {303, 2, false, true, 1, 2},
        {512, 4, true, true, 2, 4}, // the list to read out on two pages
    };
    dialog.Vorbelegen(101, 1, false);
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.art) + " Level " + std::to_string(fall.level) + " "
            + std::to_string(fall.anzahl) + (fall.karten ? " Karten" : " Aufgaben"));
        dialog.ArtWahl->setCurrentIndex(dialog.ArtWahl->findData(fall.art));
        dialog.LevelWahl->setCurrentIndex(fall.level - 1);
        dialog.NegativWahl->setChecked(fall.negativ);
        (fall.karten ? dialog.KartenKnopf : dialog.BlattKnopf)->setChecked(true);
        dialog.AnzahlWahl->setValue(fall.anzahl);
        EXPECT_EQ(dialog.Seiten(), fall.seiten);
        EXPECT_EQ(dialog.Vorschau->pageCount(), fall.seiten);
        EXPECT_EQ(dialog.SeitenText->text(), QStringLiteral("%1 Seiten").arg(fall.seiten));
        EXPECT_TRUE(dialog.Hinweis->isHidden());
        EXPECT_TRUE(dialog.DruckenKnopf->isEnabled());
        EXPECT_TRUE(dialog.SpeichernKnopf->isEnabled());
    }
}

// Tasks and cards keep their own counts, within their own limits.
TEST_F(Blaetter, AufgabenUndKartenZaehlenGetrennt)
{
    EXPECT_EQ(dialog.AnzahlWahl->value(), AufgabenJeSeite);
    EXPECT_EQ(dialog.AnzahlWahl->maximum(), MaxBlattAufgaben);
    dialog.AnzahlWahl->setValue(30);
    dialog.KartenKnopf->setChecked(true);
    EXPECT_EQ(dialog.AnzahlWahl->value(), KartenVorgabe);
    EXPECT_EQ(dialog.AnzahlWahl->maximum(), MaxKarten);
    EXPECT_EQ(dialog.AnzahlWahl->suffix(), QStringLiteral(" Karten"));
    dialog.AnzahlWahl->setValue(12);
    dialog.BlattKnopf->setChecked(true);
    EXPECT_EQ(dialog.AnzahlWahl->value(), 30);
    dialog.KartenKnopf->setChecked(true);
    EXPECT_EQ(dialog.AnzahlWahl->value(), 12);
    EXPECT_EQ(dialog.Wahl().Anzahl, 12);
}

// The start value is shown; "Neu mischen" takes a new one (never the same)
// and so a new sheet; the same value brings the same sheet back.
TEST_F(Blaetter, StartwertUndNeuMischen)
{
    EXPECT_GE(dialog.StartwertWahl->value(), 1);
    EXPECT_LE(dialog.StartwertWahl->value(), MaxStartwert);
    dialog.Vorbelegen(203, 2, true);
    dialog.StartwertWahl->setValue(41);
    const QString pfad1 = Datei("a.pdf");
    ASSERT_TRUE(dialog.PdfSchreiben(pfad1));
    dialog.MischenKnopf->click();
    EXPECT_EQ(dialog.StartwertWahl->value(), 7) << "41 again is no new value";
    ASSERT_TRUE(dialog.PdfSchreiben(Datei("b.pdf")));
    dialog.StartwertWahl->setValue(41);
    ASSERT_TRUE(dialog.PdfSchreiben(Datei("c.pdf")));
    // The files differ in their time stamps; their pages are compared as drawn.
    const auto inhalt = [](const QByteArray &pdf) {
        return pdf.mid(pdf.indexOf("stream"), pdf.indexOf("endstream") - pdf.indexOf("stream"));
    };
    EXPECT_EQ(inhalt(Lesen(pfad1)), inhalt(Lesen(Datei("c.pdf"))));
    EXPECT_NE(inhalt(Lesen(pfad1)), inhalt(Lesen(Datei("b.pdf"))));
    EXPECT_NE(dialog.Hinweis->text().indexOf(QStringLiteral("Gespeichert")), -1);
}

TEST_F(Blaetter, DateivorschlagImDokumentordner)
{
    const QByteArray heimVorher = qgetenv("HOME");
    qputenv("HOME", ordner.path().toUtf8());
    dialog.Vorbelegen(303, 2, false);
    // Without a documents folder the home folder.
    EXPECT_EQ(dialog.Dateivorschlag(), Datei("Arbeitsblatt-303-Level2.pdf"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(dialog.Dateivorschlag(), Datei("Documents/Arbeitsblatt-303-Level2.pdf"));
    dialog.KartenKnopf->setChecked(true);
    dialog.LevelWahl->setCurrentIndex(3);
    EXPECT_EQ(dialog.Dateivorschlag(), Datei("Documents/Bingo-Karten-303-Level4.pdf"));
    qputenv("HOME", heimVorher);
}

// Too few answers for a card: said in the dialog, nothing to print or save.
TEST_F(Blaetter, ZuWenigeLoesungenFuerKartenWirdGesagt)
{
    dialog.Vorbelegen(302, 1, false);
    dialog.KartenKnopf->setChecked(true);
    EXPECT_FALSE(dialog.Hinweis->isHidden());
    EXPECT_NE(dialog.Hinweis->text().indexOf(QStringLiteral("nur 22 verschiedene Lösungen")), -1)
        << dialog.Hinweis->text().toStdString();
    EXPECT_EQ(dialog.Seiten(), 0);
    EXPECT_EQ(dialog.SeitenText->text(), QStringLiteral("keine Seiten"));
    EXPECT_FALSE(dialog.DruckenKnopf->isEnabled());
    EXPECT_FALSE(dialog.SpeichernKnopf->isEnabled());
    const QString datei = Datei("karten.pdf");
    EXPECT_FALSE(dialog.PdfSchreiben(datei));
    EXPECT_FALSE(QFile::exists(datei));
    // A higher level has enough.
    dialog.LevelWahl->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Hinweis->isHidden());
    EXPECT_GT(dialog.Seiten(), 1);
}

// A file that cannot be written: said in the dialog; an old file stays.
TEST_F(Blaetter, NichtSchreibbarWirdGesagtUndDieAlteDateiBleibt)
{
    dialog.Vorbelegen(101, 1, false);
    const QString fehlt = Datei("fehlt/blatt.pdf");
    EXPECT_FALSE(dialog.PdfSchreiben(fehlt));
    EXPECT_FALSE(dialog.Hinweis->isHidden());
    EXPECT_NE(dialog.Hinweis->text().indexOf(fehlt), -1) << dialog.Hinweis->text().toStdString();

    const QString geschuetzt = Datei("geschuetzt");
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("geschuetzt")));
    const QString alt = geschuetzt + QStringLiteral("/blatt.pdf");
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    QFile::setPermissions(geschuetzt, QFile::ReadOwner | QFile::ExeOwner);
    if (::access(geschuetzt.toLocal8Bit().constData(), W_OK) != 0) {
        EXPECT_FALSE(dialog.PdfSchreiben(alt));
        EXPECT_NE(dialog.Hinweis->text().indexOf(QStringLiteral("Keine Schreibrechte")), -1);
        EXPECT_EQ(Lesen(alt), QByteArray("alt"));
    }
    QFile::setPermissions(geschuetzt, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Then written: the old file is replaced, the note says where.
    EXPECT_TRUE(dialog.PdfSchreiben(alt));
    EXPECT_TRUE(Lesen(alt).startsWith("%PDF"));
    EXPECT_NE(dialog.Hinweis->text().indexOf(QStringLiteral("Gespeichert")), -1);
}

TEST(BlattDateiname, ArbeitsblattUndKarten)
{
    EXPECT_EQ(BlattDateiname({303, 2, false, false, 24}), "Arbeitsblatt-303-Level2.pdf");
    EXPECT_EQ(BlattDateiname({512, 4, true, true, 30}), "Bingo-Karten-512-Level4.pdf");
}

} // namespace
