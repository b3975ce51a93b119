/*
 * Shows what a child has practised as a table, one row for each kind of task with its outcomes,
 * usual time and a small painted chart, and lets a kind be chosen to play. Zeigen is given the
 * standings, Laden reads them; both empty the window first and, if there is something to show,
 * leave the rest to Fuellen. Row numbers are indexes into `staende`, which is how Waehlen turns a
 * row into a kind. The charts share one scale, so their bars can be compared between rows.
 * FuerLehrkraft has to be called before filling, as the wording is chosen then.
 */
#include "LernstandFenster.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Protokoll.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// One day takes bar plus gap, 12 pixels; sizeHint and paintEvent both count on this.
constexpr int BalkenBreite = 9;
constexpr int BalkenAbstand = 3;
constexpr int ChartHoehe = 30;
// Above and below the bars inside their row.
constexpr int ChartRand = 2;
// A day with tasks shows at least this high, however small beside the highest.
constexpr int KleinsterBalken = 2;
constexpr int FensterBreite = 800;
constexpr int FensterHoehe = 460;

// The constructor builds the header texts in this order, with the four outcomes from RichtigSpalte
// on in the order of TAusgang. A column moved here must move there too. SpaltenAnzahl is not a
// column but their number.
enum Spalte {
    ArtSpalte,
    AnzahlSpalte,
    RichtigSpalte,
    FalschSpalte,
    GepasstSpalte,
    ZeitAbgelaufenSpalte,
    ZeitSpalte,
    ChartSpalte,
    SpaltenAnzahl
};

// Each outcome as the window shows it, in the order of TAusgang: its colour
// in the charts and the legend, that colour's name for a screen reader, its
// name in a column's header and a row's chart, and in the legend.
struct TAusgangBild
{
    // Kept as a plain number so that the table below can be constexpr; AusgangFarbe makes the
    // QColor.
    QRgb farbe;
    const char *farbName;
    const char *kurz;
    const char *name;
};
// Indexed by the value of TAusgang, so rows must not be reordered on their own. The array's size
// comes from AusgangAnzahl: an outcome added there without a row here would compile and leave its
// texts null.
constexpr std::array<TAusgangBild, AusgangAnzahl> AusgangBilder = {{
    {qRgb(0, 150, 0), "grün", "richtig", "richtig"},
    {qRgb(215, 50, 40), "rot", "falsch", "falsch"},
    {qRgb(235, 160, 0), "orange", "gepasst", "gepasst, obwohl die Lösung auf dem Brett war"},
    {qRgb(70, 100, 200), "blau", "Zeit abgelaufen", "Zeit abgelaufen"},
}};

// `nr` is not checked and must lie between 0 and AusgangAnzahl - 1. The texts are UTF-8, so
// callers read them with fromUtf8.
const TAusgangBild &AusgangBild(int nr)
{
    return AusgangBilder[static_cast<std::size_t>(nr)];
}

TAusgang AusgangNr(int nr)
{
    return static_cast<TAusgang>(nr);
}

QString AufgabenText(int anzahl)
{
    return QString::fromStdString(ZahlWort(anzahl, "Aufgabe", "Aufgaben"));
}

// "7 Aufgaben, 4 richtig, 1 falsch": the outcomes that happened, by their
// short names or (`ausfuehrlich`) the legend's.
QString AusgaengeText(const TAusgaenge &an, bool ausfuehrlich)
{
    QString text = AufgabenText(an.Summe());
    for (int nr = 0; nr < AusgangAnzahl; ++nr) {
        const int zahl = an.Zahl[static_cast<std::size_t>(nr)];
        if (zahl > 0) {
            const TAusgangBild &bild = AusgangBild(nr);
            text += QStringLiteral(", %1 %2").arg(
                QString::number(zahl), QString::fromUtf8(ausfuehrlich ? bild.name : bild.kurz));
        }
    }
    return text;
}

