// Frames of a busy gym under the real renderer: 30 characters of 17 shapes, 100 pickups,
// benches, plants, a path arrow, five effects and a HUD, at the phone's 540 x 960. Needs a
// display (run under xvfb-run for software GL); without one the GL cases report why and skip.
// Run with --benchmark_repetitions to read the median.

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;

ff::GameObject* Part(ff::World& w, ff::GameObject* parent, ff::MeshKind kind, glm::vec3 pos,
                     glm::vec3 scale, glm::vec4 colour) {
    ff::GameObject* o = w.CreateObject("part", parent);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalScale(scale);
    o->AddComponent<ff::MeshRenderer>(kind, colour);
    return o;
}

void Character(ff::World& w, glm::vec3 at, float yaw) {
    ff::GameObject* root = w.CreateObject("character");
    root->transform().SetPosition(at);
    root->transform().SetEulerAngles({0.f, yaw, 0.f});
    const glm::vec4 shirt(0.95f, 0.35f, 0.35f, 1.f), skin(0.98f, 0.8f, 0.66f, 1.f);
    const glm::vec4 dark(0.2f, 0.22f, 0.3f, 1.f);
    Part(w, root, ff::MeshKind::RoundedBox, {0, 1.55f, 0}, {1.05f, 0.8f, 0.6f}, shirt);
    Part(w, root, ff::MeshKind::RoundedBox, {0, 1.05f, 0}, {0.8f, 0.4f, 0.5f}, shirt);
    Part(w, root, ff::MeshKind::RoundedBox, {0, 0.8f, 0}, {0.82f, 0.35f, 0.52f}, dark);
    Part(w, root, ff::MeshKind::Sphere, {0, 2.25f, 0}, glm::vec3(0.62f), skin);
    Part(w, root, ff::MeshKind::Sphere, {0, 2.43f, -0.04f}, {0.6f, 0.36f, 0.6f}, dark);
    for (float s : {-1.f, 1.f}) {
        Part(w, root, ff::MeshKind::Sphere, {s * 0.12f, 2.28f, 0.28f}, glm::vec3(0.09f), dark);
        Part(w, root, ff::MeshKind::Sphere, {s * 0.62f, 1.82f, 0}, glm::vec3(0.5f), skin);
        Part(w, root, ff::MeshKind::Capsule, {s * 0.75f, 1.45f, 0}, {0.36f, 0.38f, 0.36f}, skin);
        Part(w, root, ff::MeshKind::Sphere, {s * 0.82f, 1.f, 0.05f}, glm::vec3(0.3f), skin);
        Part(w, root, ff::MeshKind::Capsule, {s * 0.22f, 0.42f, 0}, glm::vec3(0.3f), skin);
        Part(w, root, ff::MeshKind::RoundedBox, {s * 0.22f, 0.08f, 0.08f}, {0.28f, 0.16f, 0.42f},
             dark);
    }
}

