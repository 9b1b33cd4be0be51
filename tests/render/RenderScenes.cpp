// Small scenes drawn by the real renderer in a hidden window and read back pixel by pixel.
// Needs a display with OpenGL 3.3: render_scenes.sh runs it under a virtual X server.

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyShape.h"
#include "game/data/DataGame.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Frame {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    int Difference(const Frame& other, int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(x)) *
                              4;
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            d += std::abs(static_cast<int>(rgba[i + c]) - static_cast<int>(other.rgba[i + c]));
        }
        return d;
    }
    // Pixels whose colour differs from `other` by more than `threshold` (sum over RGB).
    int CountDifferent(const Frame& other, int threshold = 24) const {
        int n = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                n += Difference(other, x, y) > threshold ? 1 : 0;
            }
        }
        return n;
    }
};

// Where a shape stands out from the empty scene: its widest row, and whether it reaches the
// frame's edge (then the width is cut off).
struct Silhouette {
    int width = 0;
    int pixels = 0;
    bool touchesEdge = false;
};

Silhouette SilhouetteOf(const Frame& shape, const Frame& empty) {
    Silhouette s;
    for (int y = 0; y < shape.size.y; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < shape.size.x; ++x) {
            if (shape.Difference(empty, x, y) > 24) {
                left = left < 0 ? x : left;
                right = x;
                ++s.pixels;
            }
        }
        if (left >= 0) {
            s.width = std::max(s.width, right - left + 1);
            s.touchesEdge = s.touchesEdge || left == 0 || right == shape.size.x - 1 || y == 0 ||
                            y == shape.size.y - 1;
        }
    }
    return s;
}

class RenderScenes : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<ff::RenderWindow>();
        ff::WindowOptions options;
        options.width = 360;
        options.height = 480;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        options.highDpi = false;
        renderer_ = std::make_unique<ff::Renderer>();
        if (!window_->Open(options)) {
            error_ = window_->error();
        } else if (!renderer_->Init(error_)) {
            error_ = "renderer: " + error_;
        }
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(error_.empty()) << error_;
        // Sharp edges and no shadows, so an outline is the shape's own.
        renderer_->settings() = ff::RenderSettings{};
        renderer_->settings().msaaSamples = 0;
        renderer_->settings().shadows = false;
    }

    static Frame Render(ff::World& world, const ff::CameraView& camera) {
        world.Step(1.f / 60.f);
        return Draw(*renderer_, world, camera);
    }

    // The world as it stands, drawn by `renderer`.
    static Frame Draw(ff::Renderer& renderer, ff::World& world, const ff::CameraView& camera) {
        Frame f;
        f.size = window_->drawableSize();
        renderer.RenderWorld(world, camera, f.size);
        f.rgba = ff::ReadFrame(f.size);
        window_->Swap();
        return f;
    }

    // The same drawn by a renderer that has drawn nothing before, with the same settings.
    static Frame DrawFresh(ff::World& world, const ff::CameraView& camera) {
        ff::Renderer fresh;
        std::string error;
        EXPECT_TRUE(fresh.Init(error)) << error;
        fresh.settings() = renderer_->settings();
        return Draw(fresh, world, camera);
    }

    static inline std::unique_ptr<ff::RenderWindow> window_;
    static inline std::unique_ptr<ff::Renderer> renderer_;
    static inline std::string error_;
};

ff::CameraView LookingAt(glm::vec3 from, glm::vec3 at, float fieldOfView = 40.f) {
    ff::CameraView c;
    c.position = from;
    c.rotation = ff::LookRotation(at - from);
    c.fieldOfView = fieldOfView;
    return c;
}

// A world holding one screen-space canvas the size of the window, for UI scenes.
struct UiScene {
    ff::World world;
    ff::ScreenMetrics screen;
    ff::ui::Canvas* canvas = nullptr;

    explicit UiScene(glm::ivec2 size) {
        screen.size = glm::vec2(size);
        world.SetService(&screen);
        canvas = ff::ui::CreateCanvas(world, "Canvas");
        canvas->referenceResolution = screen.size;
    }
    // A square image centred at `centre` (pixels from the lower left), its accent gold.
    ff::ui::Image* Picture(glm::vec2 centre, float side, glm::vec4 colour, const char* sprite) {
        ff::ui::UIElement* e = ff::ui::CreateElement(world, "e", &canvas->gameObject());
        e->anchorMin = e->anchorMax = glm::vec2(0.f);
        e->anchoredPosition = centre;
        e->sizeDelta = glm::vec2(side);
        auto* image = e->gameObject().AddComponent<ff::ui::Image>();
        image->sprite = sprite;
        image->color = colour;
        image->accent = {1.f, 0.8f, 0.f, 1.f};
        return image;
    }
};

