#include "LernstandKlasseFenster.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Blattdruck.h"
#include "Druckdialog.h"
#include "Hinweiszeile.h"
#include "LernstandFenster.h"
#include "LernstandOrt.h"
#include "LernstandTexte.h"
#include "PrivatDatei.h"
#include "Protokoll.h"
#include "Rechenfehler.h"
#include "ServerKlasse.h"
#include "ServerVerbindung.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QShortcut>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int FensterBreite = 980;
constexpr int FensterHoehe = 560;
constexpr int KindBreite = 760;
constexpr int KindHoehe = 720;
constexpr std::size_t FehlerAnzahl = 20;
constexpr int MarkenBreite = 280;

// The colour steps, from the lowest share up (ColorBrewer's RdBu, which
// readers with either red-green weakness tell apart).
struct TStufe
{
    int AbProzent;
    QRgb Farbe;
    const char *Name;
};
constexpr std::array<TStufe, 4> Stufen = {{
    {0, 0xF4A582, "orange"},
    {50, 0xFDDBC7, "hellorange"},
    {75, 0xD1E5F0, "hellblau"},
    {90, 0x92C5DE, "blau"},
}};

enum Spalte { KindSpalte, SummeSpalte, ZuletztSpalte, MarkenSpalte, ErsteArtSpalte };

// The value a column sorts by; text columns sort by their text.
constexpr int SortierRolle = Qt::UserRole;
// The child's index in the class; -1 for a file that cannot be read.
constexpr int KindRolle = Qt::UserRole + 1;

class TZelle : public QTableWidgetItem
{
public:
    explicit TZelle(const QString &text)
        : QTableWidgetItem(text)
    {
    }
    bool operator<(const QTableWidgetItem &andere) const override
    {
        const QVariant a = data(SortierRolle);
        const QVariant b = andere.data(SortierRolle);
        if (a.isValid() && b.isValid()) {
            return a.toDouble() < b.toDouble();
        }
        return text().localeAwareCompare(andere.text()) < 0;
    }
};

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

QString ZahlenText(const TZahlen &zahlen)
{
    return QStringLiteral("%1 % von %2").arg(zahlen.Prozent()).arg(zahlen.Anzahl);
}

QString ZahlenSprache(const TZahlen &zahlen)
{
    return QStringLiteral("%1, %2 % richtig")
        .arg(Q(ZahlWort(zahlen.Anzahl, "Aufgabe", "Aufgaben")), QString::number(zahlen.Prozent()));
}

// A cell of figures: its text, what a screen reader says, its colour, and
// sorted by the exact share right, then by the number of tasks.
TZelle *ZahlenZelle(const TZahlen &zahlen)
{
    auto *zelle = new TZelle(zahlen.Anzahl == 0 ? QStringLiteral("–") : ZahlenText(zahlen));
    zelle->setData(Qt::AccessibleTextRole,
        zahlen.Anzahl == 0 ? QStringLiteral("keine Aufgaben") : ZahlenSprache(zahlen));
    zelle->setData(SortierRolle,
        zahlen.Anzahl == 0 ? -1.0
                           : 100.0 * zahlen.Richtig / zahlen.Anzahl + zahlen.Anzahl * 1.0e-9);
    zelle->setTextAlignment(Qt::AlignCenter);
    if (zahlen.Anzahl > 0) {
        zelle->setBackground(AnteilFarbe(zahlen.Prozent()));
        zelle->setForeground(QColor(Qt::black));
    }
    return zelle;
}

QString MarkenText(const TKlassenZeile &zeile, QDate heute)
{
    QStringList marken;
    if (zeile.NichtGeuebt) {
        marken << (zeile.Zuletzt.isValid()
                ? QStringLiteral("⚠ seit %1 nicht geübt")
                      .arg(Q(
                          ZahlWort(static_cast<int>(zeile.Zuletzt.daysTo(heute)), "Tag", "Tagen")))
                : QStringLiteral("⚠ nicht geübt"));
    }
    if (zeile.Gefallen) {
        marken << QStringLiteral("↓ von %1 % auf %2 % gefallen")
                      .arg(zeile.Vorher.Prozent())
                      .arg(zeile.Summe.Prozent());
    }
    return marken.join(QStringLiteral("; "));
}

