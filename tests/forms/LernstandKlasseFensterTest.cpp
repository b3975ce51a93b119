// The teacher's window "Lernstand der Klasse" on a class folder written
// through the real learning record: the table's rows and marks, the
// unreadable file, filters and sorting, Return opening one child with the
// child's own window and the slips, the CSV it saves, and the table printed.
#include "LernstandKlasseFenster.h"

#include "Buchstaben.h"
#include "KlassenOrdner.h"
#include "LernstandFenster.h"
#include "LernstandHilfen.h"
#include "ProbeDruck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

// Failures show the texts.
void PrintTo(const QString &text, std::ostream *aus)
{
    *aus << '"' << text.toStdString() << '"';
}

namespace {

class LernstandKlasseFenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto probe = std::make_unique<TProbeDruck>();
        druck = probe.get();
        fenster.Warteschlangen = std::move(probe);
        fenster.Laden(KlassenDateien(ordner.Ordner()), ordner.Ordner(), KlassenHeute);
        // The class is read in a thread of its own: the window is there at once.
        EXPECT_FALSE(fenster.Seit->isEnabled());
        Warten();
    }

    void TearDown() override
    {
        druck->Tor(true);
        EXPECT_EQ(druck->imFensterFaden, 0) << "CUPS asked on the window's thread";
    }

    // Until the class is read and the printing system has said whether a
    // printer is set up.
    void Warten()
    {
        int geprueft = 0;
        const QMetaObject::Connection zaehlen = QObject::connect(
            &fenster, &TLernstandKlasseFenster::DruckerGeprueft, [&geprueft] { ++geprueft; });
        EXPECT_TRUE(Bis([&] { return fenster.IstGeladen() && geprueft > 0; }));
        QObject::disconnect(zaehlen);
        ASSERT_TRUE(fenster.IstGeladen());
    }

    // The printing system's answer whether a printer is set up, as shown.
    bool DruckerDa()
    {
        std::optional<bool> da;
        fenster.DruckerPruefen([&da](bool antwort) { da = antwort; });
        EXPECT_TRUE(Bis([&da] { return da.has_value(); }));
        return da.value_or(false);
    }

    // What a cell of the class table holds in `rolle`, as the table shows it.
    QVariant Daten(int zeile, int spalte, int rolle = Qt::DisplayRole) const
    {
        return fenster.Tabelle->model()->index(zeile, spalte).data(rolle);
    }
    int ZeilenZahl() const { return fenster.Tabelle->model()->rowCount(); }
    int SpaltenZahl() const { return fenster.Tabelle->model()->columnCount(); }

    QString Zelle(int zeile, int spalte) const
    {
        const QVariant text = Daten(zeile, spalte);
        return text.isValid() ? text.toString() : QStringLiteral("(leer)");
    }

    // Each row as "name | all | last | marks | kinds…".
    QStringList Zeilen() const
    {
        QStringList zeilen;
        for (int zeile = 0; zeile < ZeilenZahl(); ++zeile) {
            QStringList zellen;
            for (int spalte = 0; spalte < SpaltenZahl(); ++spalte) {
                zellen << Zelle(zeile, spalte);
            }
            zeilen << zellen.join(QStringLiteral(" | "));
        }
        return zeilen;
    }

    QStringList Koepfe() const
    {
        QStringList koepfe;
        for (int spalte = 0; spalte < SpaltenZahl(); ++spalte) {
            koepfe << fenster.Tabelle->model()->headerData(spalte, Qt::Horizontal).toString();
        }
        return koepfe;
    }

    // Lets the job be followed to its end (within the time it is followed).
    void AuftragAbwarten()
    {
        EXPECT_TRUE(Bis([this] { return !fenster.FolgtAuftrag(); }));
    }

    // Until the job is handed over and its number said.
    void Uebergeben()
    {
        EXPECT_TRUE(Bis([this] {
            return fenster.Hinweis->text().contains(QStringLiteral("Auftrag"));
        })) << fenster.Hinweis->text().toStdString();
    }

    // Shows the window as the one the keys go to, as a teacher's would be.
    void Aktivieren()
    {
        fenster.show();
        fenster.activateWindow();
        QElapsedTimer uhr;
        uhr.start();
        while (QApplication::activeWindow() != &fenster && uhr.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_EQ(QApplication::activeWindow(), &fenster);
    }

    // Shows the class of the record files in `ordner` instead.
    void Laden(const QTemporaryDir &ordner)
    {
        fenster.Laden(KlassenDateien(ordner.path().toStdString()), "dem Ordner", KlassenHeute);
        Warten();
    }

    // Every text the window `teil` and its inner widgets show or give a
    // screen reader: labels, buttons, titles, tool tips, table cells and heads.
    static QStringList Texte(const QWidget &teil)
    {
        QStringList texte = {teil.windowTitle()};
        for (const QWidget *w : teil.findChildren<QWidget *>()) {
            texte << w->toolTip() << w->accessibleName() << w->accessibleDescription();
            if (const auto *beschriftung = qobject_cast<const QLabel *>(w)) {
                texte << beschriftung->text();
            }
            if (const auto *tabelle = qobject_cast<const QTableView *>(w)) {
                const QAbstractItemModel &modell = *tabelle->model();
                for (int spalte = 0; spalte < modell.columnCount(); ++spalte) {
                    for (int rolle : {+Qt::DisplayRole, +Qt::ToolTipRole}) {
                        texte << modell.headerData(spalte, Qt::Horizontal, rolle).toString();
                    }
                    for (int zeile = 0; zeile < modell.rowCount(); ++zeile) {
                        for (int rolle :
                            {+Qt::DisplayRole, +Qt::ToolTipRole, +Qt::AccessibleTextRole}) {
                            texte << modell.index(zeile, spalte).data(rolle).toString();
                        }
                    }
                }
            }
        }
        return texte;
    }

    TKlassenOrdner ordner;
    TLernstandKlasseFenster fenster;
    TProbeDruck *druck = nullptr;
};