void BuildGym(ff::World& w) {
    w.Build([&] {
        Part(w, nullptr, ff::MeshKind::Box, {0, -0.25f, 10}, {40, 0.5f, 60},
             {0.93f, 0.87f, 0.76f, 1});
        for (int i = 0; i < 4; ++i) {
            const float x = -7.5f + 5.f * static_cast<float>(i);
            Part(w, nullptr, ff::MeshKind::RoundedBox, {x, 0.5f, 24}, {1, 0.25f, 2.6f},
                 {0.25f, 0.3f, 0.45f, 1});
            Part(w, nullptr, ff::MeshKind::Cylinder, {x, 1.3f, 24}, {0.08f, 1.2f, 0.08f},
                 {0.7f, 0.72f, 0.78f, 1});
            Part(w, nullptr, ff::MeshKind::Sphere, {x, 1.5f, 30}, {1.6f, 1.8f, 1.6f},
                 {0.45f, 0.8f, 0.35f, 1});
            Part(w, nullptr, ff::MeshKind::Cone, {x, 0.75f, 33}, glm::vec3(1.5f),
                 {1, 0.78f, 0.25f, 1});
        }
        for (int i = 0; i < 30; ++i) {
            Character(w,
                      {-12.f + 4.8f * static_cast<float>(i % 6), 0.f,
                       1.f + 5.f * static_cast<float>(i / 6)},
                      static_cast<float>(i * 47 % 360));
        }
        for (int i = 0; i < 100; ++i) {
            ff::GameObject* o = Part(w, nullptr, ff::MeshKind::RoundedBox,
                                     {-16.f + 3.5f * static_cast<float>(i % 10), 0.6f,
                                      -0.8f + 3.3f * static_cast<float>(i / 10)},
                                     glm::vec3(0.35f), {0.35f, 0.9f, 1.f, 1});
            o->transform().SetEulerAngles({45, 45, 0});
            o->GetComponent<ff::MeshRenderer>()->emissive = {0.1f, 0.35f, 0.45f};
        }
        auto* path = w.CreateObject("path")->AddComponent<ff::LineRibbon>();
        path->points = {{0, 0.12f, -1}, {0, 0.12f, 4}, {3, 0.12f, 8}, {3, 0.12f, 13}};
        path->pattern = ff::RibbonPattern::Arrows;
        const ff::ParticleStyle styles[] = {ff::ParticleStyle::Sparkles, ff::ParticleStyle::Smoke,
                                            ff::ParticleStyle::Burst, ff::ParticleStyle::Hit,
                                            ff::ParticleStyle::Stream};
        for (int i = 0; i < 5; ++i) {
            ff::GameObject* o = w.CreateObject("fx");
            o->transform().SetPosition({-6.f + 3.f * static_cast<float>(i), 1.f, 4.f});
            auto* fx = o->AddComponent<ff::ParticleEmitter>(styles[i]);
            fx->settings.loop = true;
            fx->targetPoint = glm::vec3(0, 5, 0);
        }
        auto* canvas = ff::ui::CreateCanvas(w, "hud");
        for (int i = 0; i < 3; ++i) {
            auto* pill = ff::ui::CreateElement(w, "pill", &canvas->gameObject());
            pill->anchorMin = pill->anchorMax = {0.f, 1.f};
            pill->anchoredPosition = {190.f + 340.f * static_cast<float>(i), -110.f};
            pill->sizeDelta = {300.f, 96.f};
            auto* bg = pill->gameObject().AddComponent<ff::ui::Image>();
            bg->color = {0.1f, 0.12f, 0.25f, 0.55f};
            bg->cornerRadius = 48.f;
            auto* icon = ff::ui::CreateElement(w, "icon", &pill->gameObject());
            icon->sizeDelta = {100.f, 100.f};
            icon->anchoredPosition = {-100.f, 0.f};
            icon->gameObject().AddComponent<ff::ui::Image>()->sprite = "energy";
            auto* label = pill->gameObject().AddComponent<ff::ui::Text>();
            label->text = "12.5K";
            label->bold = true;
        }
    });
}

struct Screen {
    ff::RenderWindow window;
    ff::Renderer scene;
    ff::UiRenderer ui;
    std::string error;
    bool ok = false;

    Screen() {
        ff::WindowOptions options;
        options.vsync = false;
        ok = window.Open(options) && scene.Init(error) && ui.Init(error);
        if (!window.error().empty()) {
            error = window.error();
        }
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void BM_RenderGymFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.scene.settings().msaaSamples = static_cast<int>(state.range(0));
    s.scene.settings().shadows = state.range(1) != 0;
    ff::World world;
    ff::ScreenMetrics metrics;
    metrics.size = glm::vec2(s.window.drawableSize());
    world.SetService(&metrics);
    BuildGym(world);
    ff::CameraView camera;
    camera.position = {0.f, 12.5f, -9.f};
    camera.rotation = ff::LookRotation(glm::vec3(0.f, 1.2f, 6.f) - camera.position);
    camera.fieldOfView = 55.f;
    const glm::ivec2 size = s.window.drawableSize();
    for (auto _ : state) {
        world.Step(kFrame);
        s.scene.RenderWorld(world, camera, size);
        s.ui.RenderCanvases(world, size, camera);
        glFinish();
        s.window.Swap();
    }
    const ff::RenderStats& st = s.scene.stats();
    state.counters["draw_calls"] = st.drawCalls + s.ui.drawCalls();
    state.counters["instances"] = st.meshInstances;
    state.counters["triangles"] = st.triangles;
    state.counters["particles"] = st.particles;
}
BENCHMARK(BM_RenderGymFrame)
    ->ArgNames({"msaa", "shadows"})
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The CPU side alone: five looping effects stepping for a frame.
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
