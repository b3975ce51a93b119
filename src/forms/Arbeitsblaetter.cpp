/*
 * Lets the user choose, preview, print and save worksheets and bingo cards. A changed choice leads
 * to Aktualisieren, which checks the limits, seeds the random source with the start value, draws
 * the content and has the preview paint it. The painting sets seiten; printing and saving work
 * from that page count and from inhalt. Printing runs in steps: the printer check answers, the
 * print dialog opens, then the job is handed over. Whether DruckerHinweis is hidden serves as the
 * shared sign that a printer is there.
 */
#include "Arbeitsblaetter.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Blattdruck.h"
#include "Druckdialog.h"
#include "Hinweiszeile.h"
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
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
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

// Seeds the process-wide source from the clock first; otherwise the draw would follow from the
// start value that Aktualisieren seeded last. random gives 0 to MaxStartwert - 1, so the 1 moves
// the result into the allowed range.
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

// A kind without an entry appears as its number instead of a name. The level is clamped because it
// indexes LevelInfos: 0 is treated as level 1, and a value above LevelAnzahl as the highest level.
std::string BlattDateiname(const TBlattWahl &wahl)
{
    const TAufgabenartInfo *art = AufgabenartZu(wahl.Art);
    const std::string name = art != nullptr ? MenueName(*art) : std::to_string(wahl.Art);
    const int level = std::clamp<int>(wahl.Level, 1, LevelAnzahl);
    return Dateiname(std::string(wahl.Bingo ? "Bingo-Karten" : "Arbeitsblatt") + " - " + name
        + " - " + LevelInfos[level - 1].MenueText + ".pdf");
}

void ArtenEintragen(QComboBox *wahl, const QFont &schrift)
{
    // The kinds under the names of the menus they stand in; a name is no choice.
    auto *arten = new QStandardItemModel(wahl);
    for (const TAufgabenGruppe &gruppe : AufgabenGruppen) {
        auto *kopf = new QStandardItem(QString::fromUtf8(gruppe.Name));
        // Without flags the heading can be neither selected nor reached by keyboard.
        kopf->setFlags(Qt::NoItemFlags);
        QFont fett = schrift;
        fett.setBold(true);
        kopf->setFont(fett);
        arten->appendRow(kopf);
        for (const TAufgabenartInfo &art : Aufgabenarten) {
            if (art.Code >= gruppe.ErsteArt && art.Code <= gruppe.LetzteArt) {
                auto *eintrag = new QStandardItem(
                    QStringLiteral("    ") + QString::fromStdString(MenueName(art)));
                // The headings shift the rows, so a row number says nothing about the kind. The
                // code is stored with the entry, and findData and currentData work with it.
                eintrag->setData(art.Code, Qt::UserRole);
                arten->appendRow(eintrag);
            }
        }
    }
    wahl->setModel(arten);
    wahl->setMaxVisibleItems(arten->rowCount());
    // Row 0 is a heading, so the first choice is looked up by its code.
    wahl->setCurrentIndex(wahl->findData(Aufgabenarten[0].Code));
}

