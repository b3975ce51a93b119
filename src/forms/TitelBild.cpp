/*
 * Builds the title window (a picture with four disc buttons, a menu bar, a status line) and leads
 * from there into a match or a dialog. The constructor builds the menus first, because the disc
 * buttons and FormCreate reach into them. A chosen task goes to StartIt, which hides this window,
 * runs the match in the game window's modal loop and then shows the title again. The game window
 * and the settings dialog may come late: Vorbereiten asks for them through a callback and
 * Verbinden stores them, so users of these pointers check for null. Player names, level and
 * learning-record state meet in StatusUpdate.
 */
#include "TitelBild.h"

#include "Arbeitsblaetter.h"
#include "Aufgabenarten.h"
#include "Aussehen.h"
#include "BildKnopf.h"
#include "BingoSpiel.h"
#include "JpegBild.h"
#include "KlassenbingoKarte.h"
#include "Konfiguration.h"
#include "LernstandFenster.h"
#include "MyTools.h"
#include "Plattform.h"
#include "Protokoll.h"
#include "Spielstand.h"
#include "StatusZeile.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QVBoxLayout>

// Filled once in FormCreate; it goes into the window title and stands in for the name "Mensch" in
// KlassenbingoClick.
std::string LoginName;

const std::string InfoText = "Zifferlix     Version 1.0\r"
                             "\r"
                             "Ein Lernspiel zum Rechnen mit Dezimalzahlen.\r"
                             "\r"
                             "Du spielst Bingo gegen den Computer oder gegen ein anderes Kind:\r"
                             "Unter deinem Brett steht eine Aufgabe. Klicke auf das Feld\r"
                             "mit dem Ergebnis oder drücke \"Ich passe\", wenn es fehlt.\r"
                             "Wer zuerst fünf Felder in einer Reihe, einer Spalte oder\r"
                             "einer Diagonale abgedeckt hat, gewinnt.\r"
                             "\r"
                             "Viel Spaß beim Üben!";

const std::string TippsText =
    "Wie du mit diesem Lernprogramm üben kannst!\r"
    "\r"
    "\r"
    "Übe oft, aber nie länger als 30 Minuten. Übe lieber regelmäßig, am besten jeden Tag.\r"
    "\r"
    "Wiederhole dieselben Aufgaben an mehreren Tagen und schreibe dir deine Ergebnisse auf.\r"
    "\r"
    "Setze dir ein Ziel, zum Beispiel eine kürzere Bedenkzeit oder weniger Fehler.\r"
    "\r"
    "Führe ein Übungsheft, in das du deine Fehler und deine Bedenkzeit einträgst.\r"
    "\r"
    "Übe auch, was du schon kannst: So wirst du schneller und sicherer.\r"
    "\r"
    "Übe nicht, wenn du müde, hungrig oder verärgert bist.\r"
    "\r"
    "Lass dich beim Üben nicht ablenken.\r"
    "\r"
    "20 Minuten jeden Tag sind besser als zwei Stunden einmal in der Woche.";

namespace {

constexpr int FensterBreite = 406;
constexpr int FensterHoehe = 360;
constexpr int UeberDerMitte = 40; // the window stands this much above the screen's centre
// 30 pixels in the layout, designed at 120 pixels per inch like the game window.
constexpr int StatusHoehe = 24;
constexpr int TitelSchriftPixel = 14;
// Both information boxes stand with their top-left corner here.
constexpr TPunkt InfoEcke {50, 50};

// FormCreate appends a space and the login name to this.
const std::string Titel = "Zifferlix v1.0";

// The status line's notes while turns of the learning record wait, and when
// a newer program's file lets it record nothing.
const std::string LernstandPausiertText = "      (Lernstand pausiert)";
const std::string LernstandAbgeschaltetText = "      (kein Lernstand: Datei einer neueren Version)";
const std::string LernstandSpaeterText = "      (Lernstand wird später übertragen)";

// The Spezial menu has a separator before the terms of this kind.
constexpr int32_t ErsteSpezialTermArt = 511;

// Opens `menue` with its top-left corner at `punkt` and its first item that
// can be chosen highlighted, as a menu opened from the menu bar with the
// keyboard: a screen reader has an item to speak at once, and the arrow keys
// and Return work from there.
void MenueOeffnen(QMenu *menue, const QPoint &punkt)
{
    menue->popup(punkt);
    // popup returns at once, unlike exec, so the highlight can be set while the menu is open. If
    // no item can be chosen, the menu stays open without a highlight.
    for (QAction *eintrag : menue->actions()) {
        if (!eintrag->isSeparator() && eintrag->isVisible() && eintrag->isEnabled()) {
            menue->setActiveAction(eintrag);
            return;
        }
    }
}

} // namespace

