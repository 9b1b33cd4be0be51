// Per-frame cost of the animators: a crowded scene's 50 characters advanced by one frame.
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/World.h"
#include "game/core/ContentPaths.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60;

// What a busy battle-ground frame holds: the player training, bots running and fighting,
// free-for-all fighters mid-combo, gym-goers walking, and a few duellists.
struct Cast {
    const char* controller;
    int count;
    const char* state;
    std::vector<std::pair<const char*, float>> floats;
};

const std::vector<Cast> kCast = {
    {"player", 1, "Exercise 2", {{"speedTrain", 3.f}}},
    {"battleground", 14, "Move", {{"speedMove", 1.15f}}},
    {"battleground", 6, "Combo", {}},
    {"freeforall", 10, "Hit1", {{"speedMove", 1.f}}},
    {"decor", 12, "Move", {{"speedMove", 1.f}}},
    {"slap", 2, "Idle", {}},
    {"sumo", 2, "Push", {}},
    {"boxer", 2, "IdleBoxing", {}},
    {"punchbag", 1, "Punched", {}},
};

const ff::AnimatorControllerLibrary& Library() {
    static const auto library = ff::LoadAnimatorControllers(game::ContentPath("animation"));
    return library;
}

void BM_FiftyAnimatorsOneFrame(benchmark::State& state) {
    ff::World world;
    ff::AnimationSystem animation(world);
    for (const Cast& c : kCast) {
        for (int i = 0; i < c.count; ++i) {
            auto* anim = world.CreateObject(c.controller)
                             ->AddComponent<ff::Animator>(Library().at(c.controller));
            anim->Play(c.state);
            for (const auto& [name, value] : c.floats) {
                anim->SetFloat(name, value);
            }
            // Spread the characters over their clips, as a real crowd is.
            anim->SetSpeed(0.8f + 0.01f * static_cast<float>(i));
        }
    }
    for (int i = 0; i < 30; ++i) {
        animation.Step(world, kFrame);
    }
    for (auto _ : state) {
        animation.Step(world, kFrame);
    }
    state.counters["animators"] = static_cast<double>(animation.animatorCount());
}
BENCHMARK(BM_FiftyAnimatorsOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