// While it exists, files are made under the umask 022 of a usual login.
class TUmask
{
public:
    TUmask()
        : vorher(::umask(022))
    {
    }
    ~TUmask() { ::umask(vorher); }
    TUmask(const TUmask &) = delete;
    TUmask &operator=(const TUmask &) = delete;

private:
    mode_t vorher;
};

mode_t Rechte(const QString &datei)
{
    struct stat info
    {
    };
    return ::stat(datei.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A file of the class that is no record.
void Kaputt(const QString &datei)
{
    QFile kaputt(datei);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    ASSERT_GT(kaputt.write("Das ist keine Datenbank.\n"), 0);
}

// A control character or a mark that turns a line's direction, raw.
bool HatSteuerzeichen(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar zeichen) {
        const char16_t code = zeichen.unicode();
        return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E
            || code == 0x200F || (code >= 0x202A && code <= 0x202E)
            || (code >= 0x2066 && code <= 0x2069);
    });
}

TEST_F(LernstandKlasseFenster, JeKindEineZeileMitMarkenUndDieUnlesbareDatei)
{
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Lernstand der Klasse"));
    EXPECT_EQ(Koepfe(),
        QStringList({"Kind", "alle Aufgaben", "zuletzt geübt", "Hinweis", "einfache Plus-Aufgaben",
            "einfache Minus-Aufgaben", "kleines 1 x 1", "einfache Geteilt-Aufgaben"}));
    EXPECT_EQ(Zeilen(),
        QStringList({
            "Anna | 73 % von 15 | 18.03.2026 | ↓ von 100 % auf 73 % gefallen | 90 % von 10 | 40 % "
            "von 5 | – | –",
            "Ben | 50 % von 12 | 06.03.2026 | ⚠ seit 14 Tagen nicht geübt | – | – | 50 % von 12 | "
            "–",
            "Cem | 79 % von 14 | 07.03.2026 |  | 100 % von 4 | – | – | 70 % von 10",
            "kaputt.sqlite | nicht lesbar |  | " + Zelle(3, 3) + " |  |  |  | ",
        }));
    EXPECT_FALSE(Zelle(3, 3).isEmpty()) << "the reason why it cannot be read";
    // The screen reader says what a cell's figures are.
    EXPECT_EQ(Daten(1, 1, Qt::AccessibleTextRole).toString(),
        QStringLiteral("12 Aufgaben, 50 % richtig"));
    // Colours by share, the lowest orange and the highest blue.
    EXPECT_EQ(Daten(0, 5, Qt::BackgroundRole).value<QColor>(), QColor(0xF4A582));
    EXPECT_EQ(Daten(2, 4, Qt::BackgroundRole).value<QColor>(), QColor(0x92C5DE));
}

TEST_F(LernstandKlasseFenster, EinUnerreichbarerSchulserverHeisstSo)
{
    fenster.Laden({"postgresql://lehrerin@/zifferlix?host=/nirgends&connect_timeout=2"},
        "dem Schulserver", KlassenHeute);
    Warten();
    EXPECT_EQ(fenster.Kopf->text(),
        QStringLiteral("Lernstände aus dem Schulserver: 0 Kinder, der Schulserver ist nicht "
                       "lesbar"));
    ASSERT_EQ(ZeilenZahl(), 1);
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("Schulserver"));
    EXPECT_EQ(Zelle(0, 1), QStringLiteral("nicht lesbar"));
    EXPECT_TRUE(Zelle(0, 3).contains(QLatin1String("nicht erreichbar")))
        << Zelle(0, 3).toStdString();
}

// However the server's address is malformed, neither the table, its
// tooltips, the heading nor the title repeat its password.
TEST_F(LernstandKlasseFenster, KeinPasswortImFenster)
{
    for (const std::string adresse : {"postgresql://lehrerin:Geheim@[::1/echt",
             "postgresql://user:Geheim123%zz@server.schule/zifferlix",
             "postgresql://lehrerin:Geheim@/zifferlix?host=/nirgends"}) {
        TLernstandKlasseFenster fenster;
        QEventLoop warten;
        QObject::connect(&fenster, &TLernstandKlasseFenster::Geladen, &warten, &QEventLoop::quit);
        fenster.Laden({adresse}, "dem Schulserver", KlassenHeute, "4a");
        if (!fenster.IstGeladen()) {
            warten.exec();
        }
        // Every text of the window, the table's cells and tool tips among them.
        const QStringList texte = Texte(fenster);
        const QAbstractItemModel &tabelle = *fenster.Tabelle->model();
        ASSERT_EQ(tabelle.rowCount(), 1) << adresse;
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Lernstand der Klasse 4a"));
        EXPECT_EQ(fenster.DruckTabelle().Titel, "Lernstand der Klasse 4a") << "and on paper";
        const QString ort = tabelle.index(0, 0).data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(ort.startsWith(QLatin1String("postgresql://"))) << ort.toStdString();
        EXPECT_TRUE(texte.contains(ort));
        for (const QString &text : texte) {
            EXPECT_FALSE(text.contains(QLatin1String("Geheim"))) << text.toStdString();
        }
    }
}