// Each way of putting a shown thing out of sight, on each path the renderer draws by.
struct HideCase {
    const char* name;
    // Builds the thing in front of the camera; returns what `hide` acts on.
    std::function<ff::GameObject*(ff::World&)> build;
    std::function<void(ff::GameObject*, bool shown)> show;
};

ff::GameObject* RedBox(ff::World& w, ff::GameObject* parent = nullptr) {
    ff::GameObject* o = w.CreateObject("box", parent);
    o->transform().SetLocalScale(glm::vec3(1.5f));
    o->AddComponent<ff::MeshRenderer>(ff::MeshKind::RoundedBox, glm::vec4(0.9f, 0.1f, 0.1f, 1.f));
    return o;
}

ff::GameObject* YellowRibbon(ff::World& w) {
    ff::GameObject* o = w.CreateObject("ribbon");
    auto* r = o->AddComponent<ff::LineRibbon>();
    r->points = {{-1.5f, 0.f, 0.f}, {1.5f, 0.f, 0.f}};
    r->width = 1.f;
    r->align = ff::RibbonAlign::View;
    r->colour = {1.f, 0.9f, 0.1f, 1.f};
    return o;
}

void SetObjectActive(ff::GameObject* o, bool shown) {
    o->SetActive(shown);
}

const HideCase kHideCases[] = {
    {"object inactive", [](ff::World& w) { return RedBox(w); }, SetObjectActive},
    {"parent inactive",
     [](ff::World& w) {
         ff::GameObject* parent = w.CreateObject("holder");
         RedBox(w, parent);
         return parent;
     },
     SetObjectActive},
    {"renderer disabled", [](ff::World& w) { return RedBox(w); },
     [](ff::GameObject* o, bool shown) { o->GetComponent<ff::MeshRenderer>()->SetEnabled(shown); }},
    {"see-through shape",
     [](ff::World& w) {
         ff::GameObject* o = RedBox(w);
         auto* r = o->GetComponent<ff::MeshRenderer>();
         r->colour.w = 0.6f;
         r->transparent = true;
         return o;
     },
     SetObjectActive},
    {"runtime mesh",
     [](ff::World& w) {
         ff::GameObject* o = w.CreateObject("custom");
         o->transform().SetLocalScale(glm::vec3(1.5f));
         auto* r = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Custom,
                                                     glm::vec4(0.1f, 0.2f, 0.9f, 1.f));
         r->SetCustomMesh(std::make_shared<ff::MeshData>(ff::MakeBox()));
         return o;
     },
     SetObjectActive},
    {"ribbon", YellowRibbon, SetObjectActive},
};

TEST_F(RenderScenes, HiddenThingsLeaveTheFrameAndComeBackWhenShown) {
    const ff::CameraView camera = LookingAt({0.f, 1.f, -5.f}, glm::vec3(0.f));
    // Drawn straight into the scene texture, and multisampled then resolved.
    for (int samples : {0, 4}) {
        for (const HideCase& c : kHideCases) {
            SCOPED_TRACE(std::string(c.name) + (samples > 0 ? ", multisampled" : ""));
            renderer_->settings().msaaSamples = samples;
            ff::World world;
            const Frame empty = Render(world, camera);
            ff::GameObject* target = nullptr;
            world.Build([&] { target = c.build(world); });
            const Frame shown = Render(world, camera);
            c.show(target, false);
            const Frame hidden = Render(world, camera);
            c.show(target, true);
            const Frame again = Render(world, camera);

            const int area = shown.size.x * shown.size.y;
            EXPECT_GT(shown.CountDifferent(empty), area / 50);
            EXPECT_GT(shown.CountDifferent(hidden), area / 50);
            EXPECT_EQ(hidden.CountDifferent(empty), 0);
            EXPECT_EQ(again.CountDifferent(shown), 0);
        }
    }
}

