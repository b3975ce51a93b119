// How long a teacher waits for class bingo: drawing the pool of tasks and 30
// cards (kind 103, level 2) and writing them with the caller's sheet to a
// PDF file of 31 pages in a temporary folder:
//   zifferlix-bench --benchmark_filter=BingoPdf

#include "Arbeitsblatt.h"
#include "AufgabenPdf.h"
#include "Aufgabenarten.h"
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
    Level = 2;
    NegativeZahlen = false;
    Zufall::seed(12345);
    for (auto _ : state) {
        const std::vector<TBlattAufgabe> vorrat =
            BingoVorratZiehen(103, VorratZiel, ZellenTextBreite);
        if (!BingoSchreiben(
                datei, BlattUeberschrift(103, 2), vorrat, BingoKartenZiehen(vorrat, 30), &fehler)) {
            state.SkipWithError(fehler.c_str());
            break;
        }
    }
}
BENCHMARK(BingoPdf30Karten)->Unit(benchmark::kMillisecond);

} // namespace