// `level` counts from 1 while the name table counts from 0: level 1 reads entry 0. It must lie
// between 1 and LevelAnzahl, as nothing here checks it.
std::string StatusStartText(const std::string &links, const std::string &rechts, int32_t level)
{
    return "linker Spieler: " + links + "      rechter Spieler: " + rechts
        + "      Level: " + LevelNamen[level - 1];
}

// The gaps of eight and seven spaces are more than looks: TStatusZeile narrows runs of four or
// more spaces to three when the line is too wide, before it shrinks the font. `level` counts from
// 1 here too.
std::string StatusText(const std::string &links, const std::string &rechts, int32_t level)
{
    return "Aktuelles Spiel:        " + links + " gegen " + rechts + "       "
        + LevelNamen[level - 1] + "-Level";
}

// Image1, Status and MainMenu1 start without a parent; the layout makes them children of this
// window when they are added, and from then on the window owns them.
TTitelBild::TTitelBild(const QStringList &argumente, QWidget *eltern)
    : TForm(eltern)
    , Image1(new QLabel)
    , Status(new TStatusZeile)
    , MainMenu1(new QMenuBar)
    , PopupMenu(new QMenu(this))
    , negativeZahlenzulassen(nullptr)
    , VollbildPunkt(nullptr)
    , LevelPunkte {}
{
    setWindowTitle(QString::fromStdString(Titel));
    // With CustomizeWindowHint the title bar gets just the parts named here, so there is no
    // maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(FensterSymbol());
    SetColor(clSilver);
    QFont schrift = FensterSchrift();
    schrift.setPixelSize(TitelSchriftPixel);
    setFont(schrift);
    // Set explicitly, since the menu bar would otherwise inherit the form's 14 pixel size once it
    // becomes its child.
    MainMenu1->setFont(FensterSchrift());
    PopupMenu->setFont(FensterSchrift());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label with a pixmap asks for at least the pixmap's size. An explicit minimum overrides
    // that, but 0 would count as not set, hence 1.
    Image1->setMinimumSize(1, 1);
    layout->addWidget(Image1, 1);
    BildSetzen();
    Status->setFixedHeight(StatusHoehe);
    Status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Status->setLineWidth(1);
    Status->setAlignment(Qt::AlignCenter);
    Status->setTextFormat(Qt::PlainText);
    layout->addWidget(Status);

    // The order matters: BildKnoepfeBauen takes its menus from the finished menu bar, and
    // FormCreate sets check marks on actions that are null until MenuesBauen has made them.
    MenuesBauen();
    BildKnoepfeBauen();
    FormCreate(argumente);
}

// Loads the picture anew just when the scale differs from the last one tried. The scale is noted
// before loading, so after a failed load the label keeps what it had and the same scale is not
// tried again.
void TTitelBild::BildSetzen()
{
    const qreal verhaeltnis = devicePixelRatioF();
    if (verhaeltnis == bildVerhaeltnis) {
        return;
    }
    bildVerhaeltnis = verhaeltnis;
    const QImage bild = TitelBildLaden(verhaeltnis);
    if (!bild.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(bild));
    }
}

// Show comes again after each match, when StartIt brings the window back; BildSetzen then returns
// at once unless the scale has changed. The event goes on to TForm in either case.
bool TTitelBild::event(QEvent *ereignis)
{
    // Shown on a screen, or moved to another: the picture for its scale.
    if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::ScreenChangeInternal) {
        BildSetzen();
    }
    return TForm::event(ereignis);
}

