#include "Arbeitsblaetter.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Blattdruck.h"
#include "Protokoll.h"
#include "Schrift.h"
#include "Zufall.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int SchriftPixel = 13;
constexpr int Breite = 980;
constexpr int Hoehe = 700;
constexpr int WahlBreite = 350;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// A printer whose page is an A4 sheet from its top-left corner, as the
// sheets are laid out.
void SeiteEinrichten(QPrinter &drucker)
{
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
    drucker.setFullPage(true);
}

int ZufallsStartwert()
{
    Zufall::randomize();
    return 1 + Zufall::random(MaxStartwert);
}

// The count and start value fields take more than their limits, so that a
// number typed beyond one is seen and refused with a note, not cut.
constexpr int FeldGrenze = 999999;

QString Zahlwort(int anzahl, const char *eins, const char *viele)
{
    return QStringLiteral("%1 %2").arg(anzahl).arg(QString::fromUtf8(anzahl == 1 ? eins : viele));
}

QString Seitenwort(int seiten)
{
    return Zahlwort(seiten, "Seite", "Seiten");
}

} // namespace

std::string BlattDateiname(const TBlattWahl &wahl)
{
    const TAufgabenartInfo *art = AufgabenartZu(wahl.Art);
    const std::string name = art != nullptr ? MenueName(*art) : std::to_string(wahl.Art);
    const int level = std::clamp<int>(wahl.Level, 1, LevelAnzahl);
    return Dateiname(std::string(wahl.Bingo ? "Bingo-Karten" : "Arbeitsblatt") + " - " + name
        + " - " + LevelInfos[level - 1].MenueText + ".pdf");
}

