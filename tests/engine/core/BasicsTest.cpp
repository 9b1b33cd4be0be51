/*
 * Checks the basic pieces that other engine code builds on: rounding, random draws, rotations, the
 * transform tree, kept object searches, input, logging and the clock. Many checks ask for exact
 * equality, so a change that shifts only the last bit of a result counts as a failure. Transforms
 * refresh their world values when read, and several tests depend on exactly where they read one
 * between two writes. Input works the other way round: events wait until BeginFrame brings them
 * in.
 */
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {{24.5, 24}, {25.5, 26}, {-2.5, -2},
                                               {-3.5, -4}, {0.5, 0},   {1.5, 2},
                                               {2.4, 2},   {2.6, 3},   {-0.4, 0}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(ff::RoundHalfEven(in), out) << in;
    }
    // The neighbours are 999 and 1000, and the even one wins.
    EXPECT_EQ(ff::RoundToInt(999.5), 1000);
    // The second argument is the number of decimals kept. 1.25 is exact in binary and so a true
    // tie, going down to the even 2; 1.35 goes up to the even 4.
    EXPECT_DOUBLE_EQ(ff::RoundHalfEven(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(ff::RoundHalfEven(1.35, 1), 1.4);
    EXPECT_DOUBLE_EQ(ff::RoundHalfEven(12.3456, 1), 12.3);
}

TEST(RandomSource, RangesFollowTheGameConventions) {
    ff::Random r(42);
    EXPECT_EQ(r.Range(5, 5), 5) << "empty range gives lo";
    // A reversed range is treated like an empty one and gives the first argument.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
    // With 2000 draws from three values, missing either end by chance is practically impossible,
    // so a failure points at the range.
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end is excluded";
        sawLo |= v == 0;
        sawTop |= v == 2;
        // Unlike the whole numbers, the float range may return its upper end, hence the
        // less-or-equal check.
        const float f = r.Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.f);
        ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.f);
    }
    EXPECT_TRUE(sawLo && sawTop);
    ff::Random a(7), b(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "same seed, same draws";
    }
}

TEST(Euler, RoundTripAndAxes) {
    const glm::vec3 e(30, 60, 10);
    const glm::vec3 back = ff::EulerFromQuat(ff::QuatFromEuler(e));
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
    const glm::vec3 f = ff::QuatFromEuler({0, 90, 0}) * ff::kForward;
    EXPECT_NEAR(f.x, 1.f, 1e-5) << "yaw 90 turns forward to +X";
}

// A turn sampled along its way gives glm::slerp's rotations to the bit: ends far apart, ends
// the long way round (negated on the way), ends too close for the angle's sine, and the ends.
TEST(FixedSlerp, SamplesAreGlmSlerpsBitForBit) {
    // The target -far is the same rotation as far with the sign of its dot product with from
    // turned round, so one of the two takes the negating path. The 0.0001 degrees of close leave a
    // cosine that is practically 1.
    const glm::quat from = ff::QuatFromEuler({10.f, 20.f, 30.f});
    const glm::quat far = ff::QuatFromEuler({170.f, -60.f, 200.f});
    const glm::quat close = ff::QuatFromEuler({10.f, 20.f, 30.0001f});
    for (const glm::quat& end : {far, -far, close}) {
        const ff::FixedSlerp turn(from, end);
        for (int i = 0; i <= 64; ++i) {
            // Steps of 1/64 are exact in a float, so both calls get the same value and the last
            // sample is exactly 1.
            const float a = static_cast<float>(i) / 64.f;
            const glm::quat expected = glm::slerp(from, end, a);
            const glm::quat got = turn.At(a);
            // Compares bytes, since == would let 0 and -0 pass as equal.
            EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0)
                << glm::dot(from, end) << " at " << a;
        }
    }
}

TEST(TransformTree, WorldPoseFollowsParents) {
    ff::World w;
    auto* p = w.CreateObject("p");
    auto* c = w.CreateObject("c", p);
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalScale(glm::vec3(2.f));
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset: 10 + 2 * 1 = 12.
    EXPECT_NEAR(c->transform().position().x, 12.f, 1e-5);
    p->transform().SetEulerAngles({0, 90, 0});
    // A yaw of 90 turns +X to -Z, so the child's scaled offset of 2 now lies along -Z.
    EXPECT_NEAR(c->transform().position().z, -2.f, 1e-4);
    // Passing true keeps the world pose, so the parent's scale of 2 has to move into the child's
    // own scale.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().z, -2.f, 1e-4) << "world pose stays";
    EXPECT_NEAR(c->transform().lossyScale().x, 2.f, 1e-5);
}