TEST_F(RenderScenes, BodyModelsWidenWithTheirId) {
    // Seen from the front at a fixed distance, so pixels compare like metres.
    const ff::CameraView camera = LookingAt({0.f, 1.3f, 6.5f}, {0.f, 1.3f, 0.f});
    std::vector<int> widths;
    for (int id = 0; id < game::kBodyModelCount; ++id) {
        SCOPED_TRACE("model " + std::to_string(id));
        ff::World world;
        const Frame empty = Render(world, camera);
        ff::GameObject* body = game::BuildBodyModel(world, id, nullptr);
        ASSERT_NE(body, nullptr);
        // A few frames for the pose and the face to settle.
        for (int i = 0; i < 5; ++i) {
            world.Step(1.f / 60.f);
        }
        const Silhouette s = SilhouetteOf(Render(world, camera), empty);
        EXPECT_FALSE(s.touchesEdge) << "the body does not fit the frame";
        EXPECT_GT(s.pixels, 2000);
        widths.push_back(s.width);
    }
    for (std::size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GT(widths[i], widths[i - 1] + 3) << "model " << i << " is not wider than " << i - 1;
    }
}

// A pale floor the shadows fall on, its top at the origin.
void Ground(ff::World& world) {
    ff::GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0.f, -0.5f, 0.f});
    ground->transform().SetLocalScale({20.f, 1.f, 20.f});
    ground->AddComponent<ff::MeshRenderer>(ff::MeshKind::Box, glm::vec4(0.8f));
}

// Every change the light can see makes the shadow map be drawn again; while none happens the
// last one is kept, and a kept map draws the same frame as a new one.
struct ShadowScene {
    ff::World world;
    ff::GameObject* box = nullptr;
    ff::GameObject* custom = nullptr;
    std::shared_ptr<ff::MeshData> customMesh = std::make_shared<ff::MeshData>(ff::MakeBox());
    ff::CameraView camera = LookingAt({0.f, 6.f, -8.f}, glm::vec3(0.f));

    ShadowScene() {
        world.Build([&] {
            Ground(world);
            box = RedBox(world);
            box->transform().SetPosition({0.f, 1.f, 0.f});
            custom = world.CreateObject("custom");
            custom->transform().SetPosition({-2.f, 1.f, 1.f});
            custom
                ->AddComponent<ff::MeshRenderer>(ff::MeshKind::Custom,
                                                 glm::vec4(0.2f, 0.3f, 0.9f, 1.f))
                ->SetCustomMesh(customMesh);
        });
    }
};

struct ShadowChange {
    const char* name;
    std::function<void(ShadowScene&, ff::RenderSettings&)> apply;
};

const ShadowChange kShadowChanges[] = {
    {"a caster moves",
     [](ShadowScene& s, ff::RenderSettings&) {
         s.box->transform().SetPosition({0.6f, 1.f, 0.f});
     }},
    {"a caster is hidden", [](ShadowScene& s, ff::RenderSettings&) { s.box->SetActive(false); }},
    {"a caster stops throwing its shadow",
     [](ShadowScene& s, ff::RenderSettings&) {
         s.box->GetComponent<ff::MeshRenderer>()->castShadows = false;
     }},
    {"a runtime mesh changes",
     [](ShadowScene& s, ff::RenderSettings&) {
         for (ff::MeshVertex& v : s.customMesh->vertices) {
             v.position *= 1.6f;
         }
         s.custom->GetComponent<ff::MeshRenderer>()->MarkMeshChanged();
     }},
    {"the sun turns",
     [](ShadowScene&, ff::RenderSettings& settings) {
         settings.sunDirection = {0.5f, -0.7f, 0.3f};
     }},
    {"the camera moves",
     [](ShadowScene& s, ff::RenderSettings&) { s.camera.position += glm::vec3(1.5f, 0.f, 0.f); }},
};