TArbeitsblaetter::TArbeitsblaetter(QWidget *eltern)
    : QDialog(eltern)
    , ArtWahl(new QComboBox)
    , LevelWahl(new QComboBox)
    , NegativWahl(new QCheckBox(QStringLiteral("&negative Zahlen")))
    , BlattKnopf(new QRadioButton(QStringLiteral("Arbeits&blatt mit Lösungen")))
    , KartenKnopf(new QRadioButton(QStringLiteral("Bingo-&Karten für die Klasse")))
    , AnzahlWahl(new QSpinBox)
    , AnzahlGrenze(new QLabel)
    , StartwertWahl(new QSpinBox)
    , StartwertGrenze(new QLabel(QStringLiteral("1 bis %1").arg(MaxStartwert)))
    , MischenKnopf(new QPushButton(QStringLiteral("Neu &mischen")))
    , Vorschau(nullptr)
    , KeineVorschau(new QLabel)
    , SeitenText(new QLabel)
    , Hinweis(new QLabel)
    , DruckenKnopf(new QPushButton(QStringLiteral("&Drucken …")))
    , DruckerHinweis(new QLabel)
    , SpeichernKnopf(new QPushButton(QStringLiteral("Als PDF &speichern …")))
    , SchliessenKnopf(new QPushButton(QStringLiteral("S&chließen")))
    , NeuerStartwert(ZufallsStartwert)
    , Warteschlangen(CupsWarteschlangen())
    , vorschauDrucker(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("Arbeitsblätter und Bingo-Karten"));
    QFont schrift = FensterSchrift();
    schrift.setPixelSize(SchriftPixel);
    setFont(schrift);

    // The kinds under the names of the menus they stand in; a name is no choice.
    auto *arten = new QStandardItemModel(this);
    for (const TAufgabenGruppe &gruppe : AufgabenGruppen) {
        auto *kopf = new QStandardItem(QString::fromUtf8(gruppe.Name));
        kopf->setFlags(Qt::NoItemFlags);
        QFont fett = schrift;
        fett.setBold(true);
        kopf->setFont(fett);
        arten->appendRow(kopf);
        for (const TAufgabenartInfo &art : Aufgabenarten) {
            if (art.Code >= gruppe.ErsteArt && art.Code <= gruppe.LetzteArt) {
                auto *eintrag = new QStandardItem(
                    QStringLiteral("    ") + QString::fromStdString(MenueName(art)));
                eintrag->setData(art.Code, Qt::UserRole);
                arten->appendRow(eintrag);
            }
        }
    }
    ArtWahl->setModel(arten);
    ArtWahl->setMaxVisibleItems(arten->rowCount());
    ArtWahl->setCurrentIndex(ArtWahl->findData(Aufgabenarten[0].Code));
    for (const TLevelInfo &level : LevelInfos) {
        LevelWahl->addItem(QString::fromUtf8(level.MenueText));
    }
    BlattKnopf->setChecked(true);
    AnzahlWahl->setRange(0, FeldGrenze);
    AnzahlWahl->setValue(aufgabenAnzahl);
    AnzahlWahl->setSuffix(QStringLiteral(" Aufgaben"));
    AnzahlGrenze->setText(QStringLiteral("höchstens %1 Aufgaben").arg(MaxBlattAufgaben));
    StartwertWahl->setRange(0, FeldGrenze);
    StartwertWahl->setValue(NeuerStartwert());

    Hinweis->setWordWrap(true);
    Hinweis->setTextFormat(Qt::PlainText);
    Hinweis->setVisible(false);

    auto *wahl = new QFormLayout;
    auto *artText = new QLabel(QStringLiteral("&Aufgabenart:"));
    artText->setBuddy(ArtWahl);
    wahl->addRow(artText, ArtWahl);
    auto *levelText = new QLabel(QStringLiteral("&Level:"));
    levelText->setBuddy(LevelWahl);
    wahl->addRow(levelText, LevelWahl);
    wahl->addRow(QString(), NegativWahl);
    auto *was = new QVBoxLayout;
    was->addWidget(BlattKnopf);
    was->addWidget(KartenKnopf);
    wahl->addRow(QStringLiteral("Inhalt:"), was);
    auto *anzahlText = new QLabel(QStringLiteral("An&zahl:"));
    anzahlText->setBuddy(AnzahlWahl);
    wahl->addRow(anzahlText, AnzahlWahl);
    wahl->addRow(QString(), AnzahlGrenze);
    auto *startwert = new QHBoxLayout;
    startwert->addWidget(StartwertWahl, 1);
    startwert->addWidget(StartwertGrenze);
    startwert->addWidget(MischenKnopf);
    auto *startwertText = new QLabel(QStringLiteral("Start&wert:"));
    startwertText->setBuddy(StartwertWahl);
    wahl->addRow(startwertText, startwert);
    auto *erklaerung =
        new QLabel(QStringLiteral("Mit demselben Startwert entsteht dasselbe Blatt noch einmal."));
    erklaerung->setWordWrap(true);
    wahl->addRow(QString(), erklaerung);
    wahl->addRow(QStringLiteral("Vorschau:"), SeitenText);

    auto *links = new QVBoxLayout;
    links->addLayout(wahl);
    links->addWidget(Hinweis);
    links->addStretch(1);
    auto *linksBox = new QWidget;
    linksBox->setLayout(links);
    linksBox->setFixedWidth(WahlBreite);

    SeiteEinrichten(*vorschauDrucker);
    Vorschau = new QPrintPreviewWidget(vorschauDrucker.get());
    Vorschau->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(Vorschau, &QPrintPreviewWidget::paintRequested, this, &TArbeitsblaetter::VorschauMalen);
    KeineVorschau->setAlignment(Qt::AlignCenter);
    KeineVorschau->setText(QStringLiteral("Keine Seiten"));
    KeineVorschau->setStyleSheet(QStringLiteral("background: #808080; color: white;"));
    vorschauFeld = new QStackedWidget;
    vorschauFeld->addWidget(Vorschau);
    vorschauFeld->addWidget(KeineVorschau);

    auto *oben = new QHBoxLayout;
    oben->addWidget(linksBox);
    oben->addWidget(vorschauFeld, 1);
    DruckerHinweis->setTextFormat(Qt::PlainText);
    DruckerHinweis->setVisible(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(DruckenKnopf);
    knoepfe->addWidget(DruckerHinweis);
    knoepfe->addWidget(SpeichernKnopf);
    knoepfe->addStretch(1);
    knoepfe->addWidget(SchliessenKnopf);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(knoepfe);
    resize(Breite, Hoehe);

    std::string fehler;
    schriftenDa = DruckSchriftenLaden(&fehler);
    if (!schriftenDa) {
        Melden(Q(fehler), true);
    }

    connect(ArtWahl, &QComboBox::currentIndexChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(LevelWahl, &QComboBox::currentIndexChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(NegativWahl, &QCheckBox::toggled, this, &TArbeitsblaetter::Aktualisieren);
    // Tasks and cards keep their own counts.
    connect(KartenKnopf, &QRadioButton::toggled, this, [this](bool karten) {
        const QSignalBlocker still(AnzahlWahl);
        AnzahlWahl->setValue(karten ? kartenAnzahl : aufgabenAnzahl);
        AnzahlWahl->setSuffix(karten ? QStringLiteral(" Karten") : QStringLiteral(" Aufgaben"));
        AnzahlGrenze->setText(karten
                ? QStringLiteral("höchstens %1 Karten").arg(MaxKarten)
                : QStringLiteral("höchstens %1 Aufgaben").arg(MaxBlattAufgaben));
        Aktualisieren();
    });
    connect(AnzahlWahl, &QSpinBox::valueChanged, this, [this](int anzahl) {
        (KartenKnopf->isChecked() ? kartenAnzahl : aufgabenAnzahl) = anzahl;
        Aktualisieren();
    });
    connect(StartwertWahl, &QSpinBox::valueChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(MischenKnopf, &QPushButton::clicked, this, [this] {
        int neu = NeuerStartwert();
        while (neu == StartwertWahl->value()) {
            neu = NeuerStartwert();
        }
        StartwertWahl->setValue(neu);
    });
    connect(DruckenKnopf, &QPushButton::clicked, this, &TArbeitsblaetter::Drucken);
    connect(SpeichernKnopf, &QPushButton::clicked, this, &TArbeitsblaetter::Speichern);
    connect(SchliessenKnopf, &QPushButton::clicked, this, &QDialog::accept);
    verfolgen.setInterval(AuftragFragenMs);
    connect(&verfolgen, &QTimer::timeout, this, &TArbeitsblaetter::AuftragVerfolgen);

    Aktualisieren();
}

TArbeitsblaetter::~TArbeitsblaetter() = default;

void TArbeitsblaetter::Vorbelegen(int32_t art, int32_t level, bool negativ)
{
    if (vorbelegt) {
        return;
    }
    vorbelegt = true;
    const QSignalBlocker artStill(ArtWahl);
    const QSignalBlocker levelStill(LevelWahl);
    const QSignalBlocker negativStill(NegativWahl);
    const int zeile = ArtWahl->findData(art);
    if (zeile >= 0) {
        ArtWahl->setCurrentIndex(zeile);
    }
    if (level >= 1 && level <= LevelAnzahl) {
        LevelWahl->setCurrentIndex(level - 1);
    }
    NegativWahl->setChecked(negativ);
    Aktualisieren();
}

TBlattWahl TArbeitsblaetter::Wahl() const
{
    TBlattWahl wahl;
    wahl.Art = ArtWahl->currentData().toInt();
    wahl.Level = LevelWahl->currentIndex() + 1;
    wahl.Negativ = NegativWahl->isChecked() && NegativWirkt(wahl.Art);
    wahl.Bingo = KartenKnopf->isChecked();
    wahl.Anzahl = AnzahlWahl->value();
    return wahl;
}

QString TArbeitsblaetter::Dateivorschlag() const
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (ordner.isEmpty() || !QDir(ordner).exists()) {
        ordner = QDir::homePath();
    }
    return QDir(ordner).filePath(Q(BlattDateiname(Wahl())));
}

QString TArbeitsblaetter::Grenzverletzung() const
{
    const bool karten = KartenKnopf->isChecked();
    const int grenze = karten ? MaxKarten : MaxBlattAufgaben;
    const char *was = karten ? "Karten" : "Aufgaben";
    if (AnzahlWahl->value() < 1 || AnzahlWahl->value() > grenze) {
        return QStringLiteral("%1 %2 gehen nicht: mindestens 1, höchstens %3 %2.")
            .arg(AnzahlWahl->value())
            .arg(QString::fromUtf8(was))
            .arg(grenze);
    }
    if (StartwertWahl->value() < 1 || StartwertWahl->value() > MaxStartwert) {
        return QStringLiteral("Der Startwert %1 geht nicht: er liegt zwischen 1 und %2.")
            .arg(StartwertWahl->value())
            .arg(MaxStartwert);
    }
    return {};
}

void TArbeitsblaetter::Aktualisieren()
{
    // Negative numbers only where they change the tasks.
    NegativWahl->setEnabled(NegativWirkt(ArtWahl->currentData().toInt()));
    if (!schriftenDa) {
        return;
    }
    const TBlattWahl wahl = Wahl();
    const QString grenze = Grenzverletzung();
    seiten = 0;
    if (grenze.isEmpty()) {
        // The start value makes the sheet: the same value gives the same sheet.
        Zufall::seed(static_cast<uint64_t>(StartwertWahl->value()));
        inhalt = BlattZiehen(wahl, ZellenTextBreite);
        Vorschau->updatePreview();
    } else {
        inhalt = TBlattInhalt();
    }
    // The old pages never stay in the preview.
    vorschauFeld->setCurrentWidget(seiten > 0 ? static_cast<QWidget *>(Vorschau) : KeineVorschau);

    DruckenKnopf->setEnabled(seiten > 0 && DruckerHinweis->isHidden() && !FolgtAuftrag());
    SpeichernKnopf->setEnabled(seiten > 0);
    SeitenText->setText(seiten > 0 ? Seitenwort(seiten) : QStringLiteral("keine Seiten"));
    if (!grenze.isEmpty()) {
        Melden(grenze, true);
    } else if (!inhalt.Fehler.empty()) {
        Melden(Q(inhalt.Fehler)
                + QStringLiteral(
                    " Bitte ein höheres Level oder \u201Enegative Zahlen\u201C wählen."),
            true);
    } else {
        Melden(QString(), false);
    }
    Protokollieren({"Blatt", std::to_string(wahl.Art), std::to_string(wahl.Level),
        wahl.Negativ ? "negativ" : "positiv", wahl.Bingo ? "Karten" : "Arbeitsblatt",
        std::to_string(wahl.Anzahl), std::to_string(StartwertWahl->value()),
        std::to_string(seiten)});
}

void TArbeitsblaetter::VorschauMalen(QPrinter *drucker)
{
    seiten = BlattZeichnen(*drucker, inhalt);
}

bool TArbeitsblaetter::PdfSchreiben(const QString &datei)
{
    std::string fehler;
    if (seiten == 0 || !PdfSpeichern(datei.toStdString(), inhalt, &fehler)) {
        Melden(fehler.empty() ? QStringLiteral("Es gibt nichts zu speichern.") : Q(fehler), true);
        return false;
    }
    Melden(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(datei)), false);
    Protokollieren({"Gespeichert", datei.toStdString(), std::to_string(seiten)});
    return true;
}

bool TArbeitsblaetter::DruckerPruefen()
{
    const bool da = !Warteschlangen->Drucker().empty();
    DruckerHinweis->setText(da ? QString() : QStringLiteral("Kein Drucker eingerichtet."));
    DruckerHinweis->setVisible(!da);
    DruckenKnopf->setEnabled(da && seiten > 0 && !FolgtAuftrag());
    // Without a printer the PDF file is the way to paper.
    SpeichernKnopf->setDefault(!da);
    return da;
}

void TArbeitsblaetter::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    DruckerPruefen();
}

