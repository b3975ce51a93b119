// How long a teacher waits for class bingo: drawing the pool of tasks and 30
// cards (kind 103, level 2) and writing them with the caller's sheet to a
// PDF file of 31 pages in a temporary folder:
//   zifferlix-bench --benchmark_filter=BingoPdf

#include "Blattdruck.h"
#include "Blattinhalt.h"
#include "Schrift.h"
#include "Zufall.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BingoPdf30Karten(benchmark::State &state)
{
    std::string fehler;
    if (!DruckSchriftenLaden(&fehler)) {
        state.SkipWithError(fehler.c_str());
        return;
    }
    const QTemporaryDir ordner;
    if (!ordner.isValid()) {
        state.SkipWithError("Kein temporärer Ordner.");
        return;
    }
    const std::string datei = ordner.filePath(QStringLiteral("bingo.pdf")).toStdString();
    TBlattWahl wahl;
    wahl.Art = 103;
    wahl.Level = 2;
    wahl.Bingo = true;
    wahl.Anzahl = 30;
    Zufall::seed(12345);
    for (auto _ : state) {
        if (!PdfSpeichern(datei, BlattZiehen(wahl, ZellenTextBreite), &fehler)) {
            state.SkipWithError(fehler.c_str());
            break;
        }
    }
}
BENCHMARK(BingoPdf30Karten)->Unit(benchmark::kMillisecond);

} // namespace