TEST_F(RenderScenes, TheShadowMapIsKeptOnlyWhileNothingTheLightSeesChanges) {
    renderer_->settings().shadows = true;
    for (const ShadowChange& c : kShadowChanges) {
        SCOPED_TRACE(c.name);
        ShadowScene scene;
        Render(scene.world, scene.camera);
        const Frame still = Render(scene.world, scene.camera);
        EXPECT_TRUE(renderer_->stats().shadowMapKept);
        EXPECT_EQ(still.CountDifferent(DrawFresh(scene.world, scene.camera), 0), 0);

        c.apply(scene, renderer_->settings());
        const Frame changed = Render(scene.world, scene.camera);
        EXPECT_FALSE(renderer_->stats().shadowMapKept);
        EXPECT_GT(changed.CountDifferent(still), 0);
        EXPECT_EQ(changed.CountDifferent(DrawFresh(scene.world, scene.camera), 0), 0);
        renderer_->settings().sunDirection = ff::RenderSettings{}.sunDirection;
    }
}

// A frame gathered by Prepare is drawn as the world stood then, whatever happened to the world
// before Draw: the window game shows the last frame (and may step) in between.
TEST_F(RenderScenes, APreparedFrameDrawsTheWorldAsItWasGathered) {
    renderer_->settings().shadows = true;
    ShadowScene scene;
    ff::GameObject* ribbon = nullptr;
    scene.world.Build([&] {
        ribbon = YellowRibbon(scene.world);
        ribbon->transform().SetPosition({1.5f, 1.f, -1.f});
    });
    scene.world.Step(1.f / 60.f);
    const Frame before = DrawFresh(scene.world, scene.camera);

    ff::Renderer fresh;
    std::string error;
    ASSERT_TRUE(fresh.Init(error)) << error;
    fresh.settings() = renderer_->settings();
    const glm::ivec2 size = window_->drawableSize();
    fresh.Prepare(scene.world, scene.camera, size);
    // The runtime mesh's last owner goes with its object.
    scene.customMesh.reset();
    scene.world.Destroy(scene.custom);
    scene.box->transform().SetPosition({1.f, 1.f, 0.5f});
    ribbon->SetActive(false);
    scene.world.Step(1.f / 60.f);
    fresh.Draw();
    const Frame drawn{size, ff::ReadFrame(size)};
    window_->Swap();
    EXPECT_EQ(drawn.CountDifferent(before, 0), 0);
    EXPECT_GT(DrawFresh(scene.world, scene.camera).CountDifferent(before), 0);
}

// One read of the shadow map throws the same shadow as four, only its soft edge narrower.
TEST_F(RenderScenes, OneShadowReadThrowsTheShadowFourDoWithANarrowerEdge) {
    ShadowScene scene;
    const Frame unshadowed = Render(scene.world, scene.camera);
    renderer_->settings().shadows = true;
    const Frame four = Render(scene.world, scene.camera);
    renderer_->settings().shadowTaps = ff::ShadowTaps::One;
    const Frame one = Render(scene.world, scene.camera);
    const int shadowed = four.CountDifferent(unshadowed);
    EXPECT_GT(shadowed, 1000);
    EXPECT_NEAR(one.CountDifferent(unshadowed), shadowed, shadowed / 20);
    // Where the two differ at all is the edge: a thin line around the shadow.
    const int edge = one.CountDifferent(four, 0);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, shadowed / 4);
}

// Spheres and capsules throw the shadow of their outline as the sun sees it. Under a sun from
// straight above, a stretched and turned shape hung above the camera darkens the ground that
// its footprint, drawn finely as flat shapes lying on the ground, covers.
ff::GameObject* Shape(ff::World& w, ff::MeshKind kind, glm::vec3 at, glm::quat turn,
                      glm::vec3 scale) {
    ff::GameObject* o = w.CreateObject("shape");
    o->transform().SetPosition(at);
    o->transform().SetRotation(turn);
    o->transform().SetLocalScale(scale);
    o->AddComponent<ff::MeshRenderer>(kind, glm::vec4(0.2f, 0.4f, 0.9f, 1.f));
    return o;
}

struct OutlineCase {
    const char* name;
    std::function<void(ff::World&)> hung;
    std::function<void(ff::World&)> footprint;
};

const glm::quat kYaw = glm::angleAxis(glm::radians(35.f), glm::vec3(0.f, 1.f, 0.f));
// A capsule lying along the ground: radius 0.4, its caps' centres 1.1 either way of its own.
const glm::quat kLying = kYaw * glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
const glm::vec3 kAxis = kLying * glm::vec3(0.f, 1.f, 0.f);

