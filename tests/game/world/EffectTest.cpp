/*
 * Checks reward counters that fly to an icon, pooled scene effects, and particles pulled toward a
 * target. The flight tests build a scene with a source object, launch rewards through the effects
 * manager, and step frames while watching the counter's canvas position, the callback and the
 * icon's scale. The pull rule is tested on single particles without a world, so its distances can
 * be worked out by hand. The last fixture then runs the same kind of pull through a real emitter
 * and checks when completion is reported.
 */
#include "engine/render/ParticleEmitter.h"
#include "game/core/SCR_Pool.h"
#include "game/world/ParticleMoveTarget.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using game::ParticleMovement;
using game::ParticlePull;
using game::PullOutcome;

const ff::Template kSparkTemplate{"Spark", [](ff::World& w) { return w.CreateObject("Spark"); }};
// The emitter is added before the mover that works on its particles; a mover without one switches
// itself off, as the last test here shows.
const ff::Template kStreamTemplate{"Stream", [](ff::World& w) {
                                       auto* o = w.CreateObject("Stream");
                                       o->AddComponent<ff::ParticleEmitter>();
                                       o->AddComponent<game::ParticleMoveTarget>();
                                       return o;
                                   }};

class Effects : public fftest::WorldFixture {
  protected:
    // The effect lists hold one template each, so index 0 is the valid one in both and index 3 is
    // out of range.
    void Build() {
        BuildScene([&] {
            source = world->CreateObject("Source");
            fx->listFx = {&kSparkTemplate};
            fx->listFxMoveTarget = {&kStreamTemplate};
        });
        Frames(1);
    }
    // The reward counters made so far.
    static std::vector<ff::GameObject*> Counters() {
        std::vector<ff::GameObject*> out;
        for (const auto& entry : game::SCR_Pool::entries()) {
            // The pool also holds entries for other templates, so the match is by template
            // address. Returned counters stay in the list while inactive, which lets a test see
            // both reuse and landing.
            if (entry.prefab == &fftest::kCounterTemplate) {
                for (const auto& h : entry.list) {
                    out.push_back(h.get());
                }
            }
        }
        return out;
    }
    float IconScale() const { return mainScreen->iconEnergy->transform().localScale().x; }

    ff::GameObject* source = nullptr;
};

TEST_F(Effects, ACounterRisesFromItsSourceAndEasesIntoTheIcon) {
    Build();
    int landed = 0;
    fx->SpawnRewardFx(game::kRewardEnergy, 1500.f, source->transform(),
                      mainScreen->iconEnergy.get(), [&] { ++landed; });
    ASSERT_EQ(Counters().size(), 1u);
    ff::GameObject* counter = Counters().front();
    auto* element = counter->GetComponent<ff::ui::UIElement>();
    // Thousands are shortened to K with a decimal comma, so 1500 reads 1,5K.
    EXPECT_EQ(counter->GetComponentInChildren<ff::ui::Text>()->text, "1,5K");
    EXPECT_EQ(&counter->transform().parent()->gameObject(), ui->CanvasMain.get());
    // The source is straight ahead: the window's centre, 200 pixels up (canvas y grows up).
    const glm::vec2 start = element->canvasPosition();
    EXPECT_NEAR(start.x, 540.f, 0.01f);
    EXPECT_NEAR(start.y, 960.f + 200.f, 0.01f);

    std::vector<glm::vec2> trail{start};
    // The cap of 120 frames makes a flight that never lands fail the next assertion instead of
    // looping forever.
    while (landed == 0 && trail.size() < 120) {
        Frames(1);
        trail.push_back(element->canvasPosition());
    }
    ASSERT_EQ(landed, 1);
    // The trail includes the starting point, so the number of frames flown is one less than its
    // size. A flight may last from 0.7 to 1 second, with one frame of slack at both ends.
    const float seconds = static_cast<float>(trail.size() - 1) * fftest::kFrame;
    EXPECT_GE(seconds, 0.7f - fftest::kFrame);
    EXPECT_LE(seconds, 1.f + fftest::kFrame);
    EXPECT_LT(glm::distance(trail.back(), mainScreen->iconEnergy->canvasPosition()), 0.01f);
    EXPECT_FALSE(counter->activeSelf()) << "back to the pool";
    // Ease-in-quad: a quarter of the way at half the time.
    float total = 0.f, firstHalf = 0.f;
    for (std::size_t i = 1; i < trail.size(); ++i) {
        const float step = glm::distance(trail[i - 1], trail[i]);
        total += step;
        // With progress equal to time squared, half the time gives 0.5 * 0.5 = 0.25 of the path.
        // The tolerance of 0.05 absorbs the rounding of the halfway frame.
        if (i <= trail.size() / 2) {
            firstHalf += step;
        }
    }
    EXPECT_NEAR(firstHalf / total, 0.25f, 0.05f);
    float peak = 0.f;
    // The pulse peaks a quarter second after landing, about frame 15, so 18 frames are enough to
    // catch the top at 1.25. The advance that follows lets the icon settle back to 1.
    for (int frame = 0; frame < 18; ++frame) {
        Frames(1);
        peak = std::max(peak, IconScale());
    }
    EXPECT_NEAR(peak, 1.25f, 0.005f);
    fftest::Advance(*world, 0.3f);
    EXPECT_NEAR(IconScale(), 1.f, 1e-4f);
}

