#include "Arbeitsblaetter.h"

#include "Aufgabenarten.h"
#include "ProbeDruck.h"
#include "Schrift.h"

#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
        auto probe = std::make_unique<TProbeDruck>();
        druck = probe.get();
        dialog.Warteschlangen = std::move(probe);
    }

    // Lets the job be followed to its end (within the time it is followed).
    void AuftragAbwarten()
    {
        EXPECT_TRUE(Bis([this] { return !dialog.FolgtAuftrag(); }));
    }

    // The printing system's answer whether a printer is set up, as shown.
    bool DruckerDa()
    {
        std::optional<bool> da;
        dialog.DruckerPruefen([&da](bool antwort) { da = antwort; });
        EXPECT_TRUE(Bis([&da] { return da.has_value(); }));
        return da.value_or(false);
    }

    std::string Hinweis() const { return dialog.Hinweis->text().toStdString(); }
    void TearDown() override
    {
        druck->Tor(true);
        EXPECT_EQ(druck->imFensterFaden, 0) << "CUPS asked on the window's thread";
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
    TProbeDruck *druck = nullptr;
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
    EXPECT_EQ(dialog.AnzahlGrenze->text(), QStringLiteral("höchstens 240 Aufgaben"));
    dialog.AnzahlWahl->setValue(30);
    dialog.KartenKnopf->setChecked(true);
    EXPECT_EQ(dialog.AnzahlWahl->value(), KartenVorgabe);
    EXPECT_EQ(dialog.AnzahlGrenze->text(), QStringLiteral("höchstens 200 Karten"));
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
    EXPECT_EQ(dialog.Dateivorschlag(),
        Datei("Arbeitsblatt - gemischte Mal-Aufgaben - Fortgeschrittener.pdf"));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(dialog.Dateivorschlag(),
        Datei("Documents/Arbeitsblatt - gemischte Mal-Aufgaben - Fortgeschrittener.pdf"));
    dialog.KartenKnopf->setChecked(true);
    dialog.LevelWahl->setCurrentIndex(3);
    EXPECT_EQ(dialog.Dateivorschlag(),
        Datei("Documents/Bingo-Karten - gemischte Mal-Aufgaben - Experte.pdf"));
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
    // The worksheet's pages are not left in the preview.
    EXPECT_FALSE(dialog.Vorschau->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.DruckenKnopf->isEnabled());
    EXPECT_FALSE(dialog.SpeichernKnopf->isEnabled());
    const QString datei = Datei("karten.pdf");
    EXPECT_FALSE(dialog.PdfSchreiben(datei));
    EXPECT_FALSE(QFile::exists(datei));
    // A higher level has enough.
    dialog.LevelWahl->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Hinweis->isHidden());
    EXPECT_GT(dialog.Seiten(), 1);
    EXPECT_TRUE(dialog.Vorschau->isVisibleTo(&dialog));
}

// A count or start value beyond its limit stays as typed, is refused with a
// note, and nothing is printed or saved; back within the limit all is well.
TEST_F(Blaetter, UeberDerGrenzeAbgelehntNichtAbgeschnitten)
{
    dialog.Vorbelegen(101, 1, false);
    dialog.KartenKnopf->setChecked(true);
    const struct
    {
        QSpinBox *feld;
        int wert;
        const char *hinweis;
    } faelle[] = {
        {dialog.AnzahlWahl, 999, "höchstens 200 Karten"},
        {dialog.AnzahlWahl, 0, "mindestens 1"},
        {dialog.StartwertWahl, 123456, "zwischen 1 und 99999"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.wert);
        const int vorher = fall.feld->value();
        fall.feld->setValue(fall.wert);
        EXPECT_EQ(fall.feld->value(), fall.wert);
        EXPECT_FALSE(dialog.Hinweis->isHidden());
        EXPECT_NE(dialog.Hinweis->text().indexOf(QString::fromUtf8(fall.hinweis)), -1) << Hinweis();
        EXPECT_EQ(dialog.Seiten(), 0);
        EXPECT_FALSE(dialog.Vorschau->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.DruckenKnopf->isEnabled());
        EXPECT_FALSE(dialog.SpeichernKnopf->isEnabled());
        EXPECT_FALSE(dialog.PdfSchreiben(Datei("zu_viele.pdf")));
        fall.feld->setValue(vorher);
        EXPECT_TRUE(dialog.Hinweis->isHidden()) << Hinweis();
        EXPECT_GT(dialog.Seiten(), 0);
    }
    dialog.AnzahlWahl->setValue(MaxKarten);
    EXPECT_EQ(dialog.Seiten(), MaxKarten + 1);
}