// Builds the widgets, fills them with starting values and only then connects their change signals.
// This order keeps the filling from drawing a sheet for each value; the one call of Aktualisieren
// at the end draws the first. The widgets made here without a parent get one when their layouts
// are installed.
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
    , druckauftrag(new TDruckauftrag(this))
{
    setWindowTitle(QStringLiteral("Arbeitsblätter und Bingo-Karten"));
    QFont schrift = FensterSchrift();
    schrift.setPixelSize(SchriftPixel);
    setFont(schrift);

    ArtenEintragen(ArtWahl, schrift);
    for (const TLevelInfo &level : LevelInfos) {
        LevelWahl->addItem(QString::fromUtf8(level.MenueText));
    }
    BlattKnopf->setChecked(true);
    // Zero can be typed too, so that Grenzverletzung can answer it with a note; the smallest valid
    // count is 1.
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

    // The preview widget only refers to this printer. It is therefore a member, set up before the
    // widget is made, and must stay as long as the preview can paint.
    SeiteEinrichten(*vorschauDrucker, QPageLayout::Portrait);
    Vorschau = new QPrintPreviewWidget(vorschauDrucker.get());
    Vorschau->setZoomMode(QPrintPreviewWidget::FitInView);
    // The connection must exist before the first updatePreview, since the page count comes from
    // this slot.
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
    // Without the fonts Aktualisieren returns early, so it draws no sheet and does not clear this
    // message.
    schriftenDa = DruckSchriftenLaden(&fehler);
    if (!schriftenDa) {
        Melden(Q(fehler), true);
    }

    connect(ArtWahl, &QComboBox::currentIndexChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(LevelWahl, &QComboBox::currentIndexChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(NegativWahl, &QCheckBox::toggled, this, &TArbeitsblaetter::Aktualisieren);
    // Tasks and cards keep their own counts.
    connect(KartenKnopf, &QRadioButton::toggled, this, [this](bool karten) {
        // Keeps setValue from triggering the handler of AnzahlWahl and with it an additional
        // redraw; the call at the end refreshes once, after suffix and limit text fit the new
        // kind. The two radio buttons exclude each other, so this one connection sees the switch
        // in both directions.
        const QSignalBlocker still(AnzahlWahl);
        AnzahlWahl->setValue(karten ? kartenAnzahl : aufgabenAnzahl);
        AnzahlWahl->setSuffix(karten ? QStringLiteral(" Karten") : QStringLiteral(" Aufgaben"));
        AnzahlGrenze->setText(karten
                ? QStringLiteral("höchstens %1 Karten").arg(MaxKarten)
                : QStringLiteral("höchstens %1 Aufgaben").arg(MaxBlattAufgaben));
        Aktualisieren();
    });
    // Stores the number under the kind that is checked. After 12 tasks, a switch to cards and back
    // shows 12 again.
    connect(AnzahlWahl, &QSpinBox::valueChanged, this, [this](int anzahl) {
        (KartenKnopf->isChecked() ? kartenAnzahl : aufgabenAnzahl) = anzahl;
        Aktualisieren();
    });
    connect(StartwertWahl, &QSpinBox::valueChanged, this, &TArbeitsblaetter::Aktualisieren);
    connect(MischenKnopf, &QPushButton::clicked, this, [this] {
        int neu = NeuerStartwert();
        // Setting the value already shown would emit no valueChanged and leave the sheet as it is.
        // The loop ends only when NeuerStartwert yields a different value, so a replacement for it
        // must not be constant.
        while (neu == StartwertWahl->value()) {
            neu = NeuerStartwert();
        }
        StartwertWahl->setValue(neu);
    });
    connect(DruckenKnopf, &QPushButton::clicked, this, &TArbeitsblaetter::Drucken);
    connect(SpeichernKnopf, &QPushButton::clicked, this, &TArbeitsblaetter::Speichern);
    connect(SchliessenKnopf, &QPushButton::clicked, this, &QDialog::accept);
    connect(druckauftrag, &TDruckauftrag::Gemeldet, this, &TArbeitsblaetter::Melden);
    connect(druckauftrag, &TDruckauftrag::Beendet, this,
        [this] { DruckenKnopf->setEnabled(seiten > 0 && DruckerHinweis->isHidden()); });

    Aktualisieren();
}

TArbeitsblaetter::~TArbeitsblaetter() = default;

// Takes over a choice from outside, but only on the first call, so later calls do not overwrite
// what the user has set. A kind that is not in the list or a level out of range leaves that field
// as it was.
void TArbeitsblaetter::Vorbelegen(int32_t art, int32_t level, bool negativ)
{
    if (vorbelegt) {
        return;
    }
    vorbelegt = true;
    // The three changes would each draw a sheet; with the signals blocked, the call at the end
    // draws one.
    const QSignalBlocker artStill(ArtWahl);
    const QSignalBlocker levelStill(LevelWahl);
    const QSignalBlocker negativStill(NegativWahl);
    const int zeile = ArtWahl->findData(art);
    if (zeile >= 0) {
        ArtWahl->setCurrentIndex(zeile);
    }
    if (level >= 1 && level <= LevelAnzahl) {
        // Levels count from 1 and rows from 0: level 3 is row 2. Wahl adds the 1 again.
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
    // The box keeps its tick while it is disabled, so the tick counts only for kinds where
    // negative numbers have an effect.
    wahl.Negativ = NegativWahl->isChecked() && NegativWirkt(wahl.Art);
    wahl.Bingo = KartenKnopf->isChecked();
    wahl.Anzahl = AnzahlWahl->value();
    return wahl;
}

QString TArbeitsblaetter::Dateivorschlag() const
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the home folder takes its place.
    if (ordner.isEmpty() || !QDir(ordner).exists()) {
        ordner = QDir::homePath();
    }
    return QDir(ordner).filePath(Q(BlattDateiname(Wahl())));
}

// Gives the note for the first limit broken, the count before the start value, or an empty text
// when both are in range. Aktualisieren draws only on an empty text.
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
    // Reset first, because only a painting that really takes place sets it again. Every path
    // without one thus ends with no pages and with both buttons off.
    seiten = 0;
    if (grenze.isEmpty()) {
        // The start value makes the sheet: the same value gives the same sheet.
        Zufall::seed(static_cast<uint64_t>(StartwertWahl->value()));
        inhalt = BlattZiehen(wahl, ZellenTextBreite);
        // Emits paintRequested before it returns, so VorschauMalen has already set seiten when the
        // lines below read it. inhalt must be complete by then.
        Vorschau->updatePreview();
    } else {
        inhalt = TBlattInhalt();
    }
    // The old pages never stay in the preview.
    vorschauFeld->setCurrentWidget(seiten > 0 ? static_cast<QWidget *>(Vorschau) : KeineVorschau);

    // isHidden tells whether the hint was hidden on purpose. isVisible would not do, as it is also
    // false while the dialog itself is not yet shown.
    DruckenKnopf->setEnabled(seiten > 0 && DruckerHinweis->isHidden() && !FolgtAuftrag());
    SpeichernKnopf->setEnabled(seiten > 0);
    SeitenText->setText(seiten > 0 ? Seitenwort(seiten) : QStringLiteral("keine Seiten"));
    // A broken limit comes first, since inhalt is then empty and carries no message of its own.
    // When nothing is wrong, the empty text replaces an earlier note.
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
    // Logged last, so that the entry holds the page count of the new sheet.
    Protokollieren({"Blatt", std::to_string(wahl.Art), std::to_string(wahl.Level),
        wahl.Negativ ? "negativ" : "positiv", wahl.Bingo ? "Karten" : "Arbeitsblatt",
        std::to_string(wahl.Anzahl), std::to_string(StartwertWahl->value()),
        std::to_string(seiten)});
}

void TArbeitsblaetter::VorschauMalen(QPrinter *drucker)
{
    // The page count is a result of the drawing; it is not worked out beforehand.
    seiten = BlattZeichnen(*drucker, inhalt);
}

bool TArbeitsblaetter::PdfSchreiben(const QString &datei)
{
    std::string fehler;
    // With no pages PdfSpeichern is not called and fehler stays empty, which selects the general
    // message below. Otherwise its own error text is shown.
    if (seiten == 0 || !PdfSpeichern(datei.toStdString(), inhalt, &fehler)) {
        Melden(fehler.empty() ? QStringLiteral("Es gibt nichts zu speichern.") : Q(fehler), true);
        return false;
    }
    Melden(QStringLiteral("Gespeichert: %1").arg(QDir::toNativeSeparators(datei)), false);
    Protokollieren({"Gespeichert", datei.toStdString(), std::to_string(seiten)});
    return true;
}

// Asks for a printer and continues in a callback, so code that needs the answer belongs in dann,
// not behind the call. dann may be empty, and it runs after the hint and the buttons have been
// updated.
void TArbeitsblaetter::DruckerPruefen(std::function<void(bool da)> dann)
{
    DruckerFragen(this, Warteschlangen, [this, dann = std::move(dann)](bool da) {
        DruckerHinweis->setText(da ? QString() : QStringLiteral("Kein Drucker eingerichtet."));
        DruckerHinweis->setVisible(!da);
        // Reads seiten when the answer arrives, not when the question was asked.
        DruckenKnopf->setEnabled(da && seiten > 0 && !FolgtAuftrag());
        // Without a printer the PDF file is the way to paper.
        SpeichernKnopf->setDefault(!da);
        emit DruckerGeprueft(da);
        if (dann) {
            dann(da);
        }
    });
}

void TArbeitsblaetter::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Asked again at each show event, so a printer set up in the meantime is noticed.
    DruckerPruefen();
}

