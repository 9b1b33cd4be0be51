/*
 * Drives the training screen through opening, offers and closing, and reads the results from its
 * labels, the saved energy, the analytics names and the toast. Each test builds a closed screen
 * and later opens it; simulated time then runs the adverts and the free-energy bubble. A reward is
 * paid when its advert has finished, so the tests advance 0.6 s between a button and the check of
 * the energy. The bubble depends on two clocks, the time since the screen opened and the game's
 * TimePlay.
 */
#include "game/core/EventDispatcher.h"
#include "game/training/UIControllerTrain.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using game::PlayerprefSave;
using game::StatusAction;

class TrainingScreen : public fftest::WorldFixture {
  protected:
    TrainingScreen() : WorldFixture(fftest::WorldTables(200, {0, 9, 20})) {}
    // Wires the screen's parts by hand. The popup, the bubble and finally the whole canvas are
    // switched off, so a test starts with the screen closed.
    void Build() {
        BuildScene([&] {
            auto* canvas = ff::ui::CreateCanvas(*world, "CanvasTraining");
            ff::GameObject* root = &canvas->gameObject();
            ui->CanvasTraining = root->handle();
            screen_ = root->AddComponent<game::UIControllerTrain>();
            auto* popup = Element("PopupMoreEnergy", root);
            screen_->popupMoreEnergy = popup->gameObject().handle();
            screen_->txtEnergy =
                Part<ff::ui::Text>("TxtEnergy", &popup->gameObject())->handle<ff::ui::Text>();
            popup->gameObject().SetActive(false);
            screen_->txtCostEnergy = Part<ff::ui::Text>("TxtCost", root)->handle<ff::ui::Text>();
            screen_->objTapToSpeed = Element("TapHint", root)->gameObject().handle();
            auto* bubble = Element("FreeEnergy", root);
            screen_->freeEnergy = bubble->handle<ff::ui::UIElement>();
            screen_->txtEnergyBooster =
                Part<ff::ui::Text>("TxtBooster", &bubble->gameObject())->handle<ff::ui::Text>();
            bubble->gameObject().SetActive(false);
            // The bubble flies from x -100 through the middle point to x 1180; the crossing test
            // expects it near (540, 1300) at half time.
            for (glm::vec2 at :
                 {glm::vec2(-100.f, 1500.f), glm::vec2(540.f, 1300.f), glm::vec2(1180.f, 1500.f)}) {
                screen_->posRandom.push_back(
                    Element("Path", root, at)->handle<ff::ui::UIElement>());
            }
            screen_->autoTap = Element("AutoTap", root)->gameObject().handle();
            root->SetActive(false);
            counter = world->CreateObject("StatusCounter")->AddComponent<StatusListener>();
        });
        LoadAds();
    }
    void Open() {
        ui->CanvasTraining->SetActive(true);
        Frames(1);
    }
    bool Shown(const ff::Handle<ff::GameObject>& o) const { return o->activeSelf(); }
    bool BubbleShown() const { return screen_->freeEnergy->gameObject().activeSelf(); }

    // Counts the announced activity changes, which tells a call that did nothing from one that set
    // the same status again.
    struct StatusListener : ff::Component {
        int heard = 0;
        void OnEnable() override {
            game::RegisterListener<game::EventID::OnChangeStatusAction>(*this,
                                                                        &StatusListener::Heard);
        }
        void Heard(const game::MesssageChangeStatusAction&) { ++heard; }
    };

    game::UIControllerTrain* screen_ = nullptr;
    StatusListener* counter = nullptr;
};

TEST_F(TrainingScreen, TheCostLabelAndTheTapHintFollowTheLevelAndTheWallet) {
    Build();
    // The costs in these tests fit 10 energy times the level power plus one: 10 at 0, 990 at 98
    // and 1000 at 99.
    PlayerprefSave::SetLevelPower(98);  // a repetition costs 990
    Open();
    EXPECT_EQ(screen_->txtCostEnergy->text, "Cost: 990");
    EXPECT_FALSE(Shown(screen_->objTapToSpeed)) << "2000 energy covers one repetition";
    // 2000 - 1020 leaves 980, ten short of a repetition, so the hint asks for taps. The 10 added
    // next makes 990, and having exactly the cost counts as enough.
    ui->UpdateEnergy(-1020.f);
    Frames(1);
    EXPECT_TRUE(Shown(screen_->objTapToSpeed));
    ui->UpdateEnergy(10.f);  // exactly the cost
    Frames(1);
    EXPECT_FALSE(Shown(screen_->objTapToSpeed));
    ui->UpdatePower(1);
    // The event rewrites the label at once, before a frame has run, while the hint is checked
    // after one. The 990 energy left no longer covers the new cost of 1000.
    game::EventDispatcher::Instance(*world).PostEvent<game::EventID::OnChangeLevelPower>();
    EXPECT_EQ(screen_->txtCostEnergy->text, "Cost: 1K");
    Frames(1);
    EXPECT_TRUE(Shown(screen_->objTapToSpeed));
    ui->CanvasTraining->SetActive(false);
    EXPECT_FALSE(Shown(screen_->objTapToSpeed)) << "hidden with the screen";
}

