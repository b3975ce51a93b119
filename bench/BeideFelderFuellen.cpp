// How long the set-up of a match takes to fill both boards (50 cells, widths
// measured in the real board font), for every kind, level and switch:
//   zifferlix-bench --benchmark_repetitions=5 --benchmark_format=json

#include "Aufgabenarten.h"
#include "NeueAufgabe.h"
#include "Schrift.h"
#include "Zufall.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Registers one benchmark for each combination of kind, level and negative switch, then runs them.
// Every timed pass starts from two boards of 25 "#" cells and replaces them pairwise, left then
// right, so the allocation of the vectors counts too.
void BeideFelderFuellen(benchmark::State &state, int32_t art, int32_t level, bool negativ)
{
    // These globals are set here, not while registering: the runs start after main's loops have
    // ended.
    Level = level;
    NegativeZahlen = negativ;
    // Seeded once per call, outside the loop, so passes continue one random sequence.
    Zufall::seed(12345);
    std::string aufgabe;
    for (auto _ : state) {
        std::vector<std::string> links(25, "#");
        std::vector<std::string> rechts(25, "#");
        for (int i = 0; i < 25; ++i) {
            NeueAufgabe(art, links, ZellenTextBreite, links[i], aufgabe);
            NeueAufgabe(art, rechts, ZellenTextBreite, rechts[i], aufgabe);
        }
        benchmark::DoNotOptimize(links.data());
        benchmark::DoNotOptimize(rechts.data());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::string fehler;
    if (!ZellenSchriftLaden(&fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    for (const TAufgabenartInfo &art : Aufgabenarten) {
        for (int32_t level = 1; level <= LevelAnzahl; ++level) {
            for (int negativ = 0; negativ <= 1; ++negativ) {
                // Code 101, level 2 with negatives gives "BeideFelderFuellen/101/2/1".
                const std::string name = "BeideFelderFuellen/" + std::to_string(art.Code) + "/"
                    + std::to_string(level) + "/" + std::to_string(negativ);
                benchmark::RegisterBenchmark(
                    name.c_str(), BeideFelderFuellen, art.Code, level, negativ == 1)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    // Removes the library's own flags from argv; whatever remains ends the program below.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
