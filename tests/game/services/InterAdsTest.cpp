/*
 * Checks how InterAdsManager spaces interstitials in time, with a badge that counts down the last
 * seconds of roaming. The scene supplies the badge and its text; tests let time pass, change the
 * activity or ask for a back advert. Whether an advert was requested is read from the analytics
 * events, not from the screen.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/InterAdsManager.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <string>
#include <vector>

namespace {

using fftest::Advance;
using game::StatusAction;

class InterAds : public fftest::WorldFixture {
  protected:
    InterAds() {
        BuildScene([&] {
            pacing = world->CreateObject("InterAds")->AddComponent<game::InterAdsManager>();
            auto* badge = Element("Badge", nullptr);
            Part<ff::ui::Image>("Fill", &badge->gameObject());
            badgeText = Part<ff::ui::Text>("Text", &badge->gameObject());
            pacing->objAds = badge->gameObject().handle();
        });
        Frames(1);
    }
    // The positions of the interstitials requested so far.
    std::vector<std::string> Requested() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events()) {
            if (e.name == "inter_ads") {
                // The position is taken as the first parameter; at() throws if an event has none.
                out.push_back(e.params.at(0).second);
            }
        }
        return out;
    }
    bool BadgeShown() const { return pacing->objAds->activeSelf(); }

    game::InterAdsManager* pacing = nullptr;
    ff::ui::Text* badgeText = nullptr;
};

TEST_F(InterAds, RoamingCountsTheBadgeDownAndShowsThePlayInterstitialAtSixtySeconds) {
    // Hidden at 54.9 s, the badge is up at 55.1 s with 4.9 s left, cut to "4". At 59.8 s the
    // remaining 0.2 s read "0", and the request follows at 60 s.
    Advance(*world, 54.9f);
    EXPECT_FALSE(BadgeShown());
    Advance(*world, 0.2f);
    ASSERT_TRUE(BadgeShown());
    EXPECT_EQ(badgeText->text, "4");
    Advance(*world, 4.7f);
    EXPECT_EQ(badgeText->text, "0");
    EXPECT_TRUE(Requested().empty());
    Advance(*world, 0.2f);
    EXPECT_EQ(Requested(), std::vector<std::string>{"inter play"});
    Frames(1);
    EXPECT_FALSE(BadgeShown());
    EXPECT_NEAR(pacing->timeTempAdsPlay, 60.f, 0.5f);
}

TEST_F(InterAds, TrainingFreezesThePlayTimerAndHidesTheBadge) {
    Advance(*world, 58.f);
    EXPECT_TRUE(BadgeShown());
    gm->ChangeStatus(StatusAction::Train, nullptr);
    Advance(*world, 20.f);
    EXPECT_FALSE(BadgeShown());
    // After 58 of 60 s, 2 s are left, and 20 s of training take nothing off.
    EXPECT_NEAR(pacing->timeTempAdsPlay, 2.f, 0.05f);
    gm->ChangeStatus(StatusAction::Free, nullptr);
    Frames(1);
    EXPECT_TRUE(BadgeShown());
}

TEST_F(InterAds, ABackRequestWaitsForItsOwnTimerAndEveryShowRestartsThemAll) {
    Advance(*world, 24.f);
    pacing->ShowInterShopBack();
    pacing->ShowInterDailyBack();
    EXPECT_TRUE(Requested().empty()) << "25 s after start";
    // Now 25.5 s have passed: enough for daily's 25 s, short of training's 30 s.
    Advance(*world, 1.5f);
    pacing->ShowInterTrainingBack();
    EXPECT_TRUE(Requested().empty()) << "30 s for training";
    pacing->ShowInterDailyBack();
    EXPECT_EQ(Requested(), std::vector<std::string>{"inter daily back"});
    EXPECT_FLOAT_EQ(pacing->timeTempAdsPlay, 60.f) << "the play timer restarts too";
    Advance(*world, 2.f);
    pacing->ShowInterShopBack();
    EXPECT_EQ(Requested().size(), 1u) << "closing the shop again within 25 s";
}

}  // namespace
