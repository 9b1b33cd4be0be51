/*
 * Drives gems, energy and power through UIController and checks the stored values, the counter
 * texts, the analytics and the canvases. The fixture builds level tables of a chosen size, tells
 * PlayerprefSave how many rows there are, and wires three counters to texts under one Hud object.
 * The tests then call an update or change the GameManager's status and read the result without
 * running another frame, so every effect has to happen within the call itself.
 */
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/screens/UIController.h"
#include "game/screens/WalletCounters.h"

#include "tests/game/core/GameFixture.h"

#include <array>
#include <limits>

namespace {

using game::PlayerprefSave;

// Tables with `rows` levels whose power is level + 1.
game::GameTables SmallTables(int rows) {
    game::GameTables t;
    for (int i = 0; i < rows; ++i) {
        t.dataGame.Exercise.push_back(
            game::DataUpgrade{static_cast<float>(i + 1), 10.f * (i + 1), 1.f, 0, 5.f});
    }
    // The last row breaks the level + 1 pattern so that reaching it is visible as "1,5K" on the
    // counter. It needs at least one row, since back() on an empty vector is undefined.
    t.dataGame.Exercise.back().Power = 1500.f;
    t.dataEmoji.resize(game::kFaceRequiredCount);
    return t;
}

class Wallet : public fftest::GameFixture {
  protected:
    explicit Wallet(int rows = 60) : data(SmallTables(rows)) {
        // Reads of the level are capped by this count, so it has to match the tables: 60 rows
        // allow levels 0 to 59.
        PlayerprefSave::SetLevelRowCount(rows);
        world->Build([&] {
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            ui = world->CreateObject("UI")->AddComponent<game::UIController>();
            auto* hud = world->CreateObject("Hud");
            // Kept as a handle so that a test can hide and show all three counters at once through
            // their parent.
            hud_ = hud->handle();
            auto* energyText = world->CreateObject("TxtEnergy", hud)->AddComponent<ff::ui::Text>();
            auto* gemText = world->CreateObject("TxtGem", hud)->AddComponent<ff::ui::Text>();
            auto* powerText = world->CreateObject("TxtPower", hud)->AddComponent<ff::ui::Text>();
            energy = hud->AddComponent<game::EnergyManager>();
            energy->txtEnergy = energyText->handle<ff::ui::Text>();
            gem = hud->AddComponent<game::GemManager>();
            gem->txtGem = gemText->handle<ff::ui::Text>();
            power = hud->AddComponent<game::PowerManager>();
            power->txtPower = powerText->handle<ff::ui::Text>();
        });
        Frames(1);
    }
    std::vector<std::string> LevelEvents() const {
        std::vector<std::string> out;
        for (const auto& n : analytics->Names()) {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test.
            if (n.rfind("levelpower", 0) == 0) {
                out.push_back(n);
            }
        }
        return out;
    }

    game::Datamanager data;
    game::GameManager* gm = nullptr;
    game::UIController* ui = nullptr;
    game::EnergyManager* energy = nullptr;
    game::GemManager* gem = nullptr;
    game::PowerManager* power = nullptr;
    ff::Handle<ff::GameObject> hud_;
};

TEST_F(Wallet, WritesTheStoreAndTheCountersRedrawShortened) {
    ui->UpdateGem(1500);
    EXPECT_EQ(PlayerprefSave::Gem(), 1500);
    EXPECT_EQ(gem->txtGem->text, "1,5K");
    const float before = PlayerprefSave::Energy();
    // Takes five more than is there, so the result is -5 whatever amount the wallet started with.
    ui->UpdateEnergy(-(before + 5.f));
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), -5.f) << "the wallet itself has no lower bound";
    EXPECT_EQ(energy->txtEnergy->text, "-5");
    // Level 0 plus 3 is level 3, whose row holds power 4.
    ui->UpdatePower(3);
    EXPECT_EQ(power->txtPower->text, "4") << "the power of the level, not the level number";
}

// The sum stops at the limits of int instead of overflowing: kMax - 5 plus 10 gives kMax, and kMin
// + 5 minus 10 gives kMin. The third case shows that a full wallet can still be spent from.
TEST_F(Wallet, GemsStopAtTheEndsOfTheStoredRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::array<std::array<int, 3>, 4> cases = {{
        {kMax - 5, 10, kMax},
        {kMax, 1, kMax},
        {kMax, -1, kMax - 1},
        {kMin + 5, -10, kMin},
    }};
    for (const auto& [stored, delta, expected] : cases) {
        PlayerprefSave::SetGem(stored);
        ui->UpdateGem(delta);
        EXPECT_EQ(PlayerprefSave::Gem(), expected) << stored << " + " << delta;
    }
}

// The gain arrives while the counter is inactive and its text stays old. Showing it again must
// refresh the text by itself, as no second gain follows.
TEST_F(Wallet, AHiddenCounterShowsTheRightAmountWhenShownAgain) {
    hud_->SetActive(false);
    ui->UpdateGem(7);
    EXPECT_NE(gem->txtGem->text, "7");
    hud_->SetActive(true);
    EXPECT_EQ(gem->txtGem->text, "7");
}

