#include "Zufall.h"

#include <chrono>
#include <random>

namespace Zufall {
namespace {
std::mt19937 &Quelle()
{
    static std::mt19937 quelle(5489u);
    return quelle;
}
} // namespace

// Both draws scale one 32-bit output, so a seeded sequence is the same with
// every standard library.
int32_t random(int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    const uint64_t roh = Quelle()();
    return static_cast<int32_t>((roh * static_cast<uint64_t>(n)) >> 32);
}

double real()
{
    return static_cast<double>(Quelle()()) / 4294967296.0;
}

void randomize()
{
    const auto jetzt = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<uint64_t>(jetzt));
}

void seed(uint64_t wert)
{
    std::seed_seq folge {static_cast<uint32_t>(wert), static_cast<uint32_t>(wert >> 32)};
    Quelle().seed(folge);
}

} // namespace Zufall