void TArbeitsblaetter::Drucken()
{
    // Pressed once: the button waits for the printing system's answer.
    DruckenKnopf->setEnabled(false);
    DruckerPruefen([this](bool da) {
        // The pages are tested again because the choice may have changed while the answer was
        // pending.
        if (!da || seiten == 0) {
            return;
        }
        const auto wahl = DruckDialogFragen(
            this, Q(Dateiname(BlattTitel(inhalt))), seiten, QPageLayout::Portrait);
        // Without a result from the dialog nothing is sent; DruckerPruefen has already set the
        // button again by then.
        if (wahl) {
            Schicken(wahl->Drucker, wahl->Auswahl, wahl->Optionen);
        }
    });
}

void TArbeitsblaetter::Schicken(
    const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen)
{
    // Limits the range to the pages that exist: 2 to 9 of a sheet with 5 pages becomes 2 to 5.
    // Both ends count, which makes 4 pages below.
    const TSeitenAuswahl eineKopie {auswahl.Von, std::min(auswahl.Bis, seiten), 1};
    TDruckstueck stueck;
    stueck.Titel = Dateiname(BlattTitel(inhalt));
    stueck.Seiten = eineKopie.Bis - eineKopie.Von + 1;
    // The range is captured as a copy because auswahl is only a reference to the caller's value.
    // inhalt, in contrast, is read through this when the function runs.
    stueck.PdfSchreiben = [this, eineKopie](const std::string &datei, std::string *fehler) {
        return PdfSpeichern(datei, inhalt, fehler, eineKopie);
    };
    druckauftrag->Schicken(Warteschlangen, drucker, stueck, optionen);
    // Evaluated after the hand-over, so that FolgtAuftrag is asked about the state with this job.
    // The handler for Beendet in the constructor sets the button once more.
    DruckenKnopf->setEnabled(seiten > 0 && DruckerHinweis->isHidden() && !FolgtAuftrag());
}

void TArbeitsblaetter::Speichern()
{
    const QFileInfo vorschlag(Dateivorschlag());
    // Qt's own dialog: the same on every desktop, and the keyboard reaches it.
    QFileDialog dialog(this, QStringLiteral("Als PDF speichern"));
    // The search for fileNameEdit below depends on this too, as that field is a widget inside Qt's
    // own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    // A name typed without an ending gets one: "Blatt" becomes "Blatt.pdf".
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
        // Runs once the event loop of exec has started, so the dialog's own choice of focus does
        // not undo it. With name as context, the call is dropped if the field is gone.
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

// accept, reject and closing the window all end here, so the parent gets the keyboard back
// whichever way the dialog is left. The base class goes first and hides the dialog.
void TArbeitsblaetter::done(int ergebnis)
{
    QDialog::done(ergebnis);
    if (parentWidget() != nullptr) {
        parentWidget()->window()->activateWindow();
    }
}

// Limit checks, saving and the print job all report through this one label, so it shows the latest
// message and not a list.
void TArbeitsblaetter::Melden(const QString &text, bool fehler)
{
    HinweisZeigen(*Hinweis, text, fehler);
}