TEST_F(LernstandKlasseFenster, FilterUndSortieren)
{
    fenster.Level->setCurrentIndex(fenster.Level->findData(1));
    EXPECT_EQ(Zeilen().mid(0, 3),
        QStringList({
            "Anna | 90 % von 10 | 18.03.2026 |  | 90 % von 10 | –",
            "Ben | – | nie | ⚠ nicht geübt | – | –",
            "Cem | 79 % von 14 | 07.03.2026 |  | 100 % von 4 | 70 % von 10",
        }));
    fenster.Level->setCurrentIndex(0);
    fenster.Art->setCurrentIndex(fenster.Art->findData(401));
    EXPECT_EQ(Koepfe().last(), QStringLiteral("einfache Geteilt-Aufgaben"));
    EXPECT_EQ(SpaltenZahl(), 5);
    fenster.Art->setCurrentIndex(0);
    fenster.Seit->setDate(QDate(2025, 12, 1));
    EXPECT_EQ(Zelle(2, 1), QStringLiteral("84 % von 19"));

    // By the share right, the best first (Cem 84.2 % before Anna 84 %); the
    // unreadable file last.
    fenster.Tabelle->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(QStringList({Zelle(0, 0), Zelle(1, 0), Zelle(2, 0), Zelle(3, 0)}),
        QStringList({"Cem", "Anna", "Ben", "kaputt.sqlite"}));
    // By the last practice, and the sorting stays when a filter changes.
    fenster.Tabelle->sortByColumn(2, Qt::AscendingOrder);
    fenster.Seit->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(
        QStringList({Zelle(1, 0), Zelle(2, 0), Zelle(3, 0)}), QStringList({"Ben", "Cem", "Anna"}));
}

TEST_F(LernstandKlasseFenster, ReturnZeigtDasKindMitSeinenFehlern)
{
    fenster.show();
    // Sorted, the row of a child is not its place in the class.
    fenster.Tabelle->sortByColumn(0, Qt::DescendingOrder);
    int anna = 0;
    while (anna < ZeilenZahl() && Zelle(anna, 0) != QStringLiteral("Anna")) {
        ++anna;
    }
    ASSERT_EQ(anna, 3);
    fenster.Tabelle->setCurrentIndex(fenster.Tabelle->model()->index(anna, 0));
    fenster.Tabelle->setFocus();
    QKeyEvent druecken(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(fenster.Tabelle, &druecken);
    const auto offen = fenster.findChildren<TKlassenKindFenster *>();
    ASSERT_EQ(offen.size(), 1);
    const TKlassenKindFenster &kind = *offen.front();
    EXPECT_EQ(kind.windowTitle(), QStringLiteral("Lernstand von Anna"));
    // The child's own window: Anna's two kinds.
    ASSERT_EQ(kind.Kind->Tabelle->rowCount(), 2);
    EXPECT_EQ(kind.Kind->Tabelle->item(0, 0)->text(), QStringLiteral("einfache Plus-Aufgaben"));
    EXPECT_EQ(kind.Kind->Tabelle->item(1, 0)->text(), QStringLiteral("einfache Minus-Aufgaben"));
    // The wrong clicks, the newest first, with the slips they show.
    ASSERT_EQ(kind.Fehler->rowCount(), 4);
    QStringList fehler;
    for (int zeile = 0; zeile < 4; ++zeile) {
        QStringList zellen;
        for (int spalte = 0; spalte < 5; ++spalte) {
            zellen << kind.Fehler->item(zeile, spalte)->text();
        }
        fehler << zellen.join(QStringLiteral(" | "));
    }
    EXPECT_EQ(fehler,
        QStringList({
            "18.03.2026 | 12,5 - 3,25 = | 9,25 | 9,35 | ",
            "18.03.2026 | 12,5 - 3,25 = | 9,25 | 92,5 | Komma um 1 Stelle nach rechts verschoben",
            "18.03.2026 | 12,5 - 3,25 = | 9,25 | 15,75 | plus statt minus gerechnet",
            "18.03.2026 | 1,5 + 2,5 = | 4 | 3,5 | ",
        }));
    // Pictures to look at, when asked for.
    if (const QString bilder = qEnvironmentVariable("ZIFFERLIX_BILDER"); !bilder.isEmpty()) {
        fenster.Tabelle->sortByColumn(0, Qt::AscendingOrder);
        EXPECT_TRUE(fenster.grab().save(bilder + QStringLiteral("/klasse-tabelle.png")));
        EXPECT_TRUE(offen.front()->grab().save(bilder + QStringLiteral("/klasse-kind.png")));
        fenster.Tabelle->sortByColumn(0, Qt::DescendingOrder);
    }
    // An unreadable file opens nothing.
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("kaputt.sqlite"));
    EXPECT_EQ(fenster.KindAnsehen(0), nullptr);
}

