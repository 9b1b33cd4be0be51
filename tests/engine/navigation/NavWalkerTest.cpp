#include "engine/navigation/NavWalker.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace {

using ff::NavWalker;

constexpr float kWalkerStep = 1.f / 60.f;  // one frame

// A walker half-way along an L-shaped route: 10 m east, then 10 m north, walking at 2 m/s.
NavWalker WalkingTheCorner() {
    NavWalker w(glm::vec3(0.f));
    w.Follow(std::vector<glm::vec3>{{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 0.f, 10.f}});
    for (int i = 0; i < 60; ++i) {
        w.Step(kWalkerStep, 2.f, 100.f, false, 0.f);
    }
    return w;
}

// The velocity and the distance left are kept between moves: every change of place, speed or
// route shows in the next answer, even when both were asked for just before.
TEST(NavWalker, VelocityAndDistanceLeftFollowEveryChange) {
    NavWalker w = WalkingTheCorner();
    ASSERT_GT(glm::length(w.velocity()), 0.f);
    const float left = w.remaining();

    w.Step(kWalkerStep, 2.f, 100.f, false, 0.f);
    EXPECT_NEAR(w.remaining(), left - 2.f * kWalkerStep, 1e-4f) << "a step";

    // Pushed 1 m back along its leg by another walker.
    const glm::vec3 at = w.position();
    w.Shift(at - glm::vec3(1.f, 0.f, 0.f));
    EXPECT_NEAR(w.remaining(), left - 2.f * kWalkerStep + 1.f, 1e-4f) << "a shift";
    EXPECT_GT(w.velocity().x, 0.f);

    w.Halt();
    EXPECT_EQ(w.velocity(), glm::vec3(0.f)) << "a halt";

    w.Follow(std::vector<glm::vec3>{w.position(), w.position() + glm::vec3(0.f, 0.f, -3.f)});
    EXPECT_NEAR(w.remaining(), 3.f, 1e-4f) << "a new route";

    w.Place(glm::vec3(4.f, 0.f, 4.f));
    EXPECT_EQ(w.remaining(), 0.f) << "placed without a route";
    EXPECT_EQ(w.velocity(), glm::vec3(0.f));
}

}  // namespace
