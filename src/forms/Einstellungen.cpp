#include "Einstellungen.h"

#include "Aussehen.h"
#include "Farben.h"
#include "GanzeZahl.h"
#include "MyButtons.h"
#include "MyTools.h"
#include "Plattform.h"
#include "Spielstand.h"

#include <QColor>
#include <QInputDevice>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int ClientBreite = 506;
constexpr int ClientHoehe = 289;
constexpr int FensterLinks = 192;
constexpr int FensterOben = 109;

const std::string Computer = "PC";
const std::string Mensch = "Mensch";

// A field's height as laid out; on a touch screen at least FingerMillimeter.
constexpr int FeldHoehe = 21;
constexpr double FingerMillimeter = 9.0;

// Labels and fields are placed through the window, so that they grow with it
// when it is enlarged for fingers.
QLabel *NeuesLabel(TForm &form, const QString &text, QWidget *eltern, int links, int oben)
{
    auto *label = new QLabel(text, eltern);
    form.Verschieben(label, links, oben);
    form.Anpassen(label);
    return label;
}

QLineEdit *NeuesEdit(TForm &form, QWidget *eltern, int links, int oben, int breite)
{
    auto *edit = new QLineEdit(eltern);
    form.PlatzSetzen(edit, QRect(links, oben, breite, FeldHoehe));
    // Any length may be typed; what is stored is cut to 80 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// A name field: free to type in (window colour), or locked to the
// computer's name and greyed out.
void NamenFeld(QLineEdit *feld, const std::string &text, bool frei)
{
    feld->setText(QString::fromStdString(text));
    feld->setEnabled(frei);
    QPalette palette = feld->palette();
    palette.setColor(
        QPalette::Base, QColor::fromRgb(FarbeZuQRgb(frei ? clWindow : clInactiveCaptionText)));
    feld->setPalette(palette);
}

std::string Gespeichert(const QLineEdit *feld)
{
    return KurzText(feld->text().toStdString());
}

} // namespace

TEinstell::TEinstell(QWidget *eltern)
    : TForm(eltern)
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    // Fixed dialog border; system menu and close only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetColor(clBtnFace);
    setFont(FensterSchrift());
    // The client area is fixed whatever frame the system adds; the place of
    // a window is that of its frame.
    setFixedSize(ClientBreite, ClientHoehe);
    move(FensterLinks, FensterOben);

    SpielArtBox = new QGroupBox(QStringLiteral("Spielart"), this);
    PlatzSetzen(SpielArtBox, QRect(16, 16, 177, 105));
    SpielArt = new QButtonGroup(this);
    const QString arten[] = {QStringLiteral("&Mensch gegen Computer"),
        QStringLiteral("Mensch &gegen Mensch"), QStringLiteral("&Computer gegen Mensch")};
    for (int i = 0; i < 3; ++i) {
        // The items share the box below its caption evenly.
        auto *knopf = new QRadioButton(arten[i], SpielArtBox);
        PlatzSetzen(knopf, QRect(8, 14 + i * 29, 161, 29));
        SpielArt->addButton(knopf, i);
    }
    SpielArt->button(0)->setChecked(true);

    NamenBox = new QGroupBox(QStringLiteral("Namen der Spieler"), this);
    PlatzSetzen(NamenBox, QRect(224, 16, 265, 105));
    Label1 = NeuesLabel(*this, QStringLiteral("&1. Spieler"), NamenBox, 16, 24);
    Edit1 = NeuesEdit(*this, NamenBox, 72, 24, 177);
    Label1->setBuddy(Edit1);
    Label2 = NeuesLabel(*this, QStringLiteral("&2. Spieler"), NamenBox, 16, 64);
    Edit2 = NeuesEdit(*this, NamenBox, 72, 64, 177);
    Label2->setBuddy(Edit2);

    ZeitBox = new QGroupBox(QStringLiteral("maximale Bedenkzeit"), this);
    PlatzSetzen(ZeitBox, QRect(16, 144, 177, 73));
    Edit3 = NeuesEdit(*this, ZeitBox, 16, 16, 41);
    Edit3->setText(QStringLiteral("30"));
    Label6 = NeuesLabel(*this, QStringLiteral("0 für ein Spiel ohne Zeitlimit!"), ZeitBox, 16, 48);

    SpeedBox = new QGroupBox(QStringLiteral("Cursorgeschwindigkeit"), this);
    PlatzSetzen(SpeedBox, QRect(224, 144, 265, 73));
    TrackBar1 = new QSlider(Qt::Horizontal, SpeedBox);
    PlatzSetzen(TrackBar1, QRect(8, 16, 249, 25));
    TrackBar1->setRange(1, 7);
    TrackBar1->setValue(2);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setPageStep(1);
    TrackBar1->setSingleStep(1);
    Label3 = NeuesLabel(*this, QStringLiteral("langsam"), SpeedBox, 8, 48);
    Label4 = NeuesLabel(*this, QStringLiteral("mittel"), SpeedBox, 120, 48);
    Label5 = NeuesLabel(*this, QStringLiteral("schnell"), SpeedBox, 224, 48);

    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    PlatzSetzen(OkButton, QRect(96, 240, 65, 33));
    OkButton->setDefault(true);
    // Escape does not press it: TForm keeps Escape from closing the window.
    EscButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    PlatzSetzen(EscButton, QRect(312, 240, 65, 33));

    QWidget *reihe[] = {Edit1, Edit2, Edit3, TrackBar1, OkButton, EscButton, SpielArt->button(0),
        SpielArt->button(1), SpielArt->button(2)};
    for (std::size_t i = 1; i < std::size(reihe); ++i) {
        setTabOrder(reihe[i - 1], reihe[i]);
    }

    // Only a change of item counts: clicking the checked one again does nothing.
    connect(SpielArt, &QButtonGroup::idToggled, this, [this](int, bool gewaehlt) {
        if (gewaehlt) {
            SpielArtClick();
        }
    });
    links.feld = Edit1;
    rechts.feld = Edit2;
    for (TEingabe *eingabe : {&links, &rechts}) {
        // Only the person's own typing: the program's setText does not count.
        connect(
            eingabe->feld, &QLineEdit::textEdited, this, [eingabe] { eingabe->getippt = true; });
    }
    connect(OkButton, &QPushButton::clicked, this, &TEinstell::OkButtonClick);
    connect(EscButton, &QPushButton::clicked, this, &TEinstell::EscButtonClick);

    FormCreate();
}

