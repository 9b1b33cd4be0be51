/*
 * Runs the daily task popup on a two-task content set and a clock with a known start. Start builds
 * the event dispatcher, the UI root and, on request, the advert services before the popup, and the
 * first frame then decides from the stored moment whether the saved set is kept or drawn anew.
 * Progress enters through the report callback the popup installs on the area controller and comes
 * out in the saved values, the rows and the badge. Tests that need an older set write it to the
 * save before calling Start.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/level/DailyTaskPopup.h"
#include "game/meta/ItemDailyTask.h"
#include "game/meta/NoticeIcon.h"
#include "game/meta/PopupDailyTask.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetworkManager.h"
#include "game/world/AreaController.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/core/GameFixture.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

using game::PlayerprefSave;

constexpr int kDay = 86400;

// Two tasks: one drawn among boxing and slap with targets 2 or 3, one with battle ground only
// and a single target of 1 paying 7 gems.
game::DailyTaskContent TwoTasks() {
    // In the texts # stands for the mini-game and * for the target. The second task has a single
    // choice in each list, so its row is the same on every draw and can be checked word for word:
    // "Knock out 1 in IO", 0/1, 7 gems.
    return {kDay,
            {{"play", "Play # * times", {1, 2}, {2, 3}, {10, 20}},
             {"fist", "Knock out * in #", {0}, {1}, {7}}}};
}

class DailyTasks : public fftest::GameFixture {
  protected:
    DailyTasks() {
        world->SetService<ff::AdNetwork>(&network);
        world->AddSystem(ff::Phase::EndOfFrame, &network);
    }
    // The network is a member of this class and would be destroyed before the base fixture's
    // world, which still holds a pointer to it. Resetting the world here keeps the network alive
    // for as long as it is used.
    ~DailyTasks() override { world.reset(); }

    // The popup as the main scene builds it, with the UI root its button sits on.
    void Start(bool ads = false) {
        // The clock starts at the same moment that HoursAgo counts back from, so the remaining
        // time can be compared to the second.
        world->SetClock(ff::Clock::StartingAt(start_));
        world->Build([&] {
            world->CreateObject("Singleton - EventDispatcher")
                ->AddComponent<game::EventDispatcher>();
            ff::GameObject* root = world->CreateObject("UIController");
            ui = root->AddComponent<game::UIController>();
            ui->objMain = world->CreateObject("ObjMain")->handle();
            if (ads) {
                ff::GameObject* o = world->CreateObject("AdManager");
                o->AddComponent<game::AdNetworkManager>();
                o->AddComponent<game::AdManager>();
            }
            popup = game::BuildDailyTaskPopup(*world, TwoTasks(), *ui);
        });
        Frames(1);
    }
    // A negative argument gives a moment in the future: -3 is three hours after the start.
    std::string HoursAgo(double hours) const {
        return game::CurrencyManager::FormatDateTime(start_ -
                                                     static_cast<std::time_t>(hours * 3600));
    }
    bool BadgeShown() const {
        const auto* notice = world->Find("BtnDailyTask")->GetComponent<game::NoticeIcon>();
        return notice->noticeIcon->activeSelf();
    }
    bool Press(const std::string& name) { return ff::ui::ClickButton(*world, name); }

    // Once shown, an advert pays after 0.8 s and closes after 1 s, so the reward comes while it is
    // still on screen.
    ff::SimulatedAdNetwork network{
        {.latencySeconds = 0.2, .showSeconds = 1.0, .rewardSeconds = 0.8}};
    std::time_t start_ = std::time(nullptr);
    game::UIController* ui = nullptr;
    game::PopupDailyTask* popup = nullptr;
};

TEST_F(DailyTasks, FirstStartDrawsASetStoresItsMomentAndCountsDownEachSecond) {
    Start();
    EXPECT_FALSE(PlayerprefSave::GetTimeStartTaskDaily().empty());
    EXPECT_EQ(popup->Rows().size(), 2u);
    EXPECT_EQ(popup->timeconlai, kDay);
    // The first task draws its mini-game from 1 and 2, so either is right, while the second can
    // draw nothing but 0.
    const int game0 = PlayerprefSave::GetMiniGameInTask(0);
    EXPECT_TRUE(game0 == 1 || game0 == 2);
    EXPECT_EQ(PlayerprefSave::GetMiniGameInTask(1), 0);
    EXPECT_EQ(PlayerprefSave::GetNumberCountAndRewardInTask(1), 0);
    EXPECT_EQ(popup->txtTimeReset->text, "1d ");
    // The extra 0.02 s carries the clock past the one-second tick. One second less than a day is
    // 86399 s, which reads 23h 59m with the seconds dropped.
    fftest::Advance(*world, 1.02f);
    EXPECT_EQ(popup->timeconlai, kDay - 1);
    EXPECT_EQ(popup->txtTimeReset->text, "23h 59m");
    fftest::Advance(*world, 1.f);
    EXPECT_EQ(popup->timeconlai, kDay - 2);
    const auto* row = popup->Rows()[1].get();
    EXPECT_EQ(row->txtContent->text, "Knock out 1 in IO");
    EXPECT_EQ(row->txtCount->text, "0/1");
    EXPECT_EQ(row->txtGem->text, "7");
}

// Unreadable and year-old moments draw at once; one in the future (the clock moved back)
// keeps the set and starts its day again; a recent one keeps both.
TEST_F(DailyTasks, TheStoredMomentDecidesOnTheFirstTickWhetherANewSetIsDrawn) {
    struct Case {
        std::string stored;
        bool redrawn;
        int left;
    };
    const Case cases[] = {{"not a time", true, kDay},
                          {HoursAgo(25), true, kDay},
                          {HoursAgo(24 * 365), true, kDay},
                          {HoursAgo(-3), false, kDay},
                          {HoursAgo(1), false, kDay - 3600}};
    for (const Case& c : cases) {
        // Each case needs a popup that has not ticked yet, so the world is replaced, and the
        // network has to be registered again because services belong to the world.
        world = std::make_unique<ff::World>(1);
        world->SetService<ff::AdNetwork>(&network);
        world->AddSystem(ff::Phase::EndOfFrame, &network);
        PlayerprefSave::SaveTimeStartTaskDaily(c.stored);
        PlayerprefSave::SetMiniGameInTask(1, 0);
        // Progress of 5 and a claimed flag mark the old set: a redraw clears both, a kept set
        // shows both unchanged.
        PlayerprefSave::SetValueCompleteInTask(1, 5);
        PlayerprefSave::CompleteDailytask(1);
        Start();
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(PlayerprefSave::GetValueCompleteInTask(1), c.redrawn ? 0 : 5);
        EXPECT_EQ(PlayerprefSave::CheckCompleteDailyTask(1), !c.redrawn);
        EXPECT_EQ(popup->Rows().size(), 2u) << "one row per task";
        EXPECT_EQ(popup->timeconlai, c.left);
    }
}

TEST_F(DailyTasks, ProgressReadinessTheBadgeAndAClaimThatPaysOnce) {
    Start();
    const auto& report = game::AreaController::links.updateValueTask;
    ASSERT_TRUE(report) << "the popup takes the areas' reports";
    // The arguments are task index, mini-game and amount. A report counts only when the task
    // exists and was drawn for that mini-game, which here is 0 for task 1.
    report(1, 2, 1);  // the right task, another mini-game
    report(5, 0, 1);  // no such task
    EXPECT_EQ(PlayerprefSave::GetValueCompleteInTask(1), 0);
    EXPECT_FALSE(BadgeShown());
    report(1, 0, 1);
    EXPECT_EQ(PlayerprefSave::GetValueCompleteInTask(1), 1);
    EXPECT_TRUE(BadgeShown()) << "the badge shows as soon as a task is ready";

    popup->Open();
    Frames(1);
    const int gems = PlayerprefSave::Gem();
    EXPECT_TRUE(Press("BtnReceived1"));
    // Calls the row directly, since the button may already be gone; the claim itself has to refuse
    // the second payment.
    popup->Rows()[1]->ReceivedReward();  // a second press in the same frame
    Frames(1);
    EXPECT_EQ(PlayerprefSave::Gem(), gems + 7) << "paid once, without a flight at once";
    EXPECT_TRUE(PlayerprefSave::CheckCompleteDailyTask(1));
    EXPECT_TRUE(popup->Rows()[1]->objComplete->activeSelf());
    EXPECT_FALSE(popup->Rows()[1]->iconNoti->activeSelf());
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(Press("BtnReceived1")) << "the claimed row has no claim button";
    EXPECT_EQ(std::ranges::count(analytics->Names(), std::string("DailyTaskClaim")), 1);

    // Progress goes from 1 to 3 against a target of 1, and the claimed state keeps the surplus
    // from paying again.
    report(1, 0, 2);  // progress is not capped, even after the claim
    EXPECT_EQ(popup->Rows()[1]->txtCount->text, "3/1");
    EXPECT_EQ(PlayerprefSave::Gem(), gems + 7);
}

TEST_F(DailyTasks, ARewardedResetDrawsAFreshSetAndRestartsTheDay) {
    // A set five hours old is still valid, so it survives Start with 19 hours left, and the later
    // change can come only from the reset.
    PlayerprefSave::SaveTimeStartTaskDaily(HoursAgo(5));
    PlayerprefSave::SetMiniGameInTask(1, 0);
    PlayerprefSave::SetValueCompleteInTask(1, 1);
    PlayerprefSave::CompleteDailytask(1);
    Start(true);
    EXPECT_EQ(popup->timeconlai, kDay - 5 * 3600);
    fftest::Advance(*world, 0.5f);  // the rewarded advert is loaded
    popup->Open();
    Frames(1);
    ASSERT_TRUE(Press("BtnResetDailyTask"));
    // Long enough for the reward at 0.8 s and the close at 1 s, yet short enough that the new day
    // has not lost its first second.
    fftest::Advance(*world, 1.5f);
    EXPECT_EQ(PlayerprefSave::GetValueCompleteInTask(1), 0);
    EXPECT_FALSE(PlayerprefSave::CheckCompleteDailyTask(1));
    EXPECT_EQ(popup->timeconlai, kDay) << "the day starts again at the reward";
    Frames(1);
    EXPECT_EQ(popup->Rows().size(), 2u) << "the old rows are gone";
}

TEST_F(DailyTasks, AResetWithoutAnAdvertKeepsTheSetAndSaysSo) {
    PlayerprefSave::SaveTimeStartTaskDaily(HoursAgo(5));
    PlayerprefSave::SetValueCompleteInTask(0, 1);
    // Taken offline before the services are built, so that no advert can be loaded in advance.
    network.SetOffline(true);
    Start(true);
    fftest::Advance(*world, 0.5f);
    popup->ResetTask();
    fftest::Advance(*world, 0.5f);
    EXPECT_EQ(PlayerprefSave::GetValueCompleteInTask(0), 1);
    // One frame and two half seconds make just over a second, hence one tick off the 19 hours: the
    // failed reset has not restarted the day.
    EXPECT_EQ(popup->timeconlai, kDay - 5 * 3600 - 1);
}

}  // namespace