QString LegendenText()
{
    return QStringLiteral(
        "Jede Zelle: Anteil richtig von der Zahl der Aufgaben. Farbe: orange unter 50 %, "
        "hellorange ab 50 %, hellblau ab 75 %, blau ab 90 %. ⚠: %1 nicht geübt; "
        "↓: um %2 oder mehr schlechter als im Zeitraum davor.")
        .arg(Q(ZahlWort(NichtGeuebtTage, "Tag", "Tage")),
            Q(ZahlWort(GefallenPunkte, "Punkt", "Punkte")));
}

// The printed table's name in the queue.
// A file's path, or a server's address without a password.
std::string OrtZeigen(const std::string &ort)
{
    return IstServerAdresse(ort) ? AdresseZeigen(ort) : ort;
}

std::string DruckName(QDate heute)
{
    return "Lernstand der Klasse " + heute.toString(Qt::ISODate).toStdString();
}

} // namespace

QColor AnteilFarbe(int prozent)
{
    QRgb farbe = Stufen[0].Farbe;
    for (const TStufe &stufe : Stufen) {
        if (prozent >= stufe.AbProzent) {
            farbe = stufe.Farbe;
        }
    }
    return QColor(farbe);
}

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
    Kind->FuerLehrkraft();
    Kind->Zeigen(KindStaende(kind, heute), kind.Spieler);
    disconnect(Kind->Tabelle, nullptr, Kind, nullptr);
    if (auto *knoepfe = Kind->findChild<QDialogButtonBox *>()) {
        knoepfe->hide();
    }
    connect(Kind, &QDialog::finished, this, &QDialog::reject);

    Fehler->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Aufgabe"),
        QStringLiteral("richtig"), QStringLiteral("geklickt"), QStringLiteral("typischer Fehler")});
    Fehler->verticalHeader()->hide();
    Fehler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Fehler->setSelectionBehavior(QAbstractItemView::SelectRows);
    Fehler->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    const auto fehler = LetzteFehler(kind, FehlerAnzahl);
    Fehler->setRowCount(static_cast<int>(fehler.size()));
    for (int zeile = 0; zeile < static_cast<int>(fehler.size()); ++zeile) {
        const TZugZeile &zug = *fehler[static_cast<std::size_t>(zeile)];
        const QDateTime zeit = QDateTime::fromString(Q(zug.Zeit), Qt::ISODate);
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

TLernstandKlasseFenster::TLernstandKlasseFenster(QWidget *eltern)
    : QDialog(eltern)
    , Kopf(new QLabel)
    , Seit(new QDateEdit)
    , Level(new QComboBox)
    , Art(new QComboBox)
    , Fortschritt(new QProgressBar)
    , Tabelle(new QTableWidget)
    , Legende(new QLabel(LegendenText()))
    , Hinweis(new QLabel)
    , Ansehen(new QPushButton(QStringLiteral("&Kind ansehen …")))
    , CsvKnopf(new QPushButton(QStringLiteral("Als &CSV speichern …")))
    , DruckenKnopf(new QPushButton(QStringLiteral("&Drucken …")))
    , DruckerHinweis(new QLabel)
    , NeuLadenKnopf(new QPushButton(QStringLiteral("&Neu laden")))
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
    Level->addItem(QStringLiteral("alle Level"), 0);
    for (int level = 1; level <= LevelAnzahl; ++level) {
        Level->addItem(
            QString::fromUtf8(LevelInfos[static_cast<std::size_t>(level - 1)].MenueText), level);
    }
    Art->addItem(QStringLiteral("alle Aufgabenarten"), 0);
    for (const TAufgabenartInfo &info : Aufgabenarten) {
        Art->addItem(Q(MenueName(info)), info.Code);
    }
    Fortschritt->setFormat(QStringLiteral("Lernstände gelesen: %v von %m"));
    Fortschritt->hide();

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

    auto *csvMenue = new QMenu(CsvKnopf);
    csvMenue->addAction(
        QStringLiteral("Was die &Tabelle zeigt …"), this, [this] { CsvFragen(false); });
    csvMenue->addAction(QStringLiteral("&Alle Züge …"), this, [this] { CsvFragen(true); });
    CsvKnopf->setMenu(csvMenue);
    auto *schliessen = new QPushButton(QStringLiteral("&Schließen"));
    // Return belongs to the table: it opens the child.
    NeuLadenKnopf->setToolTip(QStringLiteral("Die Lernstände neu lesen (F5)"));
    for (QPushButton *knopf : {Ansehen, CsvKnopf, DruckenKnopf, NeuLadenKnopf, schliessen}) {
        knopf->setAutoDefault(false);
    }

    auto *filter = new QHBoxLayout;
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
    connect(Seit, &QDateEdit::dateChanged, this, [this] { Anzeigen(); });
    connect(Level, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
    connect(Art, &QComboBox::currentIndexChanged, this, [this] { Anzeigen(); });
    connect(Tabelle, &QTableWidget::activated, this,
        [this](const QModelIndex &index) { KindAnsehen(index.row()); });
    connect(Ansehen, &QPushButton::clicked, this, [this] { KindAnsehen(Tabelle->currentRow()); });
    connect(DruckenKnopf, &QPushButton::clicked, this, &TLernstandKlasseFenster::Drucken);
    connect(NeuLadenKnopf, &QPushButton::clicked, this, &TLernstandKlasseFenster::NeuLaden);
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
        &TLernstandKlasseFenster::NeuLaden);
    connect(druckauftrag, &TDruckauftrag::Gemeldet, this, &TLernstandKlasseFenster::Melden);
    connect(druckauftrag, &TDruckauftrag::Beendet, this,
        [this] { DruckenKnopf->setEnabled(KnoepfeFrei()); });
    FelderFreigeben(false);
}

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
    if (leser != nullptr) {
        leser->wait();
    }
}

