#include "BingoSpiel.h"

#include "Konfiguration.h"
#include "MyButtons.h"
#include "MyTools.h"
#include "Plattform.h"
#include "Protokoll.h"
#include "Schrift.h"
#include "Spielstand.h"
#include "Zugfolge.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStringList>

namespace {

// The window was designed at 120 pixels per inch and is shown at 96: every
// designed position and size is scaled by 0.8, rounded.
constexpr int Skaliert(int entworfen)
{
    return (entworfen * 96 + 60) / 120;
}

constexpr int PaintBoxLinks = Skaliert(20);
constexpr int Label1Links = Skaliert(20);
constexpr int ButtonBreite = Skaliert(70);
constexpr int ButtonHoehe = Skaliert(41);
// The buttons are anchored to the bottom edge: they keep the designed
// distance below them (client area 428 high, buttons at 374).
constexpr int ButtonAbstandUnten = Skaliert(428) - Skaliert(374) - Skaliert(41);

// What the window's creation sets, unscaled.
constexpr int PaintBoxOben = 45;
constexpr int PaintBoxBreite = 630;
constexpr int PaintBoxHoehe = 300;
constexpr int FensterRandBreite = 24; // window width beyond the paint box
constexpr int FensterRandHoehe = 160; // window height beyond the paint box
constexpr int UeberDerMitte = 20; // the window stands this much above the screen's centre

// Where the player names stand: centred 4 pixels left of the quarter lines.
constexpr int NamenVersatz = 4;
constexpr int NamenOben = 11;

// A cell with its edges is two pixels wider and higher than its size; on a
// finer screen the edges' soft shadow reaches one more.
constexpr int ZellRandSchatten = 3;

} // namespace

TBingoForm::TBingoForm(QWidget *eltern)
    : TForm(eltern)
    , EndeButton(new QPushButton(QStringLiteral("&Ende"), this))
    , PaintBox1(new TPaintBox(this))
    , Label1(new QLabel(this))
    , PassButton(new QToolButton(this))
    , Timer1(new TTakt(
          100, [this] { Spiel.Timer1Timer(); }, this))
    , BrettLinks(nullptr)
    , BrettRechts(nullptr)
    , Ansage(new TAnsage(this))
    , Uhr(new TUhrAnzeige(this))
    , Spiel(*this, ZellenTextBreite)
{
    ZugangEinrichten();
    setWindowTitle(QStringLiteral("Kopfwirbel"));
    // Fixed single border; system menu and minimise only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetColor(clBtnFace);

    PaintBox1->Color = clBtnFace;
    // A screen reader finds the boards themselves over it (TBrett).
    PaintBox1->setAccessibleName(QStringLiteral("Spielbretter"));
    Verschieben(PaintBox1, PaintBoxLinks, PaintBox1->y());

    // The designed caption "Label1" is never seen: the first turn writes its
    // task before the window is painted. So it starts empty.
    Label1->setTextFormat(Qt::PlainText);
    Verschieben(Label1, Label1Links, Label1->y());

    PassButton->setText(QStringLiteral("Ich &passe"));
    // Takes the focus only as "Nochmal", after a match.
    PassButton->setFocusPolicy(Qt::NoFocus);
    PassButton->installEventFilter(this);
    GroesseSetzen(PassButton, ButtonBreite, ButtonHoehe);

    // Reached by Tab from the board or by Alt+E. Never the window's default
    // button: Return presses it only when it has the focus (keyPressEvent).
    EndeButton->setAutoDefault(false);
    EndeButton->setDefault(false);
    EndeButton->installEventFilter(this);
    GroesseSetzen(EndeButton, ButtonBreite, ButtonHoehe);
    EndeButton->setFocus();
    connect(EndeButton, &QPushButton::clicked, this, [this] { Spiel.EndeButtonClick(); });
    connect(PassButton, &QToolButton::clicked, this, [this] { Spiel.PassButtonClick(); });
    PaintBox1->OnMouseDown = [this](int x, int y) {
        // The cell clicked is where the keys go on from.
        TBrett *brett = LinksAmZug ? BrettLinks : BrettRechts;
        if (const auto zelle = brett->ZelleBei(x, y); zelle && brett->NimmtTasten()) {
            brett->ZelleSetzen(zelle->first, zelle->second);
        }
        Spiel.PaintBox1MouseDown(x, y);
    };
    // A finger on a cell of the board to move lights it up; (-1, -1) and
    // any other place light nothing.
    PaintBox1->OnBeruehrt = [this](int x, int y) {
        TBrett *amZug = LinksAmZug ? BrettLinks : BrettRechts;
        const auto zelle = amZug->NimmtTasten() ? amZug->ZelleBei(x, y) : std::nullopt;
        amZug->BeruehrungZeigen(zelle ? zelle->first : 0, zelle ? zelle->second : 0);
        (amZug == BrettLinks ? BrettRechts : BrettLinks)->BeruehrungZeigen(0, 0);
    };

    // Running from the window's creation; ticks before a match change nothing.
    Timer1->start();

    // Back from another program: a held computer move or clock goes on.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState zustand) {
            if (zustand == Qt::ApplicationActive && isVisible()) {
                Spiel.ProgrammAktiviert();
            }
        });

    // F11 switches Vollbild, Esc leaves it; both for this window only.
    const auto umschalten = [this](bool an) {
        VollbildWuenschen(an);
        if (VollbildGewechselt) {
            VollbildGewechselt(an);
        }
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F11), this), &QShortcut::activated, this,
        [this, umschalten] { umschalten(!vollbildGewuenscht); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        [this, umschalten] {
            if (vollbildGewuenscht) {
                umschalten(false);
            }
        });

    FormCreate();
}