TEST_F(Wallet, LevelPowerAnalyticsAtTheReportedLevels) {
    const std::pair<int, const char*> steps[] = {{9, "levelpower10"}, {49, "levelpower50"}};
    for (auto [from, expected] : steps) {
        PlayerprefSave::SetLevelPower(from);
        // Dropping the earlier events leaves only those caused by the single step below, here from
        // 9 to 10 or from 49 to 50.
        analytics->Clear();
        ui->UpdatePower(1);
        EXPECT_EQ(LevelEvents(), (std::vector<std::string>{expected}));
    }
    for (int from : {50, 39, 58, 69}) {
        PlayerprefSave::SetLevelPower(from);
        analytics->Clear();
        ui->UpdatePower(1);
        EXPECT_TRUE(LevelEvents().empty()) << from + 1;
    }
    // The rule is asked directly as well, because levels 100 and 150 lie beyond the 60 rows and
    // cannot be read back through the wallet.
    for (int level : {10, 20, 30, 50, 100, 150}) {
        EXPECT_TRUE(game::IsReportedLevel(level)) << level;
    }
    for (int level : {40, 60, 70, 0, 49}) {
        EXPECT_FALSE(game::IsReportedLevel(level)) << level;
    }
}

// The store goes from 59 to 60 while LevelPower() caps the read at the last row, 59. The counter
// follows the capped level and shows that row's 1500.
TEST_F(Wallet, AtTheLastRowTheStoredLevelGrowsButReadsStay) {
    PlayerprefSave::SetLevelPower(59);
    ui->UpdatePower(1);
    EXPECT_EQ(store.GetInt("LevelPower", 0), 60);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 59);
    EXPECT_EQ(power->txtPower->text, "1,5K");
}

TEST_F(Wallet, TestButtonsWorkOnlyInTestMode) {
    const float e0 = PlayerprefSave::Energy();
    energy->OnClickTest();
    gem->OnClickTest();
    power->OnClickTest();
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), e0);
    EXPECT_EQ(PlayerprefSave::Gem(), 0);
    // The same three clicks that changed nothing above now add 100000 energy, 100 gems and one
    // level.
    gm->isTest = true;
    int levelChanges = 0;
    struct Counter : ff::Component {
        int* n = nullptr;
        void On() { ++*n; }
    };
    auto* c = world->CreateObject("c")->AddComponent<Counter>();
    // The listener counts into a local of the test, so the pointer has to be set before any event
    // can reach On.
    c->n = &levelChanges;
    game::EventDispatcher::Instance(*world).RegisterListener(
        game::Callback<game::EventID::OnChangeLevelPower>::Bind(c, &Counter::On));
    energy->OnClickTest();
    gem->OnClickTest();
    power->OnClickTest();
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), e0 + 100000.f);
    EXPECT_EQ(PlayerprefSave::Gem(), 100);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 1);
    // Only one of the three buttons changes the level, so three clicks raise a single event.
    EXPECT_EQ(levelChanges, 1);
}

TEST_F(Wallet, CanvasesFollowTheActivity) {
    auto make = [&](const char* name) {
        auto* o = world->CreateObject(name);
        // Starting hidden means that an object found active later was switched on by a status
        // change.
        o->SetActive(false);
        return o->handle();
    };
    ui->CanvasMain = make("Main");
    ui->objMain = make("objMain");
    ui->btnShop = make("btnShop");
    ui->CanvasTraining = make("Training");
    ui->CanvasIO = make("IO");
    ui->CanvasBoxing = make("Boxing");
    ui->CanvasSlap = make("Slap");
    ui->CanvasSumo = make("Sumo");
    ui->CanvasFreeForAll = make("FreeForAll");
    using S = game::StatusAction;
    gm->ChangeStatus(S::Free, {});
    EXPECT_TRUE(ui->CanvasMain->activeSelf() && ui->objMain->activeSelf() &&
                ui->btnShop->activeSelf());
    gm->ChangeStatus(S::Train, {});
    EXPECT_TRUE(ui->CanvasTraining->activeSelf());
    EXPECT_FALSE(ui->btnShop->activeSelf());
    EXPECT_TRUE(ui->CanvasMain->activeSelf()) << "the main canvas stays for training";
    gm->ChangeStatus(S::Free, {});
    EXPECT_FALSE(ui->CanvasTraining->activeSelf());
    // Switched on by hand, so that its being off after the change proves that entering IO hides
    // the other activities' canvases.
    ui->CanvasBoxing->SetActive(true);
    gm->ChangeStatus(S::IO, {});
    EXPECT_TRUE(ui->CanvasIO->activeSelf());
    EXPECT_FALSE(ui->CanvasBoxing->activeSelf());
    EXPECT_FALSE(ui->objMain->activeSelf());
    // Passing through Free brings objMain back, so the check after Sumo sees it hidden anew and
    // not left over from IO.
    gm->ChangeStatus(S::Free, {});
    gm->ChangeStatus(S::Sumo, {});
    EXPECT_TRUE(ui->CanvasSumo->activeSelf());
    EXPECT_FALSE(ui->objMain->activeSelf());
    gm->ChangeStatus(S::BossFight, {});
    EXPECT_TRUE(ui->CanvasSumo->activeSelf()) << "boss fights change no canvas";
}

}  // namespace
