/*
 * Takes the chest and map-unlock offers through their buttons, from showing the popup to the paid
 * reward. Adverts are loaded up front where one should succeed, and the network is offline where
 * it should fail. The tests then let time pass, since the reward arrives after the advert or the
 * energy flight and not within the press. Results are read from the saved values, the popup's
 * state and the main screen.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/EventDispatcher.h"
#include "game/level/OfferPopups.h"
#include "game/meta/PopupRvOffer.h"
#include "game/meta/PopupRvUnlockMap.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::PlayerprefSave;

class Offers : public fftest::WorldFixture {
  protected:
    void Build() {
        BuildScene([&] {
            world->CreateObject("Singleton - EventDispatcher")
                ->AddComponent<game::EventDispatcher>();
            game::BuildOfferPopups(*world, *ui);
        });
        Frames(1);
    }
    // The extra frame lets the newly shown popup settle before its buttons and texts are read.
    void Show(const ff::Handle<ff::GameObject>& popup) {
        popup->SetActive(true);
        Frames(1);
    }
    // Tells which of the two chest buttons is on offer, since a button that cannot be found counts
    // as not shown.
    bool Shown(const std::string& button) const {
        return ff::ui::FindButton(*world, button) != nullptr;
    }
    bool Press(const std::string& button) { return ff::ui::ClickButton(*world, button); }
};

// Energy of level 0 is 10 in these tables: the chest holds 50 times that.
TEST_F(Offers, TheChestIsFreeOnceThenCostsAnAdvertAndEachPaysItsEnergyOnce) {
    Build();
    LoadAds();
    const float start = PlayerprefSave::Energy();
    Show(mainScreen->popupRvChest);
    EXPECT_TRUE(Shown("BtnFreeChest"));
    EXPECT_FALSE(Shown("BtnClaimChest"));
    EXPECT_EQ(mainScreen->popupRvChest->GetComponent<game::PopupRvChest>()->txtReward->text,
              "Get 500");
    ASSERT_TRUE(Press("BtnFreeChest"));
    EXPECT_FALSE(mainScreen->popupRvChest->activeSelf());
    fftest::Advance(*world, 2.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start + 500.f) << "paid when the flight landed";
    EXPECT_EQ(PlayerprefSave::TimesReceivedRvChest(), 1);

    Show(mainScreen->popupRvChest);
    EXPECT_FALSE(Shown("BtnFreeChest")) << "the free chest is used";
    ASSERT_TRUE(Press("BtnClaimChest"));
    // Closed before the advert answers: the watched advert still pays, once.
    Press("BtnNothanksChest");
    game::PopupRvChest* chest = mainScreen->popupRvChest->GetComponent<game::PopupRvChest>();
    chest->Claim();  // ignored while the first advert is out
    fftest::Advance(*world, 3.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start + 1000.f);
    EXPECT_EQ(PlayerprefSave::TimesReceivedRvChest(), 2);
    EXPECT_FALSE(mainScreen->popupRvChest->activeSelf());
}

TEST_F(Offers, AFailedAdvertSaysSoAndLeavesTheOfferAsItWas) {
    // One chest already received means the free one is used up, so the popup opens with the advert
    // button.
    PlayerprefSave::SetTimesReceivedRvChest(1);
    network.SetOffline(true);
    Build();
    const float start = PlayerprefSave::Energy();
    Show(mainScreen->popupRvChest);
    ASSERT_TRUE(Press("BtnClaimChest"));
    fftest::Advance(*world, 0.5f);
    EXPECT_EQ(Toast(), "Ads not available!");
    EXPECT_TRUE(mainScreen->popupRvChest->activeSelf());
    // The count and the energy change with the reward and not with the press, so a failed advert
    // leaves both alone and the popup open for another try.
    EXPECT_EQ(PlayerprefSave::TimesReceivedRvChest(), 1);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start);
}

// Maps need levels 0, 9 and 20: at level 0 the offer opens the second map at once.
TEST_F(Offers, TheMapUnlockOpensTheNextMapBelowItsLevelAndStopsAtTheLast) {
    PlayerprefSave::SetTotalMapCurrent(1);
    Build();
    LoadAds();
    Show(mainScreen->popupRvUnlockMap);
    auto* offer = mainScreen->popupRvUnlockMap->GetComponent<game::PopupRvUnlockMap>();
    // The second map needs level 9, shown as 10 because displayed levels start at one. In the same
    // way the bar later reads 1/21 for level 0 against 20.
    EXPECT_EQ(offer->txtPowerRequire->text, "Reach 10");
    ASSERT_TRUE(Press("BtnClaimUnlockMap"));
    fftest::Advance(*world, 1.f);
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 2);
    EXPECT_EQ(mainScreen->txtProgress->text, "1/21") << "the bar counts toward the next map";
    EXPECT_TRUE(log->Contains(" PlayerprefSave.TotalMapCurrent: 2"));

    PlayerprefSave::SetTotalMapCurrent(3);  // every map open
    Show(mainScreen->popupRvUnlockMap);
    // Called directly, so the limit is tested on the unlock itself and not on whether a button is
    // shown: three of three maps are open and the count must not reach 4.
    offer->UnlockMap();
    fftest::Advance(*world, 1.f);
    EXPECT_EQ(PlayerprefSave::TotalMapCurrent(), 3);
}

}  // namespace
