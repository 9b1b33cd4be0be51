#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

#include <string>

namespace {

nlohmann::json RunScenario(const std::string& scenario, const std::string& dir,
                           const std::string& extra) {
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --scenario " + scenario +
                                      " --data-dir " + fftest::FreshDataDir(dir) + " " + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return fftest::LastJson(r.out);
}

// The simulator's clock starts at its fixed moment, 2026-06-01 09:00:00.
constexpr const char* kHourBefore = "2026-06-01 08:00:00";
constexpr const char* kDayAndHourBefore = "2026-05-31 08:00:00";

// The first task asks for one boxing match and is already played: the task giver's popup
// opens, the claim pays the 10 gems of the first target once, even pressed twice.
TEST(MetaScenarios, TheTaskGiverOpensTheTasksAndAReadyTaskPaysOnce) {
    const std::string ready = " --set-int MiniGameInTask0=1 --set-int ValueCompleteInTask0=1";
    const std::string drawn = kHourBefore;
    const auto j = RunScenario("daily-tasks", "scenario_daily",
                               "--set-string 'TimeStartTaskDaily=" + drawn + "'" + ready);
    ASSERT_TRUE(j.is_object());
    const auto& store = j["store"];
    EXPECT_EQ(store.value("Gem", -1), 10);
    EXPECT_EQ(store.value("CompleteDailytask0", -1), 1);
    EXPECT_EQ(store.value("TimeStartTaskDaily", ""), drawn) << "the set of an hour ago stays";

    // The same run a day and an hour after the draw: a new set, nothing ready, nothing paid.
    const auto late = RunScenario(
        "daily-tasks", "scenario_daily_late",
        "--set-string 'TimeStartTaskDaily=" + std::string(kDayAndHourBefore) + "'" + ready);
    ASSERT_TRUE(late.is_object());
    const auto& fresh = late["store"];
    EXPECT_EQ(fresh.value("Gem", 0), 0);
    EXPECT_EQ(fresh.value("TimeStartTaskDaily", ""), "2026-06-01 09:00:00");
    for (int t = 0; t < 5; ++t) {
        const std::string id = std::to_string(t);
        EXPECT_EQ(fresh.value("ValueCompleteInTask" + id, -1), 0) << t;
        EXPECT_EQ(fresh.value("CompleteDailytask" + id, -1), 0) << t;
    }
}

// Magnet taken free at 4.5 s, skateboard free at 6.5 s (or by advert, paid 0.3 s after its
// card is closed at 8 s): at 12 s each booster has its 60 s less the time since.
TEST(MetaScenarios, TheMagnetAndSkateboardOffersRunTheirBoostersForTheirTimes) {
    struct Case {
        const char* extra;
        double skateLeft;
        const char* advert;
    };
    for (const Case& c :
         {Case{"", 54.5, nullptr}, Case{"--set-int TimesReceivedRvSkate=1", 56.333, "Rv_Skate"}}) {
        SCOPED_TRACE(c.extra);
        const auto j = RunScenario("offers", "scenario_offers", c.extra);
        ASSERT_TRUE(j.is_object());
        const auto& player = j["player"];
        EXPECT_TRUE(player.value("magnet", false));
        EXPECT_NEAR(player.value("magnet_left", 0.0), 52.5, 0.01);
        EXPECT_TRUE(player.value("skate", false));
        EXPECT_NEAR(player.value("skate_left", 0.0), c.skateLeft, 0.01);
        EXPECT_EQ(j["store"].value("TimesReceivedRvMagnet", 0), 1);
        EXPECT_EQ(j["store"].value("TimesReceivedRvSkate", 0), 1);
        bool advert = false;
        for (const auto& e : j["analytics"]) {
            advert = advert || (c.advert != nullptr && e["event"] == c.advert);
        }
        EXPECT_EQ(advert, c.advert != nullptr);
    }
}

// 200 gems: the third top costs 60 and is worn, the fourth comes for an advert, the first pet
// costs 60 and is worn; the stored keys say so and 80 gems are left.
TEST(MetaScenarios, TheShopSellsATopForGemsAnotherForAnAdvertAndAPet) {
    const auto j = RunScenario("shop", "scenario_shop", "--set-int Gem=200");
    ASSERT_TRUE(j.is_object());
    const auto& store = j["store"];
    EXPECT_EQ(store.value("Gem", -1), 80);
    EXPECT_EQ(store.value("StatusSkinTop2", 0), 1);
    EXPECT_EQ(store.value("IdSkinCurrentTop", -1), 2);
    EXPECT_EQ(store.value("StatusSkinTop3", 0), 1) << "the advert top";
    EXPECT_EQ(store.value("StatusPet0", 0), 1);
    EXPECT_EQ(store.value("IdPetCurrent", -1), 0);
    EXPECT_FALSE(store.contains("StatusSkinTop1")) << "nothing else was bought";
}

}  // namespace
