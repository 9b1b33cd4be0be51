/*
 * Checks easing curves, tweens driven by world steps, and Catmull-Rom paths. A tween test starts a
 * tween on a transform or on a callback that stores the value, chains its settings on, steps the
 * world in fixed frames and reads the result. Values read midway get a tolerance for the frame
 * grid, while end values are held to be exact or nearly so. Timings are chosen to land either well
 * inside a phase or clearly past its end.
 */
#include "engine/core/CatmullRom.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <array>

#include "tests/engine/core/FrameHelpers.h"

namespace {

using ff::Ease;
using ff::World;
using fftest::kFrame;

TEST(Easing, KnownPoints) {
    struct C {
        Ease e;
        float t, v;
    };
    // Each row is an ease, a time and the expected value. OutQuad at 0.5 gives 1 - 0.5 * 0.5 =
    // 0.75, and InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125.
    const C cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 0.5f, 0.70711f}, {Ease::OutBounce, 1.f, 1.f},
        {Ease::OutBack, 0.f, 0.f},       {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const C& c : cases) {
        EXPECT_NEAR(ff::Evaluate(c.e, c.t), c.v, 1e-4) << static_cast<int>(c.e);
    }
    // Walks the enum by number, so it relies on values without holes from 0 to InOutBounce. An
    // ease placed after InOutBounce would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(ff::Evaluate(static_cast<Ease>(e), 0.f), 0.f, 1e-5);
        EXPECT_NEAR(ff::Evaluate(static_cast<Ease>(e), 1.f), 1.f, 1e-5);
    }
    EXPECT_GT(ff::Evaluate(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
}

TEST(Tweens, MoveWithDefaultEaseAndCompletion) {
    World w;
    auto* o = w.CreateObject("o");
    bool done = false;
    ff::DoMove(o->transform(), {10, 0, 0}, 1.f).OnComplete([&] { done = true; });
    fftest::Advance(w, 0.5f);
    // Halfway in time, ease-out-quad has covered 0.75 of the 10 units. A linear tween would be at
    // 5.
    EXPECT_NEAR(o->transform().position().x, 7.5f, 0.2f) << "ease-out-quad by default";
    fftest::Advance(w, 0.6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o->transform().position().x, 10.f);
}

struct TweenScaleCase {
    float scale;
    bool realtime;
    float expectedAfter1s;
};
class TweensUnderTimeScale : public ::testing::TestWithParam<TweenScaleCase> {};

TEST_P(TweensUnderTimeScale, GameOrRealTime) {
    const auto c = GetParam();
    World w;
    auto* o = w.CreateObject("o");
    float v = 0.f;
    ff::DoValue(w, 0.f, 1.f, 1.f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetUpdate(c.realtime);
    w.time().timeScale = c.scale;
    // With a linear ease from 0 to 1 over 1 s, the value equals the time the tween has seen: 0.1
    // at a scale of 0.1, or 1 when it runs on real time. The tolerance of 0.02 is slightly over
    // one frame.
    fftest::Advance(w, 1.f);
    EXPECT_NEAR(v, c.expectedAfter1s, 0.02f);
    (void)o;
}

INSTANTIATE_TEST_SUITE_P(Table, TweensUnderTimeScale,
                         ::testing::Values(TweenScaleCase{1.f, false, 1.f},
                                           TweenScaleCase{0.1f, false, 0.1f},
                                           TweenScaleCase{0.f, false, 0.f},
                                           TweenScaleCase{0.1f, true, 1.f},
                                           TweenScaleCase{0.f, true, 1.f}));

TEST(Tweens, DelayYoyoLoopsAndEndless) {
    World w;
    // Lies outside the tween's range of 0 to 1, so an untouched value can be told from a tween
    // that has begun at 0.
    float v = -1.f;
    int completes = 0;
    ff::DoValue(w, 0.f, 1.f, 0.5f, [&](float x) { v = x; })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, ff::LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    fftest::Advance(w, 0.45f);
    EXPECT_EQ(v, -1.f) << "nothing happens during the delay";
    // Now at 0.75 s: less the 0.5 s delay, that is 0.25 s into a loop of 0.5 s, so halfway up.
    fftest::Advance(w, 0.3f);
    EXPECT_NEAR(v, 0.5f, 0.05f);
    fftest::Advance(w, 0.5f);
    EXPECT_NEAR(v, 0.5f, 0.05f) << "second loop plays backwards";
    fftest::Advance(w, 0.3f);
    // The time is 1.55 s and both loops ended at 1.5 s. The backward loop finishes at the start
    // value, and completion is reported once for the whole tween, not once per loop.
    EXPECT_FLOAT_EQ(v, 0.f);
    EXPECT_EQ(completes, 1);

    int updates = 0;
    // A loop count of -1 never runs out: 3 s is thirty rounds of 0.1 s and the tween is still
    // active.
    auto t = ff::DoValue(w, 0.f, 1.f, 0.1f, [&](float) { ++updates; }).SetLoops(-1);
    fftest::Advance(w, 3.f);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    const int before = updates;
    fftest::Advance(w, 0.5f);
    EXPECT_EQ(updates, before);
}

TEST(Tweens, TargetDestroyedEndsQuietlyAndKillCompletes) {
    World w;
    auto* o = w.CreateObject("o");
    bool done = false;
    auto t = ff::DoScale(o->transform(), 3.f, 1.f).OnComplete([&] { done = true; });
    fftest::Advance(w, 0.2f);
    w.Destroy(o);
    fftest::Advance(w, 2.f);
    // The 1 s tween lost its target after 0.2 s, so it is dropped without calling its completion,
    // even though its time has since passed.
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(w.tweens().activeCount(), 0u);

    auto* p = w.CreateObject("p");
    bool done2 = false;
    ff::DoLocalMoveY(p->transform(), 4.f, 1.f).OnComplete([&] { done2 = true; });
    // Passing true finishes the tween on the spot, with no step needed: the end value is set and
    // the completion runs. The result is the number of tweens ended.
    EXPECT_EQ(ff::DoKill(p->transform(), true), 1);
    EXPECT_TRUE(done2);
    EXPECT_FLOAT_EQ(p->transform().localPosition().y, 4.f);
}

TEST(Tweens, RotateTakesTheShortWay) {
    World w;
    auto* o = w.CreateObject("o");
    ff::DoRotate(o->transform(), {0, 90, 0}, 1.f).SetEase(Ease::Linear);
    fftest::Advance(w, 0.5f);
    // Halfway along the short way from 0 to 90 is 45. The long way round would pass 225 instead.
    EXPECT_NEAR(o->transform().eulerAngles().y, 45.f, 1.5f);
    fftest::Advance(w, 0.6f);
    EXPECT_NEAR(o->transform().eulerAngles().y, 90.f, 0.01f);
}

TEST(CatmullRom, PassesThroughItsPointsAtConstantSpeed) {
    const std::vector<glm::vec3> pts{{0, 0, 0}, {2, 3, 0}, {5, 0, 1}, {8, 2, 0}};
    ff::CatmullRomPath path(pts, 20);
    EXPECT_LT(glm::distance(path.Evaluate(0.f), pts.front()), 1e-5f);
    EXPECT_LT(glm::distance(path.Evaluate(1.f), pts.back()), 1e-5f);
    for (const auto& p : pts) {
        // The t at which the curve meets an inner point is not known beforehand, so 2001 samples
        // are tried and the closest is kept.
        float best = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            best = std::min(best, glm::distance(path.Evaluate(static_cast<float>(i) / 2000.f), p));
        }
        EXPECT_LT(best, 0.05f);
    }
    // Equal steps of t cover nearly equal lengths.
    const float step = glm::distance(path.Evaluate(0.1f), path.Evaluate(0.2f));
    const float step2 = glm::distance(path.Evaluate(0.7f), path.Evaluate(0.8f));
    // Each step of 0.1 in t should cover about a tenth of the path. Straight distances are
    // compared instead of curve lengths, hence the wide tolerance of 5% of the whole.
    EXPECT_NEAR(step, step2, 0.05f * path.length());
}

TEST(Tweens, PathEndsOnTheLastWaypoint) {
    World w;
    auto* o = w.CreateObject("o");
    o->transform().SetPosition({1, 1, 1});
    // The list holds only the points to go to. The path itself begins at the object's position.
    const std::array<glm::vec3, 2> waypoints{glm::vec3(3, 5, 1), glm::vec3(6, 1, 1)};
    ff::DoPath(o->transform(), waypoints, 1.f, 8);
    fftest::Advance(w, 1.1f);
    EXPECT_LT(glm::distance(o->transform().position(), glm::vec3(6, 1, 1)), 1e-4f);
}

// A path tween on a slot an earlier path used follows its own curve, from where its object
// stands when the delay ends.
TEST(Tweens, PathOnAReusedSlotFollowsItsOwnCurve) {
    World w;
    auto* o = w.CreateObject("o");
    const std::array<glm::vec3, 3> first{glm::vec3(0, 4, 0), glm::vec3(4, 4, 0),
                                         glm::vec3(9, 0, 9)};
    ff::DoPath(o->transform(), first, 0.5f, 6);
    // The first path ends at 0.5 s, so it is finished before the second one is started.
    fftest::Advance(w, 0.6f);
    o->transform().SetPosition({-2, 0, 0});
    const std::array<glm::vec3, 1> second{glm::vec3(-2, 0, 6)};
    ff::DoPath(o->transform(), second, 1.f, 6).SetEase(Ease::Linear).SetDelay(0.5f);
    o->transform().SetPosition({-2, 0, 2});  // moved before the delay ends
    // The delay takes the first 0.5 s, then half of the linear path runs from z = 2 to 6, giving z
    // = 4. Had the start been taken when the tween was made, at z = 0, it would be at 3.
    fftest::Advance(w, 0.5f + 0.5f);
    EXPECT_LT(glm::distance(o->transform().position(), glm::vec3(-2, 0, 4)), 0.1f);
    fftest::Advance(w, 0.6f);
    EXPECT_LT(glm::distance(o->transform().position(), glm::vec3(-2, 0, 6)), 1e-4f);
}

}  // namespace