const OutlineCase kOutlineCases[] = {
    {"a stretched sphere",
     [](ff::World& w) {
         Shape(w, ff::MeshKind::Sphere, {0.f, 4.f, 0.f}, kYaw, {2.4f, 0.7f, 1.2f});
     },
     [](ff::World& w) {
         Shape(w, ff::MeshKind::Cylinder, {0.f, 0.005f, 0.f}, kYaw, {2.4f, 0.01f, 1.2f});
     }},
    {"a capsule lying down",
     [](ff::World& w) {
         Shape(w, ff::MeshKind::Capsule, {0.f, 4.f, 0.f}, kLying, {0.8f, 1.5f, 0.8f});
     },
     [](ff::World& w) {
         const glm::vec3 ground(0.f, 0.005f, 0.f);
         Shape(w, ff::MeshKind::Box, ground, ff::LookRotation(kAxis), {0.8f, 0.01f, 2.2f});
         for (const float end : {-1.1f, 1.1f}) {
             Shape(w, ff::MeshKind::Cylinder, ground + end * kAxis, glm::quat(1.f, 0.f, 0.f, 0.f),
                   {0.8f, 0.01f, 0.8f});
         }
     }},
};

TEST_F(RenderScenes, SpheresAndCapsulesThrowTheShadowOfTheirOutline) {
    renderer_->settings().shadows = true;
    renderer_->settings().sunDirection = {0.001f, -1.f, 0.002f};
    const ff::CameraView camera = LookingAt({0.f, 2.5f, -0.5f}, {0.f, 0.f, 0.f}, 70.f);
    const auto draw = [&](const std::function<void(ff::World&)>& add) {
        ff::World world;
        world.Build([&] {
            Ground(world);
            if (add) {
                add(world);
            }
        });
        return Render(world, camera);
    };
    const Frame ground = draw(nullptr);
    const auto mask = [&](const Frame& f) {
        Frame m = f;
        for (int y = 0; y < f.size.y; ++y) {
            for (int x = 0; x < f.size.x; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(f.size.x) +
                     static_cast<std::size_t>(x)) *
                    4;
                // Half as dark as the full shadow: the middle of its soft edge.
                const std::uint8_t v = f.Difference(ground, x, y) > 70 ? 255 : 0;
                m.rgba[i] = m.rgba[i + 1] = m.rgba[i + 2] = v;
            }
        }
        return m;
    };
    const Frame none = mask(ground);
    for (const OutlineCase& c : kOutlineCases) {
        SCOPED_TRACE(c.name);
        const Frame shaded = mask(draw(c.hung));
        const Frame covered = mask(draw(c.footprint));
        const int area = covered.CountDifferent(none);
        EXPECT_GT(area, 2000);
        EXPECT_NEAR(shaded.CountDifferent(none), area, area / 12);
        // Where only one of the two is dark is the shadow's soft edge.
        EXPECT_LT(shaded.CountDifferent(covered), area / 6);
    }
}

// Boxes and cylinders throw their shadow from their outline as the sun sees it, through the
// shape so the faces toward the sun stay lit: turned every way under a slanting sun, each looks
// as the same shape given as a runtime mesh, whose shadow is drawn from all its faces. A
// cylinder's outline has eight corners to the mesh's twenty, which moves its shadow's soft edge.
struct TurnedShapeCase {
    const char* name;
    glm::vec3 sun;
    glm::quat turn;
};

const TurnedShapeCase kTurnedShapeCases[] = {
    {"square to the sun", {0.f, -1.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f)},
    {"turned on one axis", {0.4f, -1.f, 0.3f}, kYaw},
    {"a corner toward the sun",
     {-0.5f, -1.f, 0.6f},
     glm::angleAxis(glm::radians(50.f), glm::normalize(glm::vec3(1.f, 0.f, 1.f))) * kYaw},
    {"standing on an edge",
     {0.7f, -0.6f, -0.2f},
     glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 0.f, 1.f))},
    {"upside down, leaning",
     {0.3f, -0.8f, 0.5f},
     glm::angleAxis(glm::radians(130.f), glm::normalize(glm::vec3(1.f, 0.f, 0.3f)))},
};

