#include "LernstandFenster.h"

#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "Protokoll.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int BalkenBreite = 9;
constexpr int BalkenAbstand = 3;
constexpr int ChartHoehe = 28;
constexpr int FensterBreite = 640;
constexpr int FensterHoehe = 420;

const QColor RichtigFarbe(0, 150, 0);
const QColor RestFarbe(220, 80, 60);

enum Spalte { ArtSpalte, AnzahlSpalte, RichtigSpalte, ZeitSpalte, ChartSpalte, SpaltenAnzahl };

} // namespace

TTageBalken::TTageBalken(const TArtStand &stand, QWidget *eltern)
    : QWidget(eltern)
    , stand(stand)
{
    setToolTip(QStringLiteral("Aufgaben der letzten %1 Tage, grün: richtig").arg(ChartTage));
}

QSize TTageBalken::sizeHint() const
{
    return {ChartTage * (BalkenBreite + BalkenAbstand) + BalkenAbstand, ChartHoehe};
}

void TTageBalken::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    const int hoehe = height() - 4;
    const int boden = height() - 2;
    const int hoechster = std::max(1, *std::max_element(stand.Tage.begin(), stand.Tage.end()));
    maler.setPen(palette().color(QPalette::Mid));
    maler.drawLine(0, boden, width(), boden);
    maler.setPen(Qt::NoPen);
    for (int tag = 0; tag < ChartTage; ++tag) {
        const int alle = stand.Tage[static_cast<std::size_t>(tag)];
        const int richtig = stand.TageRichtig[static_cast<std::size_t>(tag)];
        const int x = BalkenAbstand + tag * (BalkenBreite + BalkenAbstand);
        const int hAlle = alle == 0 ? 0 : std::max(2, hoehe * alle / hoechster);
        const int hRichtig = alle == 0 ? 0 : hAlle * richtig / alle;
        maler.fillRect(x, boden - hAlle, BalkenBreite, hAlle - hRichtig, RestFarbe);
        maler.fillRect(x, boden - hRichtig, BalkenBreite, hRichtig, RichtigFarbe);
    }
}

TLernstandFenster::TLernstandFenster(QWidget *eltern)
    : QDialog(eltern)
    , Kopf(new QLabel)
    , Tabelle(new QTableWidget(0, SpaltenAnzahl))
    , Ueben(new QLabel)
{
    setWindowTitle(QStringLiteral("Lernstand"));
    setFont(FensterSchrift());
    resize(FensterBreite, FensterHoehe);

    Tabelle->setHorizontalHeaderLabels(
        {QStringLiteral("Aufgabenart"), QStringLiteral("Aufgaben"), QStringLiteral("richtig"),
            QStringLiteral("übliche Zeit"), QStringLiteral("letzte %1 Tage").arg(ChartTage)});
    Tabelle->verticalHeader()->hide();
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle->horizontalHeader()->setSectionResizeMode(ArtSpalte, QHeaderView::Stretch);
    Tabelle->setToolTip(QStringLiteral("Doppelklick: diese Aufgabenart spielen"));
    Ueben->setWordWrap(true);
    Ueben->setTextFormat(Qt::PlainText);
    Kopf->setTextFormat(Qt::PlainText);

    auto *knoepfe = new QDialogButtonBox;
    QPushButton *schliessen =
        knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Kopf);
    layout->addWidget(Tabelle, 1);
    layout->addWidget(Ueben);
    layout->addWidget(knoepfe);

    connect(Tabelle, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (zeile >= 0 && zeile < static_cast<int>(staende.size())) {
            gewaehlt = staende[static_cast<std::size_t>(zeile)].Art;
            accept();
        }
    });
}

void TLernstandFenster::Laden(const std::string &datei, const std::string &wer, QDate heute)
{
    gewaehlt = 0;
    staende.clear();
    Tabelle->setRowCount(0);
    if (datei.empty()) {
        Kopf->setText(
            QStringLiteral("Der Lernstand ist abgeschaltet (Lernstand=nein in wumpel.cfg)."));
        Ueben->clear();
        return;
    }
    TArtZaehler zaehler(heute);
    std::string fehler;
    // A file not yet written is an empty record.
    if (!ZuegeLesen(
            datei, {}, [&](const TZugZeile &zug) { zaehler.Hinzufuegen(zug); }, &fehler)
        && QFileInfo::exists(QString::fromStdString(datei))) {
        std::fprintf(stderr, "Zifferlix: %s\n", fehler.c_str());
    }
    staende = zaehler.Ergebnis();
    Kopf->setText(QString::fromStdString(staende.empty()
            ? "Hier steht, was " + wer + " geübt hat, sobald du eine Partie gespielt hast."
            : "Das hat " + wer + " geübt:"));
    Tabelle->setRowCount(static_cast<int>(staende.size()));
    for (int zeile = 0; zeile < static_cast<int>(staende.size()); ++zeile) {
        const TArtStand &stand = staende[static_cast<std::size_t>(zeile)];
        const auto zelle = [&](int spalte, const std::string &text, bool rechts) {
            auto *eintrag = new QTableWidgetItem(QString::fromStdString(text));
            eintrag->setTextAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            Tabelle->setItem(zeile, spalte, eintrag);
        };
        zelle(ArtSpalte, ArtName(stand.Art), false);
        zelle(AnzahlSpalte, std::to_string(stand.Anzahl), true);
        zelle(RichtigSpalte, std::to_string(stand.ProzentRichtig()) + " %", true);
        zelle(ZeitSpalte, SekundenText(stand.MedianSekunden), true);
        Tabelle->setCellWidget(zeile, ChartSpalte, new TTageBalken(stand));
        Tabelle->setRowHeight(zeile, ChartHoehe + 4);
        Protokollieren({"Lernstand", std::to_string(stand.Art), std::to_string(stand.Anzahl),
            std::to_string(stand.ProzentRichtig()), SekundenText(stand.MedianSekunden)});
    }
    Tabelle->resizeColumnToContents(ChartSpalte);
    const std::string ueben = UebenText(UebenVorschlag(staende));
    Ueben->setText(QString::fromStdString(ueben));
    Protokollieren({"Lernstand", ueben});
}