void TArbeitsblaetter::Drucken()
{
    if (!DruckerPruefen() || seiten == 0) {
        return;
    }
    QPrinter drucker(QPrinter::HighResolution);
    SeiteEinrichten(drucker);
    drucker.setDocName(Q(Dateiname(BlattTitel(inhalt))));
    drucker.setFromTo(1, seiten);
    QPrintDialog dialog(&drucker, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    // The sheets are A4 portrait: no other paper to choose. A PDF file is
    // written by "Als PDF speichern", under a name of this dialog's choosing.
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, seiten);
    // Qt's free page list ("Seiten") is handed to CUPS after the dialog has
    // emptied it, and then refused whatever was typed; "Seiten von … bis"
    // does the same job and is honoured here.
    for (const char *name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto *feld = dialog.findChild<QWidget *>(QString::fromLatin1(name))) {
            feld->hide();
        }
    }
    const bool gewaehlt = dialog.exec() == QDialog::Accepted;
    activateWindow();
    if (!gewaehlt) {
        return;
    }
    TSeitenAuswahl auswahl;
    if (drucker.printRange() == QPrinter::PageRange && drucker.fromPage() > 0) {
        auswahl.Von = drucker.fromPage();
        auswahl.Bis = std::max(drucker.fromPage(), drucker.toPage());
    }
    TDruckOptionen optionen;
    optionen.Kopien = std::max(1, drucker.copyCount());
    optionen.Sortiert = drucker.collateCopies();
    optionen.Beidseitig = drucker.duplex() == QPrinter::DuplexLongSide
        || drucker.duplex() == QPrinter::DuplexShortSide
        || drucker.duplex() == QPrinter::DuplexAuto;
    optionen.KurzeKante = drucker.duplex() == QPrinter::DuplexShortSide;
    optionen.Graustufen = drucker.colorMode() == QPrinter::GrayScale;
    Schicken(drucker.printerName().toStdString(), auswahl, optionen);
}

