#include <gtest/gtest.h>

#include "apps/flexforge-sim/Script.h"
#include "tests/integration/SimProcess.h"

#include <string>

namespace {

using fftest::LastJson;
using fftest::RunCommand;
using fftest::SimBinary;

struct BotResult {
    int status = -1;
    nlohmann::json summary;
    std::string out;
};

BotResult RunBot(const std::string& name, const std::string& args) {
    const auto r = RunCommand(SimBinary() + " --state-hash --data-dir " +
                              fftest::FreshDataDir(name) + " " + args);
    return {r.status, LastJson(r.out), r.out};
}

// A bot run played twice and once from the script recorded in the first ends in the same state:
// the store, every body and mover, and the battle ground's bots.
TEST(BotRun, PlaysTheSameTwiceAndReplaysFromItsRecording) {
    struct Case {
        const char* bot;
        const char* seconds;
    };
    for (const Case c : {Case{"goal", "240"}, Case{"monkey", "120"}}) {
        const std::string record = std::string(::testing::TempDir()) + "/ff_record_" + c.bot;
        const std::string args = std::string("--scene Main --seed 11 --seconds ") + c.seconds;
        const BotResult first =
            RunBot("bot_first", args + " --bot " + c.bot + " --record " + record);
        const BotResult second = RunBot("bot_second", args + " --bot " + c.bot);
        const BotResult replay = RunBot("bot_replay", "--seed 11 --script " + record);
        ASSERT_EQ(first.status, 0) << first.out;
        ASSERT_EQ(second.status, 0) << second.out;
        ASSERT_EQ(replay.status, 0) << replay.out;
        EXPECT_TRUE(first.summary["invariants"]["held"].get<bool>()) << c.bot;
        EXPECT_GT(first.summary["invariants"]["frames_checked"].get<int>(), 0) << c.bot;
        EXPECT_EQ(second.summary["state_hash"], first.summary["state_hash"]) << c.bot;
        EXPECT_EQ(replay.summary["state_hash"], first.summary["state_hash"]) << c.bot;
        EXPECT_EQ(replay.summary["store"], first.summary["store"]) << c.bot;
        EXPECT_EQ(replay.summary["frames"], first.summary["frames"]) << c.bot;
        // The replay is a plain run: no bot, no invariant section.
        EXPECT_FALSE(replay.summary.contains("bot"));
        EXPECT_FALSE(replay.summary.contains("invariants"));
    }
}

TEST(BotRun, TheGoalBotTrainsPlaysTheOpenMiniGamesAndRunsItsErrands) {
    const BotResult run = RunBot("bot_goal", "--scene Main --seed 3 --seconds 600 --bot goal");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json& bot = run.summary["bot"];
    EXPECT_GT(run.summary["store"]["LevelPower"].get<int>(), 20);
    EXPECT_GT(bot["sessions"].value("Train", 0), 1);
    for (const char* game : {"Boxing", "Slap"}) {
        EXPECT_GE(bot["sessions"].value(game, 0), 1) << game;
    }
    // A second map opened on the way.
    EXPECT_GE(run.summary["store"]["TotalMapCurrent"].get<int>(), 2);
    // Between the activities it looked in on the daily tasks and the shop and closed both.
    for (const char* button : {"BtnDailyTask", "BtnCloseDailyTask", "BtnShop", "BtnCloseShop"}) {
        EXPECT_GE(bot["presses"].value(button, 0), 1) << button;
    }
}

// A strong avatar covers metres a frame: it still walks through both gates to the third map's
// machines and trains there.
TEST(BotRun, AFastAvatarWalksThroughTheGatesAndTrains) {
    const BotResult run = RunBot("bot_fast",
                                 "--scene Main --seed 5 --seconds 120 --bot goal "
                                 "--set-int LevelPower=760 --set-int TotalMapCurrent=3 "
                                 "--set-int CountPlay=1 --set-float Energy=1e9");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_GE(run.summary["bot"]["sessions"].value("Train", 0), 1);
    EXPECT_GT(run.summary["store"]["LevelPower"].get<int>(), 760);
}

// Stored values outside their ranges break the rule at its first check, with its name, time and
// what was held; the edges a game writes itself (no pet worn, the level one past the table's last
// row after its last repetition) hold.
TEST(BotRun, AStoredValueOutOfRangeEndsTheRunWithTheRuleAndTime) {
    struct Case {
        const char* set;
        const char* broken;  // null: every rule holds
    };
    const Case cases[] = {
        {"TotalMapCurrent=9", "\"TotalMapCurrent\" holds 9.000, outside 1.000 to 3.000"},
        {"IdPetCurrent=-2", "\"IdPetCurrent\" holds -2.000, outside -1.000 to"},
        {"LevelPower=1001", "\"LevelPower\" holds 1001.000, outside 0.000 to 1000.000"},
        {"IdPetCurrent=-1", nullptr},
        {"LevelPower=1000", nullptr},
    };
    for (const Case& c : cases) {
        const BotResult run = RunBot("bot_range", std::string("--scene Main --seconds 3 --bot "
                                                              "monkey --set-int ") +
                                                      c.set);
        if (c.broken == nullptr) {
            EXPECT_EQ(run.status, 0) << c.set << "\n" << run.out;
            continue;
        }
        EXPECT_EQ(run.status, 3) << c.set << "\n" << run.out;
        EXPECT_NE(run.out.find("flexforge-sim: invariant \"store_range\" broken at "),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(c.broken), std::string::npos) << run.out;
        EXPECT_FALSE(run.summary["invariants"]["held"].get<bool>());
    }
}

// Without a network the notice holds the game still: a pause on purpose, like an advert's.
TEST(BotRun, TheNoNetworkNoticeStopsTimeWithoutBreakingTheTimeRule) {
    const BotResult run =
        RunBot("bot_offline", "--scene Main --seconds 12 --bot goal --network off");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary["time_scale"], 0.0);
}

