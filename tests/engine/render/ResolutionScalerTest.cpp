#include "engine/render/ResolutionScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kBudget = 1.f / 60.f;

// A software rasteriser's frame: a part that does not depend on the pixels and one that grows
// with their number, the square of the share.
struct Cost {
    float fixedMs;
    float fullScreenPixelMs;
    float At(float scale) const { return (fixedMs + fullScreenPixelMs * scale * scale) / 1000.f; }
};

// Runs `frames` frames of `cost` through the scaler and returns the shares it chose.
std::vector<float> Frames(ff::ResolutionScaler& scaler, Cost cost, int frames) {
    std::vector<float> shares;
    for (int i = 0; i < frames; ++i) {
        shares.push_back(scaler.Observe(cost.At(scaler.scale())));
    }
    return shares;
}

TEST(ResolutionScaler, SettlesWhereFramesKeepToTheBudget) {
    struct Case {
        const char* name;
        Cost cost;
        float lowest;  // the share it must not go below
        float highest;
    };
    const Case cases[] = {
        {"light: stays at full", {3.f, 10.f}, 1.f, 1.f},
        {"heavy: comes down within bounds", {4.f, 30.f}, 0.55f, 0.7f},
        {"beyond reach: stops at half", {20.f, 30.f}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ff::ResolutionScaler scaler;
        Frames(scaler, c.cost, 600);
        const std::vector<float> settled = Frames(scaler, c.cost, 300);
        for (float s : settled) {
            EXPECT_GE(s, c.lowest);
            EXPECT_LE(s, c.highest);
        }
        EXPECT_EQ(*std::min_element(settled.begin(), settled.end()),
                  *std::max_element(settled.begin(), settled.end()))
            << "it keeps changing";
        if (c.lowest > 0.5f) {
            EXPECT_LE(c.cost.At(settled.back()), kBudget) << "the frames still miss the budget";
        }
    }
}

TEST(ResolutionScaler, GrowsBackInSmallStepsWhenTheSceneGetsLighter) {
    ff::ResolutionScaler scaler;
    Frames(scaler, {4.f, 40.f}, 600);
    const float crowded = scaler.scale();
    ASSERT_LT(crowded, 0.7f);
    const std::vector<float> lighter = Frames(scaler, {3.f, 10.f}, 600);
    EXPECT_FLOAT_EQ(lighter.back(), 1.f);
    for (std::size_t i = 1; i < lighter.size(); ++i) {
        EXPECT_LE(lighter[i] - lighter[i - 1], 2.f * ff::ResolutionScaler::kStep + 1e-6f);
    }
}

TEST(ResolutionScaler, OneSlowFrameOrABadReadingMovesNothing) {
    ff::ResolutionScaler scaler;
    const Cost cost{4.f, 30.f};
    Frames(scaler, cost, 600);
    const float settled = scaler.scale();
    for (int i = 0; i < 300; ++i) {
        // A scene load in every run of frames, and readings of no time at all.
        const float t = i % 15 == 7   ? 0.8f
                        : i % 15 == 3 ? -1.f
                        : i % 15 == 4 ? 0.f
                                      : cost.At(settled);
        EXPECT_FLOAT_EQ(scaler.Observe(t), settled) << "frame " << i;
    }
}

TEST(ResolutionScaler, KeepsToItsLimits) {
    ff::ResolutionScaler scaler({1.f / 30.f, 0.75f, 0.9f});
    EXPECT_FLOAT_EQ(scaler.scale(), 0.9f) << "starts at the largest share allowed";
    Frames(scaler, {40.f, 40.f}, 300);
    EXPECT_FLOAT_EQ(scaler.scale(), 0.75f);
    Frames(scaler, {1.f, 1.f}, 600);
    EXPECT_FLOAT_EQ(scaler.scale(), 0.9f);
}

}  // namespace
