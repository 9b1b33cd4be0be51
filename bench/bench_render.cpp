// Frames of the gym as the window game draws them, at the phone's 540 x 960: the game's main
// scene with its HUD in the busy gym (apps/flexforge-sim/BusyGym.h), its crowd either packed in
// front of the camera or spread over the gym floor.
// Each frame steps the world and draws it. Needs a display (run under xvfb-run for software
// GL); without one the GL cases report why and skip. Run with --benchmark_min_time=2 and
// --benchmark_repetitions to read the median, as scripts/bench-window.sh does.

#include "apps/flexforge-sim/BusyGym.h"
#include "bench/GameWindow.h"
#include "bench/ScenarioRun.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ParticleEmitter.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace {

using ffbench::kFrame;

using Clock = std::chrono::steady_clock;

// The two crowds the frames are measured with, one shown at a time.
struct Crowds {
    ff::GameObject* inView = nullptr;
    ff::GameObject* spread = nullptr;
};

Crowds AddCrowds(ff::World& w, float aspect) {
    // Each is hidden before the next is added: a crowd fills the scene up to the busy gym's
    // counts of what is shown.
    const auto hidden = [&](ff::app::CrowdPlace place) {
        ff::GameObject* crowd = ff::app::AddBusyGymCrowd(w, place, aspect);
        if (crowd != nullptr) {
            crowd->SetActive(false);
        }
        return crowd;
    };
    Crowds c;
    c.inView = hidden(ff::app::CrowdPlace::InView);
    c.spread = hidden(ff::app::CrowdPlace::Spread);
    return c;
}

struct Gym {
    ffbench::GameWindow window;
    std::optional<ffbench::ScenarioRun> run;
    // As Init chose them for this driver: what the window game draws with.
    ff::RenderSettings defaults;
    Crowds crowds;
    std::string error;
    bool ok = false;

    Gym(const Gym&) = delete;
    Gym& operator=(const Gym&) = delete;

    Gym() {
        error = window.Open();
        if (!error.empty()) {
            return;
        }
        defaults = window.scene().settings();
        run.emplace(
            ffbench::ScenarioRun::Start{.name = "render", .windowSize = glm::vec2(window.size())});
        if (!run->error().empty()) {
            error = run->error();
            return;
        }
        // Let the scene load and the camera settle behind the avatar.
        run->RunTo(1.0);
        const glm::ivec2 size = window.size();
        crowds = AddCrowds(run->world(), static_cast<float>(size.x) / static_cast<float>(size.y));
        if (crowds.inView == nullptr || crowds.spread == nullptr) {
            error = "the busy gym's crowd could not be added: the gym is not loaded";
            return;
        }
        run->RunTo(2.0);
        ok = true;
    }
};

Gym& TheGym() {
    static Gym gym;
    return gym;
}

// One frame as the window game runs it: step, gather the scene, draw it and the UI, show it
// (on software GL the frame before is shown ahead of the drawing), and hand the frame's time
// to the renderer, which may pick the next frame's scene resolution from it.
struct FrameTimes {
    double step = 0.0, prepare = 0.0, draw = 0.0, present = 0.0;
    int shadowMapsKept = 0;
};

double Since(Clock::time_point& from) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - from).count();
    from = now;
    return seconds;
}

void GymFrame(Gym& g, FrameTimes& times) {
    ff::World& world = g.run->world();
    const Clock::time_point start = Clock::now();
    Clock::time_point at = start;
    world.Step(kFrame);
    times.step += Since(at);
    g.window.Prepare(world);
    times.prepare += Since(at);
    const bool showFirst = g.window.ShowsBeforeDrawing();
    if (showFirst) {
        g.window.Show();
        times.present += Since(at);
    }
    g.window.Render(world);
    times.shadowMapsKept += g.window.scene().stats().shadowMapKept ? 1 : 0;
    times.draw += Since(at);
    if (!showFirst) {
        g.window.Show();
        times.present += Since(at);
    }
    g.window.scene().ObserveFrameTime(std::chrono::duration<float>(at - start).count());
}

