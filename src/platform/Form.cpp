#include "Form.h"

#include "PaintBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

void NachVorneHolen(QWidget &fenster)
{
    fenster.setWindowState(fenster.windowState() & ~Qt::WindowMinimized);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
}

TForm::TForm(QWidget *eltern)
    : QDialog(eltern)
    , Canvas(0, 0, clBtnFace)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas.Geaendert = [this](const QRect &teil) {
        update(Vergroessert(teil).adjusted(-1, -1, 1, 1));
    };
    SetColor(clBtnFace);
}

QRect RechteckVergroessert(const QRect &teil, double zoom, QPointF ecke)
{
    if (zoom == 1.0 && ecke.isNull()) {
        return teil;
    }
    const auto x = [&](int wert) {
        return static_cast<int>(std::lround(ecke.x() + wert * zoom));
    };
    const auto y = [&](int wert) {
        return static_cast<int>(std::lround(ecke.y() + wert * zoom));
    };
    return QRect(QPoint(x(teil.left()), y(teil.top())),
        QPoint(x(teil.left() + teil.width()) - 1, y(teil.top() + teil.height()) - 1));
}

QPoint TForm::AufSchirm(QPoint punkt) const
{
    return mapToGlobal((ecke + QPointF(punkt) * zoom).toPoint());
}

QRect TForm::Platz(const QWidget *kind) const
{
    const auto gefunden = anordnung.find(const_cast<QWidget *>(kind));
    return gefunden != anordnung.end() ? gefunden->second.Platz : kind->geometry();
}

TForm::TAnordnung &TForm::Eintrag(QWidget *kind)
{
    auto [eintrag, neu] = anordnung.try_emplace(kind);
    if (neu) {
        eintrag->second.Platz = kind->geometry();
        if (kind->testAttribute(Qt::WA_SetFont)) {
            eintrag->second.Schrift = kind->font();
        }
        connect(kind, &QObject::destroyed, this, [this, kind] { anordnung.erase(kind); });
    }
    return eintrag->second;
}

void TForm::PlatzSetzen(QWidget *kind, const QRect &platz)
{
    Eintrag(kind).Platz = platz;
    KindAnwenden(kind);
}

void TForm::Verschieben(QWidget *kind, int x, int y)
{
    PlatzSetzen(kind, Platz(kind).translated(QPoint(x, y) - Platz(kind).topLeft()));
}

void TForm::GroesseSetzen(QWidget *kind, int breite, int hoehe)
{
    QRect platz = Platz(kind);
    platz.setSize(QSize(breite, hoehe));
    PlatzSetzen(kind, platz);
}

void TForm::Anpassen(QWidget *kind)
{
    QSize groesse = kind->sizeHint();
    if (zoom != 1.0) {
        groesse = QSize(static_cast<int>(std::ceil(groesse.width() / zoom)),
            static_cast<int>(std::ceil(groesse.height() / zoom)));
    }
    GroesseSetzen(kind, groesse.width(), groesse.height());
}

QFont TForm::Schrift(const QWidget *kind) const
{
    const auto gefunden = anordnung.find(const_cast<QWidget *>(kind));
    if (gefunden != anordnung.end() && gefunden->second.Schrift) {
        return *gefunden->second.Schrift;
    }
    return zoom == 1.0 ? kind->font() : fensterSchrift;
}

void TForm::SchriftSetzen(QWidget *kind, const QFont &schrift)
{
    Eintrag(kind).Schrift = schrift;
    KindAnwenden(kind);
}

namespace {

// `schrift` enlarged by `zoom`.
QFont SchriftVergroessert(QFont schrift, double zoom)
{
    if (schrift.pixelSize() > 0) {
        schrift.setPixelSize(
            std::max(1, static_cast<int>(std::lround(schrift.pixelSize() * zoom))));
    } else {
        schrift.setPointSizeF(schrift.pointSizeF() * zoom);
    }
    return schrift;
}

} // namespace

void TForm::KindAnwenden(QWidget *kind)
{
    const TAnordnung &a = anordnung.at(kind);
    // Inside another child: enlarged in its place there.
    kind->setGeometry(
        kind->parentWidget() == this ? Vergroessert(a.Platz) : RechteckVergroessert(a.Platz, zoom));
    if (a.Schrift) {
        kind->setFont(zoom == 1.0 ? *a.Schrift : SchriftVergroessert(*a.Schrift, zoom));
    }
}