void TArbeitsblaetter::Schicken(
    const std::string &name, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen)
{
    const QString drucker = Q(name);
    const TWarteschlange schlange = Warteschlangen->Fragen(name);
    if (!schlange.Gefunden || !schlange.NimmtAn) {
        Melden(!schlange.Gefunden
                ? QStringLiteral(
                    "Den Drucker \u201E%1\u201C gibt es nicht (mehr). Nichts wurde gedruckt.")
                      .arg(drucker)
                : QStringLiteral("Der Drucker \u201E%1\u201C nimmt zurzeit keine Aufträge an%2. "
                                 "Nichts wurde gedruckt.")
                      .arg(drucker,
                          schlange.Meldung.empty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(Q(schlange.Meldung))),
            true);
        Protokollieren({"Abgelehnt", name});
        return;
    }
    // The chosen pages as a PDF file, handed to the queue.
    const QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("blatt.pdf"));
    std::string fehler;
    const TSeitenAuswahl eineKopie {auswahl.Von, std::min(auswahl.Bis, seiten), 1};
    if (!ordner.isValid() || !PdfSpeichern(datei.toStdString(), inhalt, &fehler, eineKopie)) {
        Melden(QStringLiteral("Das Blatt ließ sich nicht für den Drucker vorbereiten. %1")
                   .arg(Q(fehler)),
            true);
        return;
    }
    const TGesendet gesendet =
        Warteschlangen->Senden(name, datei.toStdString(), Dateiname(BlattTitel(inhalt)), optionen);
    if (gesendet.Auftrag == 0) {
        Melden(QStringLiteral("Der Drucker \u201E%1\u201C hat das Blatt nicht angenommen (%2). "
                              "Nichts wurde gedruckt.")
                   .arg(drucker, Q(gesendet.Fehler)),
            true);
        Protokollieren({"Abgelehnt", name});
        return;
    }
    auftrag.Drucker = name;
    auftrag.Nummer = gesendet.Auftrag;
    auftrag.Seiten = eineKopie.Bis - eineKopie.Von + 1;
    auftrag.Kopien = optionen.Kopien;
    auftrag.Gefragt = 0;
    Melden(QStringLiteral("Auftrag %1 an \u201E%2\u201C: wird übergeben …")
               .arg(auftrag.Nummer)
               .arg(drucker),
        false);
    Protokollieren({"Auftrag", name, std::to_string(auftrag.Nummer)});
    DruckenKnopf->setEnabled(false);
    verfolgen.start();
}