// The task menus must be added before "Programm" and "Ende", because BildKnoepfeBauen takes the
// first menus of the bar by position.
void TTitelBild::MenuesBauen()
{
    for (const TAufgabenGruppe &menue : AufgabenGruppen) {
        QMenu *untermenue = MainMenu1->addMenu(QString::fromUtf8(menue.MenueText));
        for (const TAufgabenartInfo &art : Aufgabenarten) {
            // Both ends of the range belong to the menu. The entries follow the order of the
            // Aufgabenarten table, not the size of their codes.
            if (art.Code < menue.ErsteArt || art.Code > menue.LetzteArt) {
                continue;
            }
            if (art.Code == ErsteSpezialTermArt) {
                untermenue->addSeparator();
            }
            QAction *punkt = untermenue->addAction(QString::fromUtf8(art.MenueText));
            punkt->setObjectName(QString::fromUtf8(art.MenuePunkt));
            // AufgabenPunkt finds the entry again by this number.
            punkt->setData(art.Code);
            const std::string text = art.FensterText;
            const int32_t code = art.Code;
            connect(punkt, &QAction::triggered, this, [this, text, code] { StartIt(text, code); });
        }
    }

    QMenu *programm = MainMenu1->addMenu(QStringLiteral("Pr&ogramm"));
    negativeZahlenzulassen = programm->addAction(QStringLiteral("&negative Zahlen zulassen"));
    negativeZahlenzulassen->setCheckable(true);
    // `triggered` comes from a user's choice but not from setChecked, so setting the check mark in
    // code does not flip NegativeZahlen a second time.
    connect(negativeZahlenzulassen, &QAction::triggered, this,
        &TTitelBild::negativeZahlenzulassenClick);
    connect(
        programm->addAction(QStringLiteral("Ein&stellungen")), &QAction::triggered, this, [this] {
            Vorbereiten();
            if (Einstell != nullptr) {
                Einstell->exec();
                // The names may have changed; closing the dialog need not
                // paint this window (a compositing desktop keeps its picture).
                StatusUpdate();
            }
        });
    connect(programm->addAction(QStringLiteral("&Aufgaben-Level")), &QAction::triggered, this,
        &TTitelBild::AufgabenLevel1Click);
    VollbildPunkt = programm->addAction(QStringLiteral("&Vollbild"));
    VollbildPunkt->setCheckable(true);
    VollbildPunkt->setShortcut(QKeySequence(Qt::Key_F11));
    // `toggled`, unlike `triggered`, also reports setChecked, so the command line's wish and the
    // game window's own change pass through here as well. Setting the state it already has emits
    // nothing, which ends the round trip with VollbildGewechselt. While there is no game window
    // the check mark itself keeps the wish, and Verbinden hands it over.
    connect(VollbildPunkt, &QAction::toggled, this, [this](bool an) {
        Vorbereiten();
        if (BingoForm != nullptr) {
            BingoForm->VollbildWuenschen(an);
        }
    });
    programm->addSeparator();
    QAction *blaetter = programm->addAction(QStringLiteral("Arbeits&blätter und Bingo-Karten …"));
    blaetter->setObjectName(QStringLiteral("Arbeitsblaetter"));
    connect(blaetter, &QAction::triggered, this, &TTitelBild::ArbeitsblaetterClick);
    QAction *klassenbingo = programm->addAction(QStringLiteral("&Klassenbingo mitspielen …"));
    klassenbingo->setObjectName(QStringLiteral("Klassenbingo"));
    connect(klassenbingo, &QAction::triggered, this, &TTitelBild::KlassenbingoClick);
    programm->addSeparator();
    connect(programm->addAction(QStringLiteral("&Info")), &QAction::triggered, this,
        [this] { Hinweisen(InfoText); });
    connect(programm->addAction(QStringLiteral("&Tipps zum Üben")), &QAction::triggered, this,
        [this] { Hinweisen(TippsText); });
    connect(programm->addAction(QStringLiteral("&Lernstand …")), &QAction::triggered, this,
        &TTitelBild::LernstandZeigen);
    connect(
        programm->addAction(QStringLiteral("&Ende")), &QAction::triggered, this, &QWidget::close);
    // An action directly in the bar, without a menu: code that walks the bar must expect menu() to
    // be null here.
    connect(
        MainMenu1->addAction(QStringLiteral("&Ende")), &QAction::triggered, this, &QWidget::close);

    // Exactly one level carries the check mark.
    auto *gruppe = new QActionGroup(this);
    gruppe->setExclusive(true);
    for (int32_t level = 1; level <= LevelAnzahl; ++level) {
        const TLevelInfo &info = LevelInfos[level - 1];
        QAction *punkt = PopupMenu->addAction(QString::fromUtf8(info.MenueText));
        punkt->setObjectName(QString::fromUtf8(info.MenuePunkt));
        punkt->setCheckable(true);
        gruppe->addAction(punkt);
        // The level is captured by value, so each entry keeps its own number from 1 to
        // LevelAnzahl.
        connect(punkt, &QAction::triggered, this, [this, level] { LevelWaehlen(level); });
        LevelPunkte[level - 1] = punkt;
    }
}