// What the chart shows day by day, for its tooltip and for a screen reader.
QString ChartBeschreibung(const TArtStand &stand)
{
    QStringList tage;
    for (int tag = 0; tag < ChartTage; ++tag) {
        const TAusgaenge &an = stand.Tage[static_cast<std::size_t>(tag)];
        if (an.Summe() == 0) {
            continue;
        }
        // The last entry of `Tage` is today. With ten days, index 9 gives 0, "heute", index 8
        // gives "gestern" and index 6 gives "vor 3 Tagen". Days without tasks were skipped above.
        const int vor = ChartTage - 1 - tag;
        const QString wann = vor == 0 ? QStringLiteral("heute")
            : vor == 1                ? QStringLiteral("gestern")
                                      : QStringLiteral("vor %1 Tagen").arg(vor);
        tage << wann + QStringLiteral(": ") + AusgaengeText(an, true);
    }
    return tage.isEmpty() ? QStringLiteral("In den letzten %1 Tagen nicht geübt").arg(ChartTage)
                          : tage.join(QStringLiteral("; "));
}

// The chart in one sentence, the days added up, as its cell of the table
// says it to a screen reader: "letzte 10 Tage: 7 Aufgaben, 4 richtig, ...".
QString ChartSumme(const TArtStand &stand)
{
    TAusgaenge summe;
    for (const TAusgaenge &an : stand.Tage) {
        for (std::size_t nr = 0; nr < summe.Zahl.size(); ++nr) {
            summe.Zahl[nr] += an.Zahl[nr];
        }
    }
    // Uses the short names to stay one brief sentence; ChartBeschreibung has the long ones, day by
    // day.
    return QStringLiteral("letzte %1 Tage: %2")
        .arg(QString::number(ChartTage),
            summe.Summe() == 0 ? QStringLiteral("nicht geübt") : AusgaengeText(summe, false));
}

QString SkalaText(int hoechster)
{
    // Verb and noun must agree with the number, so 1 takes "ist" and other values "sind".
    // `hoechster` must be the value the charts were scaled with, or the sentence is untrue.
    return QStringLiteral("Ein ganzer Balken %1 %2 an einem Tag, in jeder Zeile gleich.")
        .arg(hoechster == 1 ? QStringLiteral("ist") : QStringLiteral("sind"),
            AufgabenText(hoechster));
}

// The legend as it is shown: a square of each outcome's colour before its name.
QString LegendeText(int hoechster)
{
    QString text;
    for (int nr = 0; nr < AusgangAnzahl; ++nr) {
        // The label shows rich text, so names are escaped. The colour goes in as hex text, for
        // example "#009600" for the green of 0, 150, 0, and comes from the function that also
        // colours the bars.
        text += QStringLiteral("<span style=\"color:%1; font-size:16px\">&#9632;</span>&nbsp;%2"
                               "&nbsp;&nbsp;&nbsp; ")
                    .arg(AusgangFarbe(AusgangNr(nr)).name(),
                        QString::fromUtf8(AusgangBild(nr).name).toHtmlEscaped());
    }
    return text + QStringLiteral("<br>") + SkalaText(hoechster).toHtmlEscaped();
}

// The legend as a screen reader says it: the squares by their colours' names.
QString LegendeVorlesen(int hoechster)
{
    QStringList farben;
    for (int nr = 0; nr < AusgangAnzahl; ++nr) {
        farben << QStringLiteral("%1: %2").arg(
            QString::fromUtf8(AusgangBild(nr).farbName), QString::fromUtf8(AusgangBild(nr).name));
    }
    return farben.join(QStringLiteral("; ")) + QStringLiteral(". ") + SkalaText(hoechster);
}

} // namespace

QColor AusgangFarbe(TAusgang ausgang)
{
    return QColor::fromRgb(AusgangBild(static_cast<int>(ausgang)).farbe);
}

