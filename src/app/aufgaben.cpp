// zifferlix-aufgaben: prints tasks as the game puts them on a board, one per
// line (task, TAB, answer), for worksheets and for checking the generators.
// Every group of 25 lines is one board, so its answers differ as on a board.
// With --pdf it writes a printable worksheet with its answers instead, and
// with --karten as well the cards and the caller's sheet of a class bingo.

#include "Arbeitsblatt.h"
#include "Aufgabenarten.h"
#include "Ausgabe.h"
#include "Blattdruck.h"
#include "Blattinhalt.h"
#include "NeueAufgabe.h"
#include "QtMeldungen.h"
#include "Schrift.h"
#include "Zufall.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int FelderJeBrett = 25;
constexpr long MaxAnzahl = 100000;
// These two limits are held as long so that they fit the %ld in Hilfe, whatever type the headers
// give them.
constexpr long MaxBlattAnzahl = MaxBlattAufgaben;
constexpr long MaxKartenAnzahl = MaxKarten;

// Goes to stdout when asked for with --help and to stderr after a wrong argument, so that it does
// not mix with tasks piped into a file.
void Hilfe(std::FILE *ziel)
{
    std::fprintf(ziel,
        "Aufruf: zifferlix-aufgaben --art ART --level STUFE [--negativ] [--anzahl N] "
        "[--seed ZAHL]\n"
        "                           [--pdf DATEI [--karten N]]\n"
        "\n"
        "Schreibt Aufgaben, wie Zifferlix sie auf ein Spielfeld legt: je Zeile die\n"
        "Aufgabe, ein Tabulator und die Lösung. Je 25 Zeilen sind ein Spielfeld.\n"
        "Mit --pdf entsteht stattdessen ein Arbeitsblatt zum Drucken (A4, mit\n"
        "Lösungsseiten), mit --karten N dazu Bingokarten für eine Klasse.\n"
        "\n"
        "  --art ART       Aufgabenart:\n");
    // The kinds come from the table Aufgabenarten, so an entry added there appears in the help
    // without a change here.
    for (const TAufgabenartInfo &info : Aufgabenarten) {
        std::fprintf(ziel, "                    %d  %s\n", info.Code, info.FensterText);
    }
    std::fprintf(ziel,
        "  --level STUFE   1 Anfänger, 2 Fortgeschrittener, 3 Profi, 4 Experte\n"
        "  --negativ       negative Zahlen zulassen\n"
        "  --anzahl N      Anzahl der Aufgaben (Vorgabe 25, höchstens %ld;\n"
        "                  mit --pdf Vorgabe %d, höchstens %ld)\n"
        "  --seed ZAHL     Startwert des Zufalls, für wiederholbare Blätter\n"
        "  --pdf DATEI     schreibt ein Arbeitsblatt mit Lösungen als PDF-Datei\n"
        "  --karten N      mit --pdf: N Bingokarten (1 bis %ld) und die Liste der\n"
        "                  Aufgaben zum Vorlesen statt des Arbeitsblatts\n"
        "  --help          diese Hilfe\n"
        "  --version       die Version\n",
        MaxAnzahl, AufgabenJeSeite, MaxBlattAnzahl, MaxKartenAnzahl);
}

int Fehler(const std::string &meldung)
{
    std::fprintf(stderr, "zifferlix-aufgaben: %s\n\n", meldung.c_str());
    Hilfe(stderr);
    return 2;
}

// Accepts a whole decimal number and nothing else. For "12a" from_chars stops at the "a", so
// `ende` is not the end of the text; an empty text, a leading space or plus sign, and a number too
// large for long long are refused as well. A minus sign is read, so the callers check the range.
std::optional<long long> Zahl(const char *text)
{
    const std::string_view s(text);
    long long wert = 0;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    if (fehler != std::errc() || ende != s.data() + s.size()) {
        return std::nullopt;
    }
    return wert;
}

