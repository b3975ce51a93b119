// zifferlix-lernstand: what the children practised, for their teacher. Reads
// the learning-record files of a folder (or one file) and prints one line per
// child and kind of task (tasks, share right, median seconds), or with --csv
// one row per turn for a spreadsheet. It only reads; the files stay as they are.

#include "Ausgabe.h"
#include "KlassenbingoStart.h"
#include "Konfiguration.h"
#include "LernstandAuskunft.h"
#include "LernstandCsv.h"
#include "LernstandKlasseStart.h"
#include "LernstandLesen.h"
#include "LernstandOrt.h"
#include "LernstandPostausgang.h"
#include "LernstandQuelle.h"
#include "LernstandTexte.h"
#include "QtMeldungen.h"
#include "ServerSchema.h"
#include "ServerSpeicher.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in front of each error line and is handed to AusgabeAbschliessen.
const char *const Name = "zifferlix-lernstand";

// The figures in this text, such as 120, 400 and 4 for the setup options, are plain words:
// changing a default in TEinrichtWahl does not change them, so both have to be kept in step by
// hand.
void Hilfe(std::FILE *ziel)
{
    std::fputs(
        "Aufruf: zifferlix-lernstand [--ordner ORDNER | DATEI] [--csv] [--seit DATUM]\n"
        "        zifferlix-lernstand --server ADRESSE [--csv] [--seit DATUM]\n"
        "        zifferlix-lernstand --schulserver-einrichten ADRESSE [--zuege-je-minute N]\n"
        "                            [--aufbewahren TAGE] [--verbindungen-je-kind N]\n"
        "        zifferlix-lernstand --klasse-einrichten ADRESSE KLASSE\n"
        "        zifferlix-lernstand --auskunft LOGIN [--server ADRESSE | --ordner ORDNER]\n"
        "        zifferlix-lernstand --loeschen LOGIN [--server ADRESSE | --ordner ORDNER]\n"
        "        zifferlix-lernstand --fenster [--ordner ORDNER | DATEI …]\n"
        "        zifferlix-lernstand --fenster --server ADRESSE [--klasse KLASSE]\n"
        "        zifferlix-lernstand --klassenbingo [--server ADRESSE] [--klasse KLASSE]\n"
        "        zifferlix-lernstand --help | --version\n"
        "\n"
        "Zeigt, was die Kinder mit Zifferlix geübt haben. Gelesen werden alle\n"
        "Lernstand-Dateien (NAME.sqlite) eines Ordners oder eine einzelne Datei;\n"
        "ohne beides der Schulserver oder der Ordner, den Lernstand=… in wumpel.cfg\n"
        "nennt, sonst ~/.local/share/Zifferlix/lernstand. Die Dateien werden nicht\n"
        "verändert. Bei einer einzelnen Datei stehen auf der Fehlerausgabe auch die\n"
        "Züge, die der Schulserver nicht angenommen hat (\"Nicht übertragbar\").\n"
        "\n"
        "Ohne --csv steht je Kind und Aufgabenart eine Zeile da: Anzahl der\n"
        "Aufgaben, Anteil richtig (ein Passen ohne die Lösung auf dem Brett zählt\n"
        "als richtig) und die mittlere Zeit (Median) je Aufgabe.\n"
        "\n"
        "  --fenster        öffnet das Fenster \"Lernstand der Klasse\"\n"
        "  --klassenbingo   öffnet das Fenster \"Klassenbingo\": eine Runde Bingo für\n"
        "                   die ganze Klasse auf dem Schulserver (für den Beamer)\n"
        "  --ordner ORDNER  liest alle Lernstand-Dateien dieses Ordners\n"
        "  --server ADRESSE liest den Lernstand vom Schulserver (PostgreSQL), z. B.\n"
        "                   postgresql://server.schule/zifferlix oder\n"
        "                   postgresql:///zifferlix?host=/run/postgresql; eine\n"
        "                   Lehrkraft sieht die Kinder ihrer Klassen, die\n"
        "                   Schulleitung alle, ein Kind nur sich\n"
        "  --schulserver-einrichten ADRESSE\n"
        "                   legt auf dem Schulserver Tabellen und die Rollen\n"
        "                   zifferlix_kind, zifferlix_lehrkraft und\n"
        "                   zifferlix_schulleitung an, dazu die Tabellen und\n"
        "                   Funktionen von Klassenbingo (als Eigentümer der Datenbank;\n"
        "                   ein zweiter Lauf ändert nichts)\n"
        "  --zuege-je-minute N\n"
        "                   so viele Züge darf ein Kind je Spielminute eintragen\n"
        "                   (Vorgabe 120; dazu höchstens 3000 je Tag)\n"
        "  --aufbewahren TAGE\n"
        "                   so viele Tage zurück darf ein Zug eines Kindes liegen\n"
        "                   (Vorgabe 400); ältere und solche vor 2020 nimmt der\n"
        "                   Schulserver nicht an\n"
        "  --verbindungen-je-kind N\n"
        "                   so viele Verbindungen darf der Login eines Kindes\n"
        "                   zugleich haben (Vorgabe 4); gilt für jedes Mitglied von\n"
        "                   zifferlix_kind, auch für später angelegte, sobald\n"
        "                   --klasse-einrichten oder --schulserver-einrichten läuft\n"
        "  --klasse-einrichten ADRESSE KLASSE\n"
        "                   legt die Klasse an: die Rolle zifferlix_klasse_KLASSE, die\n"
        "                   der Verwalter ihren Kindern und Lehrkräften gibt\n"
        "  --auskunft LOGIN schreibt alles, was über LOGIN gespeichert ist, als CSV\n"
        "  --loeschen LOGIN löscht alle Züge, Spiele, Summen und Bingo-Antworten von\n"
        "                   LOGIN\n"
        "  --csv            je Zug eine Zeile: UTF-8, Kopfzeile, Semikolon als\n"
        "                   Trenner (für deutsche Tabellenkalkulationen); was sie\n"
        "                   als Formel oder Wahrheitswert läse, beginnt mit '\n"
        "  --seit DATUM     nur Züge ab diesem Tag (JJJJ-MM-TT oder TT.MM.JJJJ)\n"
        "  --help           diese Hilfe\n"
        "  --version        die Version\n"
        "\n"
        "Eine Datei, die nicht gelesen werden kann, wird genannt und übersprungen;\n"
        "dann endet das Programm mit dem Code 1. Falsche Argumente: Code 2.\n"
        "Die Züge der Datei eines anderen Benutzers zählen für ihn; Züge darin,\n"
        "die einem anderen Login zugeschrieben sind, werden nicht gezählt und die\n"
        "Datei genannt (Code 1).\n"
        "Steuerzeichen in Namen und Aufgaben stehen sichtbar als ihr Code, z. B. \\u{1B}.\n"
        "Die Anmeldung am Schulserver läuft über PostgreSQL selbst (peer, Kerberos,\n"
        "~/.pgpass, PGUSER/PGPASSWORD); Zifferlix fragt nach keinem Passwort.\n",
        ziel);
}