// `hoechster` is the highest number of tasks on one day over all rows. It is raised to at least 1
// because Stapel divides by it.
TTageBalken::TTageBalken(const TArtStand &stand, int hoechster, QWidget *eltern)
    : QWidget(eltern)
    , stand(stand)
    , hoechster(std::max(1, hoechster))
{
    // The colours stay true on a selected row.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    const QString beschreibung = ChartBeschreibung(stand);
    setToolTip(beschreibung);
    setAccessibleName(QStringLiteral("letzte %1 Tage").arg(ChartTage));
    setAccessibleDescription(beschreibung);
}

QSize TTageBalken::sizeHint() const
{
    // A gap stands before each bar and one after the last: ten days need 10 * (9 + 3) + 3 = 123
    // pixels.
    return {ChartTage * (BalkenBreite + BalkenAbstand) + BalkenAbstand, ChartHoehe};
}

// Gives the height in pixels of each outcome's part for one day, from the bottom up in the order
// of TAusgang. A day without tasks gives zeros, which also keeps the division by `alle` below from
// meeting 0.
std::array<int, AusgangAnzahl> TTageBalken::Stapel(int tag) const
{
    std::array<int, AusgangAnzahl> hoehen {};
    const TAusgaenge &an = stand.Tage[static_cast<std::size_t>(tag)];
    const int alle = an.Summe();
    if (alle == 0) {
        return hoehen;
    }
    const int platz = height() - 2 * ChartRand;
    // At a height of 30 there are 26 pixels for bars. With a highest day of 40, a day with 20
    // tasks gets 13; a day with one would get 0.65, rounded to 1, and is raised to 2. A day must
    // not exceed `hoechster`, or its bar outgrows the row.
    const int ganz = std::max(KleinsterBalken,
        static_cast<int>(std::lround(static_cast<double>(platz) * alle / hoechster)));
    // Each outcome's top from the running sum: the parts add up to the bar.
    int summe = 0;
    int unten = 0;
    for (std::size_t nr = 0; nr < hoehen.size(); ++nr) {
        summe += an.Zahl[nr];
        // Rounds the running sum, not each part. A bar of 10 pixels with three outcomes of one
        // task each has its tops at 3, 7 and 10, so the parts are 3, 4 and 3; rounded one by one
        // they would be 3 each and leave the bar a pixel short.
        const int oben = static_cast<int>(std::lround(static_cast<double>(ganz) * summe / alle));
        hoehen[nr] = oben - unten;
        unten = oben;
    }
    return hoehen;
}

void TTageBalken::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    const int boden = height() - ChartRand;
    maler.setPen(palette().color(QPalette::Mid));
    maler.drawLine(0, boden, width(), boden);
    for (int tag = 0; tag < ChartTage; ++tag) {
        // The oldest day stands on the left: day 0 begins at 3, day 1 at 15.
        const int x = BalkenAbstand + tag * (BalkenBreite + BalkenAbstand);
        int y = boden;
        const std::array<int, AusgangAnzahl> hoehen = Stapel(tag);
        for (int nr = 0; nr < AusgangAnzahl; ++nr) {
            const int h = hoehen[static_cast<std::size_t>(nr)];
            // fillRect draws downwards from `y`, so `y` is moved up by the part's height first.
            // The lowest part then ends just above the base line.
            y -= h;
            maler.fillRect(x, y, BalkenBreite, h, AusgangFarbe(AusgangNr(nr)));
        }
    }
}

