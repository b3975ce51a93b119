#include "ZeigerHand.h"

#include "JpegBild.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <string_view>

namespace {

// The drawn hand: its picture only, transparent around it and for the mouse.
// Its size and fingertip are those of hand.png in logical pixels at any
// scale; on a screen at a larger scale it shows the picture drawn at two or
// three times the size, at the screen's own resolution.
class THandBild final : public QWidget
{
public:
    explicit THandBild(QWidget *fenster)
        : QWidget(fenster)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        BildLaden();
        resize(bild.deviceIndependentSize().toSize());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The window may have moved to a screen of another scale.
        if (devicePixelRatioF() != geladenFuer) {
            BildLaden();
        }
        QPainter maler(this);
        maler.drawPixmap(0, 0, bild);
    }

private:
    void BildLaden()
    {
        geladenFuer = devicePixelRatioF();
        const int faktor = BildFaktor(geladenFuer);
        bild = QPixmap::fromImage(FuerPixelVerhaeltnis(
            QImage(BildDatei(QStringLiteral(":/hand"), QStringLiteral(".png"), faktor)), faktor,
            geladenFuer));
    }

    QPixmap bild;
    qreal geladenFuer = 1.0;
};

// Tells its owner whether the last press was a finger's or the mouse's.
class TBeruehrungsWaechter final : public QObject
{
public:
    explicit TBeruehrungsWaechter(bool &beruehrt)
        : beruehrt(beruehrt)
    {
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::TouchBegin:
            beruehrt = true;
            break;
        case QEvent::MouseButtonPress:
            // Not the clicks that Qt makes of a finger's touch.
            if (static_cast<QInputEvent *>(ereignis)->deviceType()
                == QInputDevice::DeviceType::Mouse) {
                beruehrt = false;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    bool &beruehrt;
};

bool ErzwungenDurchUmgebung()
{
    const char *wert = std::getenv("ZIFFERLIX_HAND");
    return wert != nullptr && *wert != '\0' && std::string_view(wert) != "0";
}

} // namespace

bool ZeigerSetzbarAuf(const QString &plattformName)
{
    return !plattformName.startsWith(QStringLiteral("wayland"), Qt::CaseInsensitive);
}

TZeigerHand::TZeigerHand(TPlattform &innen)
    : HandErzwungen(ErzwungenDurchUmgebung())
    , innen(innen)
{
    // The application's presses: touch or mouse (a program without an
    // application object has no touches to watch).
    if (QCoreApplication::instance() != nullptr) {
        waechter = std::make_unique<TBeruehrungsWaechter>(beruehrt);
        QCoreApplication::instance()->installEventFilter(waechter.get());
    }
}

TZeigerHand::~TZeigerHand()
{
    delete hand;
}

bool TZeigerHand::MitHand() const
{
    return HandErzwungen || zeigerSetzbar == false || beruehrt;
}

void TZeigerHand::SetCursorPos(int32_t x, int32_t y)
{
    if (!zeigerSetzbar) {
        zeigerSetzbar = ZeigerSetzbarAuf(QGuiApplication::platformName());
    }
    if (!MitHand()) {
        if (zeigerAngekommen) {
            innen.SetCursorPos(x, y);
            return;
        }
        const TGroesse schirm = innen.ScreenSize();
        const bool aufDemSchirm = x >= 0 && y >= 0 && x < schirm.Breite && y < schirm.Hoehe;
        for (int versuch = 0; versuch < PlatzierVersuche; ++versuch) {
            innen.SetCursorPos(x, y);
            // A point off the screen is held at its edge and decides nothing.
            if (!aufDemSchirm) {
                return;
            }
            if (innen.GetCursorPos() == TPunkt {x, y}) {
                zeigerAngekommen = true;
                return;
            }
        }
        // Not one placement arrived: the pointer cannot be placed here.
        zeigerSetzbar = false;
        // The real pointer keeps its shape from now on.
        innen.SetScreenCursor(formVorHand);
    }
    HandZeigen(x, y);
}

void TZeigerHand::HandZeigen(int32_t x, int32_t y)
{
    verbergenFaellig = false;
    const QPoint punkt(x, y);
    QWidget *fenster = QApplication::activeWindow();
    if (fenster == nullptr) {
        fenster = QApplication::topLevelAt(punkt);
    }
    if (fenster == nullptr) {
        if (hand != nullptr) {
            hand->hide();
        }
        return;
    }
    if (hand == nullptr || hand->parentWidget() != fenster) {
        delete hand;
        hand = new THandBild(fenster);
    }
    hand->move(fenster->mapFromGlobal(punkt) - QPoint(HandSpitze.X, HandSpitze.Y));
    hand->raise();
    hand->show();
}

void TZeigerHand::SetScreenCursor(TCursor neu)
{
    if (neu == crHandPoint && form != crHandPoint) {
        formVorHand = form;
    }
    form = neu;
    // With the drawn hand, the real pointer keeps its shape: one hand is enough.
    if (neu != crHandPoint || !MitHand()) {
        innen.SetScreenCursor(neu);
    }
    if (neu != crHandPoint && hand != nullptr && hand->isVisible()) {
        // The glide is over: the hand stays a moment, long enough to be seen
        // pressing the pass button.
        verbergenFaellig = true;
        verbergenAb = innen.GetTickCount() + HandNachlauf;
        QTimer::singleShot(HandNachlauf + 50, hand, [this] { VerbergenWennFaellig(); });
    }
}

void TZeigerHand::ProcessMessages()
{
    innen.ProcessMessages();
    VerbergenWennFaellig();
}

void TZeigerHand::VerbergenWennFaellig()
{
    if (!verbergenFaellig || static_cast<int32_t>(innen.GetTickCount() - verbergenAb) < 0) {
        return;
    }
    verbergenFaellig = false;
    if (hand != nullptr) {
        hand->hide();
    }
}
