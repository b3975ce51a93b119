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
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int SchriftPixel = 13;
constexpr int Breite = 980;
constexpr int Hoehe = 700;
constexpr int WahlBreite = 350;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// A menu caption without its accelerator mark.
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

} // namespace

std::string BlattDateiname(const TBlattWahl &wahl)
{
    return std::string(wahl.Bingo ? "Bingo-Karten-" : "Arbeitsblatt-") + std::to_string(wahl.Art)
        + "-Level" + std::to_string(wahl.Level) + ".pdf";
}

TArbeitsblaetter::TArbeitsblaetter(QWidget *eltern)
    : QDialog(eltern)
    , ArtWahl(new QComboBox)
    , LevelWahl(new QComboBox)
    , NegativWahl(new QCheckBox(QStringLiteral("&negative Zahlen")))
    , BlattKnopf(new QRadioButton(QStringLiteral("Arbeits&blatt mit Lösungen")))
    , KartenKnopf(new QRadioButton(QStringLiteral("Bingo-&Karten für die Klasse")))
    , AnzahlWahl(new QSpinBox)
    , StartwertWahl(new QSpinBox)
    , MischenKnopf(new QPushButton(QStringLiteral("Neu &mischen")))
    , Vorschau(nullptr)
    , SeitenText(new QLabel)
    , Hinweis(new QLabel)
    , DruckenKnopf(new QPushButton(QStringLiteral("&Drucken …")))
    , SpeichernKnopf(new QPushButton(QStringLiteral("Als PDF &speichern …")))
    , SchliessenKnopf(new QPushButton(QStringLiteral("S&chließen")))
    , NeuerStartwert(ZufallsStartwert)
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
    AnzahlWahl->setRange(1, MaxBlattAufgaben);
    AnzahlWahl->setValue(aufgabenAnzahl);
    AnzahlWahl->setSuffix(QStringLiteral(" Aufgaben"));
    StartwertWahl->setRange(1, MaxStartwert);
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
    auto *startwert = new QHBoxLayout;
    startwert->addWidget(StartwertWahl, 1);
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

    auto *oben = new QHBoxLayout;
    oben->addWidget(linksBox);
    oben->addWidget(Vorschau, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(DruckenKnopf);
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
        AnzahlWahl->setRange(1, karten ? MaxKarten : MaxBlattAufgaben);
        AnzahlWahl->setValue(karten ? kartenAnzahl : aufgabenAnzahl);
        AnzahlWahl->setSuffix(karten ? QStringLiteral(" Karten") : QStringLiteral(" Aufgaben"));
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
    wahl.Negativ = NegativWahl->isChecked();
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

void TArbeitsblaetter::Aktualisieren()
{
    if (!schriftenDa) {
        return;
    }
    const TBlattWahl wahl = Wahl();
    // The start value makes the sheet: the same value gives the same sheet.
    Zufall::seed(static_cast<uint64_t>(StartwertWahl->value()));
    inhalt = BlattZiehen(wahl, ZellenTextBreite);
    seiten = 0;
    Vorschau->updatePreview();

    DruckenKnopf->setEnabled(seiten > 0);
    SpeichernKnopf->setEnabled(seiten > 0);
    SeitenText->setText(seiten == 1 ? QStringLiteral("1 Seite")
            : seiten > 1            ? QStringLiteral("%1 Seiten").arg(seiten)
                                    : QStringLiteral("keine Seiten"));
    if (!inhalt.Fehler.empty()) {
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

void TArbeitsblaetter::Drucken()
{
    QPrinter drucker(QPrinter::HighResolution);
    SeiteEinrichten(drucker);
    drucker.setDocName(Q(BlattTitel(inhalt)));
    QPrintDialog dialog(&drucker, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    const bool gewaehlt = dialog.exec() == QDialog::Accepted;
    activateWindow();
    if (!gewaehlt) {
        return;
    }
    const int gedruckt = BlattZeichnen(drucker, inhalt);
    if (gedruckt == 0) {
        Melden(QStringLiteral("Der Drucker \u201E%1\u201C nimmt das Blatt nicht an.")
                   .arg(drucker.printerName()),
            true);
        return;
    }
    Melden(QStringLiteral("An \u201E%1\u201C geschickt: %2 Seiten.")
               .arg(drucker.outputFileName().isEmpty() ? drucker.printerName()
                                                       : drucker.outputFileName())
               .arg(gedruckt),
        false);
    Protokollieren({"Gedruckt", drucker.printerName().toStdString(), std::to_string(gedruckt)});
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
    Hinweis->setText(text);
    Hinweis->setStyleSheet(
        fehler ? QStringLiteral("color: #A00000; font-weight: bold;") : QString());
    Hinweis->setVisible(!text.isEmpty());
}
