#include "SpielZugang.h"

#include "Brett.h"
#include "Spielstand.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace {

// The action's name as AT-SPI names it on every toolkit.
const QString DrueckenAktion = QStringLiteral("press");

// A board: a table of 5 rows and 5 columns, named after its player.
class TBrettZugang : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TBrettZugang(TBrett *brett)
        : QAccessibleWidget(brett, QAccessible::Table)
    {
    }
    ~TBrettZugang() override;

    TBrett *Brett() const { return static_cast<TBrett *>(widget()); }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Name) {
            return Brett()->Name();
        }
        return QAccessibleWidget::text(art);
    }
    // A board that takes no keys (the computer moves, the match is over)
    // is unavailable, and so are its cells.
    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.disabled = !Brett()->NimmtTasten();
        return zustand;
    }
    int childCount() const override { return FeldSeite * FeldSeite; }
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override
    {
        return Brett()->hasFocus() ? child(TBrett::Index(Brett()->Spalte(), Brett()->Zeile()))
                                   : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(art);
    }

    // QAccessibleTableInterface: nothing is ever selected.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int zeile, int spalte) const override
    {
        if (zeile < 0 || zeile >= FeldSeite || spalte < 0 || spalte >= FeldSeite) {
            return nullptr;
        }
        return child(TBrett::Index(spalte + 1, zeile + 1));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int spalte) const override
    {
        return QStringLiteral("Spalte %1").arg(spalte + 1);
    }
    QString rowDescription(int zeile) const override
    {
        return QStringLiteral("Zeile %1").arg(zeile + 1);
    }
    int columnCount() const override { return FeldSeite; }
    int rowCount() const override { return FeldSeite; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

    void Erneuern()
    {
        for (QAccessible::Id &id : zellen) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
                id = 0;
            }
        }
    }

private:
    // The cells' interfaces, made on first demand and owned by the
    // accessibility registry under these ids.
    mutable std::array<QAccessible::Id, FeldSeite * FeldSeite> zellen {};
};

// One cell: its name the answer written on it, its description the place
// and whether it is covered, checked when covered, and the action "press".
class TZellZugang : public QAccessibleInterface,
                    public QAccessibleTableCellInterface,
                    public QAccessibleActionInterface
{
public:
    TZellZugang(TBrett *brett, int index)
        : brett(brett)
        , spalte(TBrett::SpalteVon(index))
        , zeile(TBrett::ZeileVon(index))
    {
    }

    bool isValid() const override { return brett != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return brett ? brett->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(brett.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override
    {
        if (!brett) {
            return {};
        }
        switch (art) {
        case QAccessible::Name:
            return QString::fromStdString(brett->Feld()(spalte, zeile).Loesung);
        case QAccessible::Description:
            return brett->Beschreibung(spalte, zeile);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!brett) {
            return {};
        }
        return brett->ZelleAufSchirm(spalte, zeile);
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        if (!brett) {
            zustand.invalid = true;
            return zustand;
        }
        zustand.focusable = true;
        zustand.focused = brett->hasFocus() && brett->Spalte() == spalte && brett->Zeile() == zeile;
        zustand.checkable = true;
        zustand.checked = TBrett::Bedeckt(brett->Feld()(spalte, zeile));
        zustand.invisible = !brett->isVisible();
        zustand.disabled = !brett->NimmtTasten();
        return zustand;
    }
    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        if (art == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface *>(this);
        }
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return spalte - 1; }
    // No row: a screen reader that sees the focus change rows in a table
    // reads the whole new row first (Orca does), and the child could not
    // tell which of five numbers is under the cursor. The row stands in the
    // cell's description and in the table's cellAt.
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    // QAccessibleActionInterface: "press" chooses the cell as a click would.
    QStringList actionNames() const override { return {DrueckenAktion}; }
    void doAction(const QString &name) override
    {
        if (brett && (name == DrueckenAktion || name == pressAction())) {
            brett->Druecken(spalte, zeile);
        }
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return name == DrueckenAktion ? QStringLiteral("wählt das Feld") : QString();
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        return name == DrueckenAktion ? QStringList {QStringLiteral("Return")} : QStringList {};
    }

private:
    QPointer<TBrett> brett;
    int spalte;
    int zeile;
};

TBrettZugang::~TBrettZugang()
{
    for (const QAccessible::Id id : zellen) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QAccessibleInterface *TBrettZugang::child(int index) const
{
    if (index < 0 || index >= FeldSeite * FeldSeite) {
        return nullptr;
    }
    QAccessible::Id &id = zellen[static_cast<size_t>(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new TZellZugang(Brett(), index));
    }
    return QAccessible::accessibleInterface(id);
}

int TBrettZugang::indexOfChild(const QAccessibleInterface *kind) const
{
    for (int index = 0; index < FeldSeite * FeldSeite; ++index) {
        const QAccessible::Id id = zellen[static_cast<size_t>(index)];
        if (id != 0 && QAccessible::accessibleInterface(id) == kind) {
            return index;
        }
    }
    return -1;
}

QAccessibleInterface *TBrettZugang::childAt(int x, int y) const
{
    for (int index = 0; index < FeldSeite * FeldSeite; ++index) {
        QAccessibleInterface *zelle = child(index);
        if (zelle->rect().contains(x, y)) {
            return zelle;
        }
    }
    return nullptr;
}

// The clock: a progress indicator from 0 to 100.
class TUhrZugang : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TUhrZugang(TUhrAnzeige *uhr)
        : QAccessibleWidget(uhr, QAccessible::ProgressBar, QStringLiteral("Bedenkzeit"))
    {
    }
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value) {
            return QStringLiteral("%1 %").arg(Uhr()->Prozent());
        }
        return QAccessibleWidget::text(art);
    }
    void *interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(art);
    }
    QVariant currentValue() const override { return Uhr()->Prozent(); }
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    TUhrAnzeige *Uhr() const { return static_cast<TUhrAnzeige *>(widget()); }
};

