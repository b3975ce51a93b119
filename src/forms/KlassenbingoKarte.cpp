/*
 * Lets a child join a round by its code and then play it on a grid of answer buttons.
 * KlassenbingoMitspielen asks for the code until joining works, then opens the card on the
 * TBingoMitspieler that joined. The card keeps no marks of its own: Anzeigen redraws it from that
 * object whenever one of its signals arrives or an answer has been judged. Markieren and
 * BingoRufen pass on what the child does and put the reply into words through Sagen, which shows,
 * speaks and logs it. Beside its widgets the card remembers whether the line is broken and which
 * cell last had the focus.
 */
#include "KlassenbingoKarte.h"

#include "BingoMitspieler.h"
#include "Plattform.h"
#include "Protokoll.h"
#include "SpielZugang.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// fromStdString reads the bytes as UTF-8, so umlauts in tasks and notes come through as long as
// the std::string holds UTF-8.
QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

// Cells big enough for a child's finger on a touch screen.
constexpr int ZellenBreite = 120;
// Both are minimum sizes: the layout may widen a cell for a long answer but does not squeeze it
// below this.
constexpr int ZellenHoehe = 72;

// Starts from the application's default font, so only size and weight differ from the rest of the
// window.
QFont Gross(int punkte)
{
    QFont schrift;
    schrift.setPointSize(punkte);
    schrift.setBold(true);
    return schrift;
}

} // namespace

// Keeps a reference to `mitspieler`, which must outlive the dialog. The cells, the note and
// `ansage` have to exist before the calls at the end, because Anzeigen, Aufgerufen and Sagen use
// them without checking.
TKlassenbingoKarte::TKlassenbingoKarte(TBingoMitspieler &mitspieler, QWidget *eltern)
    : QDialog(eltern)
    , AufgabeText(new QLabel(this))
    , NichtDaKnopf(new QPushButton(QStringLiteral("&Nicht auf meiner Karte"), this))
    , BingoKnopf(new QPushButton(QStringLiteral("&Bingo!"), this))
    , Hinweis(new QLabel(this))
    , mitspieler(mitspieler)
{
    // The screen reader's parts are made once their kind is known.
    ZugangEinrichten();
    ansage = new TAnsage(this);
    setWindowTitle(QStringLiteral("Klassenbingo %1").arg(Q(mitspieler.Runde().Code)));
    AufgabeText->setFont(Gross(26));
    AufgabeText->setAlignment(Qt::AlignCenter);
    AufgabeText->setMinimumHeight(70);
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignCenter);
    Hinweis->setMinimumHeight(48);
    auto *gitter = new QGridLayout;
    gitter->setSpacing(6);
    for (int feld = 0; feld < KartenFelder; ++feld) {
        auto *zelle = new QPushButton(this);
        zelle->setFont(Gross(18));
        zelle->setMinimumSize(ZellenBreite, ZellenHoehe);
        // A covered cell is shown as a checked button. Qt flips the state itself on a click,
        // before `clicked` is sent, and Markieren takes that back.
        zelle->setCheckable(true);
        // The dialog sees the cell's events first; eventFilter needs this for the arrow keys and
        // to note the focus.
        zelle->installEventFilter(this);
        connect(zelle, &QPushButton::clicked, this, [this, feld] { Markieren(feld); });
        // Cells are numbered row by row: with five to a side, cell 7 goes to row 1, column 2.
        // eventFilter counts the same way, so both must change together.
        gitter->addWidget(zelle, feld / KartenSeite, feld % KartenSeite);
        Zellen[feld] = zelle;
    }
    // The keys stay on the card: after either button the cell last visited
    // has the focus again.
    connect(NichtDaKnopf, &QPushButton::clicked, this, [this] {
        Markieren(NichtAufDerKarte);
        Zellen[letzteZelle]->setFocus();
    });
    connect(BingoKnopf, &QPushButton::clicked, this, [this] {
        BingoRufen();
        Zellen[letzteZelle]->setFocus();
    });
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(NichtDaKnopf);
    knoepfe->addStretch();
    knoepfe->addWidget(BingoKnopf);
    // Set on the dialog itself. The grid and the button row were made without a parent and get
    // their owner through addLayout.
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(AufgabeText);
    spalte->addLayout(gitter);
    spalte->addLayout(knoepfe);
    spalte->addWidget(Hinweis);

    // The dialog is the receiver of these connections, so Qt cuts them when the card is destroyed.
    connect(&mitspieler, &TBingoMitspieler::Aufgerufen, this, &TKlassenbingoKarte::Aufgerufen);
    connect(&mitspieler, &TBingoMitspieler::ZustandGeaendert, this, [this] {
        Anzeigen();
        // `this->` names the member; the constructor's parameter has the same name and is not
        // captured by the lambda. States other than the two below are redrawn without a note.
        const std::string &zustand = this->mitspieler.Runde().Zustand;
        if (zustand == "beendet") {
            Sagen(this->mitspieler.Platz() > 0
                    ? QStringLiteral("Die Runde ist beendet. Dein Bingo: Platz %1.")
                          .arg(this->mitspieler.Platz())
                    : QStringLiteral("Die Runde ist beendet."));
        } else if (zustand == "pause") {
            Sagen(QStringLiteral("Pause."));
        }
    });
    connect(&mitspieler, &TBingoMitspieler::Getrennt, this, [this](const QString &grund) {
        // Set before Anzeigen, which reads the flag to switch off both buttons under the card.
        getrennt = true;
        Anzeigen();
        Sagen(grund, true);
    });
    connect(&mitspieler, &TBingoMitspieler::Wieder, this, [this] {
        getrennt = false;
        Anzeigen();
        Sagen(QStringLiteral("Wieder mit dem Schulserver verbunden."));
    });
    std::string karte;
    for (const std::string &antwort : mitspieler.Karte()) {
        karte += (karte.empty() ? "" : "|") + antwort;
    }
    Protokollieren({"Klassenbingo", "Karte", karte});
    // Cells may be covered already when the card opens. The log gets their numbers, such as "0,12"
    // for cells 0 and 12, or an empty text.
    std::string bedeckt;
    for (int feld = 0; feld < KartenFelder; ++feld) {
        if (mitspieler.Gedeckt()[feld]) {
            bedeckt += (bedeckt.empty() ? "" : ",") + std::to_string(feld);
        }
    }
    Protokollieren({"Klassenbingo", "Bedeckt", bedeckt});
    Anzeigen();
    Zellen[0]->setFocus();
    // A task may be open already when the child joins. No signal will come for it here, so it is
    // announced by a direct call.
    if (const TAufruf *offen = mitspieler.Offen()) {
        Aufgerufen(offen->Nr);
    } else {
        Sagen(QStringLiteral("Warte auf die erste Aufgabe."));
    }
}

