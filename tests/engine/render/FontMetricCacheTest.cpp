#include "engine/render/FontMetricCache.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FontMetricCacheTest, AsksOncePerKeyAndKeepsKeysApart) {
    engine::FontMetricCache cache(64);
    int asked = 0;
    const auto value = [&](uint64_t key) { return cache.Get(key, [&] { ++asked; return static_cast<int>(key * 3 + 1); }); };
    // Keys that differ only in the high half (a kerning pair's left glyph) must not meet.
    const uint64_t keys[] = {0, 1, 2, 1ull << 32, (1ull << 32) | 1, 0xffffffffull};
    for (uint64_t key : keys) EXPECT_EQ(value(key), static_cast<int>(key * 3 + 1));
    const int first = asked;
    for (uint64_t key : keys) EXPECT_EQ(value(key), static_cast<int>(key * 3 + 1));
    EXPECT_EQ(first, 6);
    EXPECT_EQ(asked, first);
}

TEST(FontMetricCacheTest, AFullTableStillAnswersRight) {
    engine::FontMetricCache cache(16);
    int asked = 0;
    for (int round = 0; round < 2; ++round)
        for (uint64_t key = 0; key < 100; ++key)
            EXPECT_EQ(cache.Get(key, [&] { ++asked; return static_cast<int>(key) - 50; }), static_cast<int>(key) - 50);
    EXPECT_GT(asked, 100);  // the keys that found no room are asked again
    EXPECT_LE(asked, 200 - 16);
}

}  // namespace