TEST_F(RenderScenes, BoxesAndCylindersThrowTheShadowOfTheirOutline) {
    renderer_->settings().shadows = true;
    const ff::CameraView camera = LookingAt({1.5f, 4.f, -5.f}, {0.f, 0.5f, 0.f}, 60.f);
    const auto draw = [&](ff::MeshKind kind, const TurnedShapeCase& c, bool runtime) {
        renderer_->settings().sunDirection = c.sun;
        ff::World world;
        world.Build([&] {
            Ground(world);
            ff::GameObject* shape = Shape(world, runtime ? ff::MeshKind::Custom : kind,
                                          {0.f, 1.2f, 0.f}, c.turn, {1.6f, 0.9f, 1.2f});
            if (runtime) {
                shape->GetComponent<ff::MeshRenderer>()->SetCustomMesh(
                    std::make_shared<ff::MeshData>(ff::MakeMesh(kind)));
            }
        });
        return Render(world, camera);
    };
    for (const auto& [kind, share] :
         {std::pair{ff::MeshKind::Box, 50}, {ff::MeshKind::Cylinder, 4}}) {
        for (const TurnedShapeCase& c : kTurnedShapeCases) {
            SCOPED_TRACE(c.name);
            const Frame outlined = draw(kind, c, false);
            const Frame meshed = draw(kind, c, true);
            renderer_->settings().shadows = false;
            const int shadowed = meshed.CountDifferent(draw(kind, c, false));
            renderer_->settings().shadows = true;
            EXPECT_GT(shadowed, 1500);
            EXPECT_LT(outlined.CountDifferent(meshed), shadowed / share);
        }
    }
}

TEST_F(RenderScenes, ASceneDrawnSmallerIsScaledUpOverTheWholeWindow) {
    const ff::CameraView camera = LookingAt({0.f, 1.f, -5.f}, glm::vec3(0.f));
    ff::World world;
    world.Build([&] { RedBox(world); });
    const Frame empty = [&] {
        ff::World nothing;
        return Render(nothing, camera);
    }();
    const Silhouette full = SilhouetteOf(Render(world, camera), empty);
    renderer_->settings().resolutionScale = 0.5f;
    const Frame half = Render(world, camera);
    EXPECT_EQ(renderer_->stats().sceneSize, half.size / 2);
    const Silhouette scaled = SilhouetteOf(half, empty);
    EXPECT_NEAR(scaled.width, full.width, 4);
    EXPECT_NEAR(scaled.pixels, full.pixels, full.pixels / 20);
    // The sky still reaches every corner of the window.
    for (glm::ivec2 corner : {glm::ivec2(0), half.size - 1, glm::ivec2(0, half.size.y - 1),
                              glm::ivec2(half.size.x - 1, 0)}) {
        EXPECT_LE(half.Difference(empty, corner.x, corner.y), 24) << corner.x << "," << corner.y;
    }
}

TEST_F(RenderScenes, DetailShapesAreLeftOutWhereTheyAreAFewPixelsAcross) {
    const ff::CameraView camera = LookingAt({0.f, 0.f, -5.f}, glm::vec3(0.f));
    struct Case {
        const char* name;
        float size;  // metres across, at five metres
        bool detail;
        bool drawn;
    };
    const Case cases[] = {
        {"a large detail", 0.5f, true, true},
        {"a detail a pixel or two across", 0.02f, true, false},
        {"a shape as small that is no detail", 0.02f, false, true},
    };
    ff::World nothing;
    const Frame empty = Render(nothing, camera);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ff::World world;
        world.Build([&] {
            ff::GameObject* o = world.CreateObject("bump");
            o->transform().SetLocalScale(glm::vec3(c.size));
            auto* r = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Sphere,
                                                        glm::vec4(0.1f, 0.1f, 0.1f, 1.f));
            r->detail = c.detail;
        });
        EXPECT_EQ(Render(world, camera).CountDifferent(empty) > 0, c.drawn);
    }
}

