#include "Brett.h"

#include "Form.h"
#include "SpielZugang.h"
#include "Spielstand.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The widget reaches this far beyond the cells on every side, for the ring.
constexpr int Rand = FokusRingAussen;

} // namespace

TBrett::TBrett(bool links, QPoint paintBox, QWidget *eltern)
    : QWidget(eltern)
    , links(links)
    , paintBox(paintBox)
{
    setObjectName(links ? QStringLiteral("BrettLinks") : QStringLiteral("BrettRechts"));
    // Clicks go through to the paint box underneath, as they always did.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    const int x0 = links ? 0 : RechtesFeldLinks;
    const int seite = (FeldSeite - 1) * ZellAbstand + ZellGroesse + 2;
    platz =
        QRect(paintBox.x() + x0 - Rand, paintBox.y() - Rand, seite + 2 * Rand, seite + 2 * Rand);
    setGeometry(platz);
}

std::optional<std::pair<int, int>> TBrett::ZelleBei(int x, int y) const
{
    for (int z = 1; z <= FeldSeite; ++z) {
        for (int s = 1; s <= FeldSeite; ++s) {
            if (KnopfTreffer(Feld()(s, z), x, y)) {
                return std::pair {s, z};
            }
        }
    }
    return std::nullopt;
}

QRect TBrett::ZelleAufSchirm(int s, int z) const
{
    const QRect zelle = ZellRechteck(s, z).translated(paintBox);
    const auto *form = qobject_cast<const TForm *>(window());
    if (form == nullptr) {
        return QRect(parentWidget()->mapToGlobal(zelle.topLeft()), zelle.size());
    }
    const QRect gross = form->Vergroessert(zelle);
    return QRect(form->mapToGlobal(gross.topLeft()), gross.size());
}

const TSpielfeld &TBrett::Feld() const
{
    return links ? FeldLinks : FeldRechts;
}

QString TBrett::Name() const
{
    return QStringLiteral("Brett von ")
        + QString::fromStdString(links ? SpielerLinks : SpielerRechts);
}

QRect TBrett::ZellRechteck(int s, int z) const
{
    const TKnopf &knopf = Feld()(s, z);
    return {knopf.Links, knopf.Oben, knopf.Breite + 2, knopf.Hoehe + 2};
}

void TBrett::ZelleSetzen(int s, int z)
{
    s = std::clamp(s, 1, FeldSeite);
    z = std::clamp(z, 1, FeldSeite);
    if (s == spalte && z == zeile) {
        return;
    }
    spalte = s;
    zeile = z;
    update();
    if (hasFocus()) {
        FokusMelden();
    }
}

bool TBrett::Bedeckt(const TKnopf &knopf)
{
    return !knopf.Erhaben && knopf.Farbe != clRed;
}

QString TBrett::ZellText(int s, int z) const
{
    return QStringLiteral("Feld %1, %2")
        .arg(QString::fromStdString(Feld()(s, z).Loesung), Beschreibung(s, z));
}

QString TBrett::Beschreibung(int s, int z) const
{
    return QStringLiteral("Zeile %1, Spalte %2, %3")
        .arg(QString::number(z), QString::number(s),
            Bedeckt(Feld()(s, z)) ? QStringLiteral("abgedeckt") : QStringLiteral("frei"));
}