// Builds the empty window; rows come with Zeigen or Laden. The widgets are made without a parent
// and get one when they are put into the layout or the button box.
TLernstandFenster::TLernstandFenster(QWidget *eltern)
    : QDialog(eltern)
    , Kopf(new QLabel)
    , Hinweis(new QLabel)
    , Tabelle(new QTableWidget(0, SpaltenAnzahl))
    , Legende(new QLabel)
    , Ueben(new QLabel)
    , Spielen(new QPushButton(QStringLiteral("&Spielen")))
{
    setWindowTitle(QStringLiteral("Lernstand"));
    setFont(FensterSchrift());
    resize(FensterBreite, FensterHoehe);

    QStringList koepfe {QStringLiteral("Aufgabenart"), QStringLiteral("Aufgaben")};
    for (int nr = 0; nr < AusgangAnzahl; ++nr) {
        koepfe << QString::fromUtf8(AusgangBild(nr).kurz);
    }
    koepfe << QStringLiteral("übliche Zeit") << QStringLiteral("letzte %1 Tage").arg(ChartTage);
    // Must come before the tooltips: horizontalHeaderItem returns null for a column whose header
    // has not been set.
    Tabelle->setHorizontalHeaderLabels(koepfe);
    Tabelle->horizontalHeaderItem(GepasstSpalte)
        ->setToolTip(QString::fromUtf8(AusgangBild(static_cast<int>(TAusgang::Gepasst)).name));
    Tabelle->horizontalHeaderItem(ZeitSpalte)
        ->setToolTip(QStringLiteral("So lange hast du für eine Aufgabe meistens gebraucht "
                                    "(der Median)"));
    Tabelle->horizontalHeaderItem(ChartSpalte)
        ->setToolTip(QStringLiteral("Aufgaben je Tag, heute ganz rechts"));
    Tabelle->setAccessibleName(QStringLiteral("Lernstand nach Aufgabenart"));
    Tabelle->verticalHeader()->hide();
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // After the call for all columns, which would otherwise overwrite this one. The kind's name
    // takes the width left over.
    Tabelle->horizontalHeader()->setSectionResizeMode(ArtSpalte, QHeaderView::Stretch);
    Tabelle->setToolTip(QStringLiteral("Eingabetaste oder Doppelklick: diese Aufgabenart spielen"));
    // These labels show names and error texts from elsewhere; as plain text, angle brackets in
    // them appear as written and are not read as markup.
    for (QLabel *text : {Kopf, Hinweis, Ueben}) {
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
    }
    Hinweis->hide();
    Legende->setTextFormat(Qt::RichText);
    Legende->setWordWrap(true);

    auto *knoepfe = new QDialogButtonBox;
    // The box's `accepted` signal is left unconnected. Playing goes through Waehlen, which has to
    // note the kind before the dialog closes.
    knoepfe->addButton(Spielen, QDialogButtonBox::AcceptRole);
    QPushButton *schliessen =
        knoepfe->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    // Return plays the kind selected, wherever the focus is.
    Spielen->setDefault(true);
    // Qt makes an autoDefault button the default while it has the focus; Return on this one would
    // then close the window instead of playing.
    schliessen->setAutoDefault(false);
    Spielen->setEnabled(false);
    connect(Spielen, &QPushButton::clicked, this, [this] { Waehlen(Tabelle->currentRow()); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Kopf);
    layout->addWidget(Hinweis);
    layout->addWidget(Tabelle, 1);
    layout->addWidget(Legende);
    layout->addWidget(Ueben);
    layout->addWidget(knoepfe);

    connect(Tabelle, &QTableWidget::cellDoubleClicked, this,
        [this](int zeile, int) { Waehlen(zeile); });
    // Qt gives row -1 when no cell is current, which switches the button off again.
    connect(Tabelle, &QTableWidget::currentCellChanged, this,
        [this](int zeile) { Spielen->setEnabled(zeile >= 0); });
}

// Changes the two tooltips at once; `anrede` takes effect when Laden or Fuellen next write their
// texts, and Leeren does not reset it.
void TLernstandFenster::FuerLehrkraft()
{
    anrede = TAnrede::Lehrkraft;
    Tabelle->horizontalHeaderItem(ZeitSpalte)
        ->setToolTip(QStringLiteral("So lange dauerte eine Aufgabe meistens (der Median)"));
    Tabelle->setToolTip({});
}

void TLernstandFenster::Waehlen(int zeile)
{
    // The test also covers -1, which currentRow gives without a selection. `gewaehlt` is set
    // before accept, so it is ready when the dialog returns; closed in another way, it keeps the 0
    // from Leeren.
    if (zeile >= 0 && zeile < static_cast<int>(staende.size())) {
        gewaehlt = staende[static_cast<std::size_t>(zeile)].Art;
        accept();
    }
}

const TTageBalken *TLernstandFenster::Balken(int zeile) const
{
    // Null for a row without a chart, so callers have to check.
    return dynamic_cast<const TTageBalken *>(Tabelle->cellWidget(zeile, ChartSpalte));
}

// Resets what an earlier filling left, including the choice. Removing the rows also deletes their
// items and charts. `Kopf` and the table's visibility stay as they are, and the callers set both
// afterwards.
void TLernstandFenster::Leeren()
{
    gewaehlt = 0;
    staende.clear();
    Tabelle->setRowCount(0);
    Hinweis->clear();
    Hinweis->setToolTip({});
    Hinweis->hide();
    Legende->clear();
    Legende->setAccessibleName({});
    Ueben->clear();
}

void TLernstandFenster::Zeigen(const std::vector<TArtStand> &staende, const std::string &wer)
{
    Leeren();
    // `this->` is needed because the parameter has the member's name.
    this->staende = staende;
    // An earlier Laden may have hidden the table.
    Tabelle->show();
    Fuellen(wer);
}

void TLernstandFenster::Laden(const std::string &datei, const std::string &wer, QDate heute,
    bool pausiert, const std::string &login, const std::string &server)
{
    Leeren();
    // No file means that the record is switched off. That is said in the heading, and nothing is
    // read.
    if (datei.empty()) {
        Kopf->setText(
            QStringLiteral("Der Lernstand ist abgeschaltet (Lernstand=nein in wumpel.cfg)."));
        Tabelle->hide();
        return;
    }
    std::string fehler;
    std::string serverFehler;
    // Without a server only the file is read, and `login` matters only then. With one, a true
    // result can still leave a text in `serverFehler`: the rows are shown and a note says what
    // they lack. False means that there is nothing to show.
    if (!(server.empty()
                ? SpielerStandLesen(datei, wer, heute, staende, &fehler, login)
                : SchulStandLesen(datei, server, wer, heute, staende, serverFehler, &fehler))) {
        // Said in the window: an empty table would tell the child that
        // nothing was ever practised.
        std::fprintf(stderr, "Zifferlix: %s\n", fehler.c_str());
        Kopf->setText(QString::fromStdString(
            "Der Lernstand von " + Sichtbar(wer) + " kann gerade nicht gelesen werden."));
        Hinweis->setText(QString::fromStdString(fehler));
        Hinweis->show();
        Tabelle->hide();
        Protokollieren({"Lernstand", "Fehler", fehler});
        return;
    }
    Tabelle->show();
    // There is room for one note: the pause goes first, and a server error is shown only without
    // it.
    if (pausiert) {
        Hinweis->setText(anrede == TAnrede::Kind
                ? QStringLiteral("Der Lernstand ist gerade pausiert: Was du zuletzt gespielt "
                                 "hast, ist noch nicht gespeichert und fehlt hier noch.")
                : QStringLiteral("Der Lernstand ist gerade pausiert: Was zuletzt gespielt "
                                 "wurde, ist noch nicht gespeichert und fehlt hier noch."));
        Hinweis->show();
    } else if (!serverFehler.empty()) {
        // What was played here is shown; what other machines sent is not.
        std::fprintf(stderr, "Zifferlix: %s\n", serverFehler.c_str());
        Hinweis->setText(QString::fromStdString(
            "Der Schulserver kann gerade nicht gelesen werden: Hier steht nur, was auf diesem "
            "Rechner geübt wurde. ("
            + serverFehler + ")"));
        Hinweis->setToolTip(QString::fromStdString(serverFehler));
        Hinweis->show();
    }
    // isHidden, not isVisible: before the dialog itself is shown, isVisible would be false even
    // for a note that is set.
    if (!Hinweis->isHidden()) {
        Protokollieren({"Lernstand", "Hinweis", Hinweis->text().toStdString()});
    }
    Fuellen(wer);
}

// Expects `staende` to be set and the table emptied by Leeren. Without standings it writes only
// the heading and the line on practising; the legend stays blank.
void TLernstandFenster::Fuellen(const std::string &wer)
{
    const std::string name = Sichtbar(wer);
    const std::string sobald =
        anrede == TAnrede::Kind ? "du eine Partie gespielt hast." : "eine Partie gespielt ist.";
    Kopf->setText(QString::fromStdString(staende.empty()
            ? "Hier steht, was " + name + " geübt hat, sobald " + sobald
            : "Das hat " + name + " geübt:"));
    // Taken over all rows, not per row, which gives the charts their common scale.
    const int hoechster = HoechsterTag(staende);
    Tabelle->setRowCount(static_cast<int>(staende.size()));
    for (int zeile = 0; zeile < static_cast<int>(staende.size()); ++zeile) {
        const TArtStand &stand = staende[static_cast<std::size_t>(zeile)];
        const auto zelle = [&](int spalte, const std::string &text, bool rechts) {
            auto *eintrag = new QTableWidgetItem(QString::fromStdString(text));
            eintrag->setTextAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            Tabelle->setItem(zeile, spalte, eintrag);
        };
        const auto zahl = [&](int spalte, TAusgang ausgang) {
            zelle(spalte, std::to_string(stand.Ausgaenge[ausgang]), true);
        };
        zelle(ArtSpalte, ArtName(stand.Art), false);
        zelle(AnzahlSpalte, std::to_string(stand.Anzahl), true);
        zelle(RichtigSpalte,
            std::to_string(stand.Richtig()) + " (" + std::to_string(stand.ProzentRichtig()) + " %)",
            true);
        zahl(FalschSpalte, TAusgang::Falsch);
        zahl(GepasstSpalte, TAusgang::Gepasst);
        zahl(ZeitAbgelaufenSpalte, TAusgang::ZeitAbgelaufen);
        zelle(ZeitSpalte, SekundenText(stand.MedianSekunden), true);
        // The chart is painted; its cell says in words what it shows.
        auto *chart = new QTableWidgetItem;
        chart->setData(Qt::AccessibleTextRole, ChartSumme(stand));
        chart->setData(Qt::AccessibleDescriptionRole, ChartBeschreibung(stand));
        Tabelle->setItem(zeile, ChartSpalte, chart);
        // The cell holds both an item, for the screen reader's texts, and this widget, for the
        // eye. The table owns the two and deletes them with the row.
        Tabelle->setCellWidget(zeile, ChartSpalte, new TTageBalken(stand, hoechster));
        // The widget fills its cell, so its height need not be ChartHoehe; Stapel and paintEvent
        // measure it when painting.
        Tabelle->setRowHeight(zeile, ChartHoehe + 4);
        Protokollieren({"Lernstand", std::to_string(stand.Art), std::to_string(stand.Anzahl),
            std::to_string(stand.ProzentRichtig()), SekundenText(stand.MedianSekunden)});
    }
    Tabelle->resizeColumnsToContents();
    if (!staende.empty()) {
        Legende->setText(LegendeText(hoechster));
        Legende->setAccessibleName(LegendeVorlesen(hoechster));
        // Return plays the first kind to practise, or the first kind.
        const std::vector<int32_t> vorschlag = UebenVorschlag(staende);
        int zeile = 0;
        // The test for an empty suggestion stands in the loop's condition so that front() is not
        // called on an empty list. With kinds 3, 5 and 8 and 5 suggested first, `zeile` becomes 1;
        // without a match it stays 0.
        for (int i = 0; !vorschlag.empty() && i < static_cast<int>(staende.size()); ++i) {
            zeile = staende[static_cast<std::size_t>(i)].Art == vorschlag.front() ? i : zeile;
        }
        // Also fires currentCellChanged, which enables "Spielen".
        Tabelle->setCurrentCell(zeile, ArtSpalte);
        Tabelle->setFocus();
    }
    const std::string ueben = UebenText(staende, anrede);
    Ueben->setText(QString::fromStdString(ueben));
    Protokollieren({"Lernstand", ueben});
}