void TTitelBild::BildKnoepfeBauen()
{
    // Where the title picture has its four discs, 57 pixels across: "+" and
    // "−" on the left, "·" and ":" on the right, in the menus' order.
    constexpr int Scheibe = 57;
    const QPoint ecken[] = {{34, 122}, {34, 198}, {310, 122}, {310, 198}};
    // Four lists run in step by index: corners, menus of the bar, AufgabenGruppen and BildKnoepfe.
    // A menu inserted ahead of the task menus would make the discs open the wrong ones.
    const QList<QAction *> menues = MainMenu1->actions();
    for (size_t i = 0; i < BildKnoepfe.size(); ++i) {
        QMenu *menue = menues[static_cast<qsizetype>(i)]->menu();
        const QString name = QString::fromUtf8(AufgabenGruppen[i].Name);
        // The corners are relative to Image1, the button's parent, which shows the picture from
        // its top-left corner. The first disc covers x 34 to 90 and y 122 to 178.
        auto *knopf = new TBildKnopf(QRect(ecken[i], QSize(Scheibe, Scheibe)), name, Image1);
        knopf->setObjectName(QStringLiteral("Bild") + name);
        knopf->setAccessibleDescription(QStringLiteral("öffnet das Menü ") + name);
        connect(knopf, &QAbstractButton::clicked, this, [menue, knopf] {
            // The menu's corner goes to the disc's lower left corner, converted because a popup
            // takes screen coordinates.
            MenueOeffnen(menue, knopf->mapToGlobal(QPoint(0, knopf->height())));
        });
        BildKnoepfe[i] = knopf;
    }
    // The first focus of the window: "+".
    BildKnoepfe[0]->setFocus();
}

// Sets the starting values shared with the rest of the program, then lets the arguments change
// them. The login name must be read before the title and the left player's name are made from it.
void TTitelBild::FormCreate(const QStringList &argumente)
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState zustand) {
            if (zustand != Qt::ApplicationActive) {
                AppDeactivate();
            }
        });

    const TGroesse schirm = Plattform().ScreenSize();
    // Centred, then raised by 40: on a screen of 1920 by 1080 the left edge is 960 - 203 = 757 and
    // the top edge 540 - 180 - 40 = 320.
    SetBounds(schirm.Breite / 2 - FensterBreite / 2,
        schirm.Hoehe / 2 - FensterHoehe / 2 - UeberDerMitte, FensterBreite, FensterHoehe);

    SpielerLinks.clear();
    SpielerRechts = "PC";
    LoginName = LiesLoginName();
    setWindowTitle(QString::fromStdString(Titel + " " + LoginName));
    SpielerLinks = LinkerSpielerName(LoginName);

    NegativeZahlen = false;
    Level = 1;
    LevelPunkte[0]->setChecked(true);
    Status->setText(QString::fromStdString(StatusStartText(SpielerLinks, SpielerRechts, Level)));

    // Every argument, the program's path included, in any letter case.
    for (const QString &argument : argumente) {
        if (GrossAZ(argument.toStdString()) == "-MM") {
            NegativeZahlen = true;
        }
    }
    // Brings the check mark in line with the value; setChecked does not emit `triggered`, so
    // negativeZahlenzulassenClick does not run and undo it.
    negativeZahlenzulassen->setChecked(NegativeZahlen);
    // "--vollbild" (exactly, anywhere): every match in Vollbild.
    VollbildPunkt->setChecked(argumente.contains(QStringLiteral("--vollbild")));
}

