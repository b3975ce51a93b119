/*
 * Reads the practice records of a class on a worker thread, shows them as a sortable table, opens
 * single children and puts the table into a CSV file or on paper. Laden and OrdnerLaden set the
 * source and the day, Lesen starts the job, Gelesen takes its result into `klasse`, and Anzeigen
 * gives that with the current filter to the model. The table sees the model only through a sorting
 * proxy, so its rows must be translated before they index `klasse.Kinder`. `geladen` is false from
 * the start of a reading until its result is in, and showing, reloading and printing depend on it.
 */
#include "LernstandKlasseFenster.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Blattdruck.h"
#include "Druckdialog.h"
#include "Hintergrund.h"
#include "Hinweiszeile.h"
#include "KlassenbingoFenster.h"
#include "LernstandFenster.h"
#include "LernstandOrt.h"
#include "LernstandTexte.h"
#include "PrivatDatei.h"
#include "Protokoll.h"
#include "Rechenfehler.h"
#include "ServerKlasse.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int FensterBreite = 980;
constexpr int FensterHoehe = 560;
constexpr int KindBreite = 760;
constexpr int KindHoehe = 720;
constexpr std::size_t FehlerAnzahl = 20;
// An upper limit in pixels for the marks column: contents that need 410 are cut to 280, contents
// that need 150 keep 150.
constexpr int MarkenBreite = 280;

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The printed table's name in the queue.
std::string DruckName(QDate heute)
{
    // The ISO form puts year before month before day, so names sorted as text are also in the
    // order of their days.
    return "Lernstand der Klasse " + heute.toString(Qt::ISODate).toStdString();
}

} // namespace

// `kind` is read only while the constructor runs: the cells get texts made here and this class
// keeps no reference to it. An open view therefore goes on showing the reading it was opened from,
// even after the class window has replaced its own data.
TKlassenKindFenster::TKlassenKindFenster(const TKind &kind, QDate heute, QWidget *eltern)
    : QDialog(eltern)
    , Kind(new TLernstandFenster(this))
    , Fehler(new QTableWidget(0, 5))
{
    setWindowTitle(QStringLiteral("Lernstand von %1").arg(Q(KindName(kind))));
    setFont(FensterSchrift());
    resize(KindBreite, KindHoehe);

    // The child's own window, as the child sees it, inside this one; what
    // it offers for playing has no place here. Its figures are the ones the
    // class window read: nothing is read again.
    Kind->setWindowFlags(Qt::Widget);
    // This comes before Zeigen because the change of address holds only from the call on; the
    // texts Zeigen sets are then already worded for the teacher.
    Kind->FuerLehrkraft();
    Kind->Zeigen(KindStaende(kind, heute), kind.Spieler);
    // Cuts each connection from the table to the child's window, so that activating a kind no
    // longer chooses it for playing. The table's own inner connections stay, and it can still be
    // scrolled and selected.
    disconnect(Kind->Tabelle, nullptr, Kind, nullptr);
    // The search covers only the children of `Kind`, so the button box this window makes for
    // itself further down is not affected.
    if (auto *knoepfe = Kind->findChild<QDialogButtonBox *>()) {
        knoepfe->hide();
    }
    // The embedded window is still a dialog: Escape pressed inside it ends that dialog alone.
    // Passing its end on closes the outer window too, instead of leaving it open with an empty
    // upper part.
    connect(Kind, &QDialog::finished, this, &QDialog::reject);

    // The order of these headings must match the order of `texts` built for each row below, and
    // column 4, the slip, is the one that stretches.
    Fehler->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Aufgabe"),
        QStringLiteral("richtig"), QStringLiteral("geklickt"), QStringLiteral("typischer Fehler")});
    Fehler->verticalHeader()->hide();
    Fehler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Fehler->setSelectionBehavior(QAbstractItemView::SelectRows);
    Fehler->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // The elements point to turns instead of holding them, so they are used up here, while `kind`
    // is certainly alive. There may be fewer than the limit, or none; the row count and the title
    // follow the real number.
    const auto fehler = LetzteFehler(kind, FehlerAnzahl);
    Fehler->setRowCount(static_cast<int>(fehler.size()));
    for (int zeile = 0; zeile < static_cast<int>(fehler.size()); ++zeile) {
        const TZugZeile &zug = *fehler[static_cast<std::size_t>(zeile)];
        // A time that does not parse gives an invalid QDateTime, whose text is empty; the row then
        // has a blank day but is still shown.
        const QDateTime zeit = QDateTime::fromString(Q(zug.Zeit), Qt::ISODate);
        // The slip is worked out from the stored texts as they are; Sichtbar is applied only to
        // what goes into the cells, so it cannot change the result.
        const std::string typisch =
            RechenfehlerText(Rechenfehler(zug.Aufgabe, zug.Loesung, zug.Geklickt));
        const QStringList texte = {zeit.toString(QStringLiteral("dd.MM.yyyy")),
            Q(Sichtbar(zug.Aufgabe)), Q(Sichtbar(zug.Loesung)), Q(Sichtbar(zug.Geklickt)),
            Q(typisch)};
        for (int spalte = 0; spalte < texte.size(); ++spalte) {
            Fehler->setItem(zeile, spalte, new QTableWidgetItem(texte[spalte]));
        }
    }
    Fehler->resizeColumnsToContents();
    Fehler->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);

    // Three wordings for none, one and several: with 7 wrong clicks found the title says "Die
    // letzten 7 Fehler", with 1 it avoids the plural.
    auto *titel =
        new QLabel(fehler.empty() ? QStringLiteral("Noch keine falsch geklickten Aufgaben.")
                : fehler.size() == 1
                ? QStringLiteral("Der letzte Fehler:")
                : QStringLiteral("Die letzten %1 Fehler, der neueste zuerst:").arg(fehler.size()));
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Close);
    knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Kind, 3);
    layout->addWidget(titel);
    layout->addWidget(Fehler, 2);
    layout->addWidget(knoepfe);
}