void TKlassenbingoKarte::Anzeigen()
{
    const TAufruf *offen = mitspieler.Offen();
    const bool vorbei = mitspieler.Runde().Zustand == "beendet";
    // The order decides: an ended round wins over a task still open, and without an open task the
    // list of calls tells whether a first one has come.
    if (vorbei) {
        AufgabeText->setText(QStringLiteral("Die Runde ist beendet."));
    } else if (offen != nullptr) {
        AufgabeText->setText(Q(offen->Aufgabe));
    } else if (!mitspieler.Aufrufe().empty()) {
        AufgabeText->setText(QStringLiteral("Warte auf die nächste Aufgabe."));
    } else {
        AufgabeText->setText(QStringLiteral("Warte auf die erste Aufgabe."));
    }
    // Compared first, so that a redraw with the same task does not tell the screen reader of a new
    // name.
    if (AufgabeText->accessibleName() != AufgabeText->text()) {
        AufgabeText->setAccessibleName(AufgabeText->text());
    }
    const bool offenUndDa = offen != nullptr && !getrennt;
    // Only what changed is told: a screen reader told of 25 cells at once
    // drops the notices that follow, the called task among them.
    for (int feld = 0; feld < KartenFelder; ++feld) {
        QPushButton *zelle = Zellen[feld];
        const bool gedeckt = mitspieler.Gedeckt()[feld];
        const QString text = Q(mitspieler.Karte()[feld]);
        const QString name = gedeckt ? text + QStringLiteral(", bedeckt") : text;
        if (zelle->text() != text) {
            zelle->setText(text);
        }
        // The colour is set only when the checked state changes here. That is why Markieren first
        // undoes the click's own toggle: a cell left checked would already match `gedeckt` after a
        // right answer and miss its green.
        if (zelle->isChecked() != gedeckt) {
            zelle->setChecked(gedeckt);
            zelle->setStyleSheet(
                gedeckt ? QStringLiteral("background-color: #7fc97f;") : QString());
        }
        if (zelle->accessibleName() != name) {
            zelle->setAccessibleName(name);
        }
    }
    // This button answers a task and so needs one open. A bingo may be called between two tasks
    // and needs only the connection.
    NichtDaKnopf->setEnabled(offenUndDa);
    BingoKnopf->setEnabled(!getrennt);
}