void TLernstandKlasseFenster::Laden(const std::vector<std::string> &dateien,
    const std::string &quelle, QDate heute, const std::string &serverKlasse)
{
    this->dateien = dateien;
    ordner.clear();
    quellenName = quelle;
    this->heute = heute;
    klassenName = serverKlasse;
    serverOrt =
        dateien.size() == 1 && IstServerAdresse(dateien.front()) ? dateien.front() : std::string();
    setWindowTitle(KlassenTitel());
    {
        const QSignalBlocker sperre(Seit);
        Seit->setMaximumDate(heute);
        Seit->setDate(StandardFilter(heute).Seit);
    }
    Lesen();
}

void TLernstandKlasseFenster::OrdnerLaden(
    const std::string &ordner, const std::string &quelle, QDate heute)
{
    Laden(KlassenDateien(ordner), quelle, heute);
    this->ordner = ordner;
}

void TLernstandKlasseFenster::NeuLaden()
{
    if (leser != nullptr || !geladen) {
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
    geladen = false;
    FelderFreigeben(false);
    Kopf->setText(QStringLiteral("Lernstände aus %1").arg(Q(Sichtbar(quellenName))));
    Fortschritt->setRange(0, static_cast<int>(dateien.size()));
    Fortschritt->setValue(0);
    Fortschritt->show();
    auto gelesen = std::make_shared<TKlasse>();
    leser = QThread::create([this, dateien = dateien, gelesen] {
        const auto fortschritt = [this](int fertig, int) {
            QMetaObject::invokeMethod(
                Fortschritt, [this, fertig] { Fortschritt->setValue(fertig); },
                Qt::QueuedConnection);
        };
        // A school's server is one source: on it each login is one child.
        if (!serverOrt.empty()) {
            *gelesen = SchulKlasseLesen(serverOrt, klassenName);
            fortschritt(1, 1);
        } else {
            *gelesen = KlasseLesen(dateien, fortschritt);
        }
    });
    leser->setParent(this);
    connect(leser, &QThread::finished, this, [this, gelesen] {
        klasse = std::move(*gelesen);
        leser->deleteLater();
        leser = nullptr;
        geladen = true;
        Fortschritt->hide();
        FelderFreigeben(true);
        DruckerPruefen();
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
        if (Tabelle->rowCount() > 0) {
            Tabelle->selectionModel()->setCurrentIndex(
                Tabelle->model()->index(0, KindSpalte), QItemSelectionModel::NoUpdate);
        }
        emit Geladen();
    });
    leser->start();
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
    const TKlassenStand stand = KlassenStand(klasse, Filter());
    // The order the teacher chose stays; at first, by name.
    const bool gewaehlt = Tabelle->isSortingEnabled();
    const int sortiert =
        gewaehlt ? Tabelle->horizontalHeader()->sortIndicatorSection() : KindSpalte;
    const Qt::SortOrder richtung =
        gewaehlt ? Tabelle->horizontalHeader()->sortIndicatorOrder() : Qt::AscendingOrder;
    Tabelle->setSortingEnabled(false);
    Tabelle->clear();
    QStringList koepfe = {QStringLiteral("Kind"), QStringLiteral("alle Aufgaben"),
        QStringLiteral("zuletzt geübt"), QStringLiteral("Hinweis")};
    for (int32_t art : stand.Arten) {
        koepfe << Q(ArtName(art));
    }
    Tabelle->setColumnCount(static_cast<int>(koepfe.size()));
    Tabelle->setHorizontalHeaderLabels(koepfe);
    Tabelle->setRowCount(static_cast<int>(stand.Zeilen.size() + klasse.NichtLesbar.size()));
    int zeile = 0;
    for (const TKlassenZeile &kindZeile : stand.Zeilen) {
        const TKind &kind = klasse.Kinder[kindZeile.Kind];
        auto *name = new TZelle(Q(KindName(kind)));
        name->setData(KindRolle, static_cast<int>(kindZeile.Kind));
        name->setToolTip(Q(Sichtbar(OrtZeigen(kind.Datei))));
        Tabelle->setItem(zeile, KindSpalte, name);
        Tabelle->setItem(zeile, SummeSpalte, ZahlenZelle(kindZeile.Summe));
        auto *zuletzt = new TZelle(kindZeile.Zuletzt.isValid()
                ? kindZeile.Zuletzt.toString(QStringLiteral("dd.MM.yyyy"))
                : QStringLiteral("nie"));
        zuletzt->setData(SortierRolle,
            kindZeile.Zuletzt.isValid() ? static_cast<double>(kindZeile.Zuletzt.toJulianDay())
                                        : 0.0);
        Tabelle->setItem(zeile, ZuletztSpalte, zuletzt);
        Tabelle->setItem(zeile, MarkenSpalte, new TZelle(MarkenText(kindZeile, heute)));
        for (std::size_t i = 0; i < stand.Arten.size(); ++i) {
            auto *zelle = ZahlenZelle(kindZeile.JeArt[i]);
            Tabelle->setItem(zeile, ErsteArtSpalte + static_cast<int>(i), zelle);
        }
        ++zeile;
    }
    for (const TNichtLesbar &datei : klasse.NichtLesbar) {
        auto *name = new TZelle(IstServerAdresse(datei.Datei)
                ? QStringLiteral("Schulserver")
                : Q(Sichtbar(QFileInfo(Q(datei.Datei)).fileName().toStdString())));
        name->setData(KindRolle, -1);
        name->setToolTip(Q(Sichtbar(OrtZeigen(datei.Datei))));
        const QString grund = Q(Sichtbar(datei.Grund));
        Tabelle->setItem(zeile, KindSpalte, name);
        // Below every child in every column that sorts by figures.
        for (int spalte = SummeSpalte; spalte < Tabelle->columnCount(); ++spalte) {
            auto *zelle = new TZelle(QString());
            zelle->setData(SortierRolle, -2.0);
            Tabelle->setItem(zeile, spalte, zelle);
        }
        Tabelle->item(zeile, SummeSpalte)->setText(QStringLiteral("nicht lesbar"));
        Tabelle->item(zeile, SummeSpalte)->setToolTip(grund);
        Tabelle->item(zeile, MarkenSpalte)->setText(grund);
        Tabelle->item(zeile, MarkenSpalte)->setToolTip(grund);
        Tabelle->item(zeile, MarkenSpalte)->setData(SortierRolle, QVariant());
        ++zeile;
    }
    Tabelle->setSortingEnabled(true);
    Tabelle->sortByColumn(sortiert < Tabelle->columnCount() ? sortiert : KindSpalte,
        sortiert < Tabelle->columnCount() ? richtung : Qt::AscendingOrder);
    Tabelle->resizeColumnsToContents();
    // A long reason does not push the kinds out of sight; it is in full in
    // the cell's tool tip.
    Tabelle->setColumnWidth(
        MarkenSpalte, std::min(Tabelle->columnWidth(MarkenSpalte), MarkenBreite));
}

int TLernstandKlasseFenster::KindInZeile(int zeile) const
{
    const QTableWidgetItem *name = Tabelle->item(zeile, KindSpalte);
    return name != nullptr ? name->data(KindRolle).toInt() : -1;
}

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
        if (!zuege.NichtLesbar.empty()) {
            if (fehler != nullptr) {
                *fehler = zuege.NichtLesbar.front().Grund;
            }
            return false;
        }
        csv = KlassenCsv(zuege, alle ? nullptr : &filter);
    }
    QSaveFile ziel(Q(datei));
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
    tabelle.Markenspalte = MarkenSpalte;
    for (int spalte = 0; spalte < Tabelle->columnCount(); ++spalte) {
        tabelle.Koepfe.push_back(Tabelle->horizontalHeaderItem(spalte)->text().toStdString());
    }
    for (int zeile = 0; zeile < Tabelle->rowCount(); ++zeile) {
        std::vector<TKlassenZelle> zellen;
        for (int spalte = 0; spalte < Tabelle->columnCount(); ++spalte) {
            const QTableWidgetItem *zelle = Tabelle->item(zeile, spalte);
            TKlassenZelle papier;
            if (zelle != nullptr) {
                papier.Text = zelle->text().toStdString();
                if (zelle->background().style() != Qt::NoBrush) {
                    papier.Farbe = zelle->background().color().rgb();
                }
            }
            zellen.push_back(std::move(papier));
        }
        tabelle.Zeilen.push_back(std::move(zellen));
    }
    return tabelle;
}