// Cheap to call before any use of the game window: once BingoForm is set it does nothing. Without
// a callback, or if the callback connects nothing, BingoForm stays null, so callers test it again
// afterwards.
void TTitelBild::Vorbereiten()
{
    if (BingoForm == nullptr && SpielVorbereiten) {
        SpielVorbereiten();
    }
}

// Both pointers may be null. The current Vollbild wish is passed on before the callback is set, so
// a choice made earlier reaches the game window. The callback holds `this` and must not be called
// after this window is gone.
void TTitelBild::Verbinden(TBingoForm *spielfenster, QDialog *einstellungen)
{
    BingoForm = spielfenster;
    Einstell = einstellungen;
    if (BingoForm != nullptr) {
        BingoForm->VollbildWuenschen(VollbildPunkt->isChecked());
        BingoForm->VollbildGewechselt = [this](bool an) {
            VollbildPunkt->setChecked(an);
        };
    }
}

// Returns the first entry carrying the code, or null if there is none. The entries of "Programm"
// have no data and read as 0, so `code` must not be 0.
QAction *TTitelBild::AufgabenPunkt(int32_t code) const
{
    for (QAction *menue : MainMenu1->actions()) {
        if (menue->menu() == nullptr) {
            continue;
        }
        for (QAction *punkt : menue->menu()->actions()) {
            if (!punkt->isSeparator() && punkt->data().toInt() == code) {
                return punkt;
            }
        }
    }
    return nullptr;
}

void TTitelBild::FormPaint()
{
    StatusUpdate();
}

// One note at most is shown: a paused or switched-off record hides the one about the later
// transfer, which appears once the state is back to Schreibt and serverWartet still holds.
void TTitelBild::StatusUpdate()
{
    std::string hinweis;
    switch (lernstandZustand) {
    case TLernstandZustand::Pausiert:
        hinweis = LernstandPausiertText;
        break;
    case TLernstandZustand::Abgeschaltet:
        hinweis = LernstandAbgeschaltetText;
        break;
    case TLernstandZustand::Schreibt:
        hinweis = serverWartet ? LernstandSpaeterText : "";
        break;
    }
    const std::string text = StatusText(SpielerLinks, SpielerRechts, Level) + hinweis;
    // Compared with the text still on the label, hence before setText. This runs on each paint
    // too, and the log should get a line just when the words change.
    if (Status->text().toStdString() != text) {
        Protokollieren({"Status", text});
    }
    Status->setText(QString::fromStdString(text));
    // Draws at once instead of waiting for the event loop, so the new text shows even if the
    // caller goes on working.
    Status->repaint();
}

// Returns only after the match has ended, or at once if there is no game window or one is already
// visible.
void TTitelBild::StartIt(const std::string &text, int32_t art)
{
    Vorbereiten();
    // One match at a time: the game window's modal loop must have returned.
    if (BingoForm == nullptr || BingoForm->isVisible()) {
        return;
    }
    // "Mensch" is the name of a player who has none yet, so the settings come first. The dialog's
    // result is not looked at: the match starts however it was closed.
    if ((SpielerLinks == "Mensch" || SpielerRechts == "Mensch") && Einstell != nullptr) {
        Einstell->exec();
    }
    // Set before Init, which gets no argument: kind, level and names reach the match through
    // shared variables.
    Aufgabenart = art;
    BingoForm->setWindowTitle(QString::fromStdString(SpielTitel(text, Level)));
    BingoForm->Spiel.Init();
    hide();
    BingoForm->raise();
    BingoForm->exec();
    // Back only now that the match has really ended: its modal loop has
    // returned, and nothing of the match (a glide, a wait, a message) is
    // still running beneath it.
    show();
}

// Stops the game window's timer whenever the application is no longer active. Nothing in this
// class starts it again.
void TTitelBild::AppDeactivate()
{
    if (BingoForm != nullptr) {
        BingoForm->Timer1->stop();
    }
}