// For wrong arguments only: the message, then the whole help, and code 2. Failures while working
// go through Gescheitert, which leaves out the help and gives 1.
int Fehler(const std::string &meldung)
{
    std::fprintf(stderr, "%s: %s\n\n", Name, meldung.c_str());
    Hilfe(stderr);
    return 2;
}

// Tries the formats in turn and takes the first that gives a real day. "2024-03-05" fits the
// first, "05.03.2024" the second, and "5.3.2024" the third, which needs no leading zeros. A day
// that does not exist, such as 31.02.2024, fits none and gives nothing.
std::optional<QDate> DatumLesen(const std::string &text)
{
    const QString datum = QString::fromStdString(text);
    for (const QString &format :
        {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")}) {
        const QDate tag = QDate::fromString(datum, format);
        if (tag.isValid()) {
            return tag;
        }
    }
    return std::nullopt;
}

// The files to read: one named, or every *.sqlite of the folder by name.
std::vector<std::string> Dateien(const std::string &ordner)
{
    std::vector<std::string> dateien;
    const QDir dir(QString::fromStdString(ordner));
    // Hidden lets in names that begin with a dot. Sorting by name fixes the order in which main
    // reads the files, and with it the order of the rows. The paths start with `ordner` as it was
    // given, so a relative folder gives relative paths.
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.sqlite")},
             QDir::Files | QDir::Readable | QDir::Hidden | QDir::System, QDir::Name)) {
        dateien.push_back(info.filePath().toStdString());
    }
    return dateien;
}