void TArbeitsblaetter::AuftragVerfolgen()
{
    const QString drucker = Q(auftrag.Drucker);
    const QString nummer = QStringLiteral("Auftrag %1").arg(auftrag.Nummer);
    const TAuftragsStand stand = Warteschlangen->Stand(auftrag.Drucker, auftrag.Nummer);
    const bool zeitUm = ++auftrag.Gefragt * AuftragFragenMs >= AuftragFolgenMs;
    QString fehler;
    bool geschickt = false;
    switch (stand) {
    case TAuftragsStand::Fertig:
        geschickt = true;
        break;
    case TAuftragsStand::Druckt:
    case TAuftragsStand::Unbekannt:
        geschickt = zeitUm;
        break;
    case TAuftragsStand::Wartet:
        if (zeitUm) {
            if (Warteschlangen->Fragen(auftrag.Drucker).Angehalten) {
                fehler = QStringLiteral("%1 wartet: der Drucker \u201E%2\u201C ist angehalten.")
                             .arg(nummer, drucker);
            } else {
                geschickt = true;
            }
        }
        break;
    case TAuftragsStand::Zurueckgehalten:
        fehler = QStringLiteral("%1 wird vom Drucker \u201E%2\u201C zurückgehalten.")
                     .arg(nummer, drucker);
        break;
    case TAuftragsStand::Angehalten:
        fehler = QStringLiteral("%1 ist angehalten: der Drucker \u201E%2\u201C druckt ihn nicht.")
                     .arg(nummer, drucker);
        break;
    case TAuftragsStand::Storniert:
        fehler = QStringLiteral("%1 an \u201E%2\u201C wurde abgebrochen.").arg(nummer, drucker);
        break;
    case TAuftragsStand::Abgebrochen:
        fehler = QStringLiteral("%1 konnte auf \u201E%2\u201C nicht gedruckt werden: das "
                                "Drucksystem hat ihn abgebrochen.")
                     .arg(nummer, drucker);
        break;
    }
    if (!geschickt && fehler.isEmpty()) {
        return;
    }
    verfolgen.stop();
    DruckenKnopf->setEnabled(seiten > 0 && DruckerHinweis->isHidden());
    if (!fehler.isEmpty()) {
        Melden(fehler, true);
        Protokollieren({"Nicht gedruckt", auftrag.Drucker, std::to_string(auftrag.Nummer)});
        return;
    }
    QString umfang = Seitenwort(auftrag.Seiten);
    if (auftrag.Kopien > 1) {
        umfang += QStringLiteral(", %1 Exemplare").arg(auftrag.Kopien);
    }
    Melden(
        QStringLiteral("%1 an \u201E%2\u201C geschickt: %3.").arg(nummer, drucker, umfang), false);
    Protokollieren({"Gedruckt", auftrag.Drucker, std::to_string(auftrag.Nummer),
        std::to_string(auftrag.Seiten), std::to_string(auftrag.Kopien)});
}