void TKlassenbingoKarte::Aufgerufen(int nr)
{
    Anzeigen();
    // If `nr` is no longer the open task, the card is redrawn but nothing is logged or spoken.
    if (const TAufruf *offen = mitspieler.Offen(); offen != nullptr && offen->Nr == nr) {
        Protokollieren({"Klassenbingo", "Aufruf", std::to_string(nr), offen->Aufgabe});
        ansage->Melden(
            QStringLiteral("Aufgabe %1: %2").arg(QString::number(nr), Q(offen->Aufgabe)));
        // The note still speaks of the answer before; left standing, it would seem to belong to
        // the new task.
        Hinweis->clear();
    }
}

void TKlassenbingoKarte::Sagen(const QString &text, bool fehler)
{
    Hinweis->setText(text);
    // Without `fehler` the style is emptied, so the red of an earlier failure does not stay on the
    // next note.
    Hinweis->setStyleSheet(fehler ? QStringLiteral("color: #b00000;") : QString());
    ansage->Sagen(text);
    Protokollieren({"Klassenbingo", "Hinweis", text.toStdString()});
}

// Turns down a covered cell, then a missing open task, on its own; what is left goes to
// `mitspieler` to be judged. `feld` must be below the number of cells, as the upper end is not
// checked.
void TKlassenbingoKarte::Markieren(int feld)
{
    // NichtAufDerKarte is negative and must not be used as an index, so the cell checks are left
    // out for it.
    if (feld >= 0) {
        // A button stays as the server has it until the answer is judged.
        Zellen[feld]->setChecked(mitspieler.Gedeckt()[feld]);
        if (mitspieler.Gedeckt()[feld]) {
            Sagen(QStringLiteral("Dieses Feld ist schon bedeckt."));
            return;
        }
    }
    if (mitspieler.Offen() == nullptr) {
        Sagen(mitspieler.Runde().Zustand == "beendet"
                ? QStringLiteral("Die Runde ist beendet.")
                : QStringLiteral(
                    "Diese Aufgabe hast du schon beantwortet. Warte auf die nächste."));
        return;
    }
    TMarkierung markierung;
    std::string fehler;
    // False means that the mark could not be judged, not that the answer was wrong: a wrong answer
    // returns true with `Richtig` false. `markierung` is read only after true.
    if (!mitspieler.Markieren(feld, markierung, fehler)) {
        Anzeigen();
        Sagen(Q(fehler), true);
        return;
    }
    Anzeigen();
    Protokollieren(
        {"Klassenbingo", "Marke", std::to_string(feld), markierung.Richtig ? "richtig" : "falsch"});
    QString text;
    if (feld == NichtAufDerKarte) {
        text = markierung.Richtig
            ? QStringLiteral("Richtig: %1 steht nicht auf deiner Karte.").arg(Q(markierung.Loesung))
            : QStringLiteral("Doch: %1 steht auf deiner Karte.").arg(Q(markierung.Loesung));
    } else if (markierung.Richtig) {
        text = QStringLiteral("Richtig! %1 ist bedeckt.").arg(Q(markierung.Loesung));
    } else {
        // Names the text of the cell pressed, not `Loesung`: a child who pressed 36 hears that 36
        // is wrong, but not what would be right.
        text = QStringLiteral("Falsch: %1 ist nicht die Lösung. Das Feld bleibt offen.")
                   .arg(Q(mitspieler.Karte()[feld]));
    }
    // A mark can bring a confirmed bingo without the button being pressed. With place 2 the note
    // ends in "Bingo bestätigt – Platz 2".
    if (markierung.Platz > 0) {
        text += QStringLiteral(" Bingo bestätigt – Platz %1").arg(markierung.Platz);
        Protokollieren({"Klassenbingo", "Bingo", std::to_string(markierung.Platz)});
    }
    Sagen(text, !markierung.Richtig);
}

void TKlassenbingoKarte::BingoRufen()
{
    int platz = 0;
    std::string grund;
    // `platz` counts only after true, `grund` only after false. No cell changes by the call, so
    // nothing is redrawn here.
    if (mitspieler.BingoMelden(platz, grund)) {
        Protokollieren({"Klassenbingo", "Bingo", std::to_string(platz)});
        Sagen(QStringLiteral("Bingo bestätigt – Platz %1").arg(platz));
    } else {
        Sagen(Q(grund), true);
    }
}