// The overview line of a child and kind; a name's controls as visible marks.
void UebersichtZeile(const std::string &login, const std::string &spieler, const TArtStand &stand)
{
    std::printf("%s (%s)\t%d %s\t%s\t%d %% richtig\tMedian %s\n", Sichtbar(spieler).c_str(),
        Sichtbar(login).c_str(), stand.Art, ArtName(stand.Art).c_str(),
        ZahlWort(stand.Anzahl, "Aufgabe", "Aufgaben").c_str(), stand.ProzentRichtig(),
        SekundenText(stand.MedianSekunden).c_str());
}

// Nothing to show, said in words, never an empty page; beside a CSV, on the
// error channel.
void NichtsGeuebt(const std::optional<QDate> &seit, bool csv, const std::string &leer)
{
    // With --seit the sentence names the day, because older turns may well exist; only without it
    // does the caller's own text `leer` apply.
    const std::string text = seit
        ? "Seit dem " + seit->toString(QStringLiteral("dd.MM.yyyy")).toStdString()
            + " hat niemand mit Zifferlix geübt."
        : leer;
    std::fprintf(csv ? stderr : stdout, "%s\n", text.c_str());
}

// The text may come from the server or from a file, so it passes through Sichtbar before it
// reaches the terminal. Returning the code lets callers write the failure as one return statement.
int Gescheitert(const std::string &fehler)
{
    std::fprintf(stderr, "%s: %s\n", Name, Sichtbar(fehler).c_str());
    return 1;
}

// Sets up tables and roles through TServerSpeicher::Einrichten. `wahl` carries the limits from the
// command line, or their defaults where none was given. `bericht` is printed only after success,
// followed by the GRANT commands the administrator needs next; on failure only the error appears.
int SchulserverEinrichten(const std::string &adresse, const TEinrichtWahl &wahl)
{
    std::string fehler;
    std::string bericht;
    TServerSpeicher server(adresse);
    if (!server.Einrichten(fehler, wahl, &bericht)) {
        return Gescheitert(fehler);
    }
    std::printf("%s\nDer Lernstand ist auf dem Schulserver eingerichtet. Kinder erhalten ihn mit "
                "GRANT zifferlix_kind TO …, Lehrkräfte mit GRANT zifferlix_lehrkraft TO …, die "
                "Schulleitung mit GRANT zifferlix_schulleitung TO …; Klassen legt "
                "--klasse-einrichten an.\n",
        bericht.c_str());
    return AusgabeAbschliessen(Name, 0);
}

int KlasseEinrichten(const std::string &adresse, const std::string &klasse)
{
    std::string fehler;
    TServerSpeicher server(adresse);
    if (!server.KlasseEinrichten(klasse, fehler)) {
        return Gescheitert(fehler);
    }
    // The role's name is worked out by KlassenRolle and not put together here, so the GRANT line
    // shows the name that function gives for the class.
    const std::string rolle = KlassenRolle(klasse);
    std::printf("Die Klasse %s ist eingerichtet. Ihre Kinder und Lehrkräfte erhalten sie mit "
                "GRANT %s TO ….\n",
        klasse.c_str(), rolle.c_str());
    return AusgabeAbschliessen(Name, 0);
}

// What is stored of `login` (--auskunft), or erasing it (--loeschen), on the
// server or in the folder.
int Datenschutz(bool loeschen, const std::string &login, const std::optional<std::string> &server,
    const std::optional<std::string> &ordner)
{
    // Both ways fill the same three variables, so the end is shared. The text is printed only when
    // the work succeeded; after a failure stdout stays empty and the error goes to stderr with
    // code 1.
    std::string text;
    std::string fehler;
    bool gut = false;
    if (server) {
        TServerSpeicher speicher(*server);
        gut = loeschen ? speicher.Loeschen(login, text, fehler)
                       : speicher.Auskunft(login, text, fehler);
    } else {
        // Reached only without a server, and then `ordner` must be set: main refuses a single file
        // together with these options and otherwise fills in a place before the call. In a folder
        // the login leads to one file, and only that file is read or erased.
        const std::string datei = LernstandDatei(*ordner, login);
        gut = loeschen ? DateiLoeschen(datei, text, fehler) : DateiAuskunft(datei, text, fehler);
    }
    if (!gut) {
        return Gescheitert(fehler);
    }
    std::fputs(text.c_str(), stdout);
    return AusgabeAbschliessen(Name, 0);
}

