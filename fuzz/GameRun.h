#pragma once

#include "apps/flexforge-sim/AppHost.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The whole game as the simulator runs it, for the targets whose input the game reads while it
// plays (stored values, input scripts).
namespace fuzz {

// The data folder the game runs in; its navigation mesh is kept between runs, so only the
// first run builds it.
inline std::filesystem::path GameDataDir() {
    return ScratchDir() / "game";
}

// Deletes what one run left in the data folder except the navigation mesh. The names are
// listed first: a folder changed while it is walked may skip some.
inline void ClearSave() {
    std::error_code ec;
    std::filesystem::create_directories(GameDataDir(), ec);
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(GameDataDir(), ec)) {
        if (!entry.path().filename().string().starts_with("navmesh-")) {
            left.push_back(entry.path());
        }
    }
    for (const auto& path : left) {
        std::filesystem::remove_all(path, ec);
    }
}

// Starts the game in the gym with the save found in GameDataDir() and plays `seconds` of it at
// 60 frames a second, feeding the script as the simulator does. Starting must work whatever
// the save holds.
inline void PlayGame(ff::app::Script script, double seconds) {
    ff::app::Options options;
    options.scene = "Main";
    options.dataDir = GameDataDir().string();
    ff::app::AppHost host(options);
    std::string error;
    Check(host.Start(error), "the game starts: " + error);
    host.SetScript(std::move(script));
    const long frames = std::lround(seconds * 60.0);
    for (long f = 0; f < frames && !host.app().QuitRequested(); ++f) {
        host.ApplyScript(static_cast<double>(f) / 60.0);
        host.world().Step(1.f / 60.f);
        host.app().ReapOpeners();
    }
}

}  // namespace fuzz
