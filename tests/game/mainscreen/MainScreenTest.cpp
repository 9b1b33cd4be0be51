/*
 * Drives the main screen through level-ups, boosters, delayed rewards, fades and toasts, and reads
 * the results from its widgets, the saved values and the log. The level tests share one path: a
 * level-up raises the saved level, posts the change event and lets a quarter second pass before
 * the bars and the unlock count are read. Saved values that describe the starting state are
 * written before the scene is built. Timed behaviour is checked by advancing the world to moments
 * just before and just after the expected change.
 */
#include "game/core/EventDispatcher.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using game::PlayerprefSave;

// Body models per level: four levels of model 0, three of 1, two of 2, one of 3, then 4.
const std::vector<int> kModels = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                  4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

class MainScreen : public fftest::WorldFixture {
  protected:
    // The default gives 40 levels, one for each entry of kModels, and three maps that need levels
    // 0, 9 and 20. It is also what lets the test framework create the fixture without arguments,
    // while a derived fixture passes its own map list.
    explicit MainScreen(std::vector<int> maps = {0, 9, 20})
        : WorldFixture(fftest::WorldTables(40, maps, kModels)) {}
    // The listener's counter pointer is set before the first frame and before a level-up can post
    // an unlock, because Heard dereferences it without a check.
    void Build() {
        BuildScene();
        auto* counter = world->CreateObject("UnlockCounter")->AddComponent<Listener>();
        counter->count = &unlocks;
        Frames(1);
    }
    // One training repetition landing: the level rises and the change is announced.
    void LevelUp() {
        // The level is raised before the event goes out, so a listener that reads the saved level
        // sees the new one.
        ui->UpdatePower(1);
        game::EventDispatcher::Instance(*world).PostEvent<game::EventID::OnChangeLevelPower>();
        fftest::Advance(*world, 0.25f);
    }
    std::string MapText() const { return mainScreen->txtProgress->text; }
    float MapFill() const { return mainScreen->imgFillProgress->fillAmount(); }
    std::string BodyText() const { return mainScreen->txtProgressBody->text; }
    bool MapBarShown() const { return mainScreen->objProgress->activeSelf(); }
    bool BodyBarShown() const { return mainScreen->objProgressBody->activeSelf(); }
    // Counts log lines rather than searching for one, so a map that is announced twice shows up as
    // an extra line.
    int UnlockLines() const {
        const auto lines = log->Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(" PlayerprefSave.TotalMapCurrent: ") != std::string::npos;
        }));
    }

    struct Listener : ff::Component {
        int* count = nullptr;
        void OnEnable() override {
            game::RegisterListener<game::EventID::OnUnlockNewMap>(*this, &Listener::Heard);
        }
        void Heard() { ++*count; }
    };
    int unlocks = 0;
};

// Text and fill count differently. The text shows level and requirement both plus one, so level 8
// against 9 reads 9/10, while the fill is the plain share 8/9. After the unlock at level 9 the
// target is 20, which gives 10/21 and 9/20.
TEST_F(MainScreen, TheMapBarCountsTowardTheNextMapAndUnlocksItOnce) {
    Build();
    fftest::Advance(*world, 0.25f);
    EXPECT_EQ(MapText(), "1/10");
    EXPECT_EQ(MapFill(), 0.f);
    EXPECT_TRUE(MapBarShown());
    for (int level = 1; level < 9; ++level) {
        LevelUp();
    }
    EXPECT_EQ(MapText(), "9/10");
    EXPECT_NEAR(MapFill(), 8.f / 9.f, 1e-5f);
    EXPECT_EQ(unlocks, 0);
    LevelUp();  // level 9: the requirement
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 2);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(UnlockLines(), 1);
    EXPECT_TRUE(log->Contains(" PlayerprefSave.TotalMapCurrent: 2"));
    EXPECT_EQ(MapText(), "10/21") << "against the next map";
    EXPECT_NEAR(MapFill(), 9.f / 20.f, 1e-5f);
    LevelUp();
    EXPECT_EQ(unlocks, 1) << "a requirement is met once";
    // Ten more level-ups take the level from 10 to 20, where the third and last map opens and
    // leaves the bar nothing to count toward.
    for (int level = 11; level <= 20; ++level) {
        LevelUp();
    }
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 3);
    EXPECT_EQ(unlocks, 2);
    EXPECT_FALSE(MapBarShown()) << "every map open";
    LevelUp();
    EXPECT_EQ(unlocks, 2);
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 3);
}

class SharedRequirement : public MainScreen {
  protected:
    SharedRequirement() : MainScreen({0, 9, 9, 30}) {}
};