void TBrett::TastenSetzen(bool an)
{
    tastenAn = an;
    setFocusPolicy(an ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void TBrett::Druecken(int s, int z)
{
    QMetaObject::invokeMethod(
        this,
        [this, s, z] {
            if (!tastenAn) {
                return;
            }
            ZelleSetzen(s, z);
            if (OnWaehlen) {
                OnWaehlen(s, z);
            }
        },
        Qt::QueuedConnection);
}

void TBrett::ZelleGezeichnet(int s, int z)
{
    // A cell drawn anywhere but on a place of the board (not yet laid out).
    if (s < 1 || s > FeldSeite || z < 1 || z > FeldSeite) {
        return;
    }
    const TKnopf &knopf = Feld()(s, z);
    TGemeldet &alt = gemeldet[Index(s, z)];
    if (knopf.Loesung != alt.loesung) {
        // A new answer: a new board.
        for (int index = 0; index < FeldSeite * FeldSeite; ++index) {
            const TKnopf &zelle = Feld()(SpalteVon(index), ZeileVon(index));
            gemeldet[index] = {zelle.Loesung, Bedeckt(zelle)};
        }
        ZellenErneuern(this);
        return;
    }
    const bool bedeckt = Bedeckt(knopf);
    if (bedeckt != alt.bedeckt) {
        alt.bedeckt = bedeckt;
        QAccessible::State geaendert;
        geaendert.checked = true;
        QAccessibleStateChangeEvent zustand(this, geaendert);
        zustand.setChild(Index(s, z));
        QAccessible::updateAccessibility(&zustand);
        QAccessibleEvent beschreibung(this, QAccessible::DescriptionChanged);
        beschreibung.setChild(Index(s, z));
        QAccessible::updateAccessibility(&beschreibung);
    }
}

void TBrett::AllesGezeichnet()
{
    for (int z = 1; z <= FeldSeite; ++z) {
        for (int s = 1; s <= FeldSeite; ++s) {
            ZelleGezeichnet(s, z);
        }
    }
    // The player may have another name now.
    if (Name() != gemeldeterName) {
        gemeldeterName = Name();
        QAccessibleEvent name(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
    }
}

void TBrett::FokusMelden()
{
    QAccessibleEvent fokus(this, QAccessible::Focus);
    fokus.setChild(Index(spalte, zeile));
    QAccessible::updateAccessibility(&fokus);
}

void TBrett::BeruehrungZeigen(int s, int z)
{
    const bool auf = s >= 1 && s <= FeldSeite && z >= 1 && z <= FeldSeite;
    if ((auf ? s : 0) == beruehrtSpalte && (auf ? z : 0) == beruehrtZeile) {
        return;
    }
    beruehrtSpalte = auf ? s : 0;
    beruehrtZeile = auf ? z : 0;
    update();
}

void TBrett::paintEvent(QPaintEvent *)
{
    const bool ring = hasFocus() && tastenAn;
    if (!ring && !Beruehrt()) {
        return;
    }
    QPainter maler(this);
    // In Vollbild the ring is as much larger as the cells.
    if (const auto *form = qobject_cast<const TForm *>(window()); form && form->Zoom() != 1.0) {
        maler.scale(form->Zoom(), form->Zoom());
    }
    // Cell pixels to this widget's pixels.
    const QPoint versatz(Rand - (links ? 0 : RechtesFeldLinks), Rand);
    if (Beruehrt()) {
        // Lit under the finger: the cell brighter, its chip still seen.
        maler.fillRect(ZellRechteck(beruehrtSpalte, beruehrtZeile).translated(versatz),
            QColor(255, 255, 255, 120));
    }
    if (!ring) {
        return;
    }
    const QRect zelle = ZellRechteck(spalte, zeile).translated(versatz);
    // Each band a rectangle outline of its width, from the outside in.
    struct TBand
    {
        int breite;
        QColor farbe;
    };
    const TBand baender[] = {
        {FokusRingAussen, Qt::black},
        {FokusRingHell, Qt::white},
        {FokusRingInnen, Qt::black},
    };
    QRect aussen =
        zelle.adjusted(-FokusRingAussen, -FokusRingAussen, FokusRingAussen, FokusRingAussen);
    for (const TBand &band : baender) {
        QRegion ring(aussen);
        ring -= QRegion(aussen.adjusted(band.breite, band.breite, -band.breite, -band.breite));
        for (const QRect &teil : ring) {
            maler.fillRect(teil, band.farbe);
        }
        aussen.adjust(band.breite, band.breite, -band.breite, -band.breite);
    }
}

void TBrett::keyPressEvent(QKeyEvent *ereignis)
{
    const int taste = ereignis->key();
    const bool brettTaste = taste == Qt::Key_Left || taste == Qt::Key_Right || taste == Qt::Key_Up
        || taste == Qt::Key_Down || taste == Qt::Key_Home || taste == Qt::Key_End
        || taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space;
    if (!brettTaste || ereignis->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) {
        QWidget::keyPressEvent(ereignis);
        return;
    }
    // Swallowed also when the board takes no keys: no key of the board's
    // ever reaches the window's buttons.
    ereignis->accept();
    if (!tastenAn) {
        return;
    }
    switch (taste) {
    case Qt::Key_Left:
        ZelleSetzen(spalte - 1, zeile);
        break;
    case Qt::Key_Right:
        ZelleSetzen(spalte + 1, zeile);
        break;
    case Qt::Key_Up:
        ZelleSetzen(spalte, zeile - 1);
        break;
    case Qt::Key_Down:
        ZelleSetzen(spalte, zeile + 1);
        break;
    case Qt::Key_Home:
        ZelleSetzen(1, zeile);
        break;
    case Qt::Key_End:
        ZelleSetzen(FeldSeite, zeile);
        break;
    default:
        // A key held down chooses once.
        if (!ereignis->isAutoRepeat() && OnWaehlen && !(WahlRuht && WahlRuht())) {
            OnWaehlen(spalte, zeile);
        }
        break;
    }
}

void TBrett::FokusNehmen()
{
    setFocus(Qt::OtherFocusReason);
    // The toolkit has told a screen reader of the board itself by now: the
    // cell follows at once. A notice that came between them would be heard
    // while the screen reader is not yet on the cell, and the board and its
    // cell would be read out after it, in the middle of the turn.
    ZelleNachreichen();
}

void TBrett::ZelleNachreichen()
{
    if (zelleOffen && hasFocus()) {
        FokusMelden();
    }
    zelleOffen = false;
}

void TBrett::focusInEvent(QFocusEvent *ereignis)
{
    QWidget::focusInEvent(ereignis);
    update();
    // The toolkit tells a screen reader of the board itself once this
    // returns; the cell is told after it, so that the cell keeps the focus:
    // by FokusNehmen when the program gives the focus, otherwise (Tab, the
    // window activated) as soon as the event loop runs.
    zelleOffen = true;
    QMetaObject::invokeMethod(
        this, [this] { ZelleNachreichen(); }, Qt::QueuedConnection);
}

void TBrett::focusOutEvent(QFocusEvent *ereignis)
{
    QWidget::focusOutEvent(ereignis);
    update();
}
