#pragma once

#include "apps/flexforge-sim/BusyGym.h"

#include <optional>
#include <string>
#include <vector>

namespace ff::app {

// A value the command line writes into the save store before the game starts.
struct StoreOverride {
    enum class Type { Int, Float, String } type;
    std::string key;
    std::string text;  // the value as given; checked for its type when parsed
    int intValue = 0;
    float floatValue = 0.f;
};

struct Options {
    std::string scene;  // empty: the game's start scene
    double seconds = 10.0;
    bool secondsGiven = false;
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the user's data directory
    std::string scriptPath;
    std::string scenario;
    std::vector<StoreOverride> overrides;
    // Window game only.
    std::string screenshotPath;
    double screenshotAfter = 3.0;
    // Fills the gym as the frame figures are measured in (see BusyGym.h).
    std::optional<CrowdPlace> crowd;
    bool help = false;
};

enum class AppKind { Sim, Window };

// Parses the command line. On a bad argument returns nullopt and sets `error` to one line that
// names the argument.
std::optional<Options> ParseOptions(AppKind kind, const std::vector<std::string>& args,
                                    std::string& error);
std::string Usage(AppKind kind);

// $XDG_DATA_HOME/flexforge, else ~/.local/share/flexforge, unless the options name one.
std::string ResolveDataDir(const Options& options);

}  // namespace ff::app