// Installed as Qt's message handler: debug, info and warning messages are dropped, critical and
// fatal ones go to stderr and so stay out of the task list.
void NurErnsteMeldungen(QtMsgType typ, const QMessageLogContext &, const QString &text)
{
    if (typ == QtCriticalMsg || typ == QtFatalMsg) {
        std::fprintf(stderr, "zifferlix-aufgaben: %s\n", text.toUtf8().constData());
    }
}

// A worksheet, or with `karten` the cards and caller's sheet of a bingo
// round, as a PDF file. Exit code 1 when the kind has too few answers for a
// card or the file cannot be written.
int PdfSchreiben(
    int32_t art, const std::string &datei, long long anzahl, std::optional<long long> karten)
{
    std::string fehler;
    if (!DruckSchriftenLaden(&fehler)) {
        std::fprintf(stderr, "zifferlix-aufgaben: %s\n", fehler.c_str());
        return 1;
    }
    // Level and NegativeZahlen are globals, so main has to set them, and seed the random numbers,
    // before it calls this function.
    TBlattWahl wahl;
    wahl.Art = art;
    wahl.Level = Level;
    wahl.Negativ = NegativeZahlen;
    wahl.Bingo = karten.has_value();
    // The number means cards for a bingo round and tasks for a worksheet. main has already checked
    // it against the limits of the sheet, so the cast to int gets no unchecked input.
    wahl.Anzahl = static_cast<int>(karten ? *karten : anzahl);
    const TBlattInhalt inhalt = BlattZiehen(wahl, ZellenTextBreite);
    // Drawing reports its failure in the content, not by a return value. It is checked before
    // PdfSpeichern, so a failed draw does not touch a file of that name.
    if (!inhalt.Fehler.empty()) {
        std::fprintf(stderr,
            "zifferlix-aufgaben: %s Bitte ein höheres Level oder --negativ wählen.\n",
            inhalt.Fehler.c_str());
        return 1;
    }
    const bool geschrieben = PdfSpeichern(datei, inhalt, &fehler);
    if (!geschrieben) {
        std::fprintf(stderr, "zifferlix-aufgaben: %s\n", fehler.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QtMeldungenLeise();
    // Unset means the option was not given, which the checks after the loop need to tell apart
    // from a wrong value.
    std::optional<long long> art;
    std::optional<long long> stufe;
    std::optional<long long> seed;
    std::optional<long long> anzahl;
    std::optional<long long> karten;
    std::optional<std::string> pdf;
    bool negativ = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes effect when the loop reaches it: later arguments are not looked at, but a mistake
        // before it is reported first.
        if (arg == "--help" || arg == "-h") {
            Hilfe(stdout);
            return AusgabeAbschliessen("zifferlix-aufgaben", 0);
        }
        if (arg == "--version") {
            std::fputs("zifferlix-aufgaben " ZIFFERLIX_VERSION "\n", stdout);
            return 0;
        }
        if (arg == "--negativ") {
            negativ = true;
            continue;
        }
        if (arg == "--pdf") {
            // A name that looks like the next option is a forgotten name.
            if (i + 1 >= argc || argv[i + 1][0] == '\0'
                || std::string(argv[i + 1]).starts_with("--")) {
                return Fehler("--pdf braucht einen Dateinamen");
            }
            pdf = argv[++i];
            continue;
        }
        // The options left from here on all take a whole number and share the code below; an
        // unknown name must be refused before its successor is read as a value.
        if (arg != "--art" && arg != "--level" && arg != "--anzahl" && arg != "--seed"
            && arg != "--karten") {
            return Fehler("unbekanntes Argument \"" + arg + "\"");
        }
        if (i + 1 >= argc) {
            return Fehler(arg + " braucht einen Wert");
        }
        const std::optional<long long> wert = Zahl(argv[++i]);
        if (!wert) {
            // argv[i] is already the value, since i was moved on above: "--anzahl 10x" is answered
            // with "10x" in the message.
            return Fehler(arg + " braucht eine ganze Zahl, nicht \"" + argv[i] + "\"");
        }
        if (arg == "--art") {
            art = wert;
        } else if (arg == "--level") {
            stufe = wert;
        } else if (arg == "--anzahl") {
            anzahl = wert;
        } else if (arg == "--karten") {
            karten = wert;
        } else {
            // Only --seed is left, because other names were refused above.
            seed = wert;
        }
    }
    // Range first: narrowing a larger number could turn it into a known code.
    if (!art || *art < 100 || *art > 999 || AufgabenartZu(static_cast<int32_t>(*art)) == nullptr) {
        // Without the range test 4294967396 (2 to the power of 32, plus 100) would be narrowed to
        // 100.
        return Fehler(art ? "unbekannte Aufgabenart " + std::to_string(*art) : "--art fehlt");
    }
    if (!stufe || *stufe < 1 || *stufe > LevelAnzahl) {
        return Fehler("--level muss 1, 2, 3 oder 4 sein");
    }
    // Can only be decided after the loop, since --pdf may stand behind --anzahl.
    const long grenze = pdf ? MaxBlattAnzahl : MaxAnzahl;
    if (anzahl && (*anzahl < 1 || *anzahl > grenze)) {
        return Fehler("--anzahl muss " + std::string(pdf ? "mit --pdf " : "") + "zwischen 1 und "
            + std::to_string(grenze) + " liegen");
    }
    if (karten && !pdf) {
        return Fehler("--karten geht nur mit --pdf");
    }
    if (karten && (*karten < 1 || *karten > MaxKartenAnzahl)) {
        return Fehler(
            "--karten muss zwischen 1 und " + std::to_string(MaxKartenAnzahl) + " liegen");
    }
    if (karten && anzahl) {
        return Fehler("--anzahl und --karten passen nicht zusammen: die Liste zum Vorlesen "
                      "hat so viele Aufgaben, wie die Aufgabenart hergibt (höchstens "
            + std::to_string(VorratZiel) + ")");
    }

    // The widths are measured in the board font; no window is ever shown, and
    // the toolkit's notes about the desktop session do not belong on a worksheet.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Handler and platform have to be set before the application object, which chooses its
    // platform while it is constructed.
    qInstallMessageHandler(NurErnsteMeldungen);
    QGuiApplication app(argc, argv);
    std::string fehler;
    // Needed for the plain list too: NeueAufgabe gets ZellenTextBreite, which measures in this
    // font.
    if (!ZellenSchriftLaden(&fehler)) {
        std::fprintf(stderr, "zifferlix-aufgaben: %s\n", fehler.c_str());
        return 1;
    }

    // NeueAufgabe gets neither the level nor the sign as a parameter, so both globals are set
    // before the first task is drawn.
    Level = static_cast<int32_t>(*stufe);
    NegativeZahlen = negativ;
    if (seed) {
        // A negative number wraps around, -1 to 18446744073709551615, and is as repeatable as any
        // other seed.
        Zufall::seed(static_cast<uint64_t>(*seed));
    } else {
        Zufall::randomize();
    }

    if (pdf) {
        return PdfSchreiben(
            static_cast<int32_t>(*art), *pdf, anzahl.value_or(AufgabenJeSeite), karten);
    }
    std::vector<std::string> brett;
    for (long long n = 0; n < anzahl.value_or(FelderJeBrett); ++n) {
        // At n = 0, 25, 50 and so on a new board begins and the old answers are forgotten, so they
        // may come again.
        if (n % FelderJeBrett == 0) {
            brett.assign(FelderJeBrett, "#");
        }
        std::string zelle;
        std::string aufgabe;
        NeueAufgabe(static_cast<int32_t>(*art), brett, ZellenTextBreite, zelle, aufgabe);
        // Entering the answer lets the next call see it. n = 27 fills cell 2 of the second board.
        brett[n % FelderJeBrett] = zelle;
        std::printf("%s\t%s\n", aufgabe.c_str(), zelle.c_str());
        // Stops when the output can no longer be written (a full disk, say) instead of drawing up
        // to 100000 tasks for nothing.
        if (std::ferror(stdout)) {
            break;
        }
    }
    return AusgabeAbschliessen("zifferlix-aufgaben", 0);
}
