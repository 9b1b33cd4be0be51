// One physics step of a busy gym: 100 pickup triggers on the floor, 30 walking movers and 20
// bouncing rigid bodies. Run with --benchmark_repetitions to read the median.

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Gym builds a walled floor with pickups, walkers and crates, and its constructor runs 120 frames
// so that timing starts from a scene in motion. A frame is MoveAll, which moves the walkers and
// kicks a crate, followed by a physics step. Both benchmarks run that same pair in that order and
// differ only in which half they put between the clock readings, so each half is measured under
// the load the other creates.
constexpr float kFrame = 1.f / 60.f;
constexpr int kPickupLayer = 3;
constexpr int kMoverLayer = 7;
constexpr int kBodyLayer = 9;

class Gym {
  public:
    Gym() {
        Box("floor", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
        for (int side = -1; side <= 1; side += 2) {
            // With side at -1 and then 1, the walls stand at x = -30 and 30, and the next line
            // does the same in z, closing a square around the moving objects.
            Box("wall", {30.f * static_cast<float>(side), 2.f, 0.f}, {1.f, 4.f, 60.f});
            Box("wall", {0.f, 2.f, 30.f * static_cast<float>(side)}, {60.f, 4.f, 1.f});
        }
        for (int i = 0; i < 100; ++i) {
            ff::GameObject* o = world.CreateObject("pickup");
            o->SetLayer(kPickupLayer);
            // A grid of ten by ten, 6 apart, from -27 to 27: pickup 37 has column 7 and row 3, so
            // x = 15 and z = -9.
            o->transform().SetPosition({-27.f + 6.f * static_cast<float>(i % 10), 1.f,
                                        -27.f + 6.f * static_cast<float>(i / 10)});
            o->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), true);
        }
        for (int i = 0; i < 30; ++i) {
            ff::GameObject* o = world.CreateObject("walker");
            o->SetLayer(kMoverLayer);
            const float a = 6.2831853f * static_cast<float>(i) / 30.f;
            // The walkers start evenly spread on a circle of radius 18, 12 degrees apart.
            o->transform().SetPosition({18.f * std::cos(a), 0.f, 18.f * std::sin(a)});
            movers.push_back(
                o->AddComponent<ff::CharacterController>(0.5f, 2.f, glm::vec3(0.f, 1.f, 0.f)));
        }
        for (int i = 0; i < 20; ++i) {
            ff::GameObject* o =
                Box("crate",
                    {-19.f + 2.f * static_cast<float>(i), 3.f + static_cast<float>(i % 4), -5.f},
                    glm::vec3(0.8f));
            o->SetLayer(kBodyLayer);
            bodies.push_back(o->AddComponent<ff::Rigidbody>());
        }
        for (int i = 0; i < 120; ++i) {
            MoveAll();
            physics.Step(world, kFrame);
        }
    }

    // Every mover walks its own circle, pressed to the ground; one crate a frame is kicked up
    // so that the bodies keep bouncing.
    void MoveAll() {
        ++frame_;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Adding the index shifts each walker by one second from the one before, so they do
            // not all head the same way. At speed 5 and 0.7 radians a second, a circle is about 7
            // in radius.
            const float t = static_cast<float>(frame_) * kFrame + static_cast<float>(i);
            const glm::vec3 v(5.f * std::cos(t * 0.7f), -15.f, 5.f * std::sin(t * 0.7f));
            movers[i]->Move(v * kFrame);
        }
        // The crates take turns: with 20 of them, each is kicked once in 20 frames, or every third
        // of a second.
        bodies[static_cast<std::size_t>(frame_) % bodies.size()]->AddForce(
            {0.f, 4.f, 0.f}, ff::ForceMode::VelocityChange);
    }

    ff::World world;
    // Built from world, so it must stay declared after it; members are destroyed in reverse order,
    // which also ends physics before the world it refers to.
    ff::PhysicsWorld physics{world};
    std::vector<ff::CharacterController*> movers;
    std::vector<ff::Rigidbody*> bodies;

  private:
    ff::GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size) {
        ff::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<ff::BoxCollider>(size);
        return o;
    }
    long frame_ = 0;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The physics step alone (the movers' Move calls of that frame are not counted).
void BM_PhysicsStep(benchmark::State& state) {
    Gym gym;
    for (auto _ : state) {
        gym.MoveAll();
        const auto t0 = Clock::now();
        gym.physics.Step(gym.world, kFrame);
        // With manual time, the duration handed over here is what counts for the iteration, so
        // MoveAll above stays out of the result.
        state.SetIterationTime(Seconds(t0));
    }
}
BENCHMARK(BM_PhysicsStep)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The 30 Move calls of one frame.
void BM_MoveThirtyMovers(benchmark::State& state) {
    Gym gym;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        gym.MoveAll();
        state.SetIterationTime(Seconds(t0));
        // Not timed, but needed: it keeps the crates moving and the scene changing between the
        // measured calls.
        gym.physics.Step(gym.world, kFrame);
    }
}
BENCHMARK(BM_MoveThirtyMovers)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