QPoint TTitelBild::PopupPunkt() const
{
    return {Left() + Width() / 2, Top() + Height() / 2};
}

void TTitelBild::AufgabenLevel1Click()
{
    // Centred on the point, its top edge at the point.
    const QPoint punkt = PopupPunkt();
    // sizeHint gives the width even before the menu has first been shown. With a hint of 180 and a
    // point at x = 960 the menu opens at x = 870.
    PopupMenu->popup(QPoint(punkt.x() - PopupMenu->sizeHint().width() / 2, punkt.y()));
}

void TTitelBild::ArbeitsblaetterClick()
{
    // Made at first use and then kept as a child of this window; Vorbelegen runs before each
    // opening, so the dialog gets the current kind, level and setting for negative numbers.
    if (Arbeitsblaetter == nullptr) {
        Arbeitsblaetter = new TArbeitsblaetter(this);
    }
    Arbeitsblaetter->Vorbelegen(Aufgabenart, Level, NegativeZahlen);
    Arbeitsblaetter->exec();
}

// After a click the entry is already checked and setChecked changes nothing; it matters for calls
// from code. It emits no `triggered`, so this method does not call itself.
void TTitelBild::LevelWaehlen(int32_t level)
{
    Level = level;
    LevelPunkte[level - 1]->setChecked(true);
    StatusUpdate();
}

void TTitelBild::negativeZahlenzulassenClick()
{
    // The variable decides, not the check mark: Qt has already flipped the mark when this runs,
    // and the next line sets it to the variable's value.
    NegativeZahlen = !NegativeZahlen;
    negativeZahlenzulassen->setChecked(NegativeZahlen);
}

void TTitelBild::Hinweisen(const std::string &text)
{
    TMeldung meldung;
    meldung.Text = text;
    meldung.Titel = "Information";
    meldung.Symbol = TMeldungsSymbol::Information;
    meldung.Ecke = InfoEcke;
    meldung.Besitzer = this;
    MeldungZeigen(meldung);
}

void TTitelBild::KlassenbingoClick()
{
    Vorbereiten();
    // The teacher's window tells the children apart: a child without a name
    // of its own in the user list ("Mensch") is shown with its login.
    const std::string name =
        SpielerLinks == "Mensch" && !LoginName.empty() ? LoginName : SpielerLinks;
    // The recording belongs to the game window's match, which is why Vorbereiten ran first;
    // without a game window null is passed.
    KlassenbingoMitspielen(this, LernstandSchulserver, name,
        BingoForm != nullptr ? BingoForm->Spiel.Aufzeichnung : nullptr);
    activateWindow();
}

void TTitelBild::LernstandZeigen()
{
    Vorbereiten();
    TLernstandFenster fenster(this);
    fenster.Laden(LernstandDatei, SpielerLinks, QDate::currentDate(),
        lernstandZustand == TLernstandZustand::Pausiert, {}, LernstandSchulserver);
    fenster.exec();
    // Null when the window was closed without a kind to practise. Otherwise the match starts from
    // here, and `fenster`, though closed, lives until StartIt returns.
    const TAufgabenartInfo *info = AufgabenartZu(fenster.GewaehlteArt());
    if (info != nullptr) {
        StartIt(info->FensterText, info->Code);
    } else {
        // The keyboard comes back here, with or without a window manager.
        activateWindow();
    }
}

void TTitelBild::LernstandPausiert()
{
    lernstandZustand = TLernstandZustand::Pausiert;
    StatusUpdate();
}

// Ends the paused state and the switched-off state alike. If LernstandSpaeter(true) came in the
// meantime, its note shows from now on.
void TTitelBild::LernstandGeschrieben()
{
    lernstandZustand = TLernstandZustand::Schreibt;
    StatusUpdate();
}

// Kept apart from lernstandZustand, so the news is not lost while another note has precedence.
void TTitelBild::LernstandSpaeter(bool wartet)
{
    serverWartet = wartet;
    StatusUpdate();
}

// Stays in force until LernstandGeschrieben or LernstandPausiert sets another state.
void TTitelBild::LernstandAbgeschaltet()
{
    lernstandZustand = TLernstandZustand::Abgeschaltet;
    StatusUpdate();
}