bool TKlassenbingoKarte::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const auto gefunden = std::find(Zellen.begin(), Zellen.end(), objekt);
    if (gefunden == Zellen.end()) {
        return QDialog::eventFilter(objekt, ereignis);
    }
    // Noted however the focus came, by mouse, Tab or arrow key, and then passed on, as the button
    // still needs the event.
    if (ereignis->type() == QEvent::FocusIn) {
        letzteZelle = static_cast<int>(gefunden - Zellen.begin());
    }
    if (ereignis->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objekt, ereignis);
    }
    // The arrow keys walk the card as on a board.
    const int feld = static_cast<int>(gefunden - Zellen.begin());
    int zeile = feld / KartenSeite;
    int spalte = feld % KartenSeite;
    switch (static_cast<QKeyEvent *>(ereignis)->key()) {
    case Qt::Key_Left:
        // Adding KartenSeite - 1 instead of taking 1 away keeps the remainder from going negative:
        // with five to a side, column 0 becomes (0 + 4) % 5 = 4, the other end of the same row.
        spalte = (spalte + KartenSeite - 1) % KartenSeite;
        break;
    case Qt::Key_Right:
        spalte = (spalte + 1) % KartenSeite;
        break;
    case Qt::Key_Up:
        zeile = (zeile + KartenSeite - 1) % KartenSeite;
        break;
    case Qt::Key_Down:
        zeile = (zeile + 1) % KartenSeite;
        break;
    default:
        return QDialog::eventFilter(objekt, ereignis);
    }
    Zellen[zeile * KartenSeite + spalte]->setFocus();
    // The key ends here; passed on, it would let the button move the focus a second time.
    return true;
}

void KlassenbingoMitspielen(QWidget *eltern, const std::string &adresse, const std::string &name,
    TAufzeichnung *aufzeichnung)
{
    if (adresse.empty()) {
        MeldungZeigen({"Klassenbingo braucht den Schulserver: in wumpel.cfg steht keiner "
                       "(Lernstand=postgresql://…).",
            "Klassenbingo", TMeldungsSymbol::Information, std::nullopt, eltern});
        return;
    }
    // Declared before the card, so it is destroyed after the dialog that refers to it.
    TBingoMitspieler mitspieler(adresse, name);
    mitspieler.Aufzeichnung = aufzeichnung;
    std::vector<TRunde> runden;
    std::string fehler;
    if (!mitspieler.OffeneRunden(runden, fehler)) {
        MeldungZeigen({"Klassenbingo: " + fehler, "Klassenbingo", TMeldungsSymbol::Fehler,
            std::nullopt, eltern});
        return;
    }

    QDialog wahl(eltern);
    wahl.setWindowTitle(QStringLiteral("Klassenbingo mitspielen"));
    wahl.setMinimumWidth(560);
    auto *code = new QLineEdit(&wahl);
    // Keeps out letters and a fifth digit but lets a short or empty code through; Beitreten
    // answers those.
    code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), code));
    code->setPlaceholderText(QStringLiteral("vier Ziffern"));
    code->setFont(Gross(20));
    auto *liste = new QListWidget(&wahl);
    for (const TRunde &runde : runden) {
        auto *eintrag = new QListWidgetItem(
            QStringLiteral("Klasse %1: %2 (Code %3)")
                .arg(Q(runde.Klasse), Q(RundenUeberschrift(runde)), Q(runde.Code)),
            liste);
        eintrag->setData(Qt::UserRole, Q(runde.Code));
    }
    // Picking a round only fills in the code field, so joining has one source, the field's text.
    // Qt passes a null item when no entry is current.
    QObject::connect(
        liste, &QListWidget::currentItemChanged, code, [code](QListWidgetItem *eintrag) {
            if (eintrag != nullptr) {
                code->setText(eintrag->data(Qt::UserRole).toString());
            }
        });
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &wahl);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Mitspielen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &wahl, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &wahl, &QDialog::reject);
    auto *grund = new QLabel(&wahl);
    grund->setWordWrap(true);
    auto *spalte = new QVBoxLayout(&wahl);
    auto *codeText = new QLabel(QStringLiteral("&Code der Runde:"), &wahl);
    codeText->setBuddy(code);
    spalte->addWidget(codeText);
    spalte->addWidget(code);
    auto *listeText =
        new QLabel(runden.empty() ? QStringLiteral("Gerade läuft keine Runde deiner Klassen.")
                                  : QStringLiteral("Oder eine offene &Runde deiner Klassen:"),
            &wahl);
    listeText->setBuddy(liste);
    spalte->addWidget(listeText);
    spalte->addWidget(liste);
    spalte->addWidget(grund);
    spalte->addWidget(knoepfe);
    code->setFocus();
    // The same dialog is shown again after a refusal, so the code typed stays and the reason
    // stands below it. Only cancelling or a successful join leaves the loop.
    for (;;) {
        if (wahl.exec() != QDialog::Accepted) {
            return;
        }
        if (mitspieler.Beitreten(code->text().toStdString(), fehler)) {
            break;
        }
        grund->setText(Q(fehler));
        Protokollieren({"Klassenbingo", "Hinweis", fehler});
    }
    Protokollieren({"Klassenbingo", "Beigetreten", mitspieler.Runde().Code});
    TKlassenbingoKarte karte(mitspieler, eltern);
    karte.exec();
}
