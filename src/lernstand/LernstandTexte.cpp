/*
 * Puts figures and recorded text into the wording shown to child and teacher. Numbers go through
 * KommaZahl, and its decimal comma is the form that IstZahl accepts as a number in a CSV field.
 * Text takes one path: Sichtbar first replaces the characters that act, then CsvFeld checks the
 * result for formulas and truth values and quotes it. No function here keeps state between calls.
 */
#include "LernstandTexte.h"

#include "Aufgabenarten.h"
#include "LernstandLesen.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

std::string ArtName(int32_t art)
{
    const TAufgabenartInfo *info = AufgabenartZu(art);
    if (info == nullptr) {
        return "Art " + std::to_string(art);
    }
    return MenueName(*info);
}

std::string UebenText(const std::vector<TArtStand> &staende, TAnrede anrede)
{
    const bool kind = anrede == TAnrede::Kind;
    const std::string anfang = kind ? "Das solltest du üben: " : "Sollte üben: ";
    const std::vector<int32_t> arten = UebenVorschlag(staende);
    if (!arten.empty()) {
        std::string text = anfang;
        for (std::size_t i = 0; i < arten.size(); ++i) {
            text += (i == 0 ? "" : " und ") + ArtName(arten[i]);
        }
        return text + ".";
    }
    const std::string genug = std::to_string(UebenAbAufgaben);
    // Reached without a suggestion: one kind with enough tasks is sufficient for the praise or
    // "nichts"; otherwise the note below names the number still to be reached.
    if (std::any_of(staende.begin(), staende.end(),
            [](const TArtStand &stand) { return stand.Anzahl >= UebenAbAufgaben; })) {
        return kind
            ? "Super, weiter so!"
            : anfang + "nichts; jede Aufgabenart mit " + genug + " oder mehr Aufgaben ist zu "
                + std::to_string(UebenUnterProzent) + " % oder mehr richtig.";
    }
    return anfang
        + (kind ? "Sobald du eine Aufgabenart " + genug
                    + "-mal geübt hast, steht hier ein Vorschlag."
                : "Ein Vorschlag steht hier, sobald eine Aufgabenart " + genug + "-mal geübt ist.");
}

std::string ZahlWort(int anzahl, const char *eins, const char *mehr)
{
    return std::to_string(anzahl) + " " + (anzahl == 1 ? eins : mehr);
}

std::string KommaZahl(double wert, int stellen)
{
    // The first call only measures. For 4.25 with two decimals it returns 4, so the buffer gets 5
    // characters for the closing NUL, which resize cuts off again.
    const int laenge = std::snprintf(nullptr, 0, "%.*f", stellen, wert);
    if (laenge <= 0) {
        return {};
    }
    std::string ergebnis(static_cast<std::size_t>(laenge) + 1, '\0');
    std::snprintf(ergebnis.data(), ergebnis.size(), "%.*f", stellen, wert);
    ergebnis.resize(static_cast<std::size_t>(laenge));
    std::replace(ergebnis.begin(), ergebnis.end(), '.', ',');
    return ergebnis;
}

std::string SekundenText(double sekunden)
{
    // Rounded here because printf works on the binary value and takes exact ties to the even
    // digit: 4.25 would print as 4.2, while std::round makes 42.5 into 43 and so "4,3 s".
    return KommaZahl(std::round(sekunden * 10) / 10, 1) + " s";
}

namespace {

// A character that acts on a terminal, a spreadsheet or a line's direction
// instead of showing itself.
bool Steuerzeichen(char32_t zeichen)
{
    return zeichen < 0x20 || (zeichen >= 0x7F && zeichen <= 0x9F) || zeichen == 0x061C
        || zeichen == 0x200E || zeichen == 0x200F || (zeichen >= 0x202A && zeichen <= 0x202E)
        || (zeichen >= 0x2066 && zeichen <= 0x2069);
}

// The whole field a number as the CSV writes it: "12", "-3,5".
bool IstZahl(std::string_view feld)
{
    if (feld.starts_with('-')) {
        feld.remove_prefix(1);
    }
    const std::size_t komma = feld.find(',');
    const auto ziffern = [](std::string_view teil) {
        return !teil.empty() && std::all_of(teil.begin(), teil.end(), [](char zeichen) {
            return zeichen >= '0' && zeichen <= '9';
        });
    };
    // Digits are needed on both sides of the comma, so "-", ",5" and "3," are no numbers, nor is
    // "+5", as only a minus is taken off.
    return komma == std::string_view::npos
        ? ziffern(feld)
        : ziffern(feld.substr(0, komma)) && ziffern(feld.substr(komma + 1));
}

// Whether a spreadsheet would read the field as something other than the
// text it is: a formula, or a truth value in German or English.
bool WirdUmgedeutet(std::string_view feld)
{
    const std::size_t erstes = feld.find_first_not_of(' ');
    if (erstes == std::string_view::npos) {
        return false;
    }
    // A tab or a carriage return in front is a mark (Sichtbar) by now.
    if (std::string_view("=+-@").find(feld[erstes]) != std::string_view::npos) {
        // The whole field is tested, blanks included: "-3,5" stays a number, but " -3,5" and
        // "-3+4" count as reinterpreted.
        return !IstZahl(feld);
    }
    const QString wort =
        QString::fromUtf8(feld.data(), static_cast<qsizetype>(feld.size())).trimmed().toLower();
    return wort == QLatin1String("wahr") || wort == QLatin1String("falsch")
        || wort == QLatin1String("true") || wort == QLatin1String("false");
}

} // namespace

std::string Sichtbar(const std::string &text)
{
    // Plain printable ASCII is returned as it is. A byte of a multi-byte character fails this test
    // whether char is signed or not, and takes the long way.
    if (std::all_of(text.begin(), text.end(),
            [](char zeichen) { return zeichen >= 0x20 && zeichen < 0x7F; })) {
        return text;
    }
    const QString gelesen = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString sichtbar;
    // Goes by code points, not UTF-16 units, so a character outside the basic plane, such as an
    // emoji, is copied whole.
    for (const char32_t zeichen : gelesen.toUcs4()) {
        if (Steuerzeichen(zeichen)) {
            const QString code = QString::number(static_cast<uint>(zeichen), 16).toUpper();
            sichtbar += QStringLiteral("\\u{%1}").arg(code);
        } else {
            sichtbar += QString::fromUcs4(&zeichen, 1);
        }
    }
    return sichtbar.toStdString();
}

std::string CsvFeld(const std::string &text)
{
    const std::string sichtbar = Sichtbar(text);
    // The apostrophe goes inside the quotes: =1+1 becomes "'=1+1", while a"b becomes "a""b".
    std::string feld = WirdUmgedeutet(sichtbar) ? "\"'" : "\"";
    for (const char zeichen : sichtbar) {
        feld += zeichen == '"' ? std::string("\"\"") : std::string(1, zeichen);
    }
    return feld + "\"";
}