void TBingoForm::VollbildWuenschen(bool an)
{
    if (isVisible() && an != vollbildGewuenscht) {
        // The match is shown anew at the new size, in the same turn.
        Spiel.AnsichtWechseln();
    }
    vollbildGewuenscht = an;
    if (isVisible()) {
        VollbildSetzen(an);
    }
}

void TBingoForm::hideEvent(QHideEvent *ereignis)
{
    // Closed after a match, the window is back at its size for the next.
    if (!ereignis->spontaneous()) {
        VollbildSetzen(false);
    }
    TForm::hideEvent(ereignis);
}

void TBingoForm::FormCreate()
{
    PaintBox1->SetBounds(Platz(PaintBox1).x(), PaintBoxOben, PaintBoxBreite, PaintBoxHoehe);
    // Over the paint box, the left board before the right one for Tab.
    for (const bool links : {true, false}) {
        auto *brett = new TBrett(links, Platz(PaintBox1).topLeft(), this);
        PlatzSetzen(brett, brett->Platz());
        brett->OnWaehlen = [this, links](int spalte, int zeile) {
            Spiel.ZelleWaehlen(links, spalte, zeile);
        };
        brett->WahlRuht = [this] {
            return TastenRuhen();
        };
        (links ? BrettLinks : BrettRechts) = brett;
    }
    setTabOrder(BrettLinks, BrettRechts);
    setTabOrder(BrettRechts, EndeButton);

    const int breite = Platz(PaintBox1).width() + FensterRandBreite;
    const int hoehe = Platz(PaintBox1).height() + FensterRandHoehe;
    const TGroesse schirm = Plattform().ScreenSize();
    SetBounds(
        (schirm.Breite - breite) / 2, (schirm.Hoehe - hoehe) / 2 - UeberDerMitte, breite, hoehe);

    // Centred under the left and the right board.
    Verschieben(PassButton, Width() / 4 - Platz(PassButton).width() / 2, Platz(PassButton).y());
    Verschieben(EndeButton, Width() / 4 * 3 - Platz(EndeButton).width() / 2, Platz(EndeButton).y());
    ButtonsAnordnen();

    Verschieben(Label1, Platz(Label1).x(), Platz(PaintBox1).bottom() + 1);
    SchriftSetzen(Label1, ZellenSchrift());
    Anpassen(Label1);

    ZeigeZeit = GrossAZ(LiesCfg(KonfigDatei(), "BingoZeit")) == "JA";
}