// Args: the crowd (0 in view, 1 spread), multisampling (0 off), shadow map size (0 no
// shadows), triangles between hand-overs to the rasteriser (0 only at the end), the scene's
// share of the window in percent; -1 keeps the driver's default (on software GL the share
// follows the frame time, settled over two seconds before the frames are counted).
void BM_GymFrame(benchmark::State& state) {
    Gym& g = TheGym();
    if (!g.ok) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    g.crowds.inView->SetActive(state.range(0) == 0);
    g.crowds.spread->SetActive(state.range(0) == 1);
    if (ff::app::ActiveBodies(g.run->world()) < ff::app::kBusyGymCharacters) {
        state.SkipWithError("the busy gym's crowd is not all there");
        return;
    }
    ff::RenderSettings& settings = g.window.scene().settings();
    settings = g.defaults;
    if (state.range(1) >= 0) {
        settings.msaaSamples = static_cast<int>(state.range(1));
    }
    if (state.range(2) >= 0) {
        settings.shadows = state.range(2) > 0;
        settings.shadowMapSize = static_cast<int>(state.range(2));
    }
    if (state.range(3) >= 0) {
        settings.flushEveryTriangles = static_cast<int>(state.range(3));
    }
    if (state.range(4) >= 0) {
        settings.adaptiveResolution = false;
        settings.resolutionScale = static_cast<float>(state.range(4)) / 100.f;
    }
    ff::World& world = g.run->world();
    FrameTimes times;
    for (int i = 0; settings.adaptiveResolution && i < 120; ++i) {
        GymFrame(g, times);
    }
    times = FrameTimes{};
    // Software GL shades on a pool of threads: the process's CPU time over all of them tells
    // the work per frame apart from how busy the machine is.
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        GymFrame(g, times);
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpuSeconds =
        static_cast<double>(std::clock() - cpuStart) / static_cast<double>(CLOCKS_PER_SEC);
    const ff::RenderStats& st = g.window.scene().stats();
    state.counters["fps"] = static_cast<double>(state.iterations()) / wallSeconds;
    state.counters["scale"] = settings.resolutionScale;
    state.counters["detail"] = st.detailScale;
    // Share of the frames that kept the last shadow map.
    state.counters["shadow_kept"] =
        benchmark::Counter(times.shadowMapsKept, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    // Where a frame's time goes: the game's update, gathering the scene, handing the drawing
    // to GL, and showing the frame, which waits for software GL to finish drawing it.
    state.counters["step_ms"] =
        benchmark::Counter(times.step * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["prepare_ms"] =
        benchmark::Counter(times.prepare * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] =
        benchmark::Counter(times.draw * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["present_ms"] =
        benchmark::Counter(times.present * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = st.drawCalls + g.window.ui().drawCalls();
    state.counters["characters"] = ff::app::ActiveBodies(world);
    state.counters["pickups"] = ff::app::ActivePickups(world);
    state.counters["instances"] = st.meshInstances;
    state.counters["triangles"] = st.triangles;
    state.counters["particles"] = st.particles;
}
BENCHMARK(BM_GymFrame)
    ->ArgNames({"spread", "msaa", "shadowmap", "flush", "scale"})
    ->Args({0, -1, -1, -1, -1})
    ->Args({1, -1, -1, -1, -1})
    ->Args({0, -1, -1, -1, 100})
    ->Args({1, -1, -1, -1, 100})
    ->Args({0, -1, -1, -1, 50})
    ->Args({1, -1, -1, -1, 50})
    ->Args({0, -1, -1, 0, 100})
    ->Args({0, 4, 2048, -1, 100})
    ->Args({0, -1, 0, -1, 100})
    ->Unit(benchmark::kMillisecond)
    // By the clock: software GL draws the pixels on threads of its own.
    ->UseRealTime();

// The work of a busy-gym frame in instructions, which the machine's load does not change: run
// under callgrind with software GL drawing on the calling thread (LP_NUM_THREADS=0), as
// scripts/bench-render-work.sh does, its counts cover twenty frames of a crowd (1 spread, 0
// packed in view) with the scene at half the window, after ten that let the driver build its
// shaders. Outside callgrind it only times those frames.
void BM_GymFrameWork(benchmark::State& state) {
    Gym& g = TheGym();
    if (!g.ok) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    const bool spread = state.range(0) == 1;
    g.crowds.inView->SetActive(!spread);
    g.crowds.spread->SetActive(spread);
    ff::RenderSettings& settings = g.window.scene().settings();
    settings = g.defaults;
    settings.adaptiveResolution = false;
    settings.resolutionScale = 0.5f;
    FrameTimes times;
    for (int i = 0; i < 10; ++i) {
        GymFrame(g, times);
    }
    CALLGRIND_ZERO_STATS;
    for (auto _ : state) {
        GymFrame(g, times);
    }
    CALLGRIND_DUMP_STATS_AT(spread ? "gym frames, crowd spread" : "gym frames, crowd packed");
}
BENCHMARK(BM_GymFrameWork)
    ->ArgName("spread")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The CPU side alone: twenty looping effects stepping for a frame.
void BM_ParticleFrame(benchmark::State& state) {
    ff::World world;
    world.Build([&] {
        for (int i = 0; i < 20; ++i) {
            ff::GameObject* o = world.CreateObject("fx");
            auto* fx = o->AddComponent<ff::ParticleEmitter>(static_cast<ff::ParticleStyle>(i % 5));
            fx->settings.loop = true;
            fx->targetPoint = glm::vec3(0, 5, 0);
        }
    });
    for (int i = 0; i < 120; ++i) {
        world.Step(kFrame);
    }
    for (auto _ : state) {
        world.Step(kFrame);
    }
}
BENCHMARK(BM_ParticleFrame);

// Laying out a HUD's worth of labels once the glyphs are cached.
void BM_TextLayout(benchmark::State& state) {
    ff::FontAtlas fonts;
    std::string error;
    if (!fonts.Load(FF_DEFAULT_FONT, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* labels[] = {"12.5K", "340",
                            "1.2M",  "Power 64 / 100",
                            "TRAIN", "New map unlocked! Keep training to grow stronger."};
    for (auto _ : state) {
        for (const char* l : labels) {
            benchmark::DoNotOptimize(fonts.Layout(ff::FontFace::Bold, 34.f, l, 380.f));
        }
    }
}
BENCHMARK(BM_TextLayout);

}  // namespace

BENCHMARK_MAIN();
