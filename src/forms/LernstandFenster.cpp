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

constexpr int BalkenBreite = 9;
constexpr int BalkenAbstand = 3;
constexpr int ChartHoehe = 30;
// Above and below the bars inside their row.
constexpr int ChartRand = 2;
// A day with tasks shows at least this high, however small beside the highest.
constexpr int KleinsterBalken = 2;
constexpr int FensterBreite = 800;
constexpr int FensterHoehe = 460;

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

// Each outcome's name in the legend and the chart's description.
constexpr std::array<const char *, AusgangAnzahl> AusgangNamen = {
    "richtig", "falsch", "gepasst, obwohl die Lösung auf dem Brett war", "Zeit abgelaufen"};

TAusgang AusgangNr(int nr)
{
    return static_cast<TAusgang>(nr);
}

// What the chart shows, for its tooltip and for a screen reader.
QString ChartBeschreibung(const TArtStand &stand)
{
    QStringList tage;
    for (int tag = 0; tag < ChartTage; ++tag) {
        const TAusgaenge &an = stand.Tage[static_cast<std::size_t>(tag)];
        if (an.Summe() == 0) {
            continue;
        }
        const int vor = ChartTage - 1 - tag;
        QString text = vor == 0 ? QStringLiteral("heute")
            : vor == 1          ? QStringLiteral("gestern")
                                : QStringLiteral("vor %1 Tagen").arg(vor);
        text += QStringLiteral(": %1 Aufgaben").arg(an.Summe());
        for (int nr = 0; nr < AusgangAnzahl; ++nr) {
            if (an.Zahl[static_cast<std::size_t>(nr)] > 0) {
                text += QStringLiteral(", %1 %2")
                            .arg(an.Zahl[static_cast<std::size_t>(nr)])
                            .arg(QString::fromUtf8(AusgangNamen[static_cast<std::size_t>(nr)]));
            }
        }
        tage << text;
    }
    return tage.isEmpty() ? QStringLiteral("In den letzten %1 Tagen nicht geübt").arg(ChartTage)
                          : tage.join(QStringLiteral("; "));
}

QString LegendeText(int hoechster)
{
    QString text;
    for (int nr = 0; nr < AusgangAnzahl; ++nr) {
        text +=
            QStringLiteral("<span style=\"color:%1; font-size:16px\">&#9632;</span>&nbsp;%2"
                           "&nbsp;&nbsp;&nbsp; ")
                .arg(AusgangFarbe(AusgangNr(nr)).name(),
                    QString::fromUtf8(AusgangNamen[static_cast<std::size_t>(nr)]).toHtmlEscaped());
    }
    return text
        + QStringLiteral("<br>Ein ganzer Balken sind %1 %2 an einem Tag, in jeder Zeile gleich.")
              .arg(hoechster)
              .arg(hoechster == 1 ? QStringLiteral("Aufgabe") : QStringLiteral("Aufgaben"));
}

} // namespace

QColor AusgangFarbe(TAusgang ausgang)
{
    switch (ausgang) {
    case TAusgang::Richtig:
        return {0, 150, 0};
    case TAusgang::Falsch:
        return {215, 50, 40};
    case TAusgang::Gepasst:
        return {235, 160, 0};
    case TAusgang::ZeitAbgelaufen:
        return {70, 100, 200};
    }
    return Qt::black;
}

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
    return {ChartTage * (BalkenBreite + BalkenAbstand) + BalkenAbstand, ChartHoehe};
}

std::array<int, AusgangAnzahl> TTageBalken::Stapel(int tag) const
{
    std::array<int, AusgangAnzahl> hoehen {};
    const TAusgaenge &an = stand.Tage[static_cast<std::size_t>(tag)];
    const int alle = an.Summe();
    if (alle == 0) {
        return hoehen;
    }
    const int platz = height() - 2 * ChartRand;
    const int ganz = std::max(KleinsterBalken,
        static_cast<int>(std::lround(static_cast<double>(platz) * alle / hoechster)));
    // Each outcome's top from the running sum: the parts add up to the bar.
    int summe = 0;
    int unten = 0;
    for (std::size_t nr = 0; nr < hoehen.size(); ++nr) {
        summe += an.Zahl[nr];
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
        const int x = BalkenAbstand + tag * (BalkenBreite + BalkenAbstand);
        int y = boden;
        const std::array<int, AusgangAnzahl> hoehen = Stapel(tag);
        for (int nr = 0; nr < AusgangAnzahl; ++nr) {
            const int h = hoehen[static_cast<std::size_t>(nr)];
            y -= h;
            maler.fillRect(x, y, BalkenBreite, h, AusgangFarbe(AusgangNr(nr)));
        }
    }
}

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

    Tabelle->setHorizontalHeaderLabels(
        {QStringLiteral("Aufgabenart"), QStringLiteral("Aufgaben"), QStringLiteral("richtig"),
            QStringLiteral("falsch"), QStringLiteral("gepasst"), QStringLiteral("Zeit abgelaufen"),
            QStringLiteral("übliche Zeit"), QStringLiteral("letzte %1 Tage").arg(ChartTage)});
    Tabelle->horizontalHeaderItem(GepasstSpalte)
        ->setToolTip(QStringLiteral("gepasst, obwohl die Lösung auf dem Brett war"));
    Tabelle->horizontalHeaderItem(ZeitSpalte)
        ->setToolTip(QStringLiteral("So lange hast du für eine Aufgabe meistens gebraucht "
                                    "(der Median)"));
    Tabelle->horizontalHeaderItem(ChartSpalte)
        ->setToolTip(QStringLiteral("Aufgaben je Tag, heute ganz rechts"));
    Tabelle->verticalHeader()->hide();
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tabelle->horizontalHeader()->setSectionResizeMode(ArtSpalte, QHeaderView::Stretch);
    Tabelle->setToolTip(QStringLiteral("Eingabetaste oder Doppelklick: diese Aufgabenart spielen"));
    for (QLabel *text : {Kopf, Hinweis, Ueben}) {
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
    }
    Hinweis->hide();
    Legende->setTextFormat(Qt::RichText);
    Legende->setWordWrap(true);

    auto *knoepfe = new QDialogButtonBox;
    knoepfe->addButton(Spielen, QDialogButtonBox::AcceptRole);
    QPushButton *schliessen =
        knoepfe->addButton(QStringLiteral("S&chließen"), QDialogButtonBox::RejectRole);
    // Return plays the kind selected, wherever the focus is.
    Spielen->setDefault(true);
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
    connect(Tabelle, &QTableWidget::currentCellChanged, this,
        [this](int zeile) { Spielen->setEnabled(zeile >= 0); });
}