void TArbeitsblaetter::Speichern()
{
    const QFileInfo vorschlag(Dateivorschlag());
    // Qt's own dialog: the same on every desktop, and the keyboard reaches it.
    QFileDialog dialog(this, QStringLiteral("Als PDF speichern"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setDirectory(vorschlag.path());
    dialog.selectFile(vorschlag.fileName());
    // The name is typed at once, over the proposal.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        QTimer::singleShot(0, name, [name] {
            name->setFocus();
            name->selectAll();
        });
    }
    const bool gewaehlt = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The keyboard stays in this window, also without a window manager.
    activateWindow();
    if (gewaehlt) {
        PdfSchreiben(dialog.selectedFiles().constFirst());
    }
}

void TArbeitsblaetter::done(int ergebnis)
{
    QDialog::done(ergebnis);
    if (parentWidget() != nullptr) {
        parentWidget()->window()->activateWindow();
    }
}

void TArbeitsblaetter::Melden(const QString &text, bool fehler)
{
    if (!text.isEmpty() && text != Hinweis->text()) {
        Protokollieren({"Hinweis", text.toStdString()});
    }
    Hinweis->setText(text);
    Hinweis->setStyleSheet(
        fehler ? QStringLiteral("color: #A00000; font-weight: bold;") : QString());
    Hinweis->setVisible(!text.isEmpty());
}
