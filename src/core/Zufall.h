// The one process-wide random source. The task generators and the match draw
// from it; tests and tools seed it to replay a sequence.
#pragma once

#include <cstdint>

namespace Zufall {

// A uniform integer from 0 to n - 1; 0 when n is 0 or negative.
int32_t random(int32_t n);

// A uniform real in [0, 1).
double real();

// Seeds the source from the clock (done at every match set-up).
void randomize();

// Seeds the source with a fixed value, so the draws that follow repeat.
void seed(uint64_t wert);

} // namespace Zufall
