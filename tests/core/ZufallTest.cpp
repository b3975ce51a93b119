/*
 * Checks that one seed gives one sequence and that draws keep their range and spread evenly; the
 * generator's state is shared, so each test seeds first.
 */
#include "Zufall.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Zufall, GleicherSeedGleicheFolge)
{
    Zufall::seed(42);
    std::vector<int32_t> erste;
    for (int i = 0; i < 100; ++i) {
        erste.push_back(Zufall::random(1000));
    }
    Zufall::seed(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Zufall::random(1000), erste[i]);
    }
}

TEST(Zufall, BereicheUndGleichverteilung)
{
    Zufall::seed(1);
    EXPECT_EQ(Zufall::random(0), 0);
    EXPECT_EQ(Zufall::random(-5), 0);
    std::vector<int> zaehler(10, 0);
    for (int i = 0; i < 100000; ++i) {
        const int32_t z = Zufall::random(10);
        ASSERT_GE(z, 0);
        ASSERT_LT(z, 10);
        ++zaehler[z];
        const double r = Zufall::real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    for (int n : zaehler) {
        // 100000 draws over ten values; the standard deviation is about 95.
        EXPECT_NEAR(n, 10000, 500);
    }
}
