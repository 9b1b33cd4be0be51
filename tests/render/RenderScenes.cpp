// Small scenes drawn by the real renderer in a hidden window and read back pixel by pixel.
// Needs a display with OpenGL 3.3: render_scenes.sh runs it under a virtual X server.

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyShape.h"
#include "game/data/DataGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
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
        Frame f;
        f.size = window_->drawableSize();
        renderer_->RenderWorld(world, camera, f.size);
        f.rgba = ff::ReadFrame(f.size);
        window_->Swap();
        return f;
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
    {"ribbon",
     [](ff::World& w) {
         ff::GameObject* o = w.CreateObject("ribbon");
         auto* r = o->AddComponent<ff::LineRibbon>();
         r->points = {{-1.5f, 0.f, 0.f}, {1.5f, 0.f, 0.f}};
         r->width = 1.f;
         r->align = ff::RibbonAlign::View;
         r->colour = {1.f, 0.9f, 0.1f, 1.f};
         return o;
     },
     SetObjectActive},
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

}  // namespace