TEST_F(Effects, FlightsRunSideBySideAndEachLandingPulsesTheIcon) {
    Build();
    int paid = 0;
    fx->SpawnRewardFx(game::kRewardEnergy, 5.f, source->transform(), mainScreen->iconEnergy.get(),
                      [&] { ++paid; });
    // The delay of 0.4 s is shorter than the quickest flight, so the first counter is still in the
    // air. It also exceeds the 0.3 s spread in flight times: the first lands by 1.0 s and the
    // second no sooner than 1.1 s, which keeps the landings in order.
    fftest::Advance(*world, 0.4f);
    // A flight whose reward was credited elsewhere has no callback.
    fx->SpawnRewardFx(game::kRewardEnergy, 5.f, source->transform(), mainScreen->iconEnergy.get(),
                      nullptr);
    const std::vector<ff::GameObject*> counters = Counters();
    ASSERT_EQ(counters.size(), 2u) << "a counter in flight is not reused";

    std::vector<float> scales;  // icon scale per frame
    std::vector<std::size_t> landings;
    std::vector<bool> flying{true, true};
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        scales.push_back(IconScale());
        for (std::size_t c = 0; c < 2; ++c) {
            // A landing shows as the counter turning inactive. The flag is cleared at that moment
            // so the same landing is not recorded again on later frames.
            if (flying[c] && !counters[c]->activeSelf()) {
                flying[c] = false;
                landings.push_back(scales.size() - 1);
            }
        }
    }
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(landings.size(), 2u);
    ASSERT_GT(landings[1], landings[0]);
    for (std::size_t landing : landings) {
        // Each pulse peaks a quarter second after its own landing.
        const auto peak =
            std::max_element(scales.begin() + landing + 12, scales.begin() + landing + 18);
        EXPECT_NEAR(*peak, 1.25f, 0.005f) << landing;
    }
    EXPECT_NEAR(scales.back(), 1.f, 1e-4f);
}

// A kind without a counter to show, or a missing icon, must not cost the player the reward. The
// callback runs inside the call itself, since both payments are counted before any frame passes,
// and no counter is taken from the pool.
TEST_F(Effects, AFlightThatCannotBeShownStillPays) {
    Build();
    int paid = 0;
    fx->SpawnRewardFx(7, 5.f, source->transform(), mainScreen->iconEnergy.get(), [&] { ++paid; });
    fx->SpawnRewardFx(game::kRewardGem, 5.f, source->transform(), nullptr, [&] { ++paid; });
    EXPECT_EQ(paid, 2);
    EXPECT_TRUE(Counters().empty());
}

