#include "Plattform.h"

#include "Protokoll.h"
#include "ZeigerHand.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <chrono>

namespace {

// Beside a window's title, the room its frame takes: the window manager's
// buttons and icon and the title bar's edges.
constexpr int TitelRand = 120;

// A message box at least as wide as its title: Qt sizes it to its text and
// button and leaves the title only the room it reckons in its own font,
// which a window manager drawing its own title, buttons and icon does not
// keep to ("Gratulation!" over "Tim hat gewonnen!" stood as "Grat…ion!").
class TMeldungsBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *ereignis) override
    {
        // Fixes the size from the text and the buttons.
        QMessageBox::showEvent(ereignis);
        const int titel = TitelBreite();
        if (width() < titel) {
            setFixedWidth(titel);
        }
    }

private:
    // The title in the title bar's font or in the box's, whichever is wider,
    // bold as many window managers draw it, with the frame's room; never
    // wider than the screen.
    int TitelBreite() const
    {
        int breite = 0;
        for (QFont schrift : {QApplication::font("QMdiSubWindowTitleBar"), font()}) {
            schrift.setBold(true);
            breite = std::max(
                breite, QFontMetrics(schrift, this).horizontalAdvance(windowTitle()) + TitelRand);
        }
        const QScreen *schirm = screen();
        return schirm != nullptr ? std::min(breite, schirm->availableGeometry().width()) : breite;
    }
};

// The real desktop through Qt.
class TQtPlattform final : public TPlattform
{
public:
    uint32_t GetTickCount() override
    {
        const auto seitStart = std::chrono::steady_clock::now().time_since_epoch();
        return KlassischeTicks(static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(seitStart).count()));
    }

    void ProcessMessages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    TPunkt GetCursorPos() override
    {
        const QPoint pos = QCursor::pos();
        return {pos.x(), pos.y()};
    }

    void SetCursorPos(int32_t x, int32_t y) override { QCursor::setPos(x, y); }

    TCursor ScreenCursor() override { return form; }

    void SetScreenCursor(TCursor neu) override
    {
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        form = neu;
        if (neu == crHandPoint) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        }
    }

    TGroesse ScreenSize() override
    {
        const QScreen *schirm = QGuiApplication::primaryScreen();
        if (schirm == nullptr) {
            return {};
        }
        const QSize groesse = schirm->geometry().size();
        return {groesse.width(), groesse.height()};
    }

    TMeldungsAntwort MessageBox(const TMeldung &meldung) override
    {
        TMeldungsBox box(Symbol(meldung.Symbol), QString::fromStdString(meldung.Titel),
            QString::fromStdString(meldung.Text).replace(QChar(13), QChar(10)),
            QMessageBox::NoButton, meldung.Besitzer);
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        if (meldung.NurBesitzerModal && meldung.Besitzer != nullptr) {
            box.setWindowModality(Qt::WindowModal);
        }
        if (meldung.Ecke) {
            // A window placed before it is shown keeps its place.
            box.move(meldung.Ecke->X, meldung.Ecke->Y);
        }
        box.exec();
        // The window that owned the message becomes active again, as on the
        // classic desktop; an X server without a window manager would leave
        // the focus nowhere.
        if (meldung.Besitzer != nullptr) {
            meldung.Besitzer->activateWindow();
        }
        return box.clickedButton() == ok ? TMeldungsAntwort::Ok : TMeldungsAntwort::Geschlossen;
    }

private:
    static QMessageBox::Icon Symbol(TMeldungsSymbol symbol)
    {
        switch (symbol) {
        case TMeldungsSymbol::Information:
            return QMessageBox::Information;
        case TMeldungsSymbol::Warnung:
            return QMessageBox::Warning;
        case TMeldungsSymbol::Fehler:
            return QMessageBox::Critical;
        case TMeldungsSymbol::Keins:
            break;
        }
        return QMessageBox::NoIcon;
    }

    TCursor form = crDefault;
};

TPlattform *&Aktuell()
{
    static TPlattform *aktuell = nullptr;
    return aktuell;
}

} // namespace

TPlattform &Plattform()
{
    // The real desktop, with the drawn hand where the pointer cannot be moved.
    static TQtPlattform desktop;
    static TZeigerHand echt(desktop);
    TPlattform *aktuell = Aktuell();
    return aktuell != nullptr ? *aktuell : echt;
}

TPlattform *PlattformSetzen(TPlattform *neu)
{
    TPlattform *vorher = Aktuell();
    Aktuell() = neu;
    return vorher;
}

void MeldungZeigen(const TMeldung &meldung)
{
    Protokollieren({"Meldung", meldung.Titel, meldung.Text});
    while (Plattform().MessageBox(meldung) != TMeldungsAntwort::Ok) { }
}

std::string ZeitTrenner()
{
    // The character that follows the hours in the locale's short time format.
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    const qsizetype stunde = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    if (stunde >= 0) {
        qsizetype i = stunde;
        while (i < format.size() && format[i].toLower() == QLatin1Char('h')) {
            ++i;
        }
        if (i < format.size() && !format[i].isLetterOrNumber() && format[i] != QLatin1Char('\'')) {
            return QString(format[i]).toStdString();
        }
    }
    return ":";
}

uint32_t KlassischeTicks(uint64_t millisekunden)
{
    // 64 ticks make one second.
    const uint64_t ticks = millisekunden * 64 / 1000;
    return static_cast<uint32_t>(ticks * 1000 / 64);
}
