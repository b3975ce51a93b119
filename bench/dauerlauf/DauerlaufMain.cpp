// zifferlix-dauerlauf [--partien N] [--seed S]: plays N whole matches
// (1000 unless told) with the seeded random input of the soak (Dauerlauf.h),
// checks each against the replay and prints what was played. Exits with 1 at
// the first disagreement, which it tells with the seed and the match's
// number and course; under the sanitizers a report of theirs ends it, too.
#include "Dauerlauf.h"
#include "Lernstand.h"
#include "QtMeldungen.h"
#include "Schrift.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool MitAdressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace

int main(int argc, char **argv)
{
    long partien = 1000;
    uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const bool wert = i + 1 < argc;
        if (std::strcmp(argv[i], "--partien") == 0 && wert) {
            partien = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--seed") == 0 && wert) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "Aufruf: zifferlix-dauerlauf [--partien N] [--seed S]\n");
            return 2;
        }
    }
    if (partien < 1) {
        std::fprintf(stderr, "Mindestens eine Partie.\n");
        return 2;
    }
    QtMeldungenLeise();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::string schrift;
    if (!ZellenSchriftLaden(&schrift)) {
        std::fprintf(stderr, "%s\n", schrift.c_str());
        return 1;
    }
    // The learning record's file is synced to disk at every turn, which would
    // take most of the soak's time: in memory (/dev/shm) unless TMPDIR says
    // otherwise.
    const bool imSpeicher = qEnvironmentVariableIsEmpty("TMPDIR") && QDir("/dev/shm").exists();
    QTemporaryDir ordner(imSpeicher
            ? QStringLiteral("/dev/shm/zifferlix-dauerlauf-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/zifferlix-dauerlauf-XXXXXX"));
    TLernstand lernstand(ordner.path().toStdString(), "dauerlauf");
    std::string grund;
    if (!ordner.isValid() || !lernstand.Oeffnen(grund)) {
        std::fprintf(stderr, "Kein Lernstand: %s\n", grund.c_str());
        return 1;
    }

    const auto beginn = std::chrono::steady_clock::now();
    bool gut = false;
    TZaehler zaehler;
    TDauerlauf::TEingaben eingaben;
    {
        TDauerlauf lauf(seed, lernstand);
        gut = lauf.Laufen(partien);
        zaehler = lauf.Zaehler();
        eingaben = lauf.Eingaben();
        if (!gut) {
            std::fprintf(stderr, "%s", lauf.Fehler().c_str());
        }
    }
    const double sekunden =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    std::printf("Dauerlauf, Seed %llu, AddressSanitizer %s\n",
        static_cast<unsigned long long>(seed), MitAdressSanitizer() ? "an" : "aus");
    std::printf("Partien: %ld (unbeendet %ld), Züge: %ld, Pässe: %ld, Zeit abgelaufen: %ld, "
                "falsch gewählt: %ld\n",
        zaehler.Partien, zaehler.Unbeendet, zaehler.Zuege, zaehler.Paesse, zaehler.ZeitAbgelaufen,
        zaehler.Falsch);
    std::printf("Siege links: %ld, rechts: %ld\n", zaehler.SiegeLinks, zaehler.SiegeRechts);
    std::printf("Eingaben: %ld (Klicks %ld, Tasten %ld, Takte %ld; während das Programm arbeitete "
                "%ld, unter einer Meldung %ld)\n",
        eingaben.Alle, eingaben.Klicks, eingaben.Tasten, eingaben.Takte, eingaben.MittenDrin,
        eingaben.UnterMeldung);
    std::printf("Abweichungen: %d\n", gut ? 0 : 1);
    std::printf("Dauer: %.1f s\n", sekunden);
    return gut ? 0 : 1;
}