void TForm::VollbildSetzen(bool an)
{
    if (an == vollbild) {
        return;
    }
    if (an) {
        if (vergroesserung == 1.0) {
            buehne = size();
            fensterSchrift = font();
        }
        vollbild = true;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // With or without a window manager to carry the state out.
        setWindowState(windowState() | Qt::WindowFullScreen);
        if (const QScreen *schirm = screen()) {
            setGeometry(schirm->geometry());
        }
    } else {
        vollbild = false;
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setFont(fensterSchrift);
        if (vergroesserung != 1.0) {
            setFixedSize(VergroesserteGroesse());
        } else {
            GroesseAnwenden();
        }
    }
    ZoomAnwenden();
}

QSize TForm::VergroesserteGroesse() const
{
    return {static_cast<int>(std::lround(buehne.width() * vergroesserung)),
        static_cast<int>(std::lround(buehne.height() * vergroesserung))};
}

void TForm::Vergroessern(double faktor)
{
    if (faktor <= 0 || faktor == vergroesserung) {
        return;
    }
    if (!Vergroessert()) {
        buehne = size();
        fensterSchrift = font();
    }
    vergroesserung = faktor;
    if (vollbild) {
        return;
    }
    if (faktor == 1.0) {
        setFont(fensterSchrift);
    }
    setFixedSize(VergroesserteGroesse());
    ZoomAnwenden();
}

void TForm::ZoomAnwenden()
{
    if (vollbild && buehne.width() > 0 && buehne.height() > 0) {
        zoom = std::min(static_cast<double>(width()) / buehne.width(),
            static_cast<double>(height()) / buehne.height());
        ecke =
            QPointF((width() - buehne.width() * zoom) / 2, (height() - buehne.height() * zoom) / 2);
    } else {
        zoom = vergroesserung;
        ecke = QPointF();
    }
    if (zoom != 1.0) {
        setFont(SchriftVergroessert(fensterSchrift, zoom));
    }
    for (auto &[kind, a] : anordnung) {
        KindAnwenden(kind);
    }
    AufloesungAnwenden();
    update();
    Invalidate();
}

void TForm::AufloesungAnwenden()
{
    const double faktor = devicePixelRatioF() * zoom;
    Canvas.AufloesungSetzen(faktor);
    for (TPaintBox *box : findChildren<TPaintBox *>()) {
        box->Canvas.AufloesungSetzen(faktor);
    }
}

TForm::~TForm()
{
    // The children go after this window's own members.
    for (const auto &[kind, a] : anordnung) {
        disconnect(kind, &QObject::destroyed, this, nullptr);
    }
}

void TForm::MinimierenErlauben(bool erlaubt)
{
    minimierenErlaubt = erlaubt;
    setWindowFlag(Qt::WindowMinimizeButtonHint, erlaubt);
}

void TForm::SetColor(TColor neu)
{
    farbe = neu;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(FarbeZuQRgb(neu)));
    setPalette(palette);
}

int TForm::Left() const
{
    return frameGeometry().x();
}

int TForm::Top() const
{
    return frameGeometry().y();
}

void TForm::SetBounds(int links, int oben, int breite, int hoehe)
{
    aussen = QRect(links, oben, breite, hoehe);
    GroesseAnwenden();
}

void TForm::GroesseAnwenden()
{
    if (Vergroessert()) {
        return;
    }
    setFixedSize(aussen.width() - rahmen.left() - rahmen.right(),
        aussen.height() - rahmen.top() - rahmen.bottom());
    // The position of a top-level window is that of its frame.
    if (frameGeometry().topLeft() != aussen.topLeft()) {
        move(aussen.topLeft());
    }
    // A hidden window hears of its new size only when it is shown; the
    // canvas and the layout follow at once.
    Canvas.GroesseSetzen(width(), height(), farbe);
    ClientGroesseGeaendert();
}

void TForm::RahmenPruefen()
{
    // Only the frame of a window on the screen counts. A window manager takes
    // the frame away when the window is hidden and gives it back in steps
    // when it is shown again; until the window is exposed, the system reports
    // no frame, or a place inside the new frame (0, 0), neither of which is
    // the window's. Taken for a change of the frame, they resized the hidden
    // window and sent it to the top-left corner of the screen.
    if (fenster == nullptr || !fenster->isExposed() || vollbild) {
        return;
    }
    const QMargins neu = fenster->frameMargins();
    if (neu == rahmen || !aussen.isValid()) {
        return;
    }
    if (rahmenBekannt) {
        // A later change of the frame keeps the window where it is now.
        aussen.moveTopLeft(frameGeometry().topLeft());
    }
    rahmen = neu;
    rahmenBekannt = true;
    GroesseAnwenden();
}