// The world matrix is the full product of translation, rotation and scale under the parent's,
// to the last bit, and so are the world position and rotation read before it is built: exact
// scenario figures rest on it.
TEST(TransformTree, WorldMatricesAreTheFullProductsExactly) {
    // From the identity through a plain yaw with even scale and an uneven scale with a full turn
    // to a mirrored axis with a steep pitch. Each pose is used as parent and as child, giving 16
    // pairs.
    const struct {
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 scale;
    } poses[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{10.3f, -2.7f, 0.1f}, {0.f, 37.f, 0.f}, {2.f, 2.f, 2.f}},
        {{-0.25f, 1.5f, 7.75f}, {12.f, -140.f, 33.f}, {0.3f, 1.7f, 0.9f}},
        {{3.f, 0.f, -1.f}, {-89.f, 5.f, 179.f}, {1.f, -1.f, 0.5f}},
    };
    // Applied right to left: a point is scaled first, then turned, then moved.
    auto full = [](glm::vec3 p, glm::quat r, glm::vec3 s) {
        return glm::translate(glm::mat4(1.f), p) * glm::mat4_cast(r) *
               glm::scale(glm::mat4(1.f), s);
    };
    for (const auto& a : poses) {
        for (const auto& b : poses) {
            ff::World w;
            auto* parent = w.CreateObject("parent");
            auto* child = w.CreateObject("child", parent);
            parent->transform().SetLocalPosition(a.position);
            parent->transform().SetLocalEulerAngles(a.euler);
            parent->transform().SetLocalScale(a.scale);
            child->transform().SetLocalPosition(b.position);
            child->transform().SetLocalEulerAngles(b.euler);
            child->transform().SetLocalScale(b.scale);
            const ff::Transform& pt = parent->transform();
            const ff::Transform& ct = child->transform();
            // Built from the local values as the transforms hold them, so the step from angles to
            // a quaternion is not part of the comparison.
            const glm::mat4 expected =
                full(pt.localPosition(), pt.localRotation(), pt.localScale()) *
                full(ct.localPosition(), ct.localRotation(), ct.localScale());
            // Asked for alone, before the child's matrix is built: the same values.
            (void)pt.localToWorld();
            const glm::vec3 position = ct.position();
            const glm::quat rotation = ct.rotation();
            EXPECT_EQ(ct.localToWorld(), expected) << a.euler.y << " " << b.euler.y;
            // Column 3 of a glm matrix holds the translation.
            EXPECT_EQ(position, glm::vec3(expected[3])) << a.euler.y << " " << b.euler.y;
            // The first rotation was read before the child's matrix existed and this one after it,
            // and the two must not differ.
            EXPECT_EQ(rotation, ct.rotation()) << a.euler.y << " " << b.euler.y;
        }
    }
}