// Widgets made without a parent here get this window as parent when the layout takes them in; the
// model, the proxy and the print job are given it at once. All signals are connected before a
// reading can start, so no progress or result is missed.
TLernstandKlasseFenster::TLernstandKlasseFenster(QWidget *eltern)
    : QDialog(eltern)
    , Kopf(new QLabel)
    , Seit(new QDateEdit)
    , Level(new QComboBox)
    , Art(new QComboBox)
    , Fortschritt(new QProgressBar)
    , Modell(new TKlassenModell(this))
    , Sortierung(new TKlassenSortierung(this))
    , Tabelle(new QTableView)
    , Legende(new QLabel(LegendenText()))
    , Hinweis(new QLabel)
    , Ansehen(new QPushButton(QStringLiteral("&Kind ansehen …")))
    , CsvKnopf(new QPushButton(QStringLiteral("Als &CSV speichern …")))
    , DruckenKnopf(new QPushButton(QStringLiteral("&Drucken …")))
    , DruckerHinweis(new QLabel)
    , NeuLadenKnopf(new QPushButton(QStringLiteral("&Neu laden")))
    , KlassenbingoKnopf(new QPushButton(QStringLiteral("Klassen&bingo …")))
    , Warteschlangen(CupsWarteschlangen())
    , druckauftrag(new TDruckauftrag(this))
{
    setWindowTitle(QStringLiteral("Lernstand der Klasse"));
    setFont(FensterSchrift());
    resize(FensterBreite, FensterHoehe);
    setSizeGripEnabled(true);

    Kopf->setTextFormat(Qt::PlainText);
    Kopf->setWordWrap(true);
    Seit->setCalendarPopup(true);
    Seit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The item's data carries the filter value, 0 meaning no restriction. Levels count from 1 but
    // LevelInfos from 0, so level 1 takes its text from entry 0. Filter() reads this data and not
    // the position in the list.
    Level->addItem(QStringLiteral("alle Level"), 0);
    for (int level = 1; level <= LevelAnzahl; ++level) {
        Level->addItem(
            QString::fromUtf8(LevelInfos[static_cast<std::size_t>(level - 1)].MenueText), level);
    }
    // Here the data is the kind's code, so the order of Aufgabenarten may change without changing
    // what a choice means. The 0 for all kinds must not be used as a code.
    Art->addItem(QStringLiteral("alle Aufgabenarten"), 0);
    for (const TAufgabenartInfo &info : Aufgabenarten) {
        Art->addItem(Q(MenueName(info)), info.Code);
    }
    // QProgressBar fills in %v with its value and %m with its maximum: 3 of 28 files read shows "3
    // von 28".
    Fortschritt->setFormat(QStringLiteral("Lernstände gelesen: %v von %m"));
    Fortschritt->hide();

    Sortierung->setSourceModel(Modell);
    Tabelle->setModel(Sortierung);
    Tabelle->verticalHeader()->hide();
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle->setWordWrap(false);
    Tabelle->setToolTip(QStringLiteral("Doppelklick oder Eingabetaste: das Kind ansehen"));
    Tabelle->setAccessibleName(QStringLiteral("Lernstand der Klasse"));
    Legende->setWordWrap(true);
    Hinweis->setWordWrap(true);
    Hinweis->setTextFormat(Qt::PlainText);
    Hinweis->hide();

    // The flag handed to CsvFragen decides whether the filter applies: false writes the turns
    // within it, true writes them all.
    auto *csvMenue = new QMenu(CsvKnopf);
    csvMenue->addAction(
        QStringLiteral("Was die &Tabelle zeigt …"), this, [this] { CsvFragen(false); });
    csvMenue->addAction(QStringLiteral("&Alle Züge …"), this, [this] { CsvFragen(true); });
    CsvKnopf->setMenu(csvMenue);
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"));
    // Return belongs to the table: it opens the child.
    NeuLadenKnopf->setToolTip(QStringLiteral("Die Lernstände neu lesen (F5)"));
    // In a dialog push buttons are auto-default from the start, so Return pressed in the table
    // would also click one of them. A button added later has to be put in this list as well.
    for (QPushButton *knopf :
        {Ansehen, CsvKnopf, DruckenKnopf, NeuLadenKnopf, KlassenbingoKnopf, schliessen}) {
        knopf->setAutoDefault(false);
    }
    // A round for the whole class on the school's server.
    KlassenbingoKnopf->hide();
    // Server and class are looked up at the click, so they are those of the latest Laden. The new
    // window is not given this one as parent and deletes itself when closed, so it can stay open
    // longer than this one.
    connect(KlassenbingoKnopf, &QPushButton::clicked, this, [this] {
        auto *fenster = new TKlassenbingoFenster(serverOrt, klassenName);
        fenster->setAttribute(Qt::WA_DeleteOnClose);
        fenster->show();
    });

    auto *filter = new QHBoxLayout;
    // The buddy makes the letter marked with & in the label move the focus to the field beside it.
    const auto beschriftet = [&](const QString &text, QWidget *feld) {
        auto *beschriftung = new QLabel(text);
        beschriftung->setBuddy(feld);
        filter->addWidget(beschriftung);
        filter->addWidget(feld);
    };
    beschriftet(QStringLiteral("s&eit:"), Seit);
    beschriftet(QStringLiteral("&Level:"), Level);
    beschriftet(QStringLiteral("&Aufgabenart:"), Art);
    filter->addStretch(1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Ansehen);
    knoepfe->addWidget(CsvKnopf);
    knoepfe->addWidget(DruckenKnopf);
    DruckerHinweis->setTextFormat(Qt::PlainText);
    DruckerHinweis->hide();
    knoepfe->addWidget(DruckerHinweis);
    knoepfe->addStretch(1);
    knoepfe->addWidget(KlassenbingoKnopf);
    knoepfe->addWidget(NeuLadenKnopf);
    knoepfe->addWidget(schliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Kopf);
    layout->addLayout(filter);
    layout->addWidget(Fortschritt);
    layout->addWidget(Tabelle, 1);
    layout->addWidget(Legende);
    layout->addWidget(Hinweis);
    layout->addLayout(knoepfe);

    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    // A changed filter only works out the table again from the data in memory; nothing is read
    // from the files or the server.
    connect(Seit, &QDateEdit::dateChanged, this, [this] { Anzeigen(); });
    connect(Level, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
    connect(Art, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
    connect(Tabelle, &QTableView::activated, this,
        [this](const QModelIndex &index) { KindAnsehen(index.row()); });
    // Without a current row the index is invalid and its row is -1; KindInZeile finds no child
    // there and KindAnsehen opens nothing.
    connect(Ansehen, &QPushButton::clicked, this,
        [this] { KindAnsehen(Tabelle->currentIndex().row()); });
    connect(
        &leser, &QFutureWatcherBase::progressValueChanged, Fortschritt, &QProgressBar::setValue);
    // The watcher reports the end of a cancelled job too, and such a job may have left no result.
    // Taking a result that is not there is not allowed, hence both checks.
    connect(&leser, &QFutureWatcherBase::finished, this, [this] {
        if (!leser.isCanceled() && leser.future().resultCount() > 0) {
            Gelesen(leser.future().takeResult());
        }
    });
    connect(DruckenKnopf, &QPushButton::clicked, this, &TLernstandKlasseFenster::Drucken);
    connect(NeuLadenKnopf, &QPushButton::clicked, this, &TLernstandKlasseFenster::NeuLaden);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
        &TLernstandKlasseFenster::NeuLaden);
    connect(druckauftrag, &TDruckauftrag::Gemeldet, this, &TLernstandKlasseFenster::Melden);
    // The end of a job does not free the button by itself: a reading may have started or the
    // printer gone meanwhile, so the whole condition is asked again.
    connect(druckauftrag, &TDruckauftrag::Beendet, this,
        [this] { DruckenKnopf->setEnabled(KnoepfeFrei()); });
    FelderFreigeben(false);
}

// Switches the fields for a reading or after it. The print button is in the list but set again
// last, because it also needs a printer and no job under way; `geladen` must therefore be up to
// date before the call. The table is left out, so its old rows can still be opened during a
// reload.
void TLernstandKlasseFenster::FelderFreigeben(bool frei)
{
    for (QWidget *feld : std::initializer_list<QWidget *> {
             Seit, Level, Art, Ansehen, CsvKnopf, DruckenKnopf, NeuLadenKnopf}) {
        feld->setEnabled(frei);
    }
    DruckenKnopf->setEnabled(KnoepfeFrei());
}

TLernstandKlasseFenster::~TLernstandKlasseFenster()
{
    // The job stops after the file it reads; nobody waits for it.
    leser.cancel();
}

// Starts over with a new source. Only the first day is set back to its default; the chosen level
// and kind stay.
void TLernstandKlasseFenster::Laden(const std::vector<std::string> &dateien,
    const std::string &quelle, QDate heute, const std::string &serverKlasse)
{
    this->dateien = dateien;
    // Laden itself works on a fixed list; OrdnerLaden sets the folder again after this call.
    ordner.clear();
    quellenName = quelle;
    this->heute = heute;
    klassenName = serverKlasse;
    // The server counts as the source only when it is the sole entry. With two entries serverOrt
    // stays empty, even if one is an address, and the list goes to KlasseLesen.
    serverOrt =
        dateien.size() == 1 && IstServerAdresse(dateien.front()) ? dateien.front() : std::string();
    KlassenbingoKnopf->setVisible(!serverOrt.empty());
    setWindowTitle(KlassenTitel());
    {
        // Without the blocker the new date would call Anzeigen while `geladen` may still be true
        // from the last source, and would show the old class under the new day. The maximum is set
        // first because a date beyond it would not be accepted.
        const QSignalBlocker sperre(Seit);
        Seit->setMaximumDate(heute);
        Seit->setDate(StandardFilter(heute).Seit);
    }
    Lesen();
}

void TLernstandKlasseFenster::OrdnerLaden(
    const std::string &ordner, const std::string &quelle, QDate heute)
{
    // The order matters: Laden clears the folder, so it can be remembered only afterwards.
    // NeuLaden sees from it whether to look for files again.
    Laden(KlassenDateien(ordner), quelle, heute);
    this->ordner = ordner;
}

void TLernstandKlasseFenster::NeuLaden()
{
    // F5 is a shortcut of the window and still works while the button is disabled, so the check
    // has to be here as well as in the button's state.
    if (leser.isRunning() || !geladen) {
        return;
    }
    // Files added to the folder or gone from it since are read as well.
    if (!ordner.empty()) {
        dateien = KlassenDateien(ordner);
    }
    Lesen();
}

void TLernstandKlasseFenster::Lesen()
{
    // Ends a reading still under way before its future is replaced. `klasse` and the table keep
    // the old contents until the new result is there.
    leser.cancel();
    geladen = false;
    FelderFreigeben(false);
    // The heading is written afresh each time because Gelesen appends its counts to it; otherwise
    // each reload would make it longer.
    Kopf->setText(QStringLiteral("Lernstände aus %1").arg(Q(Sichtbar(quellenName))));
    // For the server the list has one entry, so the range is 0 to 1. An empty list gives 0 to 0,
    // which Qt shows as a busy bar without a number.
    Fortschritt->setRange(0, static_cast<int>(dateien.size()));
    Fortschritt->setValue(0);
    Fortschritt->show();
    // The job captures copies of the list, the address and the class name. It never touches the
    // window's members, so the window may change them or be destroyed while the job still runs.
    leser.setFuture(
        Hintergrund<TKlasse>([dateien = dateien, serverOrt = serverOrt, klassenName = klassenName](
                                 QPromise<TKlasse> &versprechen) {
            // A school's server is one source: on it each login is one child.
            if (!serverOrt.empty()) {
                // This call is given no way to ask about cancelling, so a cancel takes effect only
                // once it has returned.
                versprechen.addResult(SchulKlasseLesen(serverOrt, klassenName));
                versprechen.setProgressValue(1);
                return;
            }
            // The callback reports each step and its return value says whether to go on. The total
            // is ignored because the bar's range is already set.
            TKlasse gelesen = KlasseLesen(dateien, [&versprechen](int fertig, int) {
                versprechen.setProgressValue(fertig);
                return !versprechen.isCanceled();
            });
            // A cancelled reading covers only part of the class, so it is not handed over as a
            // result.
            if (!versprechen.isCanceled()) {
                versprechen.addResult(std::move(gelesen));
            }
        }));
}

void TLernstandKlasseFenster::Gelesen(TKlasse gelesen)
{
    klasse = std::move(gelesen);
    // Set before FelderFreigeben and Anzeigen, which both look at it: the print button would stay
    // disabled and the table would not be filled.
    geladen = true;
    Fortschritt->hide();
    FelderFreigeben(true);
    // A printer set up or gone since the last reading is found.
    DruckerPruefen();
    // Splits the unreadable sources for the heading: of 3 with one server address among them,
    // `server` is 1 and the local `dateien`, which hides the member of that name, is 2.
    const auto server = std::count_if(klasse.NichtLesbar.begin(), klasse.NichtLesbar.end(),
        [](const TNichtLesbar &quelle) { return IstServerAdresse(quelle.Datei); });
    const auto dateien = static_cast<long>(klasse.NichtLesbar.size()) - server;
    Kopf->setText(Kopf->text() + QStringLiteral(": ")
        + Q(ZahlWort(static_cast<int>(klasse.Kinder.size()), "Kind", "Kinder"))
        + (server > 0 ? QStringLiteral(", der Schulserver ist nicht lesbar") : QString())
        + (dateien > 0 ? QStringLiteral(", %1 nicht lesbar")
                             .arg(Q(ZahlWort(static_cast<int>(dateien), "Datei", "Dateien")))
                       : QString()));
    Anzeigen();
    Tabelle->setFocus();
    // Return opens the first child; no row is highlighted over its colours.
    if (Sortierung->rowCount() > 0) {
        Tabelle->selectionModel()->setCurrentIndex(
            Sortierung->index(0, TKlassenModell::KindSpalte), QItemSelectionModel::NoUpdate);
    }
    // Sent last, when the data, the table and the fields are in place. The answer about the
    // printer is a separate matter and may still be on its way; DruckerGeprueft reports it.
    emit Geladen();
}

TKlassenFilter TLernstandKlasseFenster::Filter() const
{
    TKlassenFilter filter = StandardFilter(heute);
    filter.Seit = Seit->date();
    filter.Level = Level->currentData().toInt();
    filter.Art = Art->currentData().toInt();
    return filter;
}

void TLernstandKlasseFenster::Anzeigen()
{
    if (!geladen) {
        return;
    }
    // The order the teacher chose stays; at first, by name.
    const bool gewaehlt = Tabelle->isSortingEnabled();
    // Sorting is off until the first call of this method turns it on, so that state tells whether
    // there is an order to keep. It is read before Setzen, because the model may have other
    // columns afterwards.
    const int sortiert =
        gewaehlt ? Tabelle->horizontalHeader()->sortIndicatorSection() : TKlassenModell::KindSpalte;
    const Qt::SortOrder richtung =
        gewaehlt ? Tabelle->horizontalHeader()->sortIndicatorOrder() : Qt::AscendingOrder;
    Modell->Setzen(klasse, Filter());
    // A filter can take columns away. Sorted by column 9 with only 8 left, 0 to 7, the table falls
    // back to the child's column, ascending.
    const bool da = sortiert < Modell->columnCount();
    Tabelle->setSortingEnabled(true);
    Tabelle->sortByColumn(
        da ? sortiert : TKlassenModell::KindSpalte, da ? richtung : Qt::AscendingOrder);
    Tabelle->resizeColumnsToContents();
    // A long reason does not push the kinds out of sight; it is in full in
    // the cell's tool tip.
    Tabelle->setColumnWidth(TKlassenModell::MarkenSpalte,
        std::min(Tabelle->columnWidth(TKlassenModell::MarkenSpalte), MarkenBreite));
}

// The proxy's row gives the child's position in `klasse.Kinder` through KindRolle, whatever the
// sorting. This holds only while the model and `klasse` come from the same reading, so whoever
// replaces `klasse` must call Anzeigen next.
int TLernstandKlasseFenster::KindInZeile(int zeile) const
{
    const QVariant kind =
        Sortierung->index(zeile, TKlassenModell::KindSpalte).data(TKlassenModell::KindRolle);
    return kind.isValid() ? kind.toInt() : -1;
}

// The view belongs to this window and deletes itself on closing, so a caller must not keep the
// pointer beyond that. Several views can be open at once.
TKlassenKindFenster *TLernstandKlasseFenster::KindAnsehen(int zeile)
{
    const int kind = KindInZeile(zeile);
    if (kind < 0) {
        return nullptr;
    }
    auto *fenster =
        new TKlassenKindFenster(klasse.Kinder[static_cast<std::size_t>(kind)], heute, this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    return fenster;
}

// Writes either the whole file or nothing, and `fehler` may be null. With the server as source the
// turns are fetched on the calling thread, so the call returns only after that.
bool TLernstandKlasseFenster::CsvSpeichern(
    const std::string &datei, bool alle, std::string *fehler) const
{
    const TKlassenFilter filter = Filter();
    std::string csv;
    if (serverOrt.empty()) {
        csv = KlassenCsv(klasse, alle ? nullptr : &filter);
    } else {
        // The window holds the server's sums; the turns are read for the file.
        const TKlasse zuege = SchulKlasseZuegeLesen(serverOrt, klassenName);
        // One unreadable source is enough to give up, before the target file is opened; the first
        // reason is the one reported.
        if (!zuege.NichtLesbar.empty()) {
            if (fehler != nullptr) {
                *fehler = zuege.NichtLesbar.front().Grund;
            }
            return false;
        }
        csv = KlassenCsv(zuege, alle ? nullptr : &filter);
    }
    QSaveFile ziel(Q(datei));
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure at
    // one of these steps leaves an existing file as it was. A write that took fewer bytes than
    // asked counts as failed.
    if (!PrivatOeffnen(ziel)
        || ziel.write(csv.data(), static_cast<qint64>(csv.size()))
            != static_cast<qint64>(csv.size())
        || !ziel.commit()) {
        if (fehler != nullptr) {
            *fehler = "\u201E" + datei
                + "\u201C kann nicht geschrieben werden: " + ziel.errorString().toStdString();
        }
        return false;
    }
    return true;
}

void TLernstandKlasseFenster::CsvFragen(bool alle)
{
    const QString vorschlag =
        QDir::home().filePath(QStringLiteral("Lernstand-%1.csv").arg(heute.toString(Qt::ISODate)));
    const QString datei = QFileDialog::getSaveFileName(this, QStringLiteral("Als CSV speichern"),
        vorschlag, QStringLiteral("CSV-Dateien (*.csv)"));
    // An empty name means the dialog was cancelled; the note from an earlier action then stays as
    // it is.
    if (datei.isEmpty()) {
        return;
    }
    std::string fehler;
    const bool gespeichert = CsvSpeichern(datei.toStdString(), alle, &fehler);
    Melden(gespeichert ? QStringLiteral("Gespeichert: %1").arg(datei) : Q(fehler), !gespeichert);
}

void TLernstandKlasseFenster::Melden(const QString &text, bool fehler)
{
    HinweisZeigen(*Hinweis, text, fehler);
}

QString TLernstandKlasseFenster::KlassenTitel() const
{
    return klassenName.empty()
        ? QStringLiteral("Lernstand der Klasse")
        : QStringLiteral("Lernstand der Klasse %1").arg(Q(Sichtbar(klassenName)));
}

// Reads headings and cells from the proxy instead of `klasse`, so the paper has the order, the
// filter and the texts of the screen. The line below the title names the filter, since a printed
// sheet cannot show the fields.
TKlassenTabelle TLernstandKlasseFenster::DruckTabelle() const
{
    TKlassenTabelle tabelle;
    tabelle.Titel = KlassenTitel().toStdString();
    const TKlassenFilter filter = Filter();
    tabelle.Unterzeile = Kopf->text().toStdString() + " · seit "
        + filter.Seit.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + " · "
        + Level->currentText().toStdString() + " · " + Art->currentText().toStdString();
    tabelle.Stand = "Stand: " + heute.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    tabelle.Legende = LegendenText().toStdString();
    tabelle.Markenspalte = TKlassenModell::MarkenSpalte;
    for (int spalte = 0; spalte < Sortierung->columnCount(); ++spalte) {
        tabelle.Koepfe.push_back(
            Sortierung->headerData(spalte, Qt::Horizontal).toString().toStdString());
    }
    for (int zeile = 0; zeile < Sortierung->rowCount(); ++zeile) {
        std::vector<TKlassenZelle> zellen;
        for (int spalte = 0; spalte < Sortierung->columnCount(); ++spalte) {
            const QModelIndex zelle = Sortierung->index(zeile, spalte);
            TKlassenZelle papier;
            papier.Text = zelle.data().toString().toStdString();
            const QVariant farbe = zelle.data(Qt::BackgroundRole);
            // Cells without a background of their own keep the default colour of TKlassenZelle.
            if (farbe.isValid()) {
                papier.Farbe = farbe.value<QColor>().rgb();
            }
            zellen.push_back(std::move(papier));
        }
        tabelle.Zeilen.push_back(std::move(zellen));
    }
    return tabelle;
}

// The note about the missing printer doubles as the memory of the last answer. isHidden asks only
// for the label's own state, so the result is also right while the window itself is not on screen.
bool TLernstandKlasseFenster::KnoepfeFrei() const
{
    return geladen && DruckerHinweis->isHidden() && !FolgtAuftrag();
}

// The label must change before the button, because KnoepfeFrei reads the answer from it.
void TLernstandKlasseFenster::DruckerZeigen(bool da)
{
    DruckerHinweis->setText(da ? QString() : QStringLiteral("Kein Drucker eingerichtet."));
    DruckerHinweis->setVisible(!da);
    DruckenKnopf->setEnabled(KnoepfeFrei());
    emit DruckerGeprueft(da);
}

void TLernstandKlasseFenster::DruckerPruefen(std::function<void(bool da)> dann)
{
    // `dann` runs after the answer is shown, so it finds the label and the button already up to
    // date; without one the answer is only shown.
    DruckerFragen(this, Warteschlangen, [this, dann = std::move(dann)](bool da) {
        DruckerZeigen(da);
        if (dann) {
            dann(da);
        }
    });
}

void TLernstandKlasseFenster::Drucken()
{
    if (!geladen) {
        return;
    }
    // Pressed once: the button waits for the printing system's answer.
    DruckenKnopf->setEnabled(false);
    // The answer comes later, and a reload may have begun by then; `geladen` is therefore tested a
    // second time before the table is taken for the dialog.
    DruckerPruefen([this](bool da) {
        if (!da || !geladen) {
            return;
        }
        const TKlassenTabelle tabelle = DruckTabelle();
        const auto wahl = DruckDialogFragen(
            this, Q(DruckName(heute)), KlassenSeiten(tabelle), QPageLayout::Landscape);
        // Empty when the dialog was left without printing; nothing is sent then.
        if (wahl) {
            Schicken(wahl->Drucker, wahl->Auswahl, wahl->Optionen);
        }
    });
}

void TLernstandKlasseFenster::Schicken(
    const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen)
{
    // The table is built again from what shows now, under the same name the dialog was given.
    const TDruckstueck stueck = KlassenTabellenStueck(
        DruckName(heute), DruckTabelle(), auswahl, QStringLiteral("die Tabelle"));
    // The options are copied so that landscape can be forced, whatever the caller chose: the pages
    // were laid out for it in the dialog too.
    TDruckOptionen quer = optionen;
    quer.Quer = true;
    druckauftrag->Schicken(Warteschlangen, drucker, stueck, quer);
    // While the job is followed this keeps the button disabled; if nothing is being followed after
    // the call, it is free again at once.
    DruckenKnopf->setEnabled(KnoepfeFrei());
}