// Level 9 meets the second and third requirement in one step, so one level-up must give two events
// and two log lines. The bar then skips to the fourth map, which needs 30: level 9 reads 10/31.
TEST_F(SharedRequirement, TwoMapsOnOneLevelOpenTogether) {
    PlayerprefSave::SetLevelPower(8);
    Build();
    LevelUp();
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 3);
    EXPECT_EQ(unlocks, 2);
    EXPECT_EQ(UnlockLines(), 2);
    EXPECT_EQ(MapText(), "10/31");
}

TEST_F(MainScreen, WithEveryMapOpenThereIsNoBarAndNoUnlock) {
    PlayerprefSave::SetTotalMapCurrent(3);
    PlayerprefSave::SetLevelPower(20);
    Build();
    EXPECT_FALSE(MapBarShown());
    // A negative count must neither index the map table nor be repaired: the bar stays hidden,
    // nothing unlocks and the saved value remains -4.
    PlayerprefSave::SetTotalMapCurrent(-4);  // a damaged save reads as no next map
    LevelUp();
    EXPECT_FALSE(MapBarShown());
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), -4);
}

// The share is the level's position within the run of levels that use the same model. Model 0
// covers levels 0 to 3, so level 1 is 1/3 and level 3 is 100%, and level 4 starts model 1 at 0%.
// Model 3 has level 9 alone and reads 100%, a run with no steps to divide by. From level 10 the
// last model is reached and the bar is hidden.
TEST_F(MainScreen, TheBodyBarShowsTheShareOfTheCurrentModel) {
    Build();
    // Level, text after reaching it (empty: hidden).
    const std::vector<std::pair<int, std::string>> steps = {
        {1, "33.33%"}, {2, "66.67%"}, {3, "100%"}, {4, "0%"},   {5, "50%"},
        {6, "100%"},   {7, "0%"},     {8, "100%"}, {9, "100%"}, {10, ""}};
    EXPECT_EQ(BodyText(), "0%");
    EXPECT_TRUE(BodyBarShown());
    for (const auto& [level, text] : steps) {
        LevelUp();
        ASSERT_EQ(PlayerprefSave::LevelPower(), level);
        if (text.empty()) {
            EXPECT_FALSE(BodyBarShown()) << level;
            EXPECT_EQ(MapText(), "11/21") << "the map bar still moves";
        } else {
            EXPECT_TRUE(BodyBarShown()) << level;
            EXPECT_EQ(BodyText(), text) << level;
        }
    }
    // Hiding the bar leaves its last state in place: the fill is still full and the model index
    // still 3, as at level 9.
    EXPECT_NEAR(mainScreen->imgFillProgressBody->fillAmount(), 1.f, 1e-5f);
    EXPECT_EQ(mainScreen->modelBodyCurrent, 3);
}

// Trailing zeros are dropped too, so 0.123 gives 12.3% and not 12.30%.
TEST(BodyPercent, TwoDecimalsHalvesToEvenShortestForm) {
    EXPECT_EQ(game::BodyPercentText(0.5f), "50%");
    EXPECT_EQ(game::BodyPercentText(1.f / 3.f), "33.33%");
    EXPECT_EQ(game::BodyPercentText(0.f), "0%");
    EXPECT_EQ(game::BodyPercentText(0.123f), "12.3%");
    EXPECT_EQ(game::BodyPercentText(0.00125f), "0.12%") << "0.125 rounds to the even 0.12";
}

TEST_F(MainScreen, BoosterBarsShowWhileTheirBoosterRuns) {
    Build();
    // The bar that is switched on and off is the parent of the fill image, so the test watches the
    // parent's active flag.
    ff::GameObject& skate = *mainScreen->imgFillSkate->transform().parent()->gameObject().handle();
    ff::GameObject& magnet =
        *mainScreen->imgFillMagnet->transform().parent()->gameObject().handle();
    EXPECT_FALSE(skate.activeSelf());
    EXPECT_FALSE(magnet.activeSelf());
    mainScreen->UpdateValueFillSkate(30.f, 60.f);
    fftest::Advance(*world, 0.25f);
    EXPECT_TRUE(skate.activeSelf());
    EXPECT_NEAR(mainScreen->imgFillSkate->fillAmount(), 0.5f, 1e-5f);
    EXPECT_FALSE(magnet.activeSelf());
    mainScreen->UpdateValueFillMagnet(45.f, 60.f);
    fftest::Advance(*world, 0.25f);
    EXPECT_NEAR(mainScreen->imgFillMagnet->fillAmount(), 0.75f, 1e-5f);
    // Zero and negative values hide the bar within the call, with no frame in between. The bar is
    // shown again first so that both values have something to hide.
    for (float v : {0.f, -1.f}) {
        mainScreen->UpdateValueFillSkate(30.f, 60.f);
        mainScreen->UpdateValueFillSkate(v, 60.f);
        EXPECT_FALSE(skate.activeSelf()) << v;
    }
    mainScreen->UpdateValueFillMagnet(0.f, 60.f);
    EXPECT_FALSE(magnet.activeSelf());
}