TEST_F(LernstandKlasseFenster, CsvDerTabelleUndAllerZuege)
{
    QTemporaryDir ziel;
    const std::string datei = ziel.filePath(QStringLiteral("klasse.csv")).toStdString();
    fenster.Art->setCurrentIndex(fenster.Art->findData(301));
    std::string fehler;
    ASSERT_TRUE(fenster.CsvSpeichern(datei, false, &fehler)) << fehler;
    QFile gelesen(QString::fromStdString(datei));
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    TKlassenFilter filter = StandardFilter(KlassenHeute);
    filter.Art = 301;
    const QByteArray inhalt = gelesen.readAll();
    EXPECT_EQ(inhalt.toStdString(), KlassenCsv(fenster.Klasse(), &filter));
    EXPECT_EQ(inhalt.count('\n'), 1 + 12);
    ASSERT_TRUE(fenster.CsvSpeichern(datei, true, &fehler)) << fehler;
    gelesen.close();
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    EXPECT_EQ(gelesen.readAll().count('\n'), 1 + 56);
    EXPECT_FALSE(fenster.CsvSpeichern(
        ziel.filePath(QStringLiteral("fehlt/klasse.csv")).toStdString(), true, &fehler));
    EXPECT_NE(fehler.find("kann nicht geschrieben werden"), std::string::npos);
}

// A child's name and tasks that a spreadsheet would run, from a real record
// through the window into the CSV file and back: each such field is text
// behind a "'", controls are marks, numbers stay numbers and the outcome is
// worded so that no spreadsheet reads a truth value.
TEST_F(LernstandKlasseFenster, CsvMitFormelnUndSteuerzeichenBleibtText)
{
    QTemporaryDir klasse;
    KindSchreiben(klasse.path().toStdString(), "kim", "=HYPERLINK(\"http://x\";\"Kim\")\x1B[31m", 1,
        {{"=1+2", "-3,5", "@SUM(1)"}, {"+cmd|' /C calc'!A0", "3,5", "-"}});
    Laden(klasse);
    const QString datei = klasse.filePath(QStringLiteral("klasse.csv"));
    std::string fehler;
    ASSERT_TRUE(fenster.CsvSpeichern(datei.toStdString(), true, &fehler)) << fehler;
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(gelesen.readAll());
    const QString kim =
        QStringLiteral("\"kim\";\"'=HYPERLINK(\"\"http://x\"\";\"\"Kim\"\")\\u{1B}[31m\";"
                       "20.03.2026;");
    EXPECT_EQ(inhalt.split(QLatin1Char('\n')).mid(1),
        QStringList({
            kim + "10:00:00;101;1;nein;\"1,5 + 2,5 =\";\"4\";\"richtig geklickt\";\"\";;4,50",
            kim + "10:00:07;101;1;nein;\"'=1+2\";\"-3,5\";\"falsch geklickt\";\"'@SUM(1)\";;4,50",
            kim
                + "10:00:14;101;1;nein;\"'+cmd|' /C calc'!A0\";\"3,5\";\"falsch geklickt\";\"'-\";;"
                  "4,50",
            "",
        }));
    EXPECT_FALSE(HatSteuerzeichen(QString(inhalt).remove(QLatin1Char('\n'))));
}

// The same CSV as LibreOffice Calc reads it, converted headless with the
// German import and its detection of special numbers (dates, times,
// truth values): no cell is a formula or a truth value, every neutralised
// field and every outcome is text, and -3,5 is the number -3.5.
TEST_F(LernstandKlasseFenster, DieTabellenkalkulationFindetKeineFormel)
{
    QTemporaryDir klasse;
    KindSchreiben(klasse.path().toStdString(), "kim", "=HYPERLINK(\"http://x\";\"Kim\")", 1,
        {{"=1+2", "-3,5", "@SUM(1)"}, {"+cmd|' /C calc'!A0", "3,5", "-"}});
    Laden(klasse);
    const QString datei = klasse.filePath(QStringLiteral("klasse.csv"));
    std::string fehler;
    ASSERT_TRUE(fenster.CsvSpeichern(datei.toStdString(), true, &fehler)) << fehler;

    QProcess calc;
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://")
                + klasse.filePath(QStringLiteral("profil")),
            QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--infilter=CSV:59,34,76,1,,1031,false,true"),
            QStringLiteral("--convert-to"), QStringLiteral("fods"), QStringLiteral("--outdir"),
            klasse.path(), datei});
    ASSERT_TRUE(calc.waitForStarted()) << "LibreOffice Calc (libreoffice-calc-nogui) fehlt";
    ASSERT_TRUE(calc.waitForFinished(180000)) << calc.readAll().toStdString();
    QFile gelesen(klasse.filePath(QStringLiteral("klasse.fods")));
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly)) << calc.readAll().toStdString();

    // Each cell: its type, its value as a number, its text, and whether it
    // is a formula.
    struct TCalcZelle
    {
        QString Typ;
        QString Wert;
        QString Text;
        bool Formel = false;
    };
    std::vector<TCalcZelle> zellen;
    QXmlStreamReader xml(&gelesen);
    bool inZelle = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool zelle = xml.qualifiedName() == QLatin1String("table:table-cell");
        if (xml.isStartElement() && zelle) {
            const QXmlStreamAttributes a = xml.attributes();
            zellen.push_back({a.value(QLatin1String("office:value-type")).toString(),
                a.value(QLatin1String("office:value")).toString(), {},
                a.hasAttribute(QLatin1String("table:formula"))});
            inZelle = true;
        } else if (xml.isEndElement() && zelle) {
            inZelle = false;
        } else if (xml.isStartElement() && inZelle
            && xml.qualifiedName() == QLatin1String("text:p")) {
            zellen.back().Text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const auto zelle = [&zellen](const QString &text) {
        const auto gefunden = std::find_if(
            zellen.begin(), zellen.end(), [&text](const TCalcZelle &z) { return z.Text == text; });
        return gefunden != zellen.end() ? *gefunden
                                        : TCalcZelle {QStringLiteral("fehlt"), {}, {}, false};
    };
    for (const TCalcZelle &z : zellen) {
        EXPECT_FALSE(z.Formel) << z.Text.toStdString();
        EXPECT_NE(z.Typ, QStringLiteral("boolean")) << z.Text.toStdString();
    }
    for (const char *text : {"'=1+2", "'@SUM(1)", "'+cmd|' /C calc'!A0", "'-",
             "'=HYPERLINK(\"http://x\";\"Kim\")", "richtig geklickt", "falsch geklickt"}) {
        EXPECT_EQ(zelle(QString::fromUtf8(text)).Typ, QStringLiteral("string")) << text;
    }
    // The number shows in the document's own locale; its value is exact.
    EXPECT_EQ(std::count_if(zellen.begin(), zellen.end(),
                  [](const TCalcZelle &z) {
                      return z.Typ == QLatin1String("float") && z.Wert == QLatin1String("-3.5");
                  }),
        1);
    EXPECT_EQ(zelle(QStringLiteral("-3,5")).Typ, QStringLiteral("fehlt")) << "as text";
}