void TEinstell::FormCreate()
{
    NamenFeld(Edit2, Computer, false);
    NamenFeld(Edit1, SpielerLinks, true);
    Edit1->setFocus();
    SpielerLinks = Gespeichert(Edit1);
    SpielerRechts = Gespeichert(Edit2);
}

double TEinstell::FingerGroesse() const
{
    const auto geraete = QInputDevice::devices();
    const bool beruehrbar = std::any_of(geraete.begin(), geraete.end(),
        [](const QInputDevice *g) { return g->type() == QInputDevice::DeviceType::TouchScreen; });
    const QScreen *schirm = screen();
    if (!beruehrbar || schirm == nullptr || schirm->physicalDotsPerInchY() <= 0) {
        return 1.0;
    }
    // How high a field is on this screen, in millimetres.
    const double millimeter =
        FeldHoehe * devicePixelRatioF() * 25.4 / schirm->physicalDotsPerInchY();
    double faktor = std::max(1.0, FingerMillimeter / millimeter);
    // Never larger than the screen.
    const QSize platz = schirm->availableSize();
    faktor = std::min(faktor,
        std::min(static_cast<double>(platz.width()) / ClientBreite,
            static_cast<double>(platz.height()) / ClientHoehe));
    return std::max(1.0, faktor);
}

void TEinstell::FormShow()
{
    // On a touch screen, large enough for a child's finger.
    Vergroessern(FingerGroesse());
    // A name typed in an earlier showing and covered by "PC" is gone: Ok
    // stored what the fields showed, Abbruch nothing.
    links.verdeckt.reset();
    rechts.verdeckt.reset();
}

void TEinstell::FormActivate()
{
    // Nothing: the fields keep what they held when the dialog was last closed.
}

void TEinstell::NamenZeigen(TEingabe &eingabe, bool frei, const std::string &gespeichert)
{
    QLineEdit *feld = eingabe.feld;
    const bool warFrei = feld->isEnabled();
    if (!frei) {
        if (warFrei && eingabe.getippt && feld->text() != QString::fromStdString(Computer)) {
            eingabe.verdeckt = feld->text();
        }
        NamenFeld(feld, Computer, false);
        eingabe.getippt = false;
    } else if (!warFrei && eingabe.verdeckt) {
        NamenFeld(feld, eingabe.verdeckt->toStdString(), true);
        eingabe.getippt = true;
        eingabe.verdeckt.reset();
    } else if (!(warFrei && eingabe.getippt)) {
        NamenFeld(feld, gespeichert, true);
        eingabe.getippt = false;
    }
}

void TEinstell::SpielArtClick()
{
    const auto person = [](const std::string &gespeichert) {
        return gespeichert == Computer ? Mensch : gespeichert;
    };
    switch (SpielArtIndex()) {
    case 0:
        NamenZeigen(links, true, person(SpielerLinks));
        NamenZeigen(rechts, false, Computer);
        Edit1->setFocus();
        break;
    case 1:
        NamenZeigen(links, true, SpielerLinks);
        NamenZeigen(rechts, true, SpielerRechts);
        Edit1->setFocus();
        break;
    case 2:
        NamenZeigen(links, false, Computer);
        NamenZeigen(rechts, true, person(SpielerRechts));
        Edit2->setFocus();
        break;
    default:
        break;
    }
}

void TEinstell::OkButtonClick()
{
    const QString computer = QString::fromStdString(Computer);
    if (Edit1->text() == computer && Edit2->text() == computer) {
        // The computer cannot play against itself from here.
        Edit1->setFocus();
        return;
    }
    const std::optional<int32_t> bedenkzeit = GanzzahlLesen(Edit3->text().toStdString());
    if (!bedenkzeit) {
        TMeldung meldung;
        meldung.Text = "Unerlaubtes Zeichen im Eingabefeld!";
        meldung.Titel = "Zifferlix";
        meldung.Symbol = TMeldungsSymbol::Keins;
        meldung.Besitzer = this;
        MeldungZeigen(meldung);
        Edit3->setFocus();
        return;
    }
    SpielerLinks = Gespeichert(Edit1);
    SpielerRechts = Gespeichert(Edit2);
    CursorTempo = TrackBar1->value();
    MaxBedenkzeit = *bedenkzeit;
    accept();
}

void TEinstell::EscButtonClick()
{
    close();
}