// "negative Zahlen" can be chosen only where it changes the tasks.
TEST_F(Blaetter, NegativeZahlenNurWoSieWirken)
{
    dialog.Vorbelegen(101, 1, true);
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        dialog.ArtWahl->setCurrentIndex(dialog.ArtWahl->findData(art.Code));
        const bool wirkt = art.Code != 503 && art.Code != 511 && art.Code != 512;
        EXPECT_EQ(dialog.NegativWahl->isEnabled(), wirkt) << art.Code;
        EXPECT_EQ(dialog.Wahl().Negativ, wirkt) << art.Code;
    }
    // The choice comes back with a kind where it works.
    dialog.ArtWahl->setCurrentIndex(dialog.ArtWahl->findData(201));
    EXPECT_TRUE(dialog.NegativWahl->isChecked());
}

// No printer set up: said beside the buttons; "Als PDF speichern" is the way.
TEST_F(Blaetter, OhneDruckerAlsPdfSpeichern)
{
    dialog.Vorbelegen(101, 1, false);
    druck->drucker.clear();
    EXPECT_FALSE(DruckerDa());
    EXPECT_EQ(dialog.DruckerHinweis->text(), QStringLiteral("Kein Drucker eingerichtet."));
    EXPECT_TRUE(dialog.DruckerHinweis->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.DruckenKnopf->isEnabled());
    EXPECT_TRUE(dialog.SpeichernKnopf->isEnabled());
    EXPECT_TRUE(dialog.SpeichernKnopf->isDefault());
    // Set up later: printing is offered again.
    druck->drucker = {"Klassendrucker"};
    EXPECT_TRUE(DruckerDa());
    EXPECT_FALSE(dialog.DruckerHinweis->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.DruckenKnopf->isEnabled());
}

// The chosen pages go to the queue once, the copies as the queue's option;
// the note names the job, and says "geschickt" only once the queue has it.
TEST_F(Blaetter, AuftragMitNummerErstDannGeschickt)
{
    dialog.Vorbelegen(101, 1, false);
    druck->staende = {TAuftragsStand::Wartet, TAuftragsStand::Druckt, TAuftragsStand::Fertig};
    TDruckOptionen optionen;
    optionen.Kopien = 2;
    dialog.Schicken("Klassendrucker", {1, 1, 1}, optionen);
    EXPECT_TRUE(Bis([this] { return Hinweis().find("Auftrag 17") != std::string::npos; }));
    EXPECT_EQ(druck->gesendet, 1);
    EXPECT_EQ(druck->gesendeteSeiten, 1);
    EXPECT_EQ(druck->optionen.Kopien, 2);
    EXPECT_TRUE(dialog.FolgtAuftrag());
    EXPECT_NE(Hinweis().find("Auftrag 17"), std::string::npos) << Hinweis();
    EXPECT_EQ(Hinweis().find("geschickt"), std::string::npos) << Hinweis();
    AuftragAbwarten();
    EXPECT_EQ(
        Hinweis(), "Auftrag 17 an \u201EKlassendrucker\u201C geschickt: 1 Seite, 2 Exemplare.");
}

