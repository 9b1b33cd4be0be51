/*
 * Drives particle emitters through a small world and checks what they spawn, move and remove. The
 * tests fill in settings, let Fixture build one object with an emitter, advance time with Run or a
 * direct Simulate, and then read the live particle list. Some put particles in by hand to pin down
 * a single step or the size and colour curves. Results depend on simulated time alone, so the
 * lengths of successive Run calls add up.
 */
#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

constexpr float kDt = 1.f / 60.f;

// Members initialise in the order they are declared, so `world` must stay above `object`, whose
// initialiser calls into it.
struct Fixture {
    ff::World world;
    ff::GameObject* object = world.CreateObject("fx");
    ff::ParticleEmitter* fx = nullptr;

    explicit Fixture(ff::ParticleSettings s) {
        world.Build([&] {
            fx = object->AddComponent<ff::ParticleEmitter>();
            // Set in the same callback that adds the component, so the settings are in place
            // before the first Step.
            fx->settings = std::move(s);
        });
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest step count. Truncation alone could lose a step when a
        // quotient such as 0.4 / kDt lands just under 24.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            world.Step(kDt);
        }
    }
};

// With no steady rate and both ends of the lifetime range equal, the particle count depends only
// on the burst and the clock.
ff::ParticleSettings OneBurst(int count, float life) {
    ff::ParticleSettings s;
    s.loop = false;
    s.duration = 1.f;
    s.rateOverTime = 0.f;
    s.bursts = {{0.f, count}};
    s.startLifetime = {life, life};
    return s;
}

TEST(Particles, BurstsLiveTheirLifetimeThenTheEmitterGoesQuiet) {
    Fixture f(OneBurst(12, 0.5f));
    f.Run(kDt);
    EXPECT_EQ(f.fx->particles().size(), 12u);
    EXPECT_TRUE(f.fx->isPlaying());
    f.Run(0.4f);
    EXPECT_EQ(f.fx->particles().size(), 12u);
    // The particles are about 0.42 s old before this run and 0.62 s after it, so their 0.5 s
    // lifetime ends in between.
    f.Run(0.2f);
    EXPECT_TRUE(f.fx->particles().empty()) << "all died after half a second";
    // Brings the clock to about 1.12 s, past the 1 s cycle. An emitter counts as alive until its
    // cycle is over, even with no particles left.
    f.Run(0.5f);
    EXPECT_FALSE(f.fx->isAlive()) << "one cycle, no loop";
}

TEST(Particles, RatesLoopsAndTheCap) {
    ff::ParticleSettings s;
    s.rateOverTime = 30.f;
    // Ten seconds of life outlasts the run, so nothing dies and the count is simply 30 per second
    // * 2 s = 60.
    s.startLifetime = {10.f, 10.f};
    s.maxParticles = 1000;
    Fixture rate(s);
    rate.Run(2.f);
    EXPECT_NEAR(static_cast<float>(rate.fx->particles().size()), 60.f, 1.5f);

    ff::ParticleSettings looped = OneBurst(5, 10.f);
    looped.loop = true;
    looped.duration = 0.5f;
    Fixture loop(looped);
    loop.Run(1.2f);
    EXPECT_EQ(loop.fx->particles().size(), 15u) << "bursts at 0, 0.5 and 1.0 s";
    // A long frame still fires each cycle's burst once.
    loop.fx->Simulate(1.0f);
    EXPECT_EQ(loop.fx->particles().size(), 25u);

    ff::ParticleSettings capped = OneBurst(500, 10.f);
    capped.maxParticles = 40;
    Fixture cap(capped);
    cap.Run(kDt);
    EXPECT_EQ(cap.fx->particles().size(), 40u);

    ff::ParticleSettings flood;
    // One step asks for about 1.7e10 particles, more than a 32-bit int can hold, so the amount has
    // to be limited before it is used as a count.
    flood.rateOverTime = 1e12f;
    flood.maxParticles = 50;
    Fixture flooded(flood);
    flooded.Run(0.1f);
    EXPECT_EQ(flooded.fx->particles().size(), 50u) << "an absurd rate still stops at the cap";
}

TEST(Particles, StreamReachesItsTargetBeforeTheParticlesDie) {
    // The object is both moved and turned, so its local coordinates differ from the world's. In
    // local space the goal must be converted, or the particles would head for the wrong point.
    for (const ff::ParticleSpace space : {ff::ParticleSpace::World, ff::ParticleSpace::Local}) {
        ff::ParticleSettings s = ff::ParticleSettings::Style(ff::ParticleStyle::Stream);
        s.space = space;
        Fixture f(s);
        f.object->transform().SetPosition({2, 0, 0});
        f.object->transform().SetEulerAngles({0, 90, 0});
        auto* goal = f.world.CreateObject("goal");
        goal->transform().SetPosition({-4, 6, 3});
        f.fx->target = goal->handle();
        int arrived = 0;
        f.fx->onParticleArrived = [&] { ++arrived; };
        f.Run(kDt);
        // Counted after a single step, when the burst is out and before any particle has had time
        // to land.
        const int count = static_cast<int>(f.fx->particles().size());
        EXPECT_GT(count, 0);
        // Runs past the upper end of the lifetime range, so a particle that missed the goal would
        // have died without being counted as arrived.
        f.Run(s.startLifetime.y + 0.1f);
        EXPECT_EQ(arrived, count) << "every particle of the burst lands";
        EXPECT_TRUE(f.fx->particles().empty());
    }
}

