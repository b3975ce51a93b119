#include "Form.h"

#include "PaintBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QShowEvent>
#include <QWindow>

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
        update(teil);
    };
    SetColor(clBtnFace);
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
    if (fenster == nullptr || !fenster->isExposed()) {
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
    maler.drawImage(ereignis->rect(), Canvas.Bild(), ereignis->rect());
}

void TForm::resizeEvent(QResizeEvent *ereignis)
{
    Canvas.GroesseSetzen(width(), height(), farbe);
    ClientGroesseGeaendert();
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