void TBingoForm::ButtonsAnordnen()
{
    const int oben = ClientHeight() - ButtonAbstandUnten - ButtonHoehe;
    Verschieben(PassButton, Platz(PassButton).x(), oben);
    Verschieben(EndeButton, Platz(EndeButton).x(), oben);
}

void TBingoForm::ClientGroesseGeaendert()
{
    ButtonsAnordnen();
}

void TBingoForm::FormShow()
{
    // With a backdrop ("-bkg" anywhere on the command line) it is fitted to
    // the screen again and shown behind this window.
    if (BackdropZeigen) {
        BackdropZeigen();
    }
    VollbildSetzen(vollbildGewuenscht);
    // Painted before it appears; the exposure paints it once more.
    FormPaint();
    // The first focus: the board of a person, which takes keys at that
    // person's turn; with the computer on both sides, the end button.
    if (SpielerLinks != ComputerName) {
        BrettLinks->FokusNehmen();
    } else if (SpielerRechts != ComputerName) {
        BrettRechts->FokusNehmen();
    } else {
        EndeButton->setFocus();
    }
}

void TBingoForm::keyPressEvent(QKeyEvent *ereignis)
{
    // Return and Enter press the end button or "Nochmal" when it has the
    // focus, and nothing else: a stray one on the board or right after a
    // message is lost.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        ereignis->accept();
        if (ereignis->isAutoRepeat() || TastenRuhen()) {
            return;
        }
        if (focusWidget() == EndeButton) {
            EndeButton->click();
        } else if (focusWidget() == PassButton) {
            PassButton->click();
        }
        return;
    }
    TForm::keyPressEvent(ereignis);
}

bool TBingoForm::TastenRuhen() const
{
    return meldungZu && Plattform().GetTickCount() - *meldungZu < TastenRuheNachMeldung;
}

bool TBingoForm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Space or Return on a focused button of the window ("Ende",
    // "Nochmal") right after a message was meant for the message. An Alt key
    // is no stray key and works as ever.
    const bool knopf = objekt == PassButton || objekt == EndeButton;
    if (knopf && TastenRuhen()
        && (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::KeyRelease)) {
        switch (static_cast<QKeyEvent *>(ereignis)->key()) {
        case Qt::Key_Space:
        case Qt::Key_Select:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            break;
        }
    }
    return TForm::eventFilter(objekt, ereignis);
}

void TBingoForm::FormActivate()
{
    Spiel.FormActivate();
}

void TBingoForm::FormDeactivate()
{
    Spiel.FormDeactivate();
}

void TBingoForm::FormClose()
{
    Spiel.FormClose();
}

void TBingoForm::FormPaint()
{
    Uhr->setVisible(MaxBedenkzeit > 0);
    Spiel.FormPaint();
    BrettLinks->AllesGezeichnet();
    BrettRechts->AllesGezeichnet();
}

TBrett *TBingoForm::BrettVon(const TKnopf &knopf) const
{
    return knopf.Links >= RechtesFeldLinks ? BrettRechts : BrettLinks;
}