// Shows the record of the server, either as CSV with one row per turn or as the overview that the
// server has already summed up. Unlike the way through files in main, no TKinderZaehler is needed
// here. `ab` is the first day as text for the query, `seit` the same day for the message when
// nothing was found.
int ServerZeigen(
    const std::string &adresse, const std::string &ab, bool csv, const std::optional<QDate> &seit)
{
    const std::unique_ptr<TLernstandSpeicher> server = LernstandSpeicher(adresse);
    std::string fehler;
    int gelesen = 0;
    bool gut = false;
    if (csv) {
        // The header is written before the server is asked, so a CSV without any turns still has
        // its column names. Rows follow as they arrive and are not collected first. If the query
        // fails, code 1 is the sign that the output is not complete.
        std::fputs(CsvKopf().c_str(), stdout);
        gut = server->ZuegeLesen(
            ab,
            [&](const TZugZeile &zug) {
                ++gelesen;
                std::fputs(CsvZeile(zug).c_str(), stdout);
            },
            &fehler);
    } else {
        std::vector<TKindStand> staende;
        gut = server->UebersichtLesen(ab, staende, &fehler);
        for (const TKindStand &stand : staende) {
            // Counts tasks, not lines, so that `gelesen` is 0 in both modes only when there was
            // nothing: two lines with 12 and 8 tasks give 20.
            gelesen += stand.Stand.Anzahl;
            UebersichtZeile(stand.Login, stand.Spieler, stand.Stand);
        }
    }
    if (!gut) {
        std::fprintf(stderr, "%s: %s\n", Name, Sichtbar(fehler).c_str());
        return 1;
    }
    // Only reached after a successful read, so an error is not mistaken for an empty record.
    if (gelesen == 0) {
        NichtsGeuebt(seit, csv, "Auf dem Schulserver steht noch kein Zug.");
    }
    return AusgabeAbschliessen(Name, 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QtMeldungenLeise();
    std::optional<std::string> ordner;
    std::optional<std::string> datei;
    std::optional<std::string> server;
    std::optional<std::string> einrichten;
    std::optional<std::string> klasse;
    std::optional<std::string> auskunft;
    std::optional<std::string> loeschen;
    TEinrichtWahl wahl;
    std::optional<QDate> seit;
    bool csv = false;
    // The window modes are looked for first, wherever they stand, because they have their own
    // arguments, which the loop below would refuse. They get the whole command line, and create a
    // QApplication themselves. For the same reason --help beside --fenster is answered by the
    // window's own argument check. If both switches are given, the first one counts.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--fenster") {
            return LernstandKlasseStarten(argc, argv);
        }
        if (std::string(argv[i]) == "--klassenbingo") {
            return KlassenbingoStarten(argc, argv);
        }
    }
    // A pass of its own, so that help and version are given even when another argument is wrong or
    // lacks its value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            Hilfe(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("zifferlix-lernstand " ZIFFERLIX_VERSION);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the value after the current option and moves i on, so the loop does not see it
        // again as an argument. Gives nothing at the end of the command line. Each call takes one
        // more argument, so an option with two values calls it twice.
        const auto wert = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--ordner") {
            ordner = wert();
            if (!ordner || ordner->empty()) {
                return Fehler("--ordner braucht einen Ordner.");
            }
        } else if (arg == "--server" || arg == "--schulserver-einrichten") {
            // A reference to the variable the option fills, so that both options share one check
            // of the address.
            auto &ziel = arg == "--server" ? server : einrichten;
            ziel = wert();
            if (!ziel || !IstServerAdresse(*ziel)) {
                return Fehler(arg + " braucht die Adresse des Schulservers (postgresql://…).");
            }
        } else if (arg == "--klasse-einrichten") {
            // The order of these two calls is the order on the command line: address first, then
            // class. Both are fetched before the check, and a missing class leaves `klasse` unset.
            einrichten = wert();
            klasse = wert();
            if (!einrichten || !IstServerAdresse(*einrichten) || !klasse) {
                return Fehler(
                    "--klasse-einrichten braucht die Adresse des Schulservers und den Namen "
                    "der Klasse.");
            }
        } else if (arg == "--auskunft" || arg == "--loeschen") {
            auto &ziel = arg == "--auskunft" ? auskunft : loeschen;
            ziel = wert();
            if (!ziel || ziel->empty()) {
                return Fehler(arg + " braucht einen Login.");
            }
        } else if (arg == "--zuege-je-minute" || arg == "--aufbewahren"
            || arg == "--verbindungen-je-kind") {
            // Picks the field of `wahl` to overwrite; fields without an option keep the defaults
            // of TEinrichtWahl.
            int &ziel = arg == "--zuege-je-minute" ? wahl.ZuegeJeMinute
                : arg == "--aufbewahren"           ? wahl.AufbewahrenTage
                                                   : wahl.VerbindungenJeKind;
            const auto text = wert();
            // toInt gives 0 for text that is not a number or does not fit an int, so a missing
            // value, "abc", "0" and "-5" all end in the one check below.
            ziel = text ? QString::fromStdString(*text).toInt() : 0;
            if (ziel <= 0) {
                return Fehler(arg + " braucht eine Zahl über 0.");
            }
        } else if (arg == "--seit") {
            const auto text = wert();
            if (!text) {
                return Fehler("--seit braucht ein Datum.");
            }
            seit = DatumLesen(*text);
            if (!seit) {
                return Fehler("\"" + *text + "\" ist kein Datum (JJJJ-MM-TT oder TT.MM.JJJJ).");
            }
        } else if (arg.starts_with("-")) {
            // Whatever begins with a dash is taken for an option, so a file named -x.sqlite has to
            // be given as ./-x.sqlite.
            return Fehler("Unbekanntes Argument \"" + arg + "\".");
        } else if (datei) {
            return Fehler("Nur eine Datei, oder mit --ordner ein Ordner.");
        } else {
            datei = arg;
        }
    }
    // At most one place may be named. --ordner together with a file gives 2 and is refused; 0 is
    // allowed, and the configuration decides further down. Both setup options fill `einrichten`,
    // so one term covers them.
    if ((datei ? 1 : 0) + (ordner ? 1 : 0) + (server ? 1 : 0) + (einrichten ? 1 : 0) > 1) {
        return Fehler("Nur eines: eine Datei, --ordner, --server, --schulserver-einrichten oder "
                      "--klasse-einrichten.");
    }
    if (auskunft && loeschen) {
        return Fehler("Nur eines: --auskunft oder --loeschen.");
    }
    // With a file and the setup options ruled out, only a server, a folder or the place from the
    // configuration is left, which is what Datenschutz expects.
    if ((auskunft || loeschen) && (datei || einrichten || csv || seit)) {
        return Fehler("--auskunft und --loeschen nehmen nur --server oder --ordner.");
    }

    // Created only after the window modes have returned, since a process may have just one
    // application object and they need a QApplication.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zifferlix"));

    // Has to come before the test of `einrichten`: --klasse-einrichten fills both variables, and
    // in the other order it would set up the whole server instead of the class.
    if (klasse) {
        return KlasseEinrichten(*einrichten, *klasse);
    }
    if (einrichten) {
        return SchulserverEinrichten(*einrichten, wahl);
    }
    // No place named: the one the configuration gives the game, the school's
    // server or the folder.
    if (!datei && !server && !ordner) {
        const std::string konfig = KonfigDatei();
        server = LernstandServer(konfig);
        // A server in the configuration goes first, and the folder is then not looked up. After
        // this block exactly one of file, server and folder is set, and the code below relies on
        // it when it dereferences `ordner`.
        ordner = server ? std::nullopt : LernstandOrdner(konfig);
        if (!server && !ordner) {
            return Fehler("Der Lernstand ist in wumpel.cfg abgeschaltet (Lernstand=nein); "
                          "nenne den Ort mit --server oder --ordner.");
        }
    }
    if (auskunft || loeschen) {
        // Exactly one of the two is set here, so loeschen.has_value() is enough to tell erasing
        // from showing.
        return Datenschutz(loeschen.has_value(), auskunft ? *auskunft : *loeschen, server, ordner);
    }
    // The day is passed on in ISO form whichever way it was typed: 5.3.2024 becomes 2024-03-05,
    // and days written like this sort as text in the order of the calendar. Without --seit the
    // text is empty.
    const std::string ab = seit ? seit->toString(Qt::ISODate).toStdString() : std::string();
    if (server) {
        return ServerZeigen(*server, ab, csv, seit);
    }

    std::vector<std::string> dateien;
    if (datei) {
        dateien.push_back(*datei);
    } else {
        // Tested separately, because QDir would list a missing folder as an empty one and the
        // message would then say that no record lies in it.
        if (!QFileInfo(QString::fromStdString(*ordner)).isDir()) {
            std::fprintf(
                stderr, "%s: Den Ordner \"%s\" gibt es nicht.\n", Name, Sichtbar(*ordner).c_str());
            return 1;
        }
        dateien = Dateien(*ordner);
    }

    // Becomes 1 with the first file that is skipped or brings a note, and stays so; the remaining
    // files are still read.
    int code = 0;
    int gelesenGesamt = 0;
    // Per child (login and player name) and kind, in the order of the files.
    TKinderZaehler zaehler(QDate::currentDate());
    if (csv) {
        std::fputs(CsvKopf().c_str(), stdout);
    }
    // Each file is read on its own and hands its turns one by one to the function below. For CSV
    // they are printed at once. For the overview they go into `zaehler`, because the median of a
    // child is known only when all files have been read.
    for (const std::string &pfad : dateien) {
        std::string fehler;
        std::string hinweis;
        const bool gelesen = ZuegeLesen(
            pfad, ab,
            [&](const TZugZeile &zug) {
                ++gelesenGesamt;
                if (csv) {
                    std::fputs(CsvZeile(zug).c_str(), stdout);
                    return;
                }
                zaehler.Hinzufuegen(zug);
            },
            &fehler, &hinweis);
        if (!gelesen) {
            std::fprintf(
                stderr, "%s: %s Die Datei wird übersprungen.\n", Name, Sichtbar(fehler).c_str());
            code = 1;
        } else if (!hinweis.empty()) {
            // Turns claiming another login than the file's owner's are left out.
            std::fprintf(stderr, "%s: %s\n", Name, Sichtbar(hinweis).c_str());
            code = 1;
        }
    }
    if (!csv) {
        // Runs after the last file, so a child whose turns lie in several files gets one line per
        // kind of task and not one per file.
        for (const TKindStand &stand : zaehler.Ergebnis()) {
            UebersichtZeile(stand.Login, stand.Spieler, stand.Stand);
        }
    }
    // A machine's record: the rows its school's server refused, set aside.
    if (datei) {
        std::vector<TBeiseite> beiseite;
        std::string fehler;
        TPostausgang ausgang(*datei);
        if (ausgang.Beiseite(beiseite, fehler)) {
            for (const TBeiseite &zeile : beiseite) {
                std::fprintf(stderr, "%s: Nicht übertragbar (%s %s, %s): %s\n", Name,
                    zeile.Art.c_str(), zeile.Uuid.c_str(), zeile.Zeit.c_str(),
                    Sichtbar(zeile.Grund).c_str());
            }
        }
    }
    // Said only when every file was read without trouble. After a skipped file the claim that
    // there are no turns could be wrong, and the error line has already explained the empty
    // output.
    if (gelesenGesamt == 0 && code == 0) {
        // Possible only for a folder, since a named file always puts one entry into the list;
        // `ordner` is therefore set here.
        if (dateien.empty()) {
            std::fprintf(csv ? stderr : stdout,
                "Im Ordner \"%s\" liegt kein Lernstand (keine Datei NAME.sqlite).\n",
                Sichtbar(*ordner).c_str());
        } else {
            // There were files, but none held a turn from the chosen day on.
            NichtsGeuebt(seit, csv, "Im Lernstand steht noch kein Zug.");
        }
    }
    // The code collected over all files is passed along, so a skipped file still shows in the
    // result after the output has been finished.
    return AusgabeAbschliessen(Name, code);
}