TEST_F(RenderScenes, ACrowdedViewIsDrawnCoarserWithinItsTriangleBudget) {
    const ff::CameraView camera = LookingAt({0.f, 0.f, -6.f}, glm::vec3(0.f));
    ff::World world;
    world.Build([&] {
        for (int i = 0; i < 35; ++i) {
            ff::GameObject* o = world.CreateObject("ball");
            o->transform().SetPosition(
                {static_cast<float>(i % 5) - 2.f, static_cast<float>(i / 5) - 3.f, 0.f});
            o->transform().SetLocalScale(glm::vec3(0.9f));
            o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Sphere,
                                              glm::vec4(0.9f, 0.5f, 0.1f, 1.f));
        }
    });
    ff::World nothing;
    const Frame empty = Render(nothing, camera);
    const Frame unlimited = Render(world, camera);
    const int unlimitedTriangles = renderer_->stats().triangles;
    renderer_->settings().triangleBudget = unlimitedTriangles / 2;
    const Frame budgeted = Render(world, camera);
    EXPECT_LT(renderer_->stats().detailScale, 1.f);
    EXPECT_LE(renderer_->stats().triangles, unlimitedTriangles / 2);
    // The same shapes, with coarser outlines.
    const int shown = unlimited.CountDifferent(empty);
    EXPECT_NEAR(budgeted.CountDifferent(empty), shown, shown / 20);
}

// Elements drawn by different programs (shapes, icons, text) keep the order they are layered in.
TEST_F(RenderScenes, UiElementsOfEveryKindKeepTheirLayering) {
    ff::World world;
    ff::ScreenMetrics screen;
    screen.size = glm::vec2(window_->drawableSize());
    world.SetService(&screen);
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(world, "Canvas");
    canvas->referenceResolution = screen.size;
    auto add = [&](glm::vec2 centre, glm::vec2 size) {
        ff::ui::UIElement* e = ff::ui::CreateElement(world, "e", &canvas->gameObject());
        e->anchorMin = e->anchorMax = glm::vec2(0.f);
        e->anchoredPosition = centre;
        e->sizeDelta = size;
        return &e->gameObject();
    };
    const glm::vec2 c = screen.size * 0.5f;
    add(c, {300.f, 300.f})->AddComponent<ff::ui::Image>()->color = {1.f, 0.f, 0.f, 1.f};
    auto* play = add(c, {200.f, 200.f})->AddComponent<ff::ui::Image>();
    play->sprite = "play";
    play->color = {1.f, 1.f, 1.f, 1.f};
    auto* label = add(c + glm::vec2(0.f, -120.f), {280.f, 40.f})->AddComponent<ff::ui::Text>();
    label->text = "MMMMMMMM";
    label->fontSize = 36.f;
    label->color = {0.f, 1.f, 0.f, 1.f};
    add(c, {20.f, 20.f})->AddComponent<ff::ui::Image>()->color = {0.f, 0.f, 1.f, 1.f};
    world.Step(1.f / 60.f);

    ff::UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.Init(error)) << error;
    const glm::ivec2 size = window_->drawableSize();
    ff::World nothing;
    renderer_->RenderWorld(nothing, ff::CameraView{}, size);
    ui.RenderCanvases(world, size, ff::CameraView{});
    const std::vector<std::uint8_t> rgba = ff::ReadFrame(size);
    window_->Swap();
    EXPECT_GT(ui.drawCalls(), 2) << "the kinds drew together";
    // Pixel colour at a window point (origin lower left, as the canvas).
    auto at = [&](glm::vec2 p) {
        const std::size_t i = (static_cast<std::size_t>(size.y - 1 - static_cast<int>(p.y)) *
                                   static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(p.x)) *
                              4;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    };
    EXPECT_EQ(at(c), glm::ivec3(0, 0, 255)) << "the last square lies on the icon";
    EXPECT_EQ(at(c + glm::vec2(-40.f, 0.f)), glm::ivec3(255)) << "the icon lies on the panel";
    EXPECT_EQ(at(c + glm::vec2(135.f, 135.f)), glm::ivec3(255, 0, 0)) << "the panel shows round it";
    int green = 0;
    for (int x = -130; x <= 130; ++x) {
        const glm::ivec3 px = at(c + glm::vec2(static_cast<float>(x), -120.f));
        green += px.y > 150 && px.x < 100 ? 1 : 0;
    }
    EXPECT_GT(green, 20) << "the text lies on the panel";
}

