// The boxing screens as the window game draws them: the boxing-win scenario played through the
// real game in a hidden window, with frames of the countdown, the fight and the result popup
// read back and checked where the screen puts its parts. FF_SHOTS_DIR, when set, keeps them as
// PNG files. Needs a display with OpenGL 3.3: boxing_screens.sh runs it under a virtual X
// server.

#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/core/ContentPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A frame read back from the window, rows top to bottom.
struct Frame {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    // The colour at a point of the 1080 x 1920 canvas (origin bottom left) the window shows at
    // half size.
    Rgb AtCanvas(float x, float y) const {
        const int px = static_cast<int>(x * static_cast<float>(size.x) / 1080.f);
        const int py = size.y - 1 - static_cast<int>(y * static_cast<float>(size.y) / 1920.f);
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(size.x) +
                               static_cast<std::size_t>(px)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

class BoxingScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        ff::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        options.highDpi = false;
        ASSERT_TRUE(window_.Open(options)) << window_.error();
        std::string error;
        ASSERT_TRUE(renderer_.Init(error)) << error;
        ASSERT_TRUE(ui_.Init(error)) << error;
        data_ = std::filesystem::path(::testing::TempDir()) / "ff_boxing_screens";
        std::filesystem::remove_all(data_);
    }
    void TearDown() override { std::filesystem::remove_all(data_); }

    // Plays the scenario up to `seconds` at 1/60 s a frame, then draws and reads the frame.
    Frame PlayTo(ff::app::AppHost& host, double seconds) {
        while (static_cast<double>(frames_) / 60.0 < seconds) {
            host.ApplyScript(static_cast<double>(frames_) / 60.0);
            host.world().Step(1.f / 60.f);
            ++frames_;
        }
        const glm::ivec2 size = window_.drawableSize();
        renderer_.RenderWorld(host.world(), size);
        ui_.RenderCanvases(host.world(), size, ff::ViewFromMainCamera(host.world(), {}));
        Frame f{size, ff::ReadFrame(size)};
        window_.Swap();
        return f;
    }

    static void Keep(const Frame& f, const std::string& name) {
        const char* dir = std::getenv("FF_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0') {
            return;
        }
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(ff::WritePng(std::string(dir) + "/" + name + ".png", f.size, f.rgba, error))
            << error;
    }

    ff::RenderWindow window_;
    ff::Renderer renderer_;
    ff::UiRenderer ui_;
    std::filesystem::path data_;
    std::int64_t frames_ = 0;
};

bool Near(Rgb c, Rgb want, int tolerance = 40) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

bool Yellowish(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 130;
}

TEST_F(BoxingScreens, CountdownFightAndResultAreDrawnWhereTheScreenPutsThem) {
    ff::app::Options options;
    options.dataDir = data_.string();
    options.scene = "Main";
    options.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "200", 200});
    ff::app::AppHost host(options, nullptr, glm::vec2(window_.drawableSize()), true);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    auto script = ff::app::LoadScript(game::ContentPath("scenarios/boxing-win.txt"), error);
    ASSERT_TRUE(script) << error;
    host.SetScript(std::move(*script));

    // "2" of the 3-2-1, the circle a third drained from the top round the left.
    const Frame countdown = PlayTo(host, 10.3);
    Keep(countdown, "boxing-countdown");
    ASSERT_NE(game::UIControllerBoxing::instance, nullptr);
    EXPECT_EQ(game::UIControllerBoxing::instance->countDown, 2);
    EXPECT_TRUE(Yellowish(countdown.AtCanvas(540.f, 1040.f))) << "the circle below the number";
    EXPECT_TRUE(Yellowish(countdown.AtCanvas(720.f, 1210.f))) << "the circle right of it";
    EXPECT_FALSE(Yellowish(countdown.AtCanvas(370.f, 1210.f))) << "drained left of it";

    // Mid-fight: both health bars across the top, the player's green filling from the left
    // and the opponent's red from the right.
    const Frame fight = PlayTo(host, 14.2);
    Keep(fight, "boxing-fight");
    EXPECT_TRUE(Near(fight.AtCanvas(60.f, 1920.f - 233.f), {76, 209, 107}))
        << "the player's health bar";
    EXPECT_TRUE(Near(fight.AtCanvas(1020.f, 1920.f - 233.f), {237, 76, 76}))
        << "the opponent's health bar";

    // The win popup's card in the middle.
    const Frame result = PlayTo(host, 25.0);
    Keep(result, "boxing-result");
    ASSERT_NE(game::BoxingController::instance, nullptr);
    EXPECT_EQ(game::BoxingController::instance->wins, 1);
    EXPECT_TRUE(Near(result.AtCanvas(540.f, 960.f + 40.f), {41, 46, 82}, 20)) << "the card";
}

}  // namespace