TEST(TransformTree, TheChangeCountMovesWithRealChangesOnly) {
    ff::World w;
    auto* p = w.CreateObject("p");
    auto* c = w.CreateObject("c", p);
    auto* g = w.CreateObject("g", c);
    p->transform().SetPosition({1.f, 2.f, 3.f});
    c->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    const ff::Transform& grandchild = g->transform();

    // Read and counted; writing what is there changes nothing.
    (void)grandchild.position();
    // The writes that follow repeat what is already there: the same position, the identity
    // rotation (glm's quaternion constructor takes w first), a scale of 1 and the only root's
    // place among its siblings.
    const auto before = grandchild.changeCount();
    p->transform().SetPosition({1.f, 2.f, 3.f});
    p->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    c->transform().SetLocalScale(glm::vec3(1.f));
    p->transform().SetSiblingIndex(0);
    EXPECT_EQ(grandchild.changeCount(), before);

    // A grandparent's move reaches the grandchild, also a second move before anyone looked.
    p->transform().SetPosition({4.f, 2.f, 3.f});
    const auto afterMove = grandchild.changeCount();
    EXPECT_NE(afterMove, before);
    // Moved, read, then moved again: the read brings the grandchild up to date, so the second move
    // is a fresh change for it.
    p->transform().SetPosition({5.f, 2.f, 3.f});
    (void)grandchild.position();
    p->transform().SetPosition({6.f, 2.f, 3.f});
    EXPECT_NE(grandchild.changeCount(), afterMove);

    // So do a change of parent and the scale above it; rotation and scale read right after.
    const auto beforeParent = grandchild.changeCount();
    // Passing false keeps the local values, so c and the grandchild lose the parent's offset of 6
    // and end up somewhere else in the world.
    c->transform().SetParent(nullptr, false);
    EXPECT_NE(grandchild.changeCount(), beforeParent);
    const auto beforeScale = grandchild.changeCount();
    c->transform().SetLocalScale(glm::vec3(3.f));
    EXPECT_NE(grandchild.changeCount(), beforeScale);
    // c has no parent any more, so its own 3 is the only scale above the grandchild.
    EXPECT_FLOAT_EQ(grandchild.lossyScale().x, 3.f);
    c->transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    EXPECT_NEAR(glm::dot(grandchild.forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-5f);
}

// Counts what it is told, the way the physics lists the volumes to look at.
class HeardChanges final : public ff::TransformWatcher {
  public:
    // Leaves the transform unread on purpose of the count: a read would bring it up to date and so
    // alter which later moves are counted.
    void TransformChanged(const ff::Transform& /*transform*/) override { ++heard; }
    std::uint32_t heard = 0;
};

// The three calls come from the first local write, the turn of c after the read, and the change of
// parent. The repeated write adds nothing, and neither do the two moves of p while the grandchild
// is still out of date.
TEST(TransformTree, AWatcherHearsEveryGrowthOfTheChangeCountUntilItStops) {
    ff::World w;
    auto* p = w.CreateObject("p");
    auto* c = w.CreateObject("c", p);
    auto* g = w.CreateObject("g", c);
    const ff::Transform& grandchild = g->transform();
    HeardChanges watcher;
    const auto start = grandchild.changeCount();
    grandchild.Watch(watcher);
    // Its own write, then moves from above while it is stale (not counted), a turn from above
    // after a look and a new parent: each growth is heard once.
    g->transform().SetLocalPosition({0.f, 1.f, 0.f});
    g->transform().SetLocalPosition({0.f, 1.f, 0.f});
    p->transform().SetPosition({4.f, 0.f, 0.f});
    p->transform().SetPosition({5.f, 0.f, 0.f});
    (void)grandchild.position();
    c->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    g->transform().SetParent(&p->transform());
    EXPECT_EQ(watcher.heard, 3u);
    // Ties the calls to the counter itself, so neither can grow without the other while the
    // watcher is on.
    EXPECT_EQ(grandchild.changeCount() - start, watcher.heard);

    grandchild.Unwatch(watcher);
    const auto heard = watcher.heard;
    p->transform().SetPosition({6.f, 0.f, 0.f});
    // The count goes on growing after the watcher has left; only the calls stop.
    EXPECT_NE(grandchild.changeCount() - start, heard);
    EXPECT_EQ(watcher.heard, heard);
}

TEST(TransformTree, PlacingUnderAParentFollowsItsLatestPose) {
    ff::World w;
    auto* p = w.CreateObject("p");
    auto* c = w.CreateObject("c", p);
    p->transform().SetPosition({10.f, 0.f, 0.f});
    c->transform().SetPosition({11.f, 0.f, 0.f});
    // World 11 under a parent at 10 gives a local 1. The next round, 21 under 20, gives 1 again
    // only if the inverse was worked out anew; the old one would give 11.
    EXPECT_NEAR(c->transform().localPosition().x, 1.f, 1e-5f);
    // The parent's kept inverse must not outlive its move, nor a turn of its own parent.
    p->transform().SetPosition({20.f, 0.f, 0.f});
    c->transform().SetPosition({21.f, 0.f, 0.f});
    EXPECT_NEAR(c->transform().localPosition().x, 1.f, 1e-5f);
    auto* root = w.CreateObject("root");
    p->transform().SetParent(&root->transform(), true);
    // This carries p from (20, 0, 0) to (0, 0, -20) without touching its local values, so p's kept
    // inverse has to be dropped because of a change above it.
    root->transform().SetEulerAngles({0.f, 90.f, 0.f});
    // Goes out to world space through p and back in through SetPosition, so the local position
    // must come out as the point that was put in.
    c->transform().SetPosition(p->transform().TransformPoint({0.f, 0.f, 2.f}));
    EXPECT_NEAR(glm::distance(c->transform().localPosition(), glm::vec3(0.f, 0.f, 2.f)), 0.f,
                1e-4f);
    EXPECT_NEAR(glm::distance(p->transform().InverseTransformPoint(c->transform().position()),
                              glm::vec3(0.f, 0.f, 2.f)),
                0.f, 1e-4f);
    // Nor the parent's kept inverse rotation its turn: a child turned to a world rotation.
    const glm::quat wanted = glm::angleAxis(glm::radians(20.f), glm::vec3(1.f, 0.f, 0.f));
    c->transform().SetRotation(wanted);
    p->transform().SetEulerAngles({0.f, 45.f, 0.f});
    c->transform().SetRotation(wanted);
    // The absolute value is taken because a quaternion and its negative stand for the same
    // rotation.
    EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), wanted)), 1.f, 1e-5f);
}

