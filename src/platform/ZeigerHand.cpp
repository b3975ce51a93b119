#include "ZeigerHand.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <string_view>

namespace {

// The drawn hand: its picture only, transparent around it and for the mouse.
class THandBild final : public QWidget
{
public:
    explicit THandBild(QWidget *fenster)
        : QWidget(fenster)
        , bild(QStringLiteral(":/hand.png"))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        resize(bild.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        maler.drawPixmap(0, 0, bild);
    }

private:
    QPixmap bild;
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
}

TZeigerHand::~TZeigerHand()
{
    delete hand;
}

bool TZeigerHand::MitHand() const
{
    return HandErzwungen || zeigerSetzbar == false;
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