// A queue that takes no jobs, a job stopped or aborted: said in German,
// never "geschickt".
TEST_F(Blaetter, AbgelehntAngehaltenAbgebrochenWirdGesagt)
{
    dialog.Vorbelegen(101, 1, false);
    druck->schlange.NimmtAn = false;
    druck->schlange.Meldung = "Rejecting Jobs";
    dialog.Schicken("Klassendrucker", {}, {});
    AuftragAbwarten();
    EXPECT_EQ(druck->gesendet, 0);
    EXPECT_FALSE(dialog.FolgtAuftrag());
    EXPECT_NE(Hinweis().find("nimmt zurzeit keine Aufträge an"), std::string::npos) << Hinweis();
    EXPECT_EQ(Hinweis().find("geschickt"), std::string::npos);

    druck->schlange.NimmtAn = true;
    dialog.Schicken("Tintenstrahler", {}, {});
    AuftragAbwarten();
    EXPECT_NE(Hinweis().find("gibt es nicht"), std::string::npos) << Hinweis();

    const struct
    {
        TAuftragsStand stand;
        bool angehalten; // the queue
        const char *hinweis;
    } faelle[] = {
        {TAuftragsStand::Abgebrochen, false, "nicht gedruckt werden"},
        {TAuftragsStand::Storniert, false, "wurde abgebrochen"},
        {TAuftragsStand::Angehalten, false, "ist angehalten"},
        {TAuftragsStand::Zurueckgehalten, false, "zurückgehalten"},
        {TAuftragsStand::Wartet, true, "ist angehalten"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.hinweis);
        druck->staende = {TAuftragsStand::Wartet, fall.stand};
        druck->schlange.Angehalten = fall.angehalten;
        dialog.Schicken("Klassendrucker", {}, {});
        AuftragAbwarten();
        EXPECT_NE(Hinweis().find("Auftrag 17"), std::string::npos) << Hinweis();
        EXPECT_NE(Hinweis().find(fall.hinweis), std::string::npos) << Hinweis();
        EXPECT_EQ(Hinweis().find("geschickt"), std::string::npos) << Hinweis();
    }
}

// A job waiting on a stopped queue is said with the queue's own reason, and
// the window is free again; once the queue runs and the job is done, the
// note says so. A job the printing system does not know is never "geschickt".
TEST_F(Blaetter, WartenderAuftragWirdBisZuSeinemEndeVerfolgt)
{
    dialog.Vorbelegen(101, 1, false);
    druck->schlange.Angehalten = true;
    druck->schlange.Meldung = "Papierstau";
    druck->staende = {TAuftragsStand::Wartet};
    dialog.Schicken("Klassendrucker", {1, 1, 1}, {});
    AuftragAbwarten();
    EXPECT_EQ(Hinweis(),
        "Auftrag 17 wartet: der Drucker \u201EKlassendrucker\u201C ist angehalten (Papierstau).");
    // The job is looked after meanwhile, on a worker thread.
    druck->Aendern([this] {
        druck->schlange.Angehalten = false;
        druck->staende = {TAuftragsStand::Fertig};
    });
    EXPECT_TRUE(Bis([this] { return Hinweis().find("geschickt") != std::string::npos; }));
    EXPECT_EQ(Hinweis(), "Auftrag 17 an \u201EKlassendrucker\u201C geschickt: 1 Seite.");

    druck->staende = {TAuftragsStand::Unbekannt};
    dialog.Schicken("Klassendrucker", {1, 1, 1}, {});
    AuftragAbwarten();
    EXPECT_NE(Hinweis().find("nicht bekannt"), std::string::npos) << Hinweis();
    EXPECT_EQ(Hinweis().find("geschickt"), std::string::npos) << Hinweis();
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

TEST(BlattDateiname, NachDemNamenDerArt)
{
    EXPECT_EQ(BlattDateiname({303, 2, false, false, 24}),
        "Arbeitsblatt - gemischte Mal-Aufgaben - Fortgeschrittener.pdf");
    EXPECT_EQ(BlattDateiname({512, 4, true, true, 30}),
        "Bingo-Karten - Rechnen mit Klammern - Experte.pdf");
    EXPECT_EQ(
        BlattDateiname({301, 1, false, false, 24}), "Arbeitsblatt - kleines 1 x 1 - Anfänger.pdf");
}

} // namespace