// Adds nothing to Component; as a type of its own it makes searches here find only what this test
// adds.
class Found : public ff::Component {};

// Whatever changes, the kept search gives what a fresh search of the world gives.
TEST(FoundObjectsKept, FindWhatAFreshSearchFindsAfterEveryChange) {
    ff::World w;
    // One kept search lives through all the changes below, so a result that has gone stale carries
    // over into the next comparison.
    ff::FoundObjects<Found> found;
    auto* a = w.CreateObject("a");
    a->AddComponent<Found>();
    auto* b = w.CreateObject("b");
    Found* onB = b->AddComponent<Found>();
    auto* child = w.CreateObject("child", b);
    const auto same = [&](const char* after) {
        EXPECT_EQ(found.In(w), w.FindObjectsOfType<Found>()) << "after " << after;
    };
    // The order matters, since each change works on what the earlier ones left. Destroying is
    // compared twice, right after the call and again after the frame that takes the object away.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a component on a child", [&] { child->AddComponent<Found>(); }},
        {"hiding a parent", [&] { b->SetActive(false); }},
        {"showing it again", [&] { b->SetActive(true); }},
        {"destroying a component", [&] { w.Destroy(onB); }},
        {"the frame that takes it away", [&] { w.Step(0.f); }},
        {"a new object", [&] { w.CreateObject("c")->AddComponent<Found>(); }},
        {"moving a child out from under a hidden parent",
         [&] {
             // child still carries its component but is hidden along with b. Becoming a root makes
             // it visible again, though neither its own active flag nor its components were
             // touched.
             b->SetActive(false);
             child->transform().SetParent(nullptr, true);
         }},
        {"destroying an object", [&] { w.Destroy(a); }},
        {"the frame that takes it away", [&] { w.Step(0.f); }},
        {"destroying everything", [&] { w.DestroyAllObjects(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        same(what);
    }
    // Another world, even one made where the last one stood, is searched afresh.
    ff::World other;
    other.CreateObject("d")->AddComponent<Found>();
    EXPECT_EQ(found.In(other), other.FindObjectsOfType<Found>());
    // The first world is empty by now, so a search wrongly kept from it would give 0 here.
    EXPECT_EQ(found.In(other).size(), 1u);
}

TEST(InputFrames, EdgesLastOneFrameAndTouchesHavePhases) {
    ff::InputState in;
    // Events gathered between frames only show after BeginFrame, which is why each group below
    // ends with one.
    in.KeyEvent(ff::Key::Space, true);
    in.TouchDown(3, {10, 10});
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(ff::Key::Space));
    EXPECT_TRUE(in.GetKey(ff::Key::Space));
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, ff::TouchPhase::Began);
    in.TouchMove(3, {15, 10});
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(ff::Key::Space));
    EXPECT_TRUE(in.GetKey(ff::Key::Space));
    EXPECT_EQ(in.touches()[0].phase, ff::TouchPhase::Moved);
    // The touch went from x 10 to 15 since the frame before.
    EXPECT_FLOAT_EQ(in.touches()[0].deltaPosition.x, 5.f);
    // With no new event the touch is still down but resting, so its phase changes without being
    // told.
    in.BeginFrame();
    EXPECT_EQ(in.touches()[0].phase, ff::TouchPhase::Stationary);
    in.TouchUp(3, {15, 10});
    in.KeyEvent(ff::Key::Space, false);
    in.BeginFrame();
    EXPECT_EQ(in.touches()[0].phase, ff::TouchPhase::Ended);
    EXPECT_TRUE(in.GetKeyUp(ff::Key::Space));
    // An ended touch stays in the list for exactly one frame, long enough to be seen with its last
    // phase.
    in.BeginFrame();
    EXPECT_TRUE(in.touches().empty());
    // A tap that starts and ends between two frames is still seen.
    in.TouchDown(4, {1, 1});
    in.TouchUp(4, {1, 1});
    in.MouseButton(0, true);
    in.MouseButton(0, false);
    in.BeginFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    // Both events fall into one frame and only the last phase shows, so such a tap never appears
    // as Began. The mouse button reports both edges in the same frame.
    EXPECT_EQ(in.touches()[0].phase, ff::TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(LogSinks, CaptureAndFile) {
    auto cap = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(cap);
    ff::Log::Write("hello");
    ff::Log::Error("bad");
    // The line written after this must not reach the sink, so two captured lines are expected and
    // not three.
    ff::Log::RemoveSink(cap);
    ff::Log::Write("after");
    EXPECT_EQ(cap->Lines(), (std::vector<std::string>{"hello", "error: bad"}));
    const std::string path = ::testing::TempDir() + "/ff_log_test.txt";
    // Clears what an earlier run may have left, since only the first line is read back below.
    std::remove(path.c_str());
    {
        // The test's own hold on the sink ends with this block, after the log has let go of it and
        // before the file is opened for reading.
        auto file = std::make_shared<ff::FileSink>(path);
        ASSERT_TRUE(file->ok());
        ff::Log::AddSink(file);
        ff::Log::Write("to file");
        ff::Log::RemoveSink(file);
    }
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[64] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    // fgets keeps the line break, which shows that the sink ends each message with one.
    EXPECT_STREQ(buf, "to file\n");
}

}  // namespace

