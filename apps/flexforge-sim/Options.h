#pragma once

#include "apps/flexforge-sim/BusyGym.h"
#include "engine/platform/SimulatedAdNetwork.h"

#include <ctime>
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
    // The moment the game's clock starts at (--clock), advancing with the run's time; unset:
    // kDefaultClock in the simulator, so runs repeat, and the machine's clock in the window game.
    std::optional<std::time_t> clock;
    std::string dataDir;  // empty: the user's data directory
    std::string scriptPath;
    std::string scenario;
    std::vector<StoreOverride> overrides;
    // How the simulated ad network answers (--ads MODE).
    AdNetworkConfig ads;
    // The device's network state: forced on or off, or read from the machine's interfaces.
    enum class Network { On, Off, Device };
    std::optional<Network> network;  // unset: On in the simulator, Device in the window game
    // The page the connectivity watcher asks for when the network state is read from the machine.
    std::string probeUrl = "http://example.com/";
    // The store's release feed: a file or an http(s) address; empty: none.
    std::string releaseFeed;
    // A file or an http(s) address; empty: remote-config.json in the data directory.
    std::string remoteConfig;
    bool frameTimes = false;  // the summary gives the mean cost of each phase
    // A bot plays ("goal" or "monkey"), seeded with `seed`; empty: none.
    std::string bot;
    bool stateHash = false;  // the summary gives a fingerprint of the game's state
    std::string recordPath;  // the run's input is written there as a script
    // Window game only.
    std::string screenshotPath;
    double screenshotAfter = 3.0;
    // Fills the gym as the frame figures are measured in (see BusyGym.h).
    std::optional<CrowdPlace> crowd;
    bool help = false;
};

enum class AppKind { Sim, Window };

// The memory the simulator's phone reports, in MB.
inline constexpr int kSimulatedMemoryMB = 4096;

inline constexpr const char* kDefaultClock = "2026-06-01 09:00:00";

// The longest run the simulator takes (--seconds, a script's @seconds): 60 million frames.
inline constexpr int kMaxRunSeconds = 1'000'000;

// Parses the command line. On a bad argument returns nullopt and sets `error` to one line that
// names the argument.
std::optional<Options> ParseOptions(AppKind kind, const std::vector<std::string>& args,
                                    std::string& error);
std::string Usage(AppKind kind);

// $XDG_DATA_HOME/flexforge, else ~/.local/share/flexforge, unless the options name one.
std::string ResolveDataDir(const Options& options);

}  // namespace ff::app
