#pragma once

#include "apps/flexforge-sim/EngineServices.h"
#include "apps/flexforge-sim/Options.h"
#include "apps/flexforge-sim/Script.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/Device.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/SqliteStore.h"
#include "game/level/GameSetup.h"
#include "game/services/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ff::ui {
class FloatingJoystick;
}

namespace ff::app {

// What both programs share: the world, its data directory and log, the scenes, and the
// summary the simulator prints.
class AppHost {
  public:
    // The window program brings its own audio device and screen size; the simulator runs
    // silent at the reference phone size.
    explicit AppHost(Options options, std::unique_ptr<AudioDevice> audio = nullptr,
                     glm::vec2 screenSize = glm::vec2(540.f, 960.f), bool drawn = false);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Prepares the data directory, log and save store, writes the command line's values into
    // the store, installs the game and queues its first scene. Returns false with a one-line
    // error when that is impossible, a bad content file among them.
    bool Start(std::string& error);
    // What the window game's start leaves for after its first frame (the navigation mesh,
    // when it starts in the loading scene); false with the error when content is bad.
    bool FinishStart(std::string& error);

    World& world() { return *world_; }
    // Quit requests and addresses to open; the main loop reads and reaps it every frame.
    App& app() { return *app_; }
    EngineServices& engine() { return *engine_; }
    SimulatedAdNetwork& adNetwork() { return *adNetwork_; }
    KeyValueStore& store() { return *store_; }
    const game::CapturingAnalytics& analytics() const { return *analytics_; }
    const Options& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }

    nlohmann::json Summary(std::int64_t frames, double simSeconds, double wallSeconds) const;

    // Feeds the script's events that are due by `now` (seconds since start) into the world.
    void ApplyScript(double now);
    void SetScript(Script script) { script_ = std::move(script); }
    // A bot's input, dispatched by ApplyScript when due, after the script's own.
    void Queue(std::vector<ScriptEvent>& input);
    // Writes every input event dispatched from now on to `path` as a script that replays the
    // run (with the same seed and stored values). False with an error when it cannot be opened.
    bool StartRecording(const std::string& path, std::string& error);
    // Ends the recording with the run's length; false when a line could not be written.
    bool FinishRecording(double seconds, std::string& error);

  private:
    void ApplyNetworkOption();
    // The simulator's clock starts at a fixed moment, the window game's is the machine's.
    void SetClock();
    void InstallServices();
    void Dispatch(const ScriptEvent& e);
    // The game's on-screen joystick, or null before the UI exists.
    ui::FloatingJoystick* Joystick() const;

    Options options_;
    std::string dataDir_;
    std::shared_ptr<FileSink> logFile_;
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<App> app_;
    std::shared_ptr<game::CapturingAnalytics> analytics_;
    std::shared_ptr<game::JsonLinesAnalytics> analyticsFile_;
    game::GameInstall game_;
    std::unique_ptr<AudioDevice> pendingAudio_;
    glm::vec2 screenSize_;
    bool drawn_;
    std::unique_ptr<World> world_;
    std::unique_ptr<EngineServices> engine_;
    std::unique_ptr<SimulatedAdNetwork> adNetwork_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<ReleaseFeed> releaseFeed_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<ConnectivityProbe> probe_;
    Script script_;
    std::size_t nextEvent_ = 0;
    std::vector<ScriptEvent> queued_;
    std::string startScene_;
    std::unique_ptr<std::ofstream> record_;
    std::string recordPath_;
    bool recordFailed_ = false;
    struct ActiveDrag {
        ScriptEvent event;
    };
    std::vector<ActiveDrag> drags_;
    std::vector<int> pendingTapUps_;
    double now_ = 0.0;
};

// Peak resident memory of this process in megabytes.
double PeakRssMb();

}  // namespace ff::app