TEST_F(MainScreen, ADelayedRewardArrivesInGameTimeAfterItsScreenIsGone) {
    Build();
    auto* resultScreen = world->CreateObject("Result");
    int rewards = 0;
    mainScreen->DelayReceiveReward([&] { ++rewards; }, 1.3f);
    // An empty callback is accepted, and its delay runs out without effect.
    mainScreen->DelayReceiveReward(nullptr, 1.3f);
    resultScreen->SetActive(false);
    world->Destroy(resultScreen);
    fftest::Advance(*world, 1.25f);
    EXPECT_EQ(rewards, 0);
    fftest::Advance(*world, 0.1f);
    EXPECT_EQ(rewards, 1);

    // At half speed the 1.3 s of game time last 2.6 s. After 2.5 s only 1.25 s of game time have
    // passed, and after 2.7 s it is 1.35 s.
    world->time().timeScale = 0.5f;  // the boxing slow motion
    mainScreen->DelayReceiveReward([&] { ++rewards; }, 1.3f);
    fftest::Advance(*world, 2.5f);
    EXPECT_EQ(rewards, 1);
    fftest::Advance(*world, 0.2f);
    EXPECT_EQ(rewards, 2);
}

// The checks fall 0.25, 0.52, 0.67, 0.97 and 1.32 s after the call: covering, step run at full
// cover, held, uncovering, switched off. The step has to run under full cover so that the change
// behind it is not seen.
TEST_F(MainScreen, TheFadeCoversRunsTheStepAndUncovers) {
    Build();
    ff::ui::CanvasGroup& overlay = *mainScreen->fadeChangeStatus;
    int steps = 0;
    mainScreen->Fade([&] { ++steps; });
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    EXPECT_EQ(overlay.alpha(), 0.f);
    fftest::Advance(*world, 0.25f);
    EXPECT_GT(overlay.alpha(), 0.5f);
    EXPECT_EQ(steps, 0);
    fftest::Advance(*world, 0.27f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(overlay.alpha(), 1.f);
    fftest::Advance(*world, 0.15f);
    EXPECT_EQ(overlay.alpha(), 1.f) << "held for 0.2 s";
    fftest::Advance(*world, 0.3f);
    EXPECT_LT(overlay.alpha(), 1.f);
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    fftest::Advance(*world, 0.35f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_EQ(steps, 1);

    mainScreen->fadeChangeStatus = nullptr;
    mainScreen->Fade([&] { ++steps; });
    EXPECT_EQ(steps, 2) << "no overlay: the step runs at once";
}

// The second call arrives while the first toast is moving and swaps the text without restarting
// the motion. The toast therefore ends about 1.57 s after the first call, at height 1200,
// transparent and with its flag cleared, and that cleared flag lets the next call start a new one.
TEST_F(MainScreen, ASecondToastReplacesTheTextOfTheMovingOne) {
    Build();
    auto* toast = noti->txtDes->gameObject().GetComponent<ff::ui::UIElement>();
    noti->ShowNoti("Not enough gem!");
    EXPECT_EQ(toast->canvasPosition(), glm::vec2(540.f, 900.f));
    EXPECT_EQ(noti->txtDes->color, glm::vec4(1.f));
    fftest::Advance(*world, 0.5f);
    const glm::vec2 midway = toast->canvasPosition();
    noti->ShowNoti("Ads not available!");
    EXPECT_EQ(noti->txtDes->text, "Ads not available!");
    Frames(1);
    EXPECT_GT(toast->canvasPosition().y, midway.y) << "the same toast moves on";
    fftest::Advance(*world, 0.6f);
    EXPECT_LT(noti->txtDes->color.w, 1.f) << "fading after 1 s";
    fftest::Advance(*world, 0.45f);
    EXPECT_FALSE(noti->isShowNoti);
    EXPECT_EQ(toast->canvasPosition(), glm::vec2(540.f, 1200.f));
    EXPECT_EQ(noti->txtDes->color.w, 0.f);
    noti->ShowNoti("Ads not available!");
    EXPECT_TRUE(noti->isShowNoti) << "a new toast after the last one ended";
    EXPECT_EQ(noti->txtDes->color.w, 1.f);
}

}  // namespace
