/*
 * Checks the sequences (coroutines) and timers that components start on a world. The test
 * component's coroutines add a stamp before or after a wait, so the number and values of the
 * stamps show how far a sequence got and when. Starting a sequence runs it at once up to its first
 * wait, and later world steps carry it on. Sequences and timers belong to the component that
 * started them and end when it is disabled, hidden or destroyed. The clock moves in fixed frames,
 * so durations are compared with a small tolerance.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "tests/engine/core/FrameHelpers.h"

#include <utility>
#include <vector>

namespace {

using ff::Component;
using ff::Sequence;
using ff::World;

class Seq : public Component {
  public:
    // Shared by all the coroutines here, with different meanings: real seconds, frame numbers, or
    // the markers -1 (child done) and -2 (parent done). A test that reuses the component clears it
    // first.
    std::vector<double> stamps;
    bool realtime = false;
    // Both stamps use unscaled time even when the wait is in game time, so a slowed wait shows its
    // real length: 1 s at a scale of 0.1 ends near 10.
    Sequence TwoSteps() {
        stamps.push_back(world().time().unscaledTime);
        if (realtime) {
            co_await ff::WaitRealtime{1.f};
        } else {
            co_await ff::Wait{1.f};
        }
        stamps.push_back(world().time().unscaledTime);
    }
    Sequence Child() {
        co_await ff::Wait{0.5f};
        stamps.push_back(-1);
    }
    Sequence Parent() {
        // The parent goes on only after the child has finished, which puts -1 ahead of -2 in the
        // stamps.
        co_await Child();
        stamps.push_back(-2);
    }
    // The co_return makes this a coroutine, one that finishes without waiting for anything.
    Sequence Instant() { co_return; }
    // Notes the frame, waits in the given way, notes the frame again.
    Sequence AroundAWait(int kind) {
        stamps.push_back(static_cast<double>(world().time().frameCount));
        switch (kind) {
            case 0:
                co_await ff::Wait{0.f};
                break;
            case 1:
                co_await ff::WaitRealtime{0.f};
                break;
            case 2:
                co_await ff::NextFrame{};
                break;
            case 3:
                co_await ff::WaitUntil{[] { return true; }};
                break;
            default:
                co_await Instant();
                break;
        }
        stamps.push_back(static_cast<double>(world().time().frameCount));
    }
    // The sequence keeps the pointer and reads it whenever the condition is checked, so the flag
    // must outlive the wait.
    Sequence UntilFlag(bool* flag) {
        co_await ff::WaitUntil{[flag] { return *flag; }};
        stamps.push_back(world().time().frameCount);
    }
};

using fftest::kFrame;

struct ScaleCase {
    float scale;
    bool realtime;
    bool doneAfter2s;
    // Measured from a fresh world, whose clock starts at 0, so the second stamp is itself the
    // length of the wait.
    double expectedEnd;  // real seconds, -1 when it never ends
};

class WaitsUnderTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WaitsUnderTimeScale, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    const auto c = GetParam();
    World w;
    auto* s = w.CreateObject("s")->AddComponent<Seq>();
    s->realtime = c.realtime;
    w.time().timeScale = c.scale;
    s->StartSequence(s->TwoSteps());
    ASSERT_EQ(s->stamps.size(), 1u) << "the first step runs at once";
    // Long enough for the slowest row that ends: 1 game second at a scale of 0.1 takes 10 real
    // seconds.
    fftest::Advance(w, 12.f);
    if (c.expectedEnd < 0) {
        EXPECT_EQ(s->stamps.size(), 1u);
    } else {
        ASSERT_EQ(s->stamps.size(), 2u);
        EXPECT_NEAR(s->stamps[1], c.expectedEnd, 2 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaitsUnderTimeScale,
    ::testing::Values(ScaleCase{1.f, false, true, 1.0}, ScaleCase{0.1f, false, false, 10.0},
                      ScaleCase{0.f, false, false, -1}, ScaleCase{1.f, true, true, 1.0},
                      ScaleCase{0.1f, true, true, 1.0}, ScaleCase{0.f, true, true, 1.0}));

TEST(Sequences, StopWhenTheOwnerIsDisabledOrDestroyedOrByHandle) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    auto* b = w.CreateObject("b")->AddComponent<Seq>();
    auto* c = w.CreateObject("c")->AddComponent<Seq>();
    a->StartSequence(a->TwoSteps());
    b->StartSequence(b->TwoSteps());
    auto hc = c->StartSequence(c->TwoSteps());
    EXPECT_TRUE(hc.IsRunning());
    a->SetEnabled(false);
    // Takes effect during the next step, after which b must not be touched. That is why its stamps
    // are not checked below.
    w.Destroy(&b->gameObject());
    hc.Stop();
    EXPECT_FALSE(hc.IsRunning());
    fftest::Advance(w, 0.1f);
    a->SetEnabled(true);
    // Well past the 1 s wait, so a sequence that was still alive would have left its second stamp
    // by now.
    fftest::Advance(w, 2.f);
    EXPECT_EQ(a->stamps.size(), 1u) << "re-enabling does not resume a stopped sequence";
    EXPECT_EQ(c->stamps.size(), 1u);
    EXPECT_EQ(w.scheduler().sequenceCount(), 0u);
}

TEST(Sequences, HiddenOwnerStartsNothing) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    a->gameObject().SetActive(false);
    // Calling TwoSteps only makes the sequence. Its body has not run, as the empty stamps show,
    // and the refused start returns a handle that is not running.
    EXPECT_FALSE(a->StartSequence(a->TwoSteps()).IsRunning());
    EXPECT_TRUE(a->stamps.empty());
}

TEST(Sequences, ChildSequenceAndWaitUntil) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    a->StartSequence(a->Parent());
    // 0.45 s is 27 frames, just short of the child's 0.5 s wait. The further 12 frames bring the
    // total to 0.65 s.
    fftest::Advance(w, 0.45f);
    EXPECT_TRUE(a->stamps.empty());
    fftest::Advance(w, 0.2f);
    EXPECT_EQ(a->stamps, (std::vector<double>{-1, -2}));

    bool flag = false;
    a->stamps.clear();
    a->StartSequence(a->UntilFlag(&flag));
    fftest::Advance(w, 0.5f);
    EXPECT_TRUE(a->stamps.empty());
    flag = true;
    const auto frame = w.time().frameCount;
    w.Step(kFrame);
    ASSERT_EQ(a->stamps.size(), 1u);
    // The condition is checked again in the very next step, so the stamp is the frame after the
    // one in which the flag was set.
    EXPECT_EQ(a->stamps[0], frame + 1);
}

TEST(Sequences, StoppingAParentStopsTheChildItWaitsOn) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    auto parent = a->StartSequence(a->Parent());
    EXPECT_EQ(w.scheduler().sequenceCount(), 2u) << "the parent and its child";
    parent.Stop();
    // Twice the child's 0.5 s wait, so a child left running would have stamped -1.
    fftest::Advance(w, 1.f);
    EXPECT_TRUE(a->stamps.empty()) << "the child's step after its wait never ran";
    EXPECT_EQ(w.scheduler().sequenceCount(), 0u);
}

// Started by an Update, each kind of wait (even of no time, or on a child that is done at
// once) ends on the next frame, not in the sequence phase of its own.
class Starter : public Seq {
  public:
    // A negative value means there is nothing to start.
    int kind = -1;
    void Update() override {
        if (kind >= 0) {
            // The exchange reads the kind and resets it to -1, so each setting starts one sequence
            // and not one per frame.
            StartSequence(AroundAWait(std::exchange(kind, -1)));
        }
    }
};

TEST(Sequences, AWaitNeverEndsInTheFrameThatBeganIt) {
    // Kinds 0 to 3 pick the cases of AroundAWait, and 4 falls to its default, the child that
    // finishes at once.
    for (int kind = 0; kind < 5; ++kind) {
        World w;
        auto* s = w.CreateObject("s")->AddComponent<Starter>();
        w.Step(kFrame);
        s->kind = kind;
        w.Step(kFrame);
        // frameCount still names the frame just run, the one in which Update started the sequence.
        const double began = static_cast<double>(w.time().frameCount);
        EXPECT_EQ(s->stamps, (std::vector<double>{began})) << "kind " << kind;
        w.Step(kFrame);
        EXPECT_EQ(s->stamps, (std::vector<double>{began, began + 1})) << "kind " << kind;
    }
}

TEST(Timers, OneShotRepeatingStreamsAndOwnership) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    int once = 0, repeats = 0, frames = 0;
    std::vector<std::int64_t> ticks;
    a->Invoke(1.f, [&] { ++once; });
    a->InvokeRepeating(5.f, 5.f, [&] { ++repeats; });
    a->Interval(2.f, [&](std::int64_t n) { ticks.push_back(n); });
    auto every = a->EveryFrame([&] { ++frames; });
    // 0.99 s rounds down to 59 frames, about 0.983 s, so the 1 s timer is not yet due. The next 3
    // frames carry it past.
    fftest::Advance(w, 0.99f);
    EXPECT_EQ(once, 0);
    fftest::Advance(w, 0.05f);
    EXPECT_EQ(once, 1);
    fftest::Advance(w, 10.f);
    EXPECT_EQ(once, 1);
    // About 11 s have gone by: the repeating timer fired at 5 and 10, and the stream at 2, 4, 6, 8
    // and 10, numbered from 0.
    EXPECT_EQ(repeats, 2) << "first after 5 s, then every 5 s";
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(frames, 660, 2);
    every.Stop();
    // Another 30 frames, far more than the tolerance of 2, would show if the stream were still
    // running.
    fftest::Advance(w, 0.5f);
    EXPECT_NEAR(frames, 660, 2);
    a->gameObject().SetActive(false);
    fftest::Advance(w, 10.f);
    EXPECT_EQ(repeats, 2) << "hiding the owner stops its timers";
}

TEST(Timers, TimeScaleZeroFreezesGameTimersButNotRealTimeOnes) {
    World w;
    auto* a = w.CreateObject("a")->AddComponent<Seq>();
    int game = 0, real = 0;
    a->Invoke(0.5f, [&] { ++game; });
    // The last argument makes the timer count real time, so it fires while the scale is 0.
    a->Invoke(
        0.5f, [&] { ++real; }, true);
    w.time().timeScale = 0.f;
    fftest::Advance(w, 1.f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    w.time().timeScale = 1.f;
    // The frozen timer still has its 0.5 s to wait and runs out within this second of game time.
    fftest::Advance(w, 1.f);
    EXPECT_EQ(game, 1);
}

}  // namespace