// Icons are baked once at about the size they are shown and copied from then on: they look as
// they do drawn from their shapes, tinted, faded and in their items' colours, and a frame like
// the last bakes nothing.
TEST_F(RenderScenes, BakedIconsLookAsDrawnFromTheirShapes) {
    UiScene scene(window_->drawableSize());
    const glm::vec2 c = scene.screen.size * 0.5f;
    scene.Picture(c, 400.f, {0.2f, 0.3f, 0.5f, 1.f}, "");
    scene.Picture(c + glm::vec2(-100.f, 100.f), 64.f, {1.f, 1.f, 1.f, 1.f}, "gem");
    scene.Picture(c + glm::vec2(0.f, 100.f), 64.f, {1.f, 0.5f, 0.5f, 0.6f}, "gem");
    scene.Picture(c + glm::vec2(100.f, 100.f), 48.f, {1.f, 1.f, 1.f, 1.f}, "gear");
    scene.Picture(c + glm::vec2(-60.f, -60.f), 96.f, {0.2f, 0.4f, 1.f, 1.f}, "icon_top_tee");
    scene.Picture(c + glm::vec2(60.f, -60.f), 96.f, {0.9f, 0.1f, 0.1f, 1.f}, "icon_top_tee");
    scene.world.Step(1.f / 60.f);

    ff::UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.Init(error)) << error;
    const glm::ivec2 size = window_->drawableSize();
    auto draw = [&] {
        ff::World nothing;
        renderer_->RenderWorld(nothing, ff::CameraView{}, size);
        ui.RenderCanvases(scene.world, size, ff::CameraView{});
        Frame f{size, ff::ReadFrame(size)};
        window_->Swap();
        return f;
    };
    ASSERT_TRUE(ui.SetIconBaking(false));
    const Frame drawn = draw();
    EXPECT_EQ(ui.iconsBaked(), 0);
    ASSERT_TRUE(ui.SetIconBaking(true));
    const Frame baked = draw();
    EXPECT_EQ(ui.iconsBaked(), 4) << "the tinted gems share a picture; the tees do not";
    const Frame again = draw();
    EXPECT_EQ(ui.iconsBaked(), 4) << "the next frame copies what it has";
    EXPECT_EQ(again.CountDifferent(baked, 0), 0);

    int iconPixels = 0;
    int far = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int d = baked.Difference(drawn, x, y);
            far += d > 60 ? 1 : 0;
            iconPixels += d > 0 ? 1 : 0;
        }
    }
    EXPECT_LT(far, 40) << "only the odd edge pixel differs by much";
    EXPECT_GT(iconPixels, 0) << "the copies are copies, not the shapes drawn again";
}

}  // namespace

// A shop picture is drawn in its item's colours: the garment in the main one with its trim in
// the accent, and the panel under it showing round the shape, not a filled square.
TEST_F(RenderScenes, ShopPicturesAreDrawnInTheirItemsColours) {
    UiScene scene(window_->drawableSize());
    const glm::vec2 teeAt = scene.screen.size * 0.5f + glm::vec2(0.f, 110.f);
    const glm::vec2 jerseyAt = scene.screen.size * 0.5f - glm::vec2(0.f, 110.f);
    scene.Picture(scene.screen.size * 0.5f, 480.f, {0.f, 0.f, 0.f, 1.f}, "");
    scene.Picture(teeAt, 200.f, {0.2f, 0.4f, 1.f, 1.f}, "icon_top_tee");
    scene.Picture(jerseyAt, 200.f, {0.2f, 0.4f, 1.f, 1.f}, "icon_top_jersey");
    scene.world.Step(1.f / 60.f);

    ff::UiRenderer ui;
    std::string error;
    ASSERT_TRUE(ui.Init(error)) << error;
    const glm::ivec2 size = window_->drawableSize();
    ff::World nothing;
    renderer_->RenderWorld(nothing, ff::CameraView{}, size);
    ui.RenderCanvases(scene.world, size, ff::CameraView{});
    const std::vector<std::uint8_t> rgba = ff::ReadFrame(size);
    window_->Swap();
    auto at = [&](glm::vec2 p) {
        const std::size_t i = (static_cast<std::size_t>(size.y - 1 - static_cast<int>(p.y)) *
                                   static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(p.x)) *
                              4;
        return glm::ivec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    };
    auto near = [](glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(3)));
    };
    EXPECT_TRUE(near(at(teeAt + glm::vec2(0.f, -20.f)), {51, 102, 255})) << "the tee in its colour";
    EXPECT_TRUE(near(at(teeAt + glm::vec2(-95.f, 95.f)), {0, 0, 0})) << "the panel round its shape";
    EXPECT_TRUE(near(at(jerseyAt + glm::vec2(6.f, -15.f)), {255, 204, 0}))
        << "the jersey's number in the trim";
}
