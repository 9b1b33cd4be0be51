#pragma once

// The whole game as a benchmark plays it: started in the gym on the values it gives the store,
// in a data folder of its own that goes with it, with a scenario's presses applied frame by
// frame.
#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/World.h"
#include "game/core/ContentPaths.h"

#include <glm/vec2.hpp>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace ffbench {

inline constexpr float kFrame = 1.f / 60.f;

class ScenarioRun {
  public:
    struct Start {
        // Names the data folder, with the process id so two benchmarks never share one.
        std::string name{};
        // The store's integer values before the start.
        std::initializer_list<std::pair<const char*, int>> values{};
        // A file of content/scenarios, or empty for none.
        std::string scenario{};
        // Drawn in a window of this size (the window program's way), or not drawn at all.
        std::optional<glm::vec2> windowSize{};
        // The machine's own network state would make a run depend on it.
        bool networkOn = false;
    };

    explicit ScenarioRun(const Start& start)
        : dir_((std::filesystem::temp_directory_path() /
                ("flexforge-bench-" + start.name + "-" + std::to_string(::getpid())))
                   .string()) {
        std::filesystem::remove_all(dir_);
        ff::app::Options o;
        o.dataDir = dir_;
        o.scene = "Main";  // the gym, where every scenario starts
        if (start.networkOn) {
            o.network = ff::app::Options::Network::On;
        }
        for (const auto& [key, value] : start.values) {
            o.overrides.push_back(
                {ff::app::StoreOverride::Type::Int, key, std::to_string(value), value, 0.f});
        }
        host_ = start.windowSize
                    ? std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>(),
                                                         *start.windowSize, true)
                    : std::make_unique<ff::app::AppHost>(o, std::make_unique<ff::NullAudio>());
        std::optional<ff::app::Script> script;
        if (!start.scenario.empty()) {
            script = ff::app::LoadScript(game::ContentPath("scenarios/" + start.scenario), error_);
            if (!script) {
                return;
            }
        }
        if (!host_->Start(error_)) {
            return;
        }
        if (script) {
            host_->SetScript(std::move(*script));
        }
    }
    ~ScenarioRun() {
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // Why the game did not start; empty once it has.
    const std::string& error() const { return error_; }
    ff::World& world() { return host_->world(); }
    std::int64_t frames() const { return frames_; }

    // One frame with the scenario's presses; past its end the game goes on alone.
    void Frame() {
        host_->ApplyScript(static_cast<double>(frames_) * kFrame);
        world().Step(kFrame);
        ++frames_;
    }
    void RunTo(double seconds) {
        while (static_cast<double>(frames_) * kFrame < seconds) {
            Frame();
        }
    }

  private:
    std::string dir_;
    std::string error_;
    std::unique_ptr<ff::app::AppHost> host_;
    std::int64_t frames_ = 0;
};

}  // namespace ffbench