// The CSV holds a class's turns: only the teacher who saved it may read it,
// a new file as much as one saved over an old, readable one, under the
// umask of a usual login.
TEST_F(LernstandKlasseFenster, CsvNurFuerDieLehrkraft)
{
    const TUmask umask;
    QTemporaryDir ziel;
    const QString neu = ziel.filePath(QStringLiteral("neu.csv"));
    const QString alt = ziel.filePath(QStringLiteral("alt.csv"));
    QFile altDatei(alt);
    ASSERT_TRUE(altDatei.open(QIODevice::WriteOnly));
    altDatei.close();
    ASSERT_EQ(Rechte(alt), 0644U);
    for (const QString &datei : {neu, alt}) {
        std::string fehler;
        ASSERT_TRUE(fenster.CsvSpeichern(datei.toStdString(), true, &fehler)) << fehler;
        EXPECT_EQ(Rechte(datei), 0600U) << datei.toStdString();
        EXPECT_GT(QFileInfo(datei).size(), 1000);
    }
}

// Names, tasks and file names with escape sequences, a line break, a C1
// control and a turned direction: the table, the heading, the child's view
// and its wrong clicks show each as a visible mark, never the raw character.
TEST_F(LernstandKlasseFenster, SteuerzeichenImFensterAlsMarken)
{
    QTemporaryDir klasse;
    const std::string pfad = klasse.path().toStdString();
    KindSchreiben(pfad, "a", "Kim\x1B[31m", 1);
    KindSchreiben(pfad, "b", "\u202Emik", 1);
    KindSchreiben(pfad, "c", "Lea\nBen", 1);
    KindSchreiben(pfad, "d", "Tom\u009B1m", 0, {{"3\u202E + 4 =", "7", "\x1B[2J"}});
    Kaputt(klasse.filePath(QStringLiteral("\x1B]0;x\x07.sqlite")));
    fenster.Laden(KlassenDateien(pfad), "dem Ordner\x1B[5m", KlassenHeute);
    Warten();
    std::map<QString, int> zeilen;
    for (int zeile = 0; zeile < ZeilenZahl(); ++zeile) {
        zeilen[Zelle(zeile, 0)] = zeile;
    }
    QStringList namen;
    for (const auto &[name, zeile] : zeilen) {
        namen << name;
    }
    QStringList erwartet = {"\\u{1B}]0;x\\u{7}.sqlite", "\\u{202E}mik (b)", "Kim\\u{1B}[31m (a)",
        "Lea\\u{A}Ben (c)", "Tom\\u{9B}1m (d)"};
    erwartet.sort();
    EXPECT_EQ(namen, erwartet);
    EXPECT_TRUE(
        fenster.Kopf->text().startsWith(QStringLiteral("Lernstände aus dem Ordner\\u{1B}[5m:")))
        << fenster.Kopf->text().toStdString();
    TKlassenKindFenster *tom = fenster.KindAnsehen(zeilen[QStringLiteral("Tom\\u{9B}1m (d)")]);
    ASSERT_NE(tom, nullptr);
    EXPECT_EQ(tom->windowTitle(), QStringLiteral("Lernstand von Tom\\u{9B}1m (d)"));
    EXPECT_EQ(tom->Kind->Kopf->text(), QStringLiteral("Das hat Tom\\u{9B}1m geübt:"));
    ASSERT_EQ(tom->Fehler->rowCount(), 1);
    EXPECT_EQ(tom->Fehler->item(0, 1)->text(), QStringLiteral("3\\u{202E} + 4 ="));
    EXPECT_EQ(tom->Fehler->item(0, 3)->text(), QStringLiteral("\\u{1B}[2J"));
    for (const QString &text : Texte(fenster) + Texte(*tom)) {
        EXPECT_FALSE(HatSteuerzeichen(text)) << text.toStdString();
    }
}