TEST_F(Effects, TheSceneEffectsFlyEachRewardToItsOwnIconWhileTheManagerLives) {
    Build();
    game::SceneEffects* effects = world->GetService<game::SceneEffects>();
    ASSERT_EQ(effects, fx);
    const std::vector<std::pair<game::RewardKind, ff::ui::UIElement*>> kinds = {
        {game::kRewardEnergy, mainScreen->iconEnergy.get()},
        {game::kRewardGem, mainScreen->iconGem.get()},
        {game::kRewardPower, mainScreen->iconPower.get()}};
    for (const auto& [kind, icon] : kinds) {
        int landed = 0;
        effects->FlyReward(kind, 5.f, source->transform(), [&] { ++landed; });
        ASSERT_EQ(Counters().size(), 1u) << kind;
        const auto* counter = Counters().front()->GetComponent<ff::ui::UIElement>();
        // The wait of 1.1 s outlasts the longest flight, so the counter is back in the pool before
        // the next kind is launched. That is why the count stays at one through all three kinds.
        // The landed counter keeps its last position and can still be compared with the icon.
        fftest::Advance(*world, 1.1f);
        EXPECT_EQ(landed, 1) << kind;
        EXPECT_LT(glm::distance(counter->canvasPosition(), icon->canvasPosition()), 0.01f) << kind;
    }
    world->Destroy(&fx->gameObject());
    Frames(1);
    EXPECT_EQ(world->GetService<game::SceneEffects>(), nullptr);
}