void TBingoForm::KnopfZeichnen(const TKnopf &knopf)
{
    // What was drawn at the cell before goes first: smoothed on a finer
    // screen, an answer drawn over itself would grow bolder, a chip painted
    // over in the background would leave a ring, and the soft shadow that
    // the edges cast beyond their right and lower line would darken.
    TCanvas &canvas = PaintBox1->Canvas;
    canvas.Brush = {PaintBox1->Color, bsSolid};
    canvas.FillRect(knopf.Links, knopf.Oben, knopf.Links + knopf.Breite + ZellRandSchatten,
        knopf.Oben + knopf.Hoehe + ZellRandSchatten);
    ::KnopfZeichnen(knopf, canvas);
    TBrett *brett = BrettVon(knopf);
    const int x = knopf.Links - (brett->Links() ? 0 : RechtesFeldLinks);
    brett->ZelleGezeichnet(x / ZellAbstand + 1, knopf.Oben / ZellAbstand + 1);
}

void TBingoForm::TastenBrettSetzen(TTastenBrett brett)
{
    BrettLinks->TastenSetzen(brett == TTastenBrett::Links);
    BrettRechts->TastenSetzen(brett == TTastenBrett::Rechts);
    if (brett == TTastenBrett::Keines) {
        return;
    }
    TBrett *amZug = brett == TTastenBrett::Links ? BrettLinks : BrettRechts;
    amZug->FokusNehmen();
    // The turn begins: a screen reader, on the cell already, hears the task
    // and the cell the keys start from ("Aufgabe 4,6 + 9,9. Feld 8,4, Zeile
    // 3, Spalte 3, frei").
    QString aufgabe = Label1->text().trimmed();
    if (aufgabe.endsWith(QLatin1Char('='))) {
        aufgabe.chop(1);
    }
    Ansage->Melden(QStringLiteral("Aufgabe %1. %2")
                       .arg(aufgabe.trimmed(), amZug->ZellText(amZug->Spalte(), amZug->Zeile())));
}

void TBingoForm::Ansagen(const std::string &text)
{
    Ansage->Sagen(QString::fromStdString(text));
}

void TBingoForm::NamenZeichnen()
{
    Canvas.Font.Height = ZellenSchriftPixel;
    const int q = Width() / 4;
    const int xLinks = q - NamenVersatz - Canvas.TextWidth(SpielerLinks) / 2;
    const int xRechts = 3 * q - NamenVersatz - Canvas.TextWidth(SpielerRechts) / 2;

    // The band of the names is erased first: smoothed on a finer screen, a
    // name drawn over itself would grow bolder at every turn.
    const int hoehe = Canvas.TextHeight(SpielerLinks);
    Canvas.Brush = {clBtnFace, bsSolid};
    Canvas.FillRect(0, NamenOben - 1, Canvas.Breite(), NamenOben + hoehe + 2);
    Canvas.Brush.Style = bsClear;

    // Engraved: a light edge at the lower right, a dark one at the upper
    // left, the face in the inactive caption text colour; the player to move
    // in the colour of its chips.
    struct TSchicht
    {
        TColor farbe;
        int dx;
        int y;
    };
    const TSchicht schichten[] = {
        {clWhite, 1, NamenOben + 1},
        {clGrayText, -1, NamenOben - 1},
        {clInactiveCaptionText, 0, NamenOben},
    };
    for (const TSchicht &schicht : schichten) {
        Canvas.Font.Color = schicht.farbe;
        Canvas.TextOut(xLinks + schicht.dx, schicht.y, SpielerLinks);
        Canvas.TextOut(xRechts + schicht.dx, schicht.y, SpielerRechts);
    }
    if (LinksAmZug) {
        Canvas.Font.Color = ChipFarbeLinks;
        Canvas.TextOut(xLinks, NamenOben, SpielerLinks);
    } else {
        Canvas.Font.Color = ChipFarbeRechts;
        Canvas.TextOut(xRechts, NamenOben, SpielerRechts);
    }
}

