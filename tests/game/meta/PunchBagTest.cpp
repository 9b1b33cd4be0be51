#include "engine/platform/SimulatedAdNetwork.h"
#include "game/meta/SandBagRv.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetworkManager.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using game::PlayerprefSave;

// Outlives the world, which its adapter uses until the last object is gone.
struct AdvertNetwork {
    ff::SimulatedAdNetwork network{
        {.latencySeconds = 0.2, .showSeconds = 1.0, .rewardSeconds = 0.8}};
};

// The zone beside the player with its stands, and the advert facade on a network that pays
// 1.2 s after the request.
class PunchBag : private AdvertNetwork, public fftest::PlayerTest {
  protected:
    PunchBag() {
        world->SetService<ff::AdNetwork>(&network);
        world->AddSystem(ff::Phase::EndOfFrame, &network);
    }

    void Start(float energyOfLevel) {
        game::GameTables tables = fftest::PlayerTables();
        tables.dataGame.Exercise[0].Energy = energyOfLevel;
        data = std::make_unique<game::Datamanager>(tables);
        BuildScene();
        world->Build([&] {
            ff::GameObject* ads = world->CreateObject("AdManager");
            ads->AddComponent<game::AdNetworkManager>();
            ads->AddComponent<game::AdManager>();
            ff::GameObject* zone = world->CreateObject("Zone");
            zone->transform().SetPosition({3.f, 0.f, 0.f});
            bag = zone->AddComponent<game::SandBagRv>();
            bag->posIn = Point("In", {3.f, 0.f, 0.f});
            bag->posOut = Point("Out", {3.f, 0.f, -4.f});
            bag->objIconAds = Point("Badge", {3.f, 3.f, 1.f});
            bag->objtime = Point("Time", {});
            bag->objtime->SetActive(false);
        });
        Frames(80);
    }
    ff::Handle<ff::GameObject> Point(const std::string& name, glm::vec3 at) {
        ff::GameObject* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        return o->handle();
    }
    // Enters the zone, stands still and watches the advert to its reward.
    void StartPunching() {
        bag->OnTriggerEnter(*avatar.root);
        ASSERT_TRUE(avatar.controller->areaAction);
        avatar.controller->areaAction();
        fftest::Advance(*world, 1.5f);
        ASSERT_TRUE(bag->punching());
    }
    // Taps once every `frames` frames for `seconds`.
    void Tap(int frames, float seconds) {
        const int total = static_cast<int>(seconds * 60.f);
        for (int f = 0; f < total; ++f) {
            if (f % frames == 0) {
                world->input().MouseButton(0, true);
            }
            Frames(1);
            world->input().MouseButton(0, false);
        }
    }

    game::SandBagRv* bag = nullptr;
};

// Taps every 2 frames for 3 s count once per 0.3 s: 10 punches, two power levels; each pays a
// fifth of the level's energy but at least 1.
class PunchBagPays : public PunchBag,
                     public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(PunchBagPays, TapsCountEveryThreeTenthsAndEveryFifthPunchGivesAPowerLevel) {
    const auto [energyOfLevel, perPunch] = GetParam();
    Start(energyOfLevel);
    StartPunching();
    EXPECT_TRUE(avatar.move->lockMove);
    EXPECT_TRUE(bag->objtime->activeSelf());
    EXPECT_FALSE(bag->objIconAds->activeSelf());
    const float energy = PlayerprefSave::Energy();
    Tap(2, 3.f);
    EXPECT_FLOAT_EQ(bag->energyReward, perPunch);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), energy + 10.f * perPunch);
    EXPECT_EQ(PlayerprefSave::LevelPower(), 2);
}

INSTANTIATE_TEST_SUITE_P(LevelEnergy, PunchBagPays,
                         ::testing::Values(std::pair{100.f, 20.f}, std::pair{3.f, 1.f}));

// The punching ends a little before its 30 s, with the player put outside; entering the zone
// meanwhile offers nothing.
TEST_F(PunchBag, ThePunchingEndsByItselfAndArmsNoSecondOffer) {
    Start(100.f);
    StartPunching();
    bag->OnTriggerEnter(*avatar.root);
    EXPECT_FALSE(avatar.controller->areaAction) << "no offer while punching";
    fftest::Advance(*world, 28.5f);
    EXPECT_TRUE(bag->punching());
    fftest::Advance(*world, 0.6f);
    EXPECT_FALSE(bag->punching());
    EXPECT_FALSE(avatar.move->lockMove);
    EXPECT_FALSE(bag->objtime->activeSelf());
    EXPECT_TRUE(bag->objIconAds->activeSelf());
    EXPECT_EQ(avatar.root->transform().position(), bag->posOut->transform().position());
}

}  // namespace