void TLernstandFenster::Waehlen(int zeile)
{
    if (zeile >= 0 && zeile < static_cast<int>(staende.size())) {
        gewaehlt = staende[static_cast<std::size_t>(zeile)].Art;
        accept();
    }
}

const TTageBalken *TLernstandFenster::Balken(int zeile) const
{
    return dynamic_cast<const TTageBalken *>(Tabelle->cellWidget(zeile, ChartSpalte));
}

void TLernstandFenster::Laden(const std::string &datei, const std::string &wer, QDate heute,
    bool pausiert, const std::string &login, const std::string &server)
{
    gewaehlt = 0;
    staende.clear();
    Tabelle->setRowCount(0);
    Hinweis->clear();
    Hinweis->setToolTip({});
    Hinweis->hide();
    Legende->clear();
    Ueben->clear();
    if (datei.empty()) {
        Kopf->setText(
            QStringLiteral("Der Lernstand ist abgeschaltet (Lernstand=nein in wumpel.cfg)."));
        Tabelle->hide();
        return;
    }
    std::string fehler;
    std::string serverFehler;
    if (!(server.empty()
                ? SpielerStandLesen(datei, wer, heute, staende, &fehler, login)
                : SchulStandLesen(datei, server, wer, heute, staende, serverFehler, &fehler))) {
        // Said in the window: an empty table would tell the child that
        // nothing was ever practised.
        std::fprintf(stderr, "Zifferlix: %s\n", fehler.c_str());
        Kopf->setText(QString::fromStdString(
            "Der Lernstand von " + wer + " kann gerade nicht gelesen werden."));
        Hinweis->setText(QString::fromStdString(fehler));
        Hinweis->show();
        Tabelle->hide();
        Protokollieren({"Lernstand", "Fehler", fehler});
        return;
    }
    Tabelle->show();
    if (pausiert) {
        Hinweis->setText(QStringLiteral("Der Lernstand ist gerade pausiert: Was du zuletzt "
                                        "gespielt hast, ist noch nicht gespeichert und fehlt "
                                        "hier noch."));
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
    if (!Hinweis->isHidden()) {
        Protokollieren({"Lernstand", "Hinweis", Hinweis->text().toStdString()});
    }
    Kopf->setText(QString::fromStdString(staende.empty()
            ? "Hier steht, was " + wer + " geübt hat, sobald du eine Partie gespielt hast."
            : "Das hat " + wer + " geübt:"));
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
        Tabelle->setCellWidget(zeile, ChartSpalte, new TTageBalken(stand, hoechster));
        Tabelle->setRowHeight(zeile, ChartHoehe + 4);
        Protokollieren({"Lernstand", std::to_string(stand.Art), std::to_string(stand.Anzahl),
            std::to_string(stand.ProzentRichtig()), SekundenText(stand.MedianSekunden)});
    }
    Tabelle->resizeColumnsToContents();
    if (!staende.empty()) {
        Legende->setText(LegendeText(hoechster));
        // Return plays the first kind to practise, or the first kind.
        const std::vector<int32_t> vorschlag = UebenVorschlag(staende);
        int zeile = 0;
        for (int i = 0; !vorschlag.empty() && i < static_cast<int>(staende.size()); ++i) {
            zeile = staende[static_cast<std::size_t>(i)].Art == vorschlag.front() ? i : zeile;
        }
        Tabelle->setCurrentCell(zeile, ArtSpalte);
        Tabelle->setFocus();
    }
    const std::string ueben = UebenText(staende);
    Ueben->setText(QString::fromStdString(ueben));
    Protokollieren({"Lernstand", ueben});
}