TEST_F(Effects, PooledEffectsAreSpawnedUnderTheManager) {
    Build();
    ff::GameObject* spark = fx->SpawnFx(0, {1.f, 2.f, 3.f}, 2.5f);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(&spark->transform().parent()->gameObject(), &fx->gameObject());
    EXPECT_EQ(spark->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(spark->transform().localScale(), glm::vec3(2.5f));
    // Deactivating the object is what frees it for reuse; the next spawn with the same template
    // then returns the same pointer.
    spark->SetActive(false);
    EXPECT_EQ(fx->SpawnFx(0, {0.f, 0.f, 0.f}), spark) << "recycled";
    EXPECT_EQ(fx->SpawnFx(3, {0.f, 0.f, 0.f}), nullptr);
    EXPECT_TRUE(log->Contains("no effect template 3"));

    int arrived = 0;
    ff::GameObject* stream = fx->SpawnFxMoveTargetAndScale(
        0, {0.f, 0.f, 0.f}, 2.f, &source->transform(), [&] { ++arrived; });
    ASSERT_NE(stream, nullptr);
    auto* mover = stream->GetComponent<game::ParticleMoveTarget>();
    EXPECT_EQ(mover->TargetMove.get(), source);
    // Calling the stored action by hand checks that the callback was handed to the mover without
    // waiting for particles to arrive.
    mover->actionMoveComplete();
    EXPECT_EQ(arrived, 1);
}

// One particle at the origin, two seconds into a four-second life.
ff::Particle Midlife() {
    ff::Particle p;
    p.position = glm::vec3(0.f);
    p.velocity = glm::vec3(2.f, 0.f, 0.f);
    p.startLifetime = 4.f;
    p.remainingLifetime = 2.f;
    return p;
}

TEST(ParticlePullRule, StepsTowardTheDestinationByMovement) {
    const glm::vec3 goal(10.f, 0.f, 0.f);
    // Delay 0.25: age 1 of a span of 3, so t = 1/3.
    struct Case {
        ParticleMovement movement;
        float maxSpeed;
        glm::vec3 expected;
    };
    // A linear pull with limit 6 moves 2 units, and with limit 60 it would overshoot, so it stops
    // on the goal at 10. A smooth pull covers a third of the distance, 10/3, unless the limit is
    // smaller: limit 1 holds it to 1.
    for (const Case& c : {Case{ParticleMovement::Linear, 6.f, {2.f, 0.f, 0.f}},
                          Case{ParticleMovement::Linear, 60.f, goal},
                          Case{ParticleMovement::Smooth, 1.f, {1.f, 0.f, 0.f}},
                          Case{ParticleMovement::Smooth, 10.f, {10.f / 3.f, 0.f, 0.f}}}) {
        ff::Particle p = Midlife();
        const PullOutcome out =
            game::PullParticle(p, goal, ParticlePull{1.f, 0.25f, c.maxSpeed, c.movement});
        // The outcome is judged by the distance before the step, so it is Far even in the case
        // whose step ends on the goal.
        EXPECT_EQ(out, PullOutcome::Far);
        EXPECT_NEAR(glm::distance(p.position, c.expected), 0.f, 1e-4f)
            << static_cast<int>(c.movement) << " " << c.maxSpeed;
        EXPECT_EQ(p.velocity, glm::vec3(1.f, 0.f, 0.f)) << "halved";
    }
    // Sphere: the point turns about the origin toward the goal, keeping the blended length.
    ff::Particle p = Midlife();
    // The two points are 90 degrees apart and t is 1/3, so the particle turns 30 degrees. Both lie
    // 4 from the origin, so the blended length stays 4.
    p.position = {4.f, 0.f, 0.f};
    game::PullParticle(p, {0.f, 0.f, 4.f},
                       ParticlePull{1.f, 0.25f, 100.f, ParticleMovement::Sphere});
    EXPECT_NEAR(glm::length(p.position), 4.f, 1e-4f);
    EXPECT_NEAR(p.position.x, 4.f * std::cos(glm::radians(30.f)), 1e-3f);
    EXPECT_NEAR(p.position.z, 4.f * std::sin(glm::radians(30.f)), 1e-3f);
}

TEST(ParticlePullRule, ArrivalNearnessAndTheDelay) {
    ff::Particle p = Midlife();
    // The distance of 0.4 is inside the radius of 0.5. Arrival ends the particle by zeroing its
    // remaining life and leaves its position as it was.
    EXPECT_EQ(game::PullParticle(p, {0.4f, 0.f, 0.f}, ParticlePull{0.5f, 0.f, 1.f, {}}),
              PullOutcome::Arrived);
    EXPECT_EQ(p.remainingLifetime, 0.f);
    EXPECT_EQ(p.position, glm::vec3(0.f));

    p = Midlife();
    // At 0.8 the particle is outside the radius of 0.5 but close enough to count as Near, and it
    // is still pulled.
    EXPECT_EQ(game::PullParticle(p, {0.8f, 0.f, 0.f}, ParticlePull{0.5f, 0.f, 0.1f, {}}),
              PullOutcome::Near);
    EXPECT_GT(p.position.x, 0.f);

    p = Midlife();  // age 2 of 4 with a delay of 0.6: not pulled yet
    EXPECT_EQ(game::PullParticle(p, {5.f, 0.f, 0.f}, ParticlePull{0.5f, 0.6f, 1.f, {}}),
              PullOutcome::Far);
    // The delay takes 0.6 * 4 = 2.4 s of the life and the age is 2, so the particle is neither
    // moved nor slowed.
    EXPECT_EQ(p.position, glm::vec3(0.f));
    EXPECT_EQ(p.velocity, glm::vec3(2.f, 0.f, 0.f));
}

// Opposite points have no single turning plane, so the test asks for a quarter turn of any kind: x
// is 0 and the length is the blend (1 + 3) / 2 = 2. A zero point has no direction and falls back
// to a straight blend. A factor above 1 is held at the end point.
TEST(ParticlePullRule, SlerpHandlesOppositeAndZeroPoints) {
    const glm::vec3 half = game::SlerpPoints({1.f, 0.f, 0.f}, {-3.f, 0.f, 0.f}, 0.5f);
    EXPECT_NEAR(glm::length(half), 2.f, 1e-4f);
    EXPECT_NEAR(half.x, 0.f, 1e-4f);
    EXPECT_EQ(game::SlerpPoints({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 0.5f), glm::vec3(1.f, 0.f, 0.f));
    const glm::vec3 clamped = game::SlerpPoints({1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 2.f);
    EXPECT_NEAR(glm::distance(clamped, glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-5f);
}

class Streams : public fftest::WorldFixture {
  protected:
    // A still emitter at the origin holding three newborn particles along +X; each steps at
    // most 0.25 a frame (0.5 over a span of 2 s).
    void Build(bool withTarget) {
        world->Build([&] {
            target = world->CreateObject("Target");
            target->transform().SetPosition({10.f, 0.f, 0.f});
            auto* o = world->CreateObject("Fx");
            emitter = o->AddComponent<ff::ParticleEmitter>();
            // With the emitter not playing, the three particles added by hand below are the ones
            // the mover works on.
            emitter->settings.playOnAwake = false;
            mover = o->AddComponent<game::ParticleMoveTarget>();
            mover->m_MaxSpeed = 0.5f;
            mover->m_DestinationRadius = 0.5f;
            if (withTarget) {
                mover->TargetMove = target->handle();
            }
            mover->actionMoveComplete = [this] { ++arrivals; };
        });
        // The distances to the target are 10, 5 and 0.8, so just the last is near enough to report
        // on the first frame.
        for (float x : {0.f, 5.f, 9.2f}) {
            ff::Particle p;
            p.position = {x, 0.f, 0.f};
            p.velocity = glm::vec3(0.f);
            p.startLifetime = p.remainingLifetime = 2.f;
            emitter->particles().push_back(p);
        }
    }
    std::vector<float> Xs() const {
        std::vector<float> out;
        for (const ff::Particle& p : emitter->particles()) {
            out.push_back(p.position.x);
        }
        return out;
    }

    ff::GameObject* target = nullptr;
    ff::ParticleEmitter* emitter = nullptr;
    game::ParticleMoveTarget* mover = nullptr;
    int arrivals = 0;
};

TEST_F(Streams, WithoutATargetParticlesAreUntouched) {
    Build(false);
    Frames(30);
    EXPECT_EQ(Xs(), (std::vector<float>{0.f, 5.f, 9.2f}));
    EXPECT_EQ(arrivals, 0);
}

TEST_F(Streams, ParticlesStreamInDieAtTheTargetAndReportOnce) {
    Build(true);
    Frames(1);
    // Completion is reported on nearness, before any particle has died: all three are still in the
    // list below.
    EXPECT_EQ(arrivals, 1) << "the particle within one unit";
    EXPECT_TRUE(mover->completeMove);
    const std::vector<float> xs = Xs();
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_GT(xs[0], 0.f);
    EXPECT_GT(xs[1], 5.f);
    // About one second of a two-second life has passed, so the empty list comes from arrival and
    // not from age. The two later arrivals do not raise the count, because completion was already
    // reported.
    Frames(60);  // half their lives
    EXPECT_TRUE(emitter->particles().empty()) << "each died on arrival";
    EXPECT_EQ(arrivals, 1);
    mover->gameObject().SetActive(false);
    mover->gameObject().SetActive(true);
    EXPECT_FALSE(mover->completeMove) << "reset each time it is shown";
}

TEST_F(Streams, WithoutAnEmitterTheStreamSwitchesOff) {
    world->Build(
        [&] { mover = world->CreateObject("Bare")->AddComponent<game::ParticleMoveTarget>(); });
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(log->Contains("No particle system attached to particle attractor script"));
}

}  // namespace