QAccessibleInterface *Fabrik(const QString &klasse, QObject *objekt)
{
    if (klasse == QLatin1String("TBrett")) {
        return new TBrettZugang(static_cast<TBrett *>(objekt));
    }
    if (klasse == QLatin1String("TAnsage")) {
        return new QAccessibleWidget(static_cast<QWidget *>(objekt), QAccessible::StatusBar);
    }
    // The game window is a window of its own, not a dialog: a screen reader
    // names it when the focus comes to it, not before every notice in it.
    if (klasse == QLatin1String("TBingoForm")) {
        return new QAccessibleWidget(static_cast<QWidget *>(objekt), QAccessible::Window);
    }
    if (klasse == QLatin1String("TMeldungZeile")) {
        return new QAccessibleWidget(static_cast<QWidget *>(objekt), QAccessible::Notification);
    }
    if (klasse == QLatin1String("TUhrAnzeige")) {
        return new TUhrZugang(static_cast<TUhrAnzeige *>(objekt));
    }
    return nullptr;
}

} // namespace

void ZellenErneuern(QWidget *brett)
{
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto *zugang = dynamic_cast<TBrettZugang *>(QAccessible::queryAccessibleInterface(brett))) {
        zugang->Erneuern();
        QAccessibleTableModelChangeEvent neu(brett, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&neu);
    }
}

void ZugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
}

namespace {

// A widget that only a screen reader meets: named, never clicked, never
// focused by a key.
void NurFuerDenBildschirmleser(QWidget &widget, const QString &name)
{
    ZugangEinrichten();
    widget.setObjectName(name);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
}

} // namespace

TMeldungZeile::TMeldungZeile(QWidget *eltern)
    : QWidget(eltern)
{
    NurFuerDenBildschirmleser(*this, QStringLiteral("Meldung"));
    setGeometry(0, 0, 0, 0);
    hide();
}

void TMeldungZeile::Zeigen(const QString &text)
{
    hide();
    setAccessibleName(text);
    show();
}

TAnsage::TAnsage(QWidget *eltern)
    : QWidget(eltern)
{
    NurFuerDenBildschirmleser(*this, QStringLiteral("Ansage"));
    // Nothing to see: it only speaks.
    setGeometry(0, 0, 0, 0);
    // Beside the status line, not in it: a screen reader names no line
    // before the notice.
    for (TMeldungZeile *&meldung : meldungen) {
        meldung = new TMeldungZeile(eltern);
    }
}

void TAnsage::Sagen(const QString &text)
{
    // The same words again are news again: a screen reader that keeps the
    // last name hears of an empty one first, which it does not speak.
    if (accessibleName() == text) {
        setAccessibleName({});
    }
    setAccessibleName(text);
    Melden(text);
}

void TAnsage::Melden(const QString &text)
{
    meldungen[naechste]->Zeigen(text);
    naechste = (naechste + 1) % meldungen.size();
}

TUhrAnzeige::TUhrAnzeige(QWidget *eltern)
    : QWidget(eltern)
{
    NurFuerDenBildschirmleser(*this, QStringLiteral("Bedenkzeit"));
    setAttribute(Qt::WA_NoSystemBackground);
}

void TUhrAnzeige::ProzentSetzen(int neu)
{
    // Read when asked; unasked, a screen reader hears of the clock only
    // when ten seconds are left and when the time is up (the match says so).
    prozent = std::clamp(neu, 0, 100);
}
