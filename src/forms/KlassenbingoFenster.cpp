/*
 * Lets a teacher start or resume a bingo round on the school server and lead it from a large
 * display. The window has two pages: Anlegen or Aufnehmen gets a round through Leitung, then
 * RundeZeigen switches from the choices to the round. Leitung holds the round's state; the buttons
 * act on it through Handeln, and Anzeigen redraws the page from it after each such action and on
 * each Geaendert signal, while a timer refreshes only the clock. Once the round has ended, its
 * summary can be printed as a table.
 */
#include "KlassenbingoFenster.h"

#include "Arbeitsblaetter.h"
#include "Aufgabenarten.h"
#include "Druckdialog.h"
#include "Klassendruck.h"
#include "Protokoll.h"
#include "RundenSchema.h"
#include "SpielZugang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

QFont Schrift(int punkte, bool fett = false)
{
    QFont schrift;
    schrift.setPointSize(punkte);
    schrift.setBold(fett);
    return schrift;
}

// The states are compared as plain strings; whatever is not "offen", "laeuft" or "pause" reads as
// ended.
QString ZustandWort(const std::string &zustand)
{
    if (zustand == "offen") {
        return QStringLiteral("Die Kinder treten bei. „Start“ ruft die erste Aufgabe auf.");
    }
    if (zustand == "laeuft") {
        return QStringLiteral("Die Runde läuft.");
    }
    if (zustand == "pause") {
        return QStringLiteral("Pause.");
    }
    return QStringLiteral("Die Runde ist beendet.");
}

// "1. Lena, 2. Tim".
QString Namen(const std::vector<const TMitspielerStand *> &kinder, bool plaetze)
{
    // The two-argument arg() fills both places in one pass, so a name that itself contains "%1"
    // stays as it is.
    QStringList namen;
    for (const TMitspielerStand *kind : kinder) {
        namen << (plaetze
                ? QStringLiteral("%1. %2").arg(QString::number(kind->Platz), Q(kind->Name))
                : Q(kind->Name));
    }
    return namen.join(QStringLiteral(", "));
}

} // namespace