int32_t TBingoForm::AufgabenBreite(std::string_view text)
{
    return QFontMetrics(Schrift(Label1))
        .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TBingoForm::Label1Setzen(const std::string &text)
{
    Label1->setText(QString::fromStdString(text));
    Anpassen(Label1);
}

void TBingoForm::Label1Platzieren(int32_t links)
{
    Verschieben(Label1, links, Platz(Label1).y());
    Label1->raise();
}

void TBingoForm::Melden(const TMeldung &meldung)
{
    TMeldung eigene = meldung;
    eigene.Besitzer = this;
    MeldungZeigen(eigene);
    meldungZu = Plattform().GetTickCount();
}

TRechteck TBingoForm::Fenster()
{
    return {Left(), Top(), Width(), Height()};
}

TPunkt TBingoForm::PaintBoxAufSchirm(TPunkt punkt)
{
    const QPoint schirm = AufSchirm(Platz(PaintBox1).topLeft() + QPoint(punkt.X, punkt.Y));
    return {schirm.x(), schirm.y()};
}

TRechteck TBingoForm::PassButtonAufSchirm()
{
    const QPoint ecke = PassButton->mapToGlobal(QPoint(0, 0));
    return {ecke.x(), ecke.y(), PassButton->width(), PassButton->height()};
}

std::string TBingoForm::PassButtonText()
{
    return PassButton->text().toStdString();
}

void TBingoForm::PassButtonTextSetzen(const std::string &text)
{
    if (PassButton->text().toStdString() != text) {
        Protokollieren({"Passknopf", text});
    }
    PassButton->setText(QString::fromStdString(text));
    // After a match the focus and its ring go to "Nochmal".
    const bool nochmal = text == NochmalText;
    PassButton->setFocusPolicy(nochmal ? Qt::StrongFocus : Qt::NoFocus);
    if (nochmal) {
        PassButton->setFocus(Qt::OtherFocusReason);
    }
}

void TBingoForm::TimerStarten()
{
    // A running timer goes on as it is.
    Timer1->start();
}

void TBingoForm::TimerStoppen()
{
    Timer1->stop();
}

void TBingoForm::UhrEllipse(const TRechteck &kasten, TColor farbe)
{
    PlatzSetzen(Uhr, QRect(kasten.Links, kasten.Oben, kasten.Breite, kasten.Hoehe));
    Uhr->ProzentSetzen(100);
    // The disc drawn anew over a clock half run: its smoothed edge is erased
    // first, or it would darken at every turn on a finer screen.
    Canvas.Brush = {clBtnFace, bsSolid};
    Canvas.FillRect(kasten.Links - 1, kasten.Oben - 1, kasten.Links + kasten.Breite + 1,
        kasten.Oben + kasten.Hoehe + 1);
    Canvas.Brush.Color = farbe;
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Color = farbe;
    Canvas.Ellipse(
        kasten.Links, kasten.Oben, kasten.Links + kasten.Breite, kasten.Oben + kasten.Hoehe);
}

void TBingoForm::UhrTorte(const TRechteck &kasten, TPunkt von, TPunkt bis, TColor farbe)
{
    // The pie is the time used up.
    Uhr->ProzentSetzen(static_cast<int>(100 - Winkel * 100 / 360));
    Canvas.Brush.Color = farbe;
    Canvas.Brush.Style = bsSolid;
    Canvas.Pen.Color = farbe;
    Canvas.Pie(kasten.Links, kasten.Oben, kasten.Links + kasten.Breite, kasten.Oben + kasten.Hoehe,
        von.X, von.Y, bis.X, bis.Y);
}

void TBingoForm::Invalidieren()
{
    Invalidate();
}

bool TBingoForm::Sichtbar()
{
    return isVisible();
}

bool TBingoForm::ProgrammAktiv()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TBingoForm::Schliessen()
{
    close();
}

void TBingoForm::PassButtonGedrueckt(bool gedrueckt)
{
    // Held down like a button of a group; released, it springs back again on a click.
    if (gedrueckt) {
        PassButton->setCheckable(true);
        PassButton->setChecked(true);
    } else {
        PassButton->setChecked(false);
        PassButton->setCheckable(false);
    }
    PassButton->repaint();
}