// Every kind of input a bot gives reads back from its script line as it was.
TEST(BotRun, RecordedLinesReadBackToTheSameEvents) {
    using K = ff::app::ScriptEvent::Kind;
    ff::app::ScriptEvent e;
    e.x = 0.1f;
    e.y = -0.333333343f;
    e.x2 = 270.25f;
    e.y2 = 1e-7f;
    e.duration = 1.0 / 3.0;
    e.id = 9001;
    e.key = ff::Key::Escape;
    e.name = "BtnFight";
    const double time = 1234.0 / 60.0;
    for (K kind : {K::TouchDown, K::TouchMove, K::TouchUp, K::Tap, K::Drag, K::KeyDown, K::KeyUp,
                   K::Joystick, K::JoystickRelease, K::Press, K::Wait}) {
        e.kind = kind;
        const auto line = ff::app::FormatScriptLine(e, time);
        ASSERT_TRUE(line.has_value());
        std::string error;
        const auto script = ff::app::ParseScript(*line + "\n", "rec", error);
        ASSERT_TRUE(script.has_value()) << *line << ": " << error;
        ASSERT_EQ(script->events.size(), 1u);
        const ff::app::ScriptEvent& back = script->events[0];
        EXPECT_EQ(back.kind, kind) << *line;
        EXPECT_EQ(back.time, time) << *line;
        const bool touch = kind == K::TouchDown || kind == K::TouchMove || kind == K::TouchUp;
        if (touch || kind == K::Tap || kind == K::Drag || kind == K::Joystick) {
            EXPECT_EQ(back.x, e.x) << *line;
            EXPECT_EQ(back.y, e.y) << *line;
        }
        if (touch) {
            EXPECT_EQ(back.id, e.id) << *line;
        }
        if (kind == K::Drag) {
            EXPECT_EQ(back.x2, e.x2);
            EXPECT_EQ(back.y2, e.y2);
            EXPECT_EQ(back.duration, e.duration);
        }
        if (kind == K::KeyDown || kind == K::KeyUp) {
            EXPECT_EQ(back.key, e.key) << *line;
        }
        if (kind == K::Press) {
            EXPECT_EQ(back.name, e.name);
        }
    }
    e.kind = K::Press;
    e.name = "Btn With Space";
    EXPECT_FALSE(ff::app::FormatScriptLine(e, time).has_value());
}

}  // namespace
