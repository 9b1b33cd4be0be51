#include <gtest/gtest.h>

#include "apps/flexforge-sim/SimMain.h"

#include <filesystem>
#include <string>

namespace {

// Each bot plays a short stretch in this process, so the sanitizer build watches the whole game
// under a bot's play; a broken rule or a crash fails the run.
TEST(BotPlay, EachBotPlaysAStretchWithEveryRuleHeld) {
    for (const char* bot : {"goal", "monkey"}) {
        const std::string dir = std::string(::testing::TempDir()) + "/ff_bot_play_" + bot;
        std::filesystem::remove_all(dir);
        EXPECT_EQ(ff::app::RunSimulator({"--scene", "Main", "--bot", bot, "--seed", "4",
                                         "--seconds", "90", "--data-dir", dir}),
                  0)
            << bot;
    }
}

}  // namespace