// A system's own stream repeats with the world's seed and its salt, differs between salts and
// seeds, and leaves the shared source's sequence as it was.
TEST(RandomSource, StreamsOfTheirOwnLeaveTheSharedSourceAlone) {
    // Two worlds with the same seed, of which only one draws from a stream. Their shared sources
    // must still agree on all 20 draws, so making a stream may not take a number from the shared
    // source either.
    ff::World plain(5), drawing(5);
    ff::Random stream = drawing.RandomStream(3);
    for (int i = 0; i < 10; ++i) {
        stream.Range(0, 1000);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(plain.random().Range(0, 1 << 30), drawing.random().Range(0, 1 << 30)) << i;
    }
    // Takes the stream by value and draws eight numbers from a range of 2^30, so two different
    // streams agreeing by chance can be ruled out in practice.
    auto firstDraws = [](ff::Random r) {
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i) {
            draws.push_back(r.Range(0, 1 << 30));
        }
        return draws;
    };
    // plain has made 20 shared draws by now, yet its stream equals the one made straight from seed
    // 5 and salt 3: a stream depends on those and not on how much was drawn before.
    EXPECT_EQ(firstDraws(plain.RandomStream(3)), firstDraws(ff::Random::Stream(5, 3)));
    EXPECT_NE(firstDraws(plain.RandomStream(3)), firstDraws(plain.RandomStream(4)));
    EXPECT_NE(firstDraws(plain.RandomStream(3)), firstDraws(ff::World(6).RandomStream(3)));
    // The further argument splits one salt into streams that differ from each other.
    EXPECT_NE(firstDraws(plain.RandomStream(3, 1)), firstDraws(plain.RandomStream(3, 2)));
}

// A fixed clock starts at its moment and moves on with unscaled time, a paused game included.
TEST(WorldClock, AFixedClockFollowsUnscaledTime) {
    ff::World w;
    constexpr std::time_t kStart = 1'780'000'000;
    w.SetClock(ff::Clock::StartingAt(kStart));
    EXPECT_EQ(w.Now(), kStart);
    // Game time stands still from here on, so any advance of the clock must come from unscaled
    // time.
    w.time().timeScale = 0.f;
    // 150 frames of 1/60 s make 2.5 s, and Now counts whole seconds, so 2 is expected. Stopping
    // half a second past the mark keeps small rounding errors in the sum from changing the result.
    for (int i = 0; i < 150; ++i) {
        w.Step(1.f / 60.f);
    }
    EXPECT_EQ(w.Now(), kStart + 2);
    w.SetClock(ff::Clock::System());
    // The second may turn over between the two readings, hence the tolerance of 1.
    EXPECT_LE(std::abs(w.Now() - std::time(nullptr)), 1);
}
