/*
 * Settles on one source of learning records (a server, a folder or named files) and shows it in
 * the teacher's class window. The command line is read first, and the configuration fills in a
 * server or folder when it named no source. Only then is QApplication created, because the
 * questions for a class or a folder are dialogs and need it. Cancelling such a dialog ends the
 * program with code 0, without the window. Whatever was chosen reaches the window through either
 * OrdnerLaden or Laden.
 */
#include "LernstandKlasseStart.h"

#include "Konfiguration.h"
#include "LernstandKlasse.h"
#include "LernstandKlasseFenster.h"
#include "LernstandOrt.h"
#include "MyTools.h"
#include "Programmstart.h"
#include "ServerSpeicher.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

int Falsch(const std::string &meldung)
{
    std::fprintf(stderr,
        "zifferlix-lernstand: %s\n"
        "Aufruf: zifferlix-lernstand --fenster [--ordner ORDNER | --server ADRESSE [--klasse "
        "KLASSE] | DATEI …]\n",
        meldung.c_str());
    return 2;
}

// The folder that the configuration file `konfig` names with
// Lernstand=PATH; none when it names none (or switches the record off).
std::optional<std::string> OrdnerAusKonfiguration(const std::string &konfig)
{
    const TCfgWert wert = LiesCfgWert(konfig, "Lernstand");
    // Both sides go through GrossAZ, so the spelling in upper or lower case does not matter.
    // Returning none here, not the default folder, is what makes LernstandKlasseStarten ask the
    // teacher.
    if (wert.Bereinigt.empty() || GrossAZ(wert.Bereinigt) == GrossAZ(LernstandAus)) {
        return std::nullopt;
    }
    return LernstandOrdner(konfig);
}

// The class to read from the server: the one asked for, the login's only
// one, or the one the teacher chooses of theirs; none (all the login may
// read) when the server names none or cannot be asked.
std::optional<std::string> KlasseWaehlen(
    const std::string &adresse, const std::optional<std::string> &gewuenscht)
{
    // A class from the command line is passed on without comparing it with the server's list.
    if (gewuenscht) {
        return gewuenscht;
    }
    std::vector<std::string> klassen;
    // A failed query and an empty list end the same way: an empty string, which means no class was
    // picked. None is kept for a cancelled dialog, so the caller can tell the two apart.
    if (!TServerSpeicher(adresse, 3).KlassenLesen(klassen) || klassen.empty()) {
        return std::string();
    }
    if (klassen.size() == 1) {
        return klassen.front();
    }
    QStringList namen;
    for (const std::string &klasse : klassen) {
        namen << QString::fromStdString(klasse);
    }
    bool gewaehlt = false;
    // The list starts at its first entry and cannot be edited, so the answer is one of the names
    // read from the server.
    const QString klasse = QInputDialog::getItem(nullptr, QStringLiteral("Lernstand der Klasse"),
        QStringLiteral("&Klasse:"), namen, 0, false, &gewaehlt);
    if (!gewaehlt) {
        return std::nullopt;
    }
    return klasse.toStdString();
}

} // namespace

int LernstandKlasseStarten(int argc, char *argv[])
{
    std::optional<std::string> ordner;
    std::optional<std::string> server;
    std::optional<std::string> klasse;
    std::vector<std::string> dateien;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The caller hands over the whole command line, so the switch that led here turns up
        // again.
        if (arg == "--fenster") {
            continue;
        }
        if (arg == "--ordner") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                return Falsch("--ordner braucht einen Ordner.");
            }
            ordner = argv[++i];
        } else if (arg == "--server") {
            if (i + 1 >= argc || !IstServerAdresse(argv[i + 1])) {
                return Falsch("--server braucht eine Adresse postgresql://….");
            }
            server = argv[++i];
        } else if (arg == "--klasse") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                return Falsch("--klasse braucht den Namen einer Klasse.");
            }
            klasse = argv[++i];
        } else if (arg.starts_with("-")) {
            return Falsch(
                "Mit --fenster geht nur --ordner ORDNER, --server ADRESSE [--klasse KLASSE] oder "
                "DATEI …, nicht \""
                + arg + "\".");
        } else {
            dateien.push_back(arg);
        }
    }
    // Several files count as one source: three files alone give 1, but --ordner with two files
    // gives 1 + 0 + 1 = 2 and is refused.
    if ((ordner ? 1 : 0) + (server ? 1 : 0) + (dateien.empty() ? 0 : 1) > 1) {
        return Falsch("Nur eine Quelle: Dateien, --ordner oder --server.");
    }
    const std::string konfig = KonfigDatei();
    if (!ordner && !server && dateien.empty()) {
        server = LernstandServer(konfig);
    }
    // This test has to follow the look into the configuration: --klasse on its own is fine when
    // the server comes from there.
    if (klasse && !server) {
        return Falsch("--klasse geht nur mit dem Schulserver.");
    }
    if (!BildschirmDa()) {
        std::fputs("zifferlix-lernstand: Kein Bildschirm gefunden (DISPLAY ist leer); ohne "
                   "Bildschirm zeigt zifferlix-lernstand --csv den Lernstand.\n",
            stderr);
        return 1;
    }

    QApplication app(argc, argv);
    FensterprogrammEinrichten(QStringLiteral("de.zifferlix.zifferlix-lernstand"));

    std::string quelle;
    if (server) {
        // The result replaces the wish from the command line; none means the teacher cancelled the
        // choice.
        klasse = KlasseWaehlen(*server, klasse);
        if (!klasse) {
            return 0;
        }
        // The address itself is not shown: it may carry a password.
        dateien = {*server};
        quelle = "dem Schulserver";
    } else if (dateien.empty()) {
        // A folder is looked for in this order: command line, configuration, the teacher's choice.
        if (!ordner) {
            ordner = OrdnerAusKonfiguration(konfig);
        }
        if (!ordner) {
            // This folder is only where the dialog opens; without one it opens in the home
            // directory.
            const auto standard = LernstandOrdner(konfig);
            const QString gewaehlt = QFileDialog::getExistingDirectory(nullptr,
                QStringLiteral("Ordner mit den Lernständen der Klasse"),
                QString::fromStdString(standard.value_or(QDir::homePath().toStdString())));
            if (gewaehlt.isEmpty()) {
                return 0;
            }
            ordner = gewaehlt.toStdString();
        }
        // Tested for a folder from any of the three origins; a path that names a plain file fails
        // here too.
        if (!QFileInfo(QString::fromStdString(*ordner)).isDir()) {
            std::fprintf(
                stderr, "zifferlix-lernstand: Den Ordner \"%s\" gibt es nicht.\n", ordner->c_str());
            return 1;
        }
        quelle = "dem Ordner " + *ordner;
    } else {
        quelle =
            dateien.size() == 1 ? dateien.front() : std::to_string(dateien.size()) + " Dateien";
    }

    TLernstandKlasseFenster fenster;
    // ordner is set only on the folder's way, since a server or files exclude it. For files klasse
    // is unset and becomes an empty string.
    if (ordner) {
        fenster.OrdnerLaden(*ordner, quelle, QDate::currentDate());
    } else {
        fenster.Laden(dateien, quelle, QDate::currentDate(), klasse.value_or(std::string()));
    }
    fenster.show();
    fenster.exec();
    return 0;
}