// Builds both pages and connects them, then asks the server for the classes and the open rounds,
// so the window may already show an error when it first appears. `klasse` preselects a class and
// may be empty. The widgets made here without a parent get one when their layout or the page stack
// takes them in, and are deleted with it.
TKlassenbingoFenster::TKlassenbingoFenster(
    const std::string &adresse, const std::string &klasse, QWidget *eltern)
    : QWidget(eltern)
    , KlasseWahl(new QComboBox)
    , ArtWahl(new QComboBox)
    , LevelWahl(new QComboBox)
    , NegativWahl(new QCheckBox(QStringLiteral("&negative Zahlen")))
    , AnzahlWahl(new QSpinBox)
    , SekundenWahl(new QSpinBox)
    , AnlegenKnopf(new QPushButton(QStringLiteral("Runde &anlegen")))
    , OffeneRunden(new QListWidget)
    , AufnehmenKnopf(new QPushButton(QStringLiteral("Runde &wieder aufnehmen")))
    , WahlHinweis(new QLabel)
    , CodeText(new QLabel)
    , AufgabeText(new QLabel)
    , UhrText(new QLabel)
    , ZustandText(new QLabel)
    , KinderListe(new QListWidget)
    , AufgabenListe(new QListWidget)
    , BingoText(new QLabel)
    , EinsFehltText(new QLabel)
    , StartKnopf(new QPushButton(QStringLiteral("&Start")))
    , WeiterKnopf(new QPushButton(QStringLiteral("&Weiter")))
    , PauseKnopf(new QPushButton(QStringLiteral("&Pause")))
    , BeendenKnopf(new QPushButton(QStringLiteral("&Beenden")))
    , DruckenKnopf(new QPushButton(QStringLiteral("Zusammenfassung &drucken …")))
    , Hinweis(new QLabel)
    , Leitung(adresse)
    , Warteschlangen(CupsWarteschlangen())
    , seiten(new QStackedWidget)
    , druckauftrag(new TDruckauftrag(this))
{
    // The screen reader's parts are made once their kind is known.
    ZugangEinrichten();
    // Has to exist before the signals are connected, since Anzeigen and Melden speak through it.
    ansage = new TAnsage(this);
    setWindowTitle(QStringLiteral("Klassenbingo"));
    // Set before the kinds are entered, because ArtenEintragen is given this font.
    setFont(Schrift(14));

    // The choices.
    ArtenEintragen(ArtWahl, font());
    // The order counts: Anlegen takes the list index plus 1 as the level. The "&" marks a menu's
    // shortcut key and does not belong in a list.
    for (const TLevelInfo &level : LevelInfos) {
        LevelWahl->addItem(QString::fromUtf8(level.MenueText).remove(QLatin1Char('&')));
    }
    // Range before value: a spin box starts with 0 to 99 and would cut a larger value down to
    // that.
    AnzahlWahl->setRange(RundeMinAufgaben, RundeMaxAufgaben);
    AnzahlWahl->setValue(40);
    AnzahlWahl->setSuffix(QStringLiteral(" Aufgaben"));
    SekundenWahl->setRange(RundeMinSekunden, RundeMaxSekunden);
    SekundenWahl->setValue(30);
    SekundenWahl->setSuffix(QStringLiteral(" Sekunden"));
    WahlHinweis->setWordWrap(true);
    auto *wahl = new QWidget;
    auto *formular = new QFormLayout;
    formular->addRow(QStringLiteral("&Klasse:"), KlasseWahl);
    formular->addRow(QStringLiteral("Aufgabena&rt:"), ArtWahl);
    formular->addRow(QStringLiteral("&Level:"), LevelWahl);
    formular->addRow(QString(), NegativWahl);
    formular->addRow(QStringLiteral("An&zahl:"), AnzahlWahl);
    formular->addRow(QStringLiteral("Zeit je Auf&gabe:"), SekundenWahl);
    auto *wahlSpalte = new QVBoxLayout(wahl);
    wahlSpalte->addLayout(formular);
    wahlSpalte->addWidget(AnlegenKnopf);
    auto *offenText = new QLabel(QStringLiteral("Offene R&unden:"));
    // A label's "&" key only works with a buddy to send the focus to. The form layout above sets
    // the buddies of its rows itself.
    offenText->setBuddy(OffeneRunden);
    wahlSpalte->addWidget(offenText);
    wahlSpalte->addWidget(OffeneRunden);
    wahlSpalte->addWidget(AufnehmenKnopf);
    wahlSpalte->addWidget(WahlHinweis);

    // The round, to be read from the back of the classroom.
    CodeText->setFont(Schrift(48, true));
    CodeText->setAlignment(Qt::AlignCenter);
    AufgabeText->setFont(Schrift(40, true));
    AufgabeText->setAlignment(Qt::AlignCenter);
    AufgabeText->setWordWrap(true);
    UhrText->setFont(Schrift(28));
    UhrText->setAlignment(Qt::AlignCenter);
    ZustandText->setAlignment(Qt::AlignCenter);
    BingoText->setFont(Schrift(20, true));
    BingoText->setWordWrap(true);
    EinsFehltText->setWordWrap(true);
    Hinweis->setWordWrap(true);
    auto *runde = new QWidget;
    auto *knoepfe = new QHBoxLayout;
    for (QPushButton *knopf : {StartKnopf, WeiterKnopf, PauseKnopf, BeendenKnopf, DruckenKnopf}) {
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    auto *listen = new QGridLayout;
    auto *kinderText = new QLabel(QStringLiteral("Dabei:"));
    auto *aufgabenText = new QLabel(QStringLiteral("Richtig beantwortet:"));
    kinderText->setBuddy(KinderListe);
    aufgabenText->setBuddy(AufgabenListe);
    listen->addWidget(kinderText, 0, 0);
    listen->addWidget(aufgabenText, 0, 1);
    listen->addWidget(KinderListe, 1, 0);
    listen->addWidget(AufgabenListe, 1, 1);
    auto *rundenSpalte = new QVBoxLayout(runde);
    rundenSpalte->addWidget(CodeText);
    rundenSpalte->addWidget(ZustandText);
    rundenSpalte->addWidget(AufgabeText);
    rundenSpalte->addWidget(UhrText);
    rundenSpalte->addLayout(knoepfe);
    rundenSpalte->addWidget(BingoText);
    rundenSpalte->addWidget(EinsFehltText);
    // Only the lists have a stretch factor, so they take the height that is left over.
    rundenSpalte->addLayout(listen, 1);
    rundenSpalte->addWidget(Hinweis);

    // The order gives the page numbers: 0 for the choices, 1 for the round, which RundeZeigen
    // selects by number.
    seiten->addWidget(wahl);
    seiten->addWidget(runde);
    auto *ganz = new QVBoxLayout(this);
    ganz->addWidget(seiten);

    connect(AnlegenKnopf, &QPushButton::clicked, this, &TKlassenbingoFenster::Anlegen);
    connect(AufnehmenKnopf, &QPushButton::clicked, this, &TKlassenbingoFenster::Aufnehmen);
    connect(OffeneRunden, &QListWidget::itemActivated, this, &TKlassenbingoFenster::Aufnehmen);
    connect(StartKnopf, &QPushButton::clicked, this, [this] { Handeln(&TBingoLeitung::Starten); });
    connect(WeiterKnopf, &QPushButton::clicked, this, [this] { Handeln(&TBingoLeitung::Weiter); });
    // One button for both ways. The state is read at the click, not when connecting, so it pauses
    // a running round and resumes a paused one.
    connect(PauseKnopf, &QPushButton::clicked, this, [this] {
        Handeln(Leitung.Runde().Zustand == "pause" ? &TBingoLeitung::Fortsetzen
                                                   : &TBingoLeitung::Pause);
    });
    connect(
        BeendenKnopf, &QPushButton::clicked, this, [this] { Handeln(&TBingoLeitung::Beenden); });
    connect(DruckenKnopf, &QPushButton::clicked, this, &TKlassenbingoFenster::Drucken);
    connect(&Leitung, &TBingoLeitung::Geaendert, this, &TKlassenbingoFenster::Anzeigen);
    connect(&Leitung, &TBingoLeitung::Getrennt, this,
        [this](const QString &grund) { Melden(grund, true); });
    connect(&Leitung, &TBingoLeitung::Wieder, this,
        [this] { Melden(QStringLiteral("Wieder mit dem Schulserver verbunden."), false); });
    connect(druckauftrag, &TDruckauftrag::Gemeldet, this, &TKlassenbingoFenster::Melden);
    // Four times a second, so the seconds shown lag behind the real rest by about a quarter of a
    // second at most.
    auto *uhr = new QTimer(this);
    connect(uhr, &QTimer::timeout, this, &TKlassenbingoFenster::UhrZeigen);
    uhr->start(250);

    std::vector<std::string> klassen;
    std::string fehler;
    // Without the classes no round can be created, but the open rounds are still asked for below,
    // so one may yet be resumed.
    if (!Leitung.Klassen(klassen, fehler)) {
        WahlHinweis->setText(Q(fehler));
        AnlegenKnopf->setEnabled(false);
    }
    for (const std::string &name : klassen) {
        KlasseWahl->addItem(Q(name));
    }
    // The list is not editable, so a name that is not in it leaves the selection unchanged.
    if (!klasse.empty()) {
        KlasseWahl->setCurrentText(Q(klasse));
    }
    // A failed request also leaves the list empty. Testing the error first keeps its message from
    // being replaced by the one about a missing class.
    if (!fehler.empty()) {
        Protokollieren({"Klassenbingo", "Hinweis", fehler});
    } else if (klassen.empty()) {
        WahlHinweis->setText(QStringLiteral(
            "Diese Anmeldung gehört zu keiner Klasse auf dem Schulserver (zifferlix-lernstand "
            "--klasse-einrichten)."));
        AnlegenKnopf->setEnabled(false);
    }
    RundenLesen();
    resize(900, 760);
}

// Fills the list of rounds that can be resumed. If the request fails, the list stays empty and the
// button is disabled.
void TKlassenbingoFenster::RundenLesen()
{
    OffeneRunden->clear();
    std::vector<TRunde> runden;
    std::string fehler;
    if (!Leitung.OffeneRunden(runden, fehler)) {
        AufnehmenKnopf->setEnabled(false);
        return;
    }
    for (const TRunde &runde : runden) {
        // Given the list as its parent, the item adds itself and belongs to the list, which
        // deletes it on clear().
        auto *eintrag = new QListWidgetItem(
            QStringLiteral("Code %1 · Klasse %2 · %3 · %4 von %5 aufgerufen")
                .arg(Q(runde.Code), Q(runde.Klasse), Q(RundenUeberschrift(runde)),
                    QString::number(runde.Aufgerufen), QString::number(runde.Anzahl)),
            OffeneRunden);
        // The text is only for the reader; Aufnehmen finds the round again by this id, read back
        // with toLongLong.
        eintrag->setData(Qt::UserRole, static_cast<qlonglong>(runde.Id));
    }
    // Preselects the first round so that the button works at once. In an empty list nothing
    // becomes current, which Aufnehmen checks for.
    OffeneRunden->setCurrentRow(0);
    AufnehmenKnopf->setEnabled(!runden.empty());
}

// Creates a round from the choices and goes on to its page. If the server refuses, the choices
// stay as they are with the reason below them, so the teacher can change them and try again.
void TKlassenbingoFenster::Anlegen()
{
    TRundenWahl wahl;
    wahl.Klasse = KlasseWahl->currentText().toStdString();
    wahl.Art = ArtWahl->currentData().toInt();
    // The list counts from 0, the levels from 1: the first entry is level 1.
    wahl.Level = LevelWahl->currentIndex() + 1;
    wahl.Negativ = NegativWahl->isChecked();
    wahl.Anzahl = AnzahlWahl->value();
    wahl.Sekunden = SekundenWahl->value();
    std::string fehler;
    if (!Leitung.Anlegen(wahl, fehler)) {
        WahlHinweis->setText(Q(fehler));
        Protokollieren({"Klassenbingo", "Hinweis", fehler});
        return;
    }
    RundeZeigen();
}

void TKlassenbingoFenster::Aufnehmen()
{
    // Also reached by activating an entry in the list, not just by the button.
    const QListWidgetItem *eintrag = OffeneRunden->currentItem();
    if (eintrag == nullptr) {
        return;
    }
    std::string fehler;
    if (!Leitung.Oeffnen(eintrag->data(Qt::UserRole).toLongLong(), fehler)) {
        WahlHinweis->setText(Q(fehler));
        return;
    }
    RundeZeigen();
}

// Switches to the round's page. Leitung must have created or opened a round before, since the
// title, the code and all that Anzeigen shows are read from it.
void TKlassenbingoFenster::RundeZeigen()
{
    const TRunde &runde = Leitung.Runde();
    setWindowTitle(QStringLiteral("Klassenbingo %1 – Code %2").arg(Q(runde.Klasse), Q(runde.Code)));
    CodeText->setText(QStringLiteral("Code: %1").arg(Q(runde.Code)));
    CodeText->setAccessibleName(CodeText->text());
    Protokollieren({"Klassenbingo", "Runde", runde.Code, std::to_string(runde.Id)});
    // Bingos from before a resumed round was opened count as announced: with 3 of them, only a
    // fourth is spoken. This has to be set before Anzeigen, which compares against it.
    gemeldeteBingos = static_cast<int>(Leitung.Bingos().size());
    seiten->setCurrentIndex(1);
    Anzeigen();
    // Comes after Anzeigen, which decides whether Start is enabled; a disabled button would not
    // take the focus.
    StartKnopf->setFocus();
}

// Redraws the whole round page from Leitung and may be called at any time once a round is open.
// Since it runs far more often than something new happens, a task is announced only when its text
// changes and the bingos only when their number grows.
void TKlassenbingoFenster::Anzeigen()
{
    const TRunde &runde = Leitung.Runde();
    const bool vorbei = runde.Zustand == "beendet";
    ZustandText->setText(ZustandWort(runde.Zustand));
    const std::vector<TAufgabenStand> gerufen = Leitung.Aufgerufene();
    // The last task called is the one on the board, also during a pause. Before the first call
    // neither branch applies and the board keeps its text.
    if (!gerufen.empty() && !vorbei) {
        const QString text = QStringLiteral("%1. %2").arg(
            QString::number(gerufen.back().Nr), Q(gerufen.back().Aufgabe));
        // The number is part of the text, so the same task called twice in a row, say as 3 and
        // then 4, still counts as new.
        if (AufgabeText->text() != text) {
            AufgabeText->setText(text);
            ansage->Melden(QStringLiteral("Aufgabe ") + text);
            Protokollieren({"Klassenbingo", "Aufruf", std::to_string(gerufen.back().Nr),
                gerufen.back().Aufgabe});
        }
    } else if (vorbei) {
        AufgabeText->setText(QStringLiteral("Zusammenfassung"));
    }
    KinderListe->clear();
    for (const TMitspielerStand &kind : Leitung.Mitspieler()) {
        KinderListe->addItem(Q(kind.Name));
    }
    AufgabenListe->clear();
    const std::vector<std::string> zusammenfassung = Leitung.Zusammenfassung();
    // Both lists are matched by position; the second condition ends the loop early should the
    // summary have fewer lines than there are tasks.
    for (std::size_t i = 0; i < gerufen.size() && i < zusammenfassung.size(); ++i) {
        const TAufgabenStand &aufgabe = gerufen[i];
        // While the round runs, no answer of the task on the board is shown.
        AufgabenListe->addItem(vorbei ? Q(zusammenfassung[i])
                                      : QStringLiteral("%1. %2: %3 richtig")
                                            .arg(QString::number(aufgabe.Nr), Q(aufgabe.Aufgabe),
                                                QString::number(aufgabe.Richtig)));
    }
    AufgabenListe->scrollToBottom();
    const auto bingos = Leitung.Bingos();
    BingoText->setText(bingos.empty() ? QStringLiteral("Noch kein Bingo.")
                                      : QStringLiteral("Bingo: ") + Namen(bingos, true));
    // The whole line is spoken again, earlier winners included, because it is built as one text.
    if (static_cast<int>(bingos.size()) > gemeldeteBingos) {
        gemeldeteBingos = static_cast<int>(bingos.size());
        ansage->Melden(BingoText->text());
        Protokollieren({"Klassenbingo", "Bingos", BingoText->text().toStdString()});
    }
    const auto knapp = Leitung.EinsFehlt();
    EinsFehltText->setText(knapp.empty() || vorbei
            ? QString()
            : QStringLiteral("Ein Feld fehlt noch: ") + Namen(knapp, false));
    // Start is off during a pause, which the pause button ends under its other label. Weiter works
    // until all tasks are called: with 40 planned it is on at 39 and off at 40. Pausing needs at
    // least one called task.
    StartKnopf->setEnabled(!vorbei && !Leitung.UhrLaeuft() && runde.Zustand != "pause");
    WeiterKnopf->setEnabled(!vorbei && runde.Aufgerufen < runde.Anzahl);
    PauseKnopf->setEnabled(!vorbei && runde.Aufgerufen > 0);
    PauseKnopf->setText(
        runde.Zustand == "pause" ? QStringLiteral("&Fortsetzen") : QStringLiteral("&Pause"));
    BeendenKnopf->setEnabled(!vorbei);
    DruckenKnopf->setEnabled(vorbei);
    // Written straight into the label, since Melden would speak and log the same error at every
    // redraw.
    if (vorbei && !Leitung.LetzterFehler.empty()) {
        Hinweis->setText(Q(Leitung.LetzterFehler));
    }
    UhrZeigen();
}

// Runs on each tick of the timer and at the end of Anzeigen. The time is shown while the clock
// runs or is paused; before the first task, after the end and while the clock stands still the
// label is empty.
void TKlassenbingoFenster::UhrZeigen()
{
    const TRunde &runde = Leitung.Runde();
    if (runde.Zustand == "beendet" || runde.Aufgerufen == 0) {
        UhrText->clear();
        return;
    }
    const int sekunden = Leitung.Restsekunden();
    UhrText->setText(Leitung.UhrLaeuft() || runde.Zustand == "pause"
            ? QStringLiteral("noch %1 s").arg(sekunden)
            : QString());
}

// Runs one of Leitung's actions, which share the same signature: false means failure, with the
// reason in the string. The page is redrawn in either case, so the buttons match the state that
// Leitung really has afterwards.
void TKlassenbingoFenster::Handeln(bool (TBingoLeitung::*was)(std::string &))
{
    std::string fehler;
    if (!(Leitung.*was)(fehler)) {
        Melden(Q(fehler), true);
    }
    Anzeigen();
}

// Shows a note below the round, speaks it and logs it. It stays until the next note replaces it; a
// note that is no error also clears the red left by an earlier one.
void TKlassenbingoFenster::Melden(const QString &text, bool fehler)
{
    Hinweis->setText(text);
    Hinweis->setStyleSheet(fehler ? QStringLiteral("color: #b00000;") : QString());
    ansage->Sagen(text);
    Protokollieren({"Klassenbingo", "Hinweis", text.toStdString()});
}

// Builds the summary for paper: one row per called task with the counts of right, wrong and
// missing answers. It is made anew for the preview and for the print job, both from Leitung's
// current state.
TKlassenTabelle TKlassenbingoFenster::ZusammenfassungTabelle() const
{
    const TRunde &runde = Leitung.Runde();
    TKlassenTabelle tabelle;
    tabelle.Titel = "Klassenbingo der Klasse " + runde.Klasse;
    tabelle.Unterzeile = RundenUeberschrift(runde) + " · Code " + runde.Code + " · "
        + std::to_string(Leitung.Mitspieler().size()) + " Kinder";
    tabelle.Stand =
        "Stand: " + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    tabelle.Koepfe = {"Aufgabe", "Lösung", "richtig", "falsch", "ohne Antwort"};
    // Converted to int because the size is unsigned, and the subtraction below would otherwise
    // wrap round instead of going negative.
    const int kinder = static_cast<int>(Leitung.Mitspieler().size());
    for (const TAufgabenStand &aufgabe : Leitung.Aufgerufene()) {
        // Missing answers are what is left over: of 25 children with 18 right and 4 wrong, 3 gave
        // none. The lower bound 0 keeps the column from going negative if more answers than
        // children are counted.
        tabelle.Zeilen.push_back(
            {{std::to_string(aufgabe.Nr) + ". " + aufgabe.Aufgabe, {}}, {aufgabe.Loesung, {}},
                {std::to_string(aufgabe.Richtig), {}}, {std::to_string(aufgabe.Falsch), {}},
                {std::to_string(std::max(0, kinder - aufgabe.Richtig - aufgabe.Falsch)), {}}});
    }
    // Takes the line of winners as Anzeigen last wrote it, so the paper matches the screen.
    tabelle.Legende = BingoText->text().toStdString();
    return tabelle;
}

std::string TKlassenbingoFenster::DruckTitel() const
{
    return "Klassenbingo " + Leitung.Runde().Klasse + " Code " + Leitung.Runde().Code;
}

// Asks for a printer first, then for the pages and options, and only then sends the job. The
// answer about the printer arrives in a callback, so the button is disabled until then to keep a
// second click from starting the same question again.
void TKlassenbingoFenster::Drucken()
{
    DruckenKnopf->setEnabled(false);
    DruckerFragen(this, Warteschlangen, [this](bool da) {
        // Enabled before any of the exits below, so that printing can be tried again whether there
        // was no printer, the dialog was cancelled or the job was sent.
        DruckenKnopf->setEnabled(true);
        if (!da) {
            Melden(QStringLiteral("Es ist kein Drucker eingerichtet."), true);
            return;
        }
        const auto wahl = DruckDialogFragen(
            this, Q(DruckTitel()), KlassenSeiten(ZusammenfassungTabelle()), QPageLayout::Landscape);
        // Without a result from the dialog nothing is sent.
        if (wahl) {
            Schicken(wahl->Drucker, wahl->Auswahl, wahl->Optionen);
        }
    });
}

void TKlassenbingoFenster::Schicken(
    const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen)
{
    const TDruckstueck stueck = KlassenTabellenStueck(
        DruckTitel(), ZusammenfassungTabelle(), auswahl, QStringLiteral("die Zusammenfassung"));
    // Landscape is forced on a copy of the options, to match the layout in which the dialog was
    // opened; otherwise the chosen pages might not be those seen there.
    TDruckOptionen quer = optionen;
    quer.Quer = true;
    // What becomes of the job comes back through the Gemeldet signal, which the constructor
    // connects to Melden.
    druckauftrag->Schicken(Warteschlangen, drucker, stueck, quer);
}