void TForm::Invalidate()
{
    if (neuzeichnenAngefordert) {
        return;
    }
    neuzeichnenAngefordert = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            neuzeichnenAngefordert = false;
            Neuzeichnen();
        },
        Qt::QueuedConnection);
}

void TForm::Neuzeichnen()
{
    // As on the classic desktop, a repaint starts from the background.
    AufloesungAnwenden();
    Canvas.Loeschen(farbe);
    for (TPaintBox *box : findChildren<TPaintBox *>()) {
        box->Canvas.Loeschen(box->Color);
    }
    FormPaint();
}

void TForm::showEvent(QShowEvent *ereignis)
{
    if (fenster == nullptr && windowHandle() != nullptr) {
        fenster = windowHandle();
        // Exposure is seen on the system window, where it happens; the
        // widget's own paint events are only copies of the canvases.
        fenster->installEventFilter(this);
    }
    if (!ereignis->spontaneous()) {
        AufloesungAnwenden();
        FormShow();
    }
    QDialog::showEvent(ereignis);
    if (!ereignis->spontaneous()) {
        // A window of the program that is shown becomes the active one, with
        // or without a window manager to decide it.
        activateWindow();
    }
}

bool TForm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == fenster) {
        switch (ereignis->type()) {
        case QEvent::Expose:
            RahmenPruefen();
            if (fenster->isExposed()) {
                Neuzeichnen();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            RahmenPruefen();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TForm::paintEvent(QPaintEvent *ereignis)
{
    QPainter maler(this);
    if (zoom == 1.0 && ecke.isNull()) {
        Canvas.Zeigen(maler, ereignis->rect());
        return;
    }
    // Around the enlarged client area: the window's colour.
    const QRect flaeche = Vergroessert(QRect(QPoint(0, 0), buehne));
    QRegion rand(ereignis->rect());
    rand -= flaeche;
    for (const QRect &teil : rand) {
        maler.fillRect(teil, QColor::fromRgb(FarbeZuQRgb(farbe)));
    }
    Canvas.Zeigen(maler, ereignis->rect().intersected(flaeche), zoom, ecke);
}

void TForm::resizeEvent(QResizeEvent *ereignis)
{
    if (Vergroessert()) {
        ZoomAnwenden();
    } else {
        Canvas.GroesseSetzen(width(), height(), farbe);
        ClientGroesseGeaendert();
    }
    QDialog::resizeEvent(ereignis);
}

void TForm::changeEvent(QEvent *ereignis)
{
    if (ereignis->type() == QEvent::WindowStateChange && !minimierenErlaubt
        && (windowState() & Qt::WindowMinimized)) {
        // Back at once, after the window system has finished minimising it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) {
                    NachVorneHolen(*this);
                }
            },
            Qt::QueuedConnection);
    }
    if (ereignis->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            const TAktivierungWeg weg = aktivierungWeg;
            aktivierungWeg = TAktivierungWeg::EigenesFenster;
            if (weg == TAktivierungWeg::EigenesFenster) {
                FormActivate();
            }
        } else {
            // The application's active window is already the new one: none
            // when the focus went to another program.
            const QWidget *neu = QApplication::activeWindow();
            if (neu == nullptr) {
                aktivierungWeg = TAktivierungWeg::AnderesProgramm;
            } else if (qobject_cast<const QMessageBox *>(neu) != nullptr
                && neu->parentWidget() == this) {
                aktivierungWeg = TAktivierungWeg::EigeneMeldung;
            } else {
                aktivierungWeg = TAktivierungWeg::EigenesFenster;
            }
            FormDeactivate();
        }
    }
    QDialog::changeEvent(ereignis);
}

void TForm::hideEvent(QHideEvent *ereignis)
{
    // Shown again, the window is activated afresh.
    aktivierungWeg = TAktivierungWeg::EigenesFenster;
    QDialog::hideEvent(ereignis);
}

void TForm::closeEvent(QCloseEvent *ereignis)
{
    FormClose();
    QDialog::closeEvent(ereignis);
}

void TForm::keyPressEvent(QKeyEvent *ereignis)
{
    // Escape closes no window of this program.
    if (ereignis->key() == Qt::Key_Escape) {
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