TEST_F(TrainingScreen, TheMoreEnergyOfferPaysOnAWatchedAdvert) {
    Build();
    Open();
    screen_->ShowPopupMoreEnergy(100.f);
    EXPECT_TRUE(Shown(screen_->popupMoreEnergy));
    EXPECT_EQ(screen_->txtEnergy->text, "Get 100");
    const float before = PlayerprefSave::Energy();
    screen_->ButtonMoreEnergy();
    fftest::Advance(*world, 0.6f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), before + 100.f);
    EXPECT_FALSE(Shown(screen_->popupMoreEnergy));
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"rv_more_energy"});
    EXPECT_EQ(Toast(), "");

    network.SetOffline(true);
    screen_->ShowPopupMoreEnergy(100.f);
    screen_->ButtonMoreEnergy();
    fftest::Advance(*world, 0.6f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), before + 100.f) << "a failed advert pays nothing";
    EXPECT_TRUE(Shown(screen_->popupMoreEnergy));
    EXPECT_EQ(Toast(), "Ads not available!");
}

TEST_F(TrainingScreen, DecliningTheOfferEndsTheTrainingLikeTheEndButton) {
    Build();
    // Nobody is training yet, so the call must not announce a change to the free status the player
    // already has.
    screen_->EndTrain();
    EXPECT_EQ(counter->heard, 0) << "no training to end";
    gm->ChangeStatus(StatusAction::Train, nullptr);
    Open();
    screen_->ShowPopupMoreEnergy(100.f);
    screen_->BtnNothankMoreEnegy();
    EXPECT_FALSE(Shown(screen_->popupMoreEnergy));
    EXPECT_EQ(gm->Status(), StatusAction::Free);
    // One change into the training and one out of it. Declining has already ended the training, so
    // the further EndTrain below adds none.
    EXPECT_EQ(counter->heard, 2);
    EXPECT_FALSE(ui->CanvasTraining->activeSelf());
    screen_->EndTrain();
    EXPECT_EQ(counter->heard, 2);
}

TEST_F(TrainingScreen, TheFreeEnergyBubbleComesAfterTenSecondsOnceTheGameHasRun45) {
    Build();
    // The bubble is decided on 10 s after opening, when TimePlay will have reached about 46 and so
    // passed the 45 it needs.
    gm->TimePlay = 36.f;
    Open();
    fftest::Advance(*world, 9.9f);
    EXPECT_FALSE(BubbleShown());
    fftest::Advance(*world, 0.15f);
    ASSERT_TRUE(BubbleShown());
    EXPECT_EQ(screen_->txtEnergyBooster->text, "+300") << "30 times the cost of 10";
    EXPECT_FLOAT_EQ(screen_->EnergyBoosterFree, 300.f);
    fftest::Advance(*world, 10.f);
    const glm::vec2 middle = screen_->freeEnergy->canvasPosition();
    EXPECT_LT(glm::distance(middle, glm::vec2(540.f, 1300.f)), 60.f) << "halfway along its path";
    fftest::Advance(*world, 10.f);
    EXPECT_FALSE(BubbleShown()) << "a 20 s crossing";
    // The crossing ended about 30 s after opening, so the next bubble is due at about 50 s: still
    // hidden at 49.85, shown at 50.15.
    fftest::Advance(*world, 19.8f);
    EXPECT_FALSE(BubbleShown());
    fftest::Advance(*world, 0.3f);
    EXPECT_TRUE(BubbleShown()) << "then every 20 s after a crossing";
    EXPECT_EQ(screen_->freeEnergy->transform().localScale(), glm::vec3(1.f));

    const float before = PlayerprefSave::Energy();
    screen_->ButtonFreeEnergy();
    // Taking the bubble shrinks it to nothing instead of switching it off, so its flight goes on.
    // The showing of a new bubble therefore has to restore the scale to 1, as checked above.
    EXPECT_EQ(screen_->freeEnergy->transform().localScale(), glm::vec3(0.f));
    EXPECT_TRUE(BubbleShown()) << "still flying, unseen";
    fftest::Advance(*world, 0.6f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), before + 300.f);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"rv_free_energy"});
}

TEST_F(TrainingScreen, BeforeFortyFiveSecondsOfPlayTheBubbleIsGivenUp) {
    Build();
    Open();
    fftest::Advance(*world, 60.f);
    EXPECT_FALSE(BubbleShown());
    // TimePlay was still too low when the 10 s were up, and that decision is final: closing and
    // opening the same screen does not start the wait again, though the game has now run long
    // enough.
    ui->CanvasTraining->SetActive(false);
    Frames(1);
    Open();
    fftest::Advance(*world, 30.f);
    EXPECT_GE(gm->TimePlay, 45.f);
    EXPECT_FALSE(BubbleShown()) << "not while this screen exists";
}

TEST_F(TrainingScreen, FailedAdvertsOfTheBubbleAndTheAutoTapToast) {
    Build();
    Open();
    network.SetOffline(true);
    const float before = PlayerprefSave::Energy();
    // No bubble has appeared to set the amount, so the test sets it.
    screen_->EnergyBoosterFree = 300.f;
    screen_->ButtonFreeEnergy();
    EXPECT_EQ(Toast(), "Ads not available!");
    // Gives the first toast time to finish, so that the same text below comes from the auto-tap
    // button.
    fftest::Advance(*world, 2.f);
    screen_->ButtonAutoTap();
    EXPECT_EQ(screen_->autoTap->transform().localScale(), glm::vec3(0.f));
    EXPECT_EQ(Toast(), "Ads not available!");
    network.SetOffline(false);
    ads->adNetwork->LoadRewardedAd();  // as the reconnect watcher does
    LoadAds();
    screen_->ButtonAutoTap();
    fftest::Advance(*world, 0.6f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), before) << "the auto-tap advert grants nothing";
    // A failed advert is logged too, which makes three names for three presses. The auto-tap uses
    // the same name as the more-energy offer.
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"rv_free_energy", "rv_more_energy", "rv_more_energy"}));
}

}  // namespace
