#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace fftest {

struct ProcessResult {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// Runs a command line through the shell (test inputs only) and collects its output.
inline ProcessResult RunCommand(const std::string& cmd) {
    ProcessResult r;
    std::FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (p == nullptr) {
        return r;
    }
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) {
        r.out.append(buf, n);
    }
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string SimBinary() {
    return FF_BIN_DIR "/flexforge-sim";
}

// A fresh, empty data directory for one test.
inline std::string FreshDataDir(const std::string& name) {
    const std::string dir = std::string(::testing::TempDir()) + "/ff_" + name;
    RunCommand("rm -rf '" + dir + "'");
    return dir;
}

// The last line of the output that parses as a JSON object.
inline nlohmann::json LastJson(const std::string& out) {
    std::size_t end = out.size();
    while (end > 0) {
        const std::size_t start = out.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        const std::string line = out.substr(from, end - from);
        if (!line.empty() && line.front() == '{') {
            return nlohmann::json::parse(line, nullptr, false);
        }
        if (start == std::string::npos) {
            break;
        }
        end = start;
    }
    return nlohmann::json();
}

// The summary's figures of the game, exact from run to run (the simulator is deterministic):
// everything but the wall-clock time, the memory and the frame costs. The analytics become
// runs of equal events, [name, times], a name followed by its parameters when it has any.
inline nlohmann::json GameFigures(nlohmann::json summary) {
    for (const char* k : {"wall_seconds", "peak_rss_mb", "frame_us"}) {
        summary.erase(k);
    }
    nlohmann::json runs = nlohmann::json::array();
    for (const auto& e : summary["analytics"]) {
        std::string name = e["event"].get<std::string>();
        if (!e["params"].empty()) {
            name += " " + e["params"].dump();
        }
        if (!runs.empty() && runs.back()[0] == name) {
            runs.back()[1] = runs.back()[1].get<int>() + 1;
        } else {
            runs.push_back({name, 1});
        }
    }
    summary["analytics"] = runs;
    return summary;
}

// Every figure of the run as expected, each named when it differs, and none left unchecked.
inline void ExpectFigures(const nlohmann::json& summary, const nlohmann::json& expected) {
    const nlohmann::json actual = GameFigures(summary);
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(actual.value(key, nlohmann::json()), value) << key;
    }
    for (const auto& [key, value] : actual.items()) {
        EXPECT_TRUE(expected.contains(key)) << "unchecked figure " << key << ": " << value;
    }
}

// The boxing or slap section of a run that never fought that duel.
inline nlohmann::json NoDuel() {
    return nlohmann::json::parse(
        R"({"wins": 0, "losses": 0, "power_enemy": 0.0, "wait_left": 0.0})");
}

// The sumo section of a run that never entered the ring.
inline nlohmann::json NoSumo() {
    return nlohmann::json::parse(
        R"({"wins": 0, "losses": 0, "exchanges": 0, "power_enemy": 0.0, "wait_left": 0.0})");
}

// The battle section of a run that never entered the battle ground.
inline nlohmann::json NoBattle() {
    return nlohmann::json::parse(R"({"battles": 0, "kills": 0, "energy_from_kills": 0.0, "bots": 0,
        "bots_alive": 0, "paused": false})");
}

// The brawl section of a run that never entered the free-for-all arena.
inline nlohmann::json NoBrawl() {
    return nlohmann::json::parse(R"({"matches": 0, "hits": 0, "knock_outs": 0,
        "hits_by_player": 0, "knock_outs_by_player": 0, "player_knock_outs": 0, "weapons_dropped": 0,
        "weapons_thrown": 0, "weapons_thrown_by_player": 0, "bots": 0, "bots_standing": 0,
        "avatar_set": "player"})");
}

// A named scenario run in a fresh data directory of its own, with extra arguments (a player's
// starting level, an open map); the summary, checked to be one.
inline nlohmann::json RunScenarioWith(const std::string& scenario, const std::string& args) {
    const auto r = RunCommand(SimBinary() + " --scenario " + scenario + " " + args +
                              " --data-dir " + FreshDataDir("scenario_" + scenario));
    EXPECT_EQ(r.status, 0) << r.out;
    const auto j = LastJson(r.out);
    EXPECT_TRUE(j.is_object()) << r.out;
    return j;
}

// A named scenario run in the data directory `dir` (made fresh) with extra arguments; the
// summary.
inline nlohmann::json RunScenario(const std::string& name, const std::string& dir,
                                  const std::string& extra = "") {
    const auto r = RunCommand(SimBinary() + " --scenario " + name + " --data-dir " +
                              FreshDataDir(dir) + " " + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return LastJson(r.out);
}

// A named scenario run with the player at a starting level.
inline nlohmann::json RunAtLevel(const std::string& scenario, int levelPower) {
    return RunScenarioWith(scenario, "--set-int LevelPower=" + std::to_string(levelPower));
}

// The names of the analytics events sent, in order.
inline std::vector<std::string> EventNames(const nlohmann::json& summary) {
    std::vector<std::string> names;
    for (const auto& e : summary["analytics"]) {
        names.push_back(e["event"]);
    }
    return names;
}

// What a first run stores before anything is played: the start count, the starting energy and
// the starter clothes, worn and owned.
// The avatar's place at the end of a run, without a booster running.
inline nlohmann::json PlayerWithoutBoosters(double x, double y, double z) {
    return {{"position", {x, y, z}},
            {"magnet", false},
            {"magnet_left", 0.0},
            {"skate", false},
            {"skate_left", 0.0}};
}

// The daily tasks a first run draws on seed 1 at the simulator's fixed start moment: the same
// in every run, since the draw has a random source of its own.
inline nlohmann::json FirstDailySet() {
    return nlohmann::json::parse(R"({"TimeStartTaskDaily": "2026-06-01 09:00:00",
        "MiniGameInTask0": 4, "MiniGameInTask1": 0, "MiniGameInTask2": 3, "MiniGameInTask3": 2,
        "MiniGameInTask4": 0, "NumberCountAndRewardInTask0": 1, "NumberCountAndRewardInTask1": 0,
        "NumberCountAndRewardInTask2": 0, "NumberCountAndRewardInTask3": 1,
        "NumberCountAndRewardInTask4": 2, "ValueCompleteInTask0": 0, "ValueCompleteInTask1": 0,
        "ValueCompleteInTask2": 0, "ValueCompleteInTask3": 0, "ValueCompleteInTask4": 0,
        "CompleteDailytask0": 0, "CompleteDailytask1": 0, "CompleteDailytask2": 0,
        "CompleteDailytask3": 0, "CompleteDailytask4": 0})");
}

inline nlohmann::json FirstRunStore() {
    nlohmann::json store = nlohmann::json::parse(R"({"CountPlay": 1, "Energy": 2000.0,
        "IdSkinCurrentBot": 0, "IdSkinCurrentHair": 0, "IdSkinCurrentTop": 0, "StatusSkinBot0": 1,
        "StatusSkinHair0": 1, "StatusSkinTop0": 1})");
    store.update(FirstDailySet());
    return store;
}

}  // namespace fftest