// Each count in the teacher's windows with its noun in the right number:
// the children and unreadable files in the heading, a cell's tasks for a
// screen reader, a child's last wrong clicks and the scale of its charts.
TEST_F(LernstandKlasseFenster, EinzahlUndMehrzahl)
{
    struct Fall
    {
        int anzahl;
        QString kopf;
        QString zelle;
        QString fehler;
        QString skala;
    };
    const Fall faelle[] = {
        {0, ": 0 Kinder", {}, {}, {}},
        {1, ": 1 Kind, 1 Datei nicht lesbar", "1 Aufgabe, 0 % richtig",
            "Der letzte Fehler:", "Ein ganzer Balken ist 1 Aufgabe an einem Tag"},
        {2, ": 2 Kinder, 2 Dateien nicht lesbar", "2 Aufgaben, 0 % richtig",
            "Die letzten 2 Fehler, der neueste zuerst:",
            "Ein ganzer Balken sind 2 Aufgaben an einem Tag"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.anzahl);
        QTemporaryDir klasse;
        for (int i = 0; i < fall.anzahl; ++i) {
            const std::string login = "kind" + std::to_string(i);
            KindSchreiben(klasse.path().toStdString(), login, login, 0,
                std::vector<TFalschGeklickt>(
                    static_cast<std::size_t>(fall.anzahl), {"2 + 2 =", "4", "5"}));
            Kaputt(klasse.filePath(QStringLiteral("kaputt%1.sqlite").arg(i)));
        }
        Laden(klasse);
        EXPECT_EQ(fenster.Kopf->text(), QStringLiteral("Lernstände aus dem Ordner") + fall.kopf);
        if (fall.anzahl == 0) {
            continue;
        }
        const int kind = ZeilenZahl() - 1;
        EXPECT_EQ(Daten(kind, 1, Qt::AccessibleTextRole).toString(), fall.zelle);
        TKlassenKindFenster *ansicht = fenster.KindAnsehen(kind);
        ASSERT_NE(ansicht, nullptr);
        EXPECT_TRUE(Texte(*ansicht).contains(fall.fehler));
        EXPECT_TRUE(ansicht->Kind->Legende->accessibleName().contains(fall.skala))
            << ansicht->Kind->Legende->accessibleName().toStdString();
    }
}