bool TLernstandKlasseFenster::KnoepfeFrei() const
{
    return geladen && DruckerHinweis->isHidden() && !FolgtAuftrag();
}

bool TLernstandKlasseFenster::DruckerPruefen()
{
    const bool da = !Warteschlangen->Drucker().empty();
    DruckerHinweis->setText(da ? QString() : QStringLiteral("Kein Drucker eingerichtet."));
    DruckerHinweis->setVisible(!da);
    DruckenKnopf->setEnabled(KnoepfeFrei());
    return da;
}

void TLernstandKlasseFenster::Drucken()
{
    if (!DruckerPruefen() || !geladen) {
        return;
    }
    const TKlassenTabelle tabelle = DruckTabelle();
    const auto wahl = DruckDialogFragen(
        this, Q(DruckName(heute)), KlassenSeiten(tabelle), QPageLayout::Landscape);
    if (wahl) {
        Schicken(wahl->Drucker, wahl->Auswahl, wahl->Optionen);
    }
}

void TLernstandKlasseFenster::Schicken(
    const std::string &drucker, const TSeitenAuswahl &auswahl, const TDruckOptionen &optionen)
{
    const TKlassenTabelle tabelle = DruckTabelle();
    const TSeitenAuswahl eineKopie {auswahl.Von, std::min(auswahl.Bis, KlassenSeiten(tabelle)), 1};
    TDruckstueck stueck;
    stueck.Titel = DruckName(heute);
    stueck.Seiten = eineKopie.Bis - eineKopie.Von + 1;
    stueck.Was = QStringLiteral("die Tabelle");
    stueck.PdfSchreiben = [tabelle, eineKopie](const std::string &datei, std::string *fehler) {
        std::string grund;
        if (!DruckSchriftenLaden(&grund)) {
            *fehler = grund;
            return false;
        }
        return KlassenTabellePdf(datei, tabelle, fehler, eineKopie);
    };
    TDruckOptionen quer = optionen;
    quer.Quer = true;
    druckauftrag->Schicken(*Warteschlangen, drucker, stueck, quer);
    DruckenKnopf->setEnabled(KnoepfeFrei());
}