// Particles that die or land leave from anywhere in the list; those left keep their order and
// each its own motion.
TEST(Particles, TheDeadAndTheLandedLeaveAndTheRestKeepTheirOrder) {
    ff::ParticleSettings s = OneBurst(0, 1.f);
    // With no bursts and a rate of zero the emitter adds nothing itself, and the list holds just
    // the particles placed below.
    s.bursts.clear();
    Fixture f(s);
    f.fx->targetPoint = glm::vec3(0.f);
    int arrived = 0;
    f.fx->onParticleArrived = [&] { ++arrived; };
    // The start lifetime is fixed at 1, so `remaining` also sets the age: 1 is newborn, 0.5 is
    // halfway through.
    auto particle = [](glm::vec3 at, glm::vec3 velocity, float remaining) {
        ff::Particle p;
        p.position = at;
        p.velocity = velocity;
        p.startLifetime = 1.f;
        p.remainingLifetime = remaining;
        return p;
    };
    f.fx->particles() = {
        particle({10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 1.f),    // young: not pulled yet
        particle({5.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 1e-3f),   // dies
        particle({0.01f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.5f),  // lands on the goal
        particle({20.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, 1.f),
        particle({30.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.f),  // already dead
    };
    // A single step of 1/60 s: the second particle, with 0.001 s left, runs out during it, and the
    // third is close enough to the goal to land.
    f.fx->Simulate(kDt);
    EXPECT_EQ(arrived, 1);
    const std::vector<ff::Particle>& left = f.fx->particles();
    ASSERT_EQ(left.size(), 2u);
    // Exact equality is meant: a newborn particle moves by velocity * dt and nothing else, neither
    // pulled nor slowed.
    EXPECT_EQ(left[0].position, glm::vec3(10.f + kDt, 0.f, 0.f));
    EXPECT_EQ(left[1].position, glm::vec3(20.f, 2.f * kDt, 0.f));
    // This one moved from index 3 to index 1, and its velocity must have come along with its
    // position.
    EXPECT_EQ(left[1].velocity, glm::vec3(0.f, 2.f, 0.f));
}

TEST(Particles, WithoutTargetParticlesFlyFreely) {
    ff::ParticleSettings s = OneBurst(20, 1.f);
    s.startSpeed = {2.f, 2.f};
    s.gravity = 1.f;
    Fixture f(s);
    f.fx->targetPoint.reset();
    f.Run(0.5f);
    ASSERT_EQ(f.fx->particles().size(), 20u);
    for (const ff::Particle& p : f.fx->particles()) {
        EXPECT_LT(p.velocity.y, 0.f) << "gravity pulls every particle down by now";
    }
}

TEST(Particles, OverLifeCurvesShapeSizeAndColour) {
    ff::ParticleSettings s;
    s.sizeOverLife = {0.f, 2.f, 1.f};
    s.colourOverLife = {{0.f, {1, 0, 0, 1}}, {1.f, {0, 0, 1, 0}}};
    Fixture f(s);
    ff::Particle p;
    p.startLifetime = 2.f;
    p.startSize = 0.5f;
    p.startColour = glm::vec4(1.f, 1.f, 1.f, 0.8f);
    // Size is startSize times the curve, colour is startColour times the gradient. With 0.5 of 2 s
    // left the age is 0.75: the size curve is halfway from 2 to 1, so 1.5 * 0.5 = 0.75, and alpha
    // is 0.25 * 0.8 = 0.2.
    const struct {
        float remaining, size;
        glm::vec4 colour;
    } cases[] = {{2.f, 0.f, {1, 0, 0, 0.8f}},
                 {1.f, 1.f, {0.5f, 0, 0.5f, 0.4f}},
                 {0.5f, 0.75f, {0.25f, 0, 0.75f, 0.2f}},
                 {0.f, 0.5f, {0, 0, 1, 0}}};
    for (const auto& c : cases) {
        p.remainingLifetime = c.remaining;
        EXPECT_NEAR(f.fx->SizeOf(p), c.size, 1e-5f) << c.remaining;
        const glm::vec4 col = f.fx->ColourOf(p);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(col[k], c.colour[k], 1e-5f) << c.remaining << " channel " << k;
        }
    }
}

TEST(Particles, HidingClearsAndShowingReplays) {
    Fixture f(OneBurst(8, 5.f));
    f.Run(0.2f);
    ASSERT_EQ(f.fx->particles().size(), 8u);
    f.object->SetActive(false);
    // Checked without a Step in between: hiding clears the list at once. The 5 s lifetime rules
    // out that the particles simply died.
    EXPECT_TRUE(f.fx->particles().empty());
    f.object->SetActive(true);
    f.Run(kDt);
    EXPECT_EQ(f.fx->particles().size(), 8u) << "a pooled effect plays again when shown";
}

TEST(Particles, LocalParticlesRideAlongWithTheirObject) {
    ff::ParticleSettings s = OneBurst(4, 5.f);
    s.space = ff::ParticleSpace::Local;
    s.startSpeed = {0.f, 0.f};
    // No radius and no speed put each particle exactly at its emitter's origin, where it stays.
    s.shapeRadius = 0.f;
    Fixture f(s);
    f.Run(kDt);
    f.object->transform().SetPosition({10, 0, 0});
    f.Run(kDt);
    for (const ff::Particle& p : f.fx->particles()) {
        EXPECT_NEAR(glm::length(p.position), 0.f, 1e-5f) << "kept in the object's own space";
    }
}

}  // namespace