// The teacher's view of a child speaks of the child, never to it: "Sollte
// üben:" and no "du" anywhere, tool tips included.
TEST_F(LernstandKlasseFenster, LehrkraftWirdNichtGeduzt)
{
    const std::pair<QString, QString> faelle[] = {
        {"Anna",
            "Sollte üben: nichts; jede Aufgabenart mit 10 oder mehr Aufgaben ist zu 80 % oder "
            "mehr richtig."},
        {"Ben", "Sollte üben: kleines 1 x 1."},
    };
    const QRegularExpression du(
        QStringLiteral("\\b(du|dich|dir|dein\\w*)\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const auto &[name, ueben] : faelle) {
        int zeile = 0;
        while (zeile < ZeilenZahl() && Zelle(zeile, 0) != name) {
            ++zeile;
        }
        TKlassenKindFenster *ansicht = fenster.KindAnsehen(zeile);
        ASSERT_NE(ansicht, nullptr) << name.toStdString();
        EXPECT_EQ(ansicht->Kind->Ueben->text(), ueben);
        for (const QString &text : Texte(*ansicht)) {
            EXPECT_FALSE(text.contains(du)) << text.toStdString();
        }
    }
}

// Alt and a letter reach one widget in each window: the class window, the
// view of a child and the child's own window.
TEST_F(LernstandKlasseFenster, KeinBuchstabeZweimalInEinemFenster)
{
    TKlassenKindFenster *ansicht = fenster.KindAnsehen(0);
    ASSERT_NE(ansicht, nullptr);
    TLernstandFenster eigenes;
    for (const QWidget *teil :
        std::initializer_list<const QWidget *> {&fenster, ansicht, &eigenes}) {
        const QStringList texte = FensterBuchstaben(*teil);
        EXPECT_FALSE(texte.isEmpty()) << teil->windowTitle().toStdString();
        const QStringList doppelt = GleicheBuchstaben(texte);
        EXPECT_TRUE(doppelt.isEmpty()) << teil->windowTitle().toStdString() << ": "
                                       << doppelt.join(QStringLiteral("; ")).toStdString();
    }
}

// "Drucken …": the table as it shows, in its order, goes to the queue as
// one A4 landscape page with the copies chosen; the note names the job and
// says "geschickt" only once the queue has it on its way.
TEST_F(LernstandKlasseFenster, DruckenSchicktDieTabelleWieSieSichZeigt)
{
    EXPECT_TRUE(fenster.DruckenKnopf->isEnabled());
    EXPECT_FALSE(fenster.DruckerHinweis->isVisibleTo(&fenster));
    fenster.Tabelle->sortByColumn(0, Qt::DescendingOrder);
    druck->staende = {TAuftragsStand::Wartet, TAuftragsStand::Druckt, TAuftragsStand::Fertig};
    TDruckOptionen optionen;
    optionen.Kopien = 2;
    fenster.Hinweis->clear();
    fenster.Schicken("Klassendrucker", {}, optionen);
    Uebergeben();
    ASSERT_EQ(druck->gesendet, 1);
    EXPECT_EQ(druck->gesendeteSeiten, 1);
    EXPECT_TRUE(druck->gesendetesPdf.Quer) << druck->gesendetesPdf.Format.toStdString();
    EXPECT_TRUE(druck->optionen.Quer);
    EXPECT_EQ(druck->optionen.Kopien, 2);
    EXPECT_EQ(
        druck->titel, "Lernstand der Klasse " + KlassenHeute.toString(Qt::ISODate).toStdString());
    const QString text = druck->gesendetesPdf.Text.value(0).simplified();
    for (const char *steht : {"Lernstand der Klasse", "73 % von 15", "50 % von 12", "79 % von 14",
             "nicht geübt", "nicht lesbar", "Seite 1 von 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(steht))) << steht << ": " << text.toStdString();
    }
    // In the order the table shows.
    const qsizetype cem = text.indexOf(QStringLiteral("Cem"));
    const qsizetype ben = text.indexOf(QStringLiteral("Ben"));
    const qsizetype anna = text.indexOf(QStringLiteral("Anna"));
    EXPECT_TRUE(cem >= 0 && cem < ben && ben < anna) << text.toStdString();
    EXPECT_TRUE(fenster.FolgtAuftrag());
    EXPECT_FALSE(fenster.DruckenKnopf->isEnabled());
    EXPECT_TRUE(fenster.Hinweis->text().contains(QStringLiteral("Auftrag 17")));
    EXPECT_FALSE(fenster.Hinweis->text().contains(QStringLiteral("geschickt")));
    AuftragAbwarten();
    EXPECT_EQ(fenster.Hinweis->text(),
        QStringLiteral(
            "Auftrag 17 an \u201EKlassendrucker\u201C geschickt: 1 Seite, 2 Exemplare."));
    EXPECT_TRUE(fenster.DruckenKnopf->isEnabled());

    // An aborted job and a queue that rejects jobs are said, never "geschickt".
    druck->staende = {TAuftragsStand::Wartet, TAuftragsStand::Abgebrochen};
    fenster.Schicken("Klassendrucker", {}, {});
    AuftragAbwarten();
    EXPECT_TRUE(fenster.Hinweis->text().contains(QStringLiteral("nicht gedruckt werden")))
        << fenster.Hinweis->text().toStdString();
    druck->schlange.NimmtAn = false;
    fenster.Schicken("Klassendrucker", {}, {});
    AuftragAbwarten();
    EXPECT_EQ(druck->gesendet, 2);
    EXPECT_TRUE(fenster.Hinweis->text().contains(QStringLiteral("nimmt zurzeit keine Aufträge an")))
        << fenster.Hinweis->text().toStdString();
    EXPECT_FALSE(fenster.Hinweis->text().contains(QStringLiteral("geschickt")));
}

// F5 reads the class again from its folder: what was played since and a
// child's file added show, the teacher's filters and order stay, and a
// printer gone since is said.
TEST_F(LernstandKlasseFenster, F5LiestDieKlasseNeu)
{
    QTemporaryDir klasse;
    const std::string pfad = klasse.path().toStdString();
    KindSchreiben(pfad, "anna", "Anna", 1);
    fenster.OrdnerLaden(pfad, "dem Ordner", KlassenHeute);
    Warten();
    Aktivieren();
    const QDate seit = KlassenHeute.addDays(-3);
    fenster.Seit->setDate(seit);
    fenster.Level->setCurrentIndex(fenster.Level->findData(1));
    fenster.Tabelle->sortByColumn(0, Qt::DescendingOrder);
    ASSERT_EQ(Zeilen(), QStringList({"Anna | 100 % von 1 | 20.03.2026 |  | 100 % von 1"}));
    EXPECT_TRUE(fenster.DruckenKnopf->isEnabled());

    KindSchreiben(pfad, "anna", "Anna", 2, {{"2 + 2 =", "4", "5"}});
    KindSchreiben(pfad, "ben", "Ben", 1);
    druck->drucker.clear();
    const int gefragt = druck->gefragt;
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(fenster.Tabelle, &f5);
    Warten();
    EXPECT_EQ(Zeilen(),
        QStringList({"Ben | 100 % von 1 | 20.03.2026 |  | 100 % von 1",
            "Anna | 75 % von 4 | 20.03.2026 |  | 75 % von 4"}));
    EXPECT_EQ(fenster.Seit->date(), seit);
    EXPECT_EQ(fenster.Level->currentData().toInt(), 1);
    EXPECT_EQ(fenster.Kopf->text(), QStringLiteral("Lernstände aus dem Ordner: 2 Kinder"));
    EXPECT_EQ(druck->gefragt, gefragt + 1);
    EXPECT_TRUE(fenster.DruckerHinweis->isVisibleTo(&fenster));
    EXPECT_FALSE(fenster.DruckenKnopf->isEnabled());
}

// The view of a child shows what the window read: the child's file broken
// since, the view still shows its figures, the same as the table.
TEST_F(LernstandKlasseFenster, KindAnsehenLiestNichtNochEinmal)
{
    int anna = 0;
    while (anna < ZeilenZahl() && Zelle(anna, 0) != QStringLiteral("Anna")) {
        ++anna;
    }
    Kaputt(QString::fromStdString(ordner.Datei("anna")));
    TKlassenKindFenster *ansicht = fenster.KindAnsehen(anna);
    ASSERT_NE(ansicht, nullptr);
    EXPECT_EQ(ansicht->Kind->Kopf->text(), QStringLiteral("Das hat Anna geübt:"));
    ASSERT_EQ(ansicht->Kind->Tabelle->rowCount(), 2);
    EXPECT_EQ(ansicht->Kind->Tabelle->item(0, 1)->text(), QStringLiteral("20"));
    EXPECT_EQ(ansicht->Kind->Tabelle->item(1, 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(ansicht->Fehler->rowCount(), 4);
}

// A turn whose outcome this program does not know counts nowhere: the
// class table, the teacher's view of the child and the child's own window
// count the same tasks and the same right.
TEST_F(LernstandKlasseFenster, UnbekannterAusgangZaehltUeberallGleich)
{
    QTemporaryDir klasse;
    const std::string datei =
        KindSchreiben(klasse.path().toStdString(), "kim", "Kim", 3, {{"2 + 2 =", "4", "5"}});
    Ausfuehren(datei, {"UPDATE zuege SET ergebnis = 'vielleicht' WHERE id = 1"});
    Laden(klasse);
    ASSERT_EQ(ZeilenZahl(), 1);
    EXPECT_EQ(Zelle(0, 1), QStringLiteral("67 % von 3"));
    TKlassenKindFenster *ansicht = fenster.KindAnsehen(0);
    ASSERT_NE(ansicht, nullptr);
    TLernstandFenster eigenes;
    eigenes.Laden(datei, "Kim", KlassenHeute);
    for (const TLernstandFenster *kind : {ansicht->Kind, &eigenes}) {
        ASSERT_EQ(kind->Tabelle->rowCount(), 1);
        EXPECT_EQ(kind->Tabelle->item(0, 1)->text(), QStringLiteral("3"));
        EXPECT_EQ(kind->Tabelle->item(0, 2)->text(), QStringLiteral("2 (67 %)"));
    }
}

// No printer set up: said beside the buttons, and nothing to print with.
TEST_F(LernstandKlasseFenster, OhneDruckerKeinDrucken)
{
    druck->drucker.clear();
    EXPECT_FALSE(DruckerDa());
    EXPECT_EQ(fenster.DruckerHinweis->text(), QStringLiteral("Kein Drucker eingerichtet."));
    EXPECT_TRUE(fenster.DruckerHinweis->isVisibleTo(&fenster));
    EXPECT_FALSE(fenster.DruckenKnopf->isEnabled());
    druck->drucker = {"Klassendrucker"};
    EXPECT_TRUE(DruckerDa());
    EXPECT_TRUE(fenster.DruckenKnopf->isEnabled());
}

// A printing system that does not answer holds up nothing: the class is
// read again and shown, the teacher sorts and opens a child, and a job is
// handed over once the system answers again. Printing never asks on the
// window's thread (checked after every test).
TEST_F(LernstandKlasseFenster, EinSchweigendesDrucksystemHaeltDasFensterNichtAuf)
{
    druck->Tor(false);
    fenster.NeuLaden();
    ASSERT_TRUE(Bis([this] { return fenster.IstGeladen(); }));
    ASSERT_EQ(ZeilenZahl(), 4);
    fenster.Tabelle->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("kaputt.sqlite"));
    fenster.Schicken("Klassendrucker", {}, {});
    EXPECT_TRUE(fenster.FolgtAuftrag());
    fenster.Tabelle->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(Zelle(0, 0), QStringLiteral("Anna"));
    TKlassenKindFenster *anna = fenster.KindAnsehen(0);
    ASSERT_NE(anna, nullptr);
    anna->close();
    EXPECT_EQ(druck->gesendet, 0);

    druck->Tor(true);
    AuftragAbwarten();
    EXPECT_EQ(druck->gesendet, 1);
    EXPECT_EQ(fenster.Hinweis->text(),
        QStringLiteral("Auftrag 17 an \u201EKlassendrucker\u201C geschickt: 1 Seite."));
}

// A window closed while it reads waits for nothing: the job is cancelled
// and its answer goes nowhere.
TEST_F(LernstandKlasseFenster, SchliessenWartetNichtAufsLesen)
{
    std::vector<std::string> viele;
    for (int i = 0; i < 200; ++i) {
        viele.push_back(ordner.Datei(i % 2 == 0 ? "anna" : "cem"));
    }
    for (int mal = 0; mal < 3; ++mal) {
        auto offen = std::make_unique<TLernstandKlasseFenster>();
        offen->Warteschlangen = std::make_shared<TProbeDruck>();
        bool geladen = false;
        QObject::connect(
            offen.get(), &TLernstandKlasseFenster::Geladen, [&geladen] { geladen = true; });
        offen->Laden(viele, "dem Ordner", KlassenHeute);
        EXPECT_FALSE(offen->IstGeladen());
        offen.reset();
        QCoreApplication::processEvents();
        EXPECT_FALSE(geladen);
    }
    // Read again while a reading is going on: only the newest is shown.
    fenster.Laden(viele, "dem Ordner", KlassenHeute);
    fenster.Laden(KlassenDateien(ordner.Ordner()), "dem Ordner", KlassenHeute);
    Warten();
    EXPECT_EQ(ZeilenZahl(), 4);
}

} // namespace
