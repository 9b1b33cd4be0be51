/*
 * Runs the advert facade and its adapter against a simulated network and checks when rewards,
 * completions, pauses and sound changes happen. Both components sit on one object; tests ask
 * AdManager to show adverts and the adapter what is loaded, while the network advances with the
 * world's frames. The expected moments add up from the configured times: an advert is ready about
 * 0.4 s after start, closes 1 s after it is shown, and a reward is paid 0.3 s after the close. A
 * log sink shared by the tests' checks reveals steps that have no other visible result.
 */
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "game/core/PlayerprefSave.h"
#include "game/services/AdCard.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/CheckInternetReconnect.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/core/GameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using fftest::Advance;

// The facade and its adapter on a simulated network that answers after 0.2 s; a shown advert
// closes itself after 1 s and earns its reward after 0.8 s.
class Ads : public fftest::GameFixture {
  protected:
    explicit Ads(ff::AdNetworkConfig config = Config()) : network(config), log(Capture()) {
        // The network has to be registered before the build, so that the components can find it
        // when they start. As an end-of-frame system it answers after the frame's other work, not
        // inside the request.
        world->SetService<ff::AdNetwork>(&network);
        world->AddSystem(ff::Phase::EndOfFrame, &network);
        world->Build([&] {
            ff::GameObject* o = world->CreateObject("AdManager");
            adapter = o->AddComponent<game::AdNetworkManager>();
            ads = o->AddComponent<game::AdManager>();
        });
    }
    // The world holds a plain pointer to the network member, so it is destroyed here, before the
    // members are. The log sinks and configAds outlive a fixture and would otherwise carry over
    // into the next test.
    ~Ads() override {
        world.reset();
        ff::Log::RemoveSink(log);
        game::AnalyticManager::configAds = {};
    }
    static ff::AdNetworkConfig Config() {
        return {.latencySeconds = 0.2, .showSeconds = 1.0, .rewardSeconds = 0.8};
    }
    static std::shared_ptr<ff::CaptureSink> Capture() {
        auto sink = std::make_shared<ff::CaptureSink>();
        ff::Log::AddSink(sink);
        return sink;
    }
    bool Logged(const std::string& line) const { return log->Contains(line); }

    ff::SimulatedAdNetwork network;
    std::shared_ptr<ff::CaptureSink> log;
    game::AdNetworkManager* adapter = nullptr;
    game::AdManager* ads = nullptr;
    int done = 0;
    int failed = 0;
};

TEST_F(Ads, ARewardedAdvertPaysOnceWhenClosedEvenBeforeItsRewardWasEarned) {
    Advance(*world, 0.5f);
    ASSERT_TRUE(adapter->RewardedReady()) << "init and load answered after 0.2 s each";
    EXPECT_TRUE(Logged("Loading the rewarded ad."));
    EXPECT_TRUE(Logged("Rewarded ad loaded with response : "));

    ads->ShowReward([&] { ++done; }, [&] { ++failed; }, "rv_chest");
    world->time().timeScale = 0.f;  // the reward is paid in real time
    Advance(*world, 0.2f);
    ASSERT_EQ(network.Showing(), ff::AdFormat::Rewarded);
    // The advert is closed about 0.2 s in, so the network reports no reward and the payment can
    // only come from the close.
    network.CloseShown();  // before the 0.8 s at which the reward is earned
    // The two steps straddle the payment: 0.25 s after the close is too early, 0.35 s is past the
    // 0.3 s delay.
    Advance(*world, 0.25f);
    EXPECT_EQ(done, 0) << "paid 0.3 s after the close";
    Advance(*world, 0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Logged("Rewarded ad rewarded the user."));
    Advance(*world, 2.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(adapter->RewardedReady()) << "reloaded after the close";
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"rv_chest"});
}

TEST_F(Ads, ASecondRewardedRequestWhileOneIsUpFailsWithoutTakingTheFirstReward) {
    Advance(*world, 0.5f);
    int second = 0;
    ads->ShowReward([&] { ++done; }, [&] { ++failed; }, "rv_chest");
    ads->ShowReward([&] { ++second; }, [&] { ++failed; }, "Rv_Magnet");
    // The refusal comes within the call, and it is the second request's own failure callback that
    // runs.
    EXPECT_EQ(failed, 1);
    // Long enough for the first advert's 1 s and the 0.3 s until its reward is paid.
    Advance(*world, 1.5f);
    EXPECT_TRUE(Logged("Rewarded ad rewarded the user. Type: reward, amount: 1."));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(second, 0);
}

// The object goes while the network still owes it an answer. That answer must not reach the freed
// component, and no load may start from it.
TEST_F(Ads, AnAdapterDestroyedWithAnswersInFlightHearsNothing) {
    Frames(1);  // the SDK is starting; its answer comes after 0.2 s
    world->Destroy(&adapter->gameObject());
    Advance(*world, 1.f);
    EXPECT_FALSE(Logged("Loading the rewarded ad."));
}

TEST_F(Ads, TheInterstitialPausesUntilItClosesOnlyWhenTheSwitchSaysSo) {
    struct Case {
        int inter;
        bool loaded;
        float scaleWhileUp;
    };
    // The first case waits: time stands still and the completion runs once, at the close. The
    // second does not wait, so the completion runs at the request and again at the close, giving
    // 2. The third has no advert to show, so time keeps running and the completion is not called.
    for (const Case c : {Case{1, true, 0.f}, Case{0, true, 1.f}, Case{1, false, 1.f}}) {
        // Labels the cases 11, 1 and 10 in a failure message.
        SCOPED_TRACE(c.inter * 10 + int(c.loaded));
        game::AnalyticManager::configAds.Inter = c.inter;
        if (c.loaded) {
            Advance(*world, 0.5f);
            ASSERT_TRUE(adapter->InterstitialReady());
        } else {
            // Asking for a new advert gives up the held one, so none is ready when ShowInter is
            // called in this same frame.
            adapter->LoadInterstitialAd();  // answered only at the end of the frame
        }
        done = 0;
        ads->ShowInter([&] { ++done; }, nullptr, "inter play");
        Advance(*world, 0.5f);
        EXPECT_FLOAT_EQ(world->time().timeScale, c.scaleWhileUp);
        Advance(*world, 1.f);
        EXPECT_FLOAT_EQ(world->time().timeScale, 1.f);
        EXPECT_EQ(done, c.loaded && c.inter == 1 ? 1 : (c.loaded ? 2 : 0))
            << "the close runs the completion again when the game did not wait";
    }
    EXPECT_EQ(analytics->events().back(),
              (game::AnalyticsEvent{"inter_ads", {{"position", "inter play"}}}));
}

TEST_F(Ads, TheOpenAdvertAtStartAndNotJustAfterAnotherAdvert) {
    Advance(*world, 3.9f);
    EXPECT_FALSE(network.Showing());
    Advance(*world, 0.2f);
    EXPECT_EQ(network.Showing(), ff::AdFormat::AppOpen) << "4 s after start";
    Advance(*world, 1.5f);
    // Requested about 5.6 s after start, this closes near 6.6 s, pays near 6.9 s and keeps open
    // adverts away until about 7.4 s. The returns below come at about 6.8 s and 7.8 s, one on each
    // side of that limit.
    ads->ShowReward(nullptr, nullptr, "rv_chest");
    EXPECT_FALSE(ads->openads_available);
    Advance(*world, 1.2f);
    // False means that the game comes back to the front, which is the moment an open advert may
    // appear.
    ads->OnApplicationPause(false);
    EXPECT_NE(network.Showing(), ff::AdFormat::AppOpen) << "within 0.5 s of the reward";
    Advance(*world, 1.f);
    ads->OnApplicationPause(false);
    EXPECT_EQ(network.Showing(), ff::AdFormat::AppOpen);
}

// A rewarded advert ending just before the start-up moment keeps the welcome advert back, as it
// would on a return to the game: one advert never follows another within 0.5 s.
TEST_F(Ads, TheStartUpOpenAdvertDoesNotFollowARewardedAdvertClosely) {
    Advance(*world, 2.5f);
    ads->ShowReward([&] { ++done; }, nullptr, "unlock_skin");
    Advance(*world, 1.4f);  // closed at 3.5 s, paid at 3.8 s, quiet until 4.3 s
    ASSERT_EQ(done, 1);
    // The start-up moment at 4 s falls inside the quiet time. Nothing at 5.9 s shows that the
    // welcome advert is dropped and not merely delayed until 4.3 s.
    Advance(*world, 2.f);
    EXPECT_FALSE(network.Showing());
    EXPECT_FALSE(Logged("App open ad full screen content opened."));
    ads->OnApplicationPause(false);
    EXPECT_EQ(network.Showing(), ff::AdFormat::AppOpen) << "a later return still shows it";
}

// Answers at once with whatever the test says.
struct FakeProbe final : ff::ConnectivityProbe {
    bool up = true;
    // The callback runs inside Probe, so a caller must be ready for its answer before the call
    // returns.
    void Probe(double /*timeoutSeconds*/, Callback callback) override { callback(up); }
};

TEST_F(Ads, LosingAndRegainingTheNetworkReloadsOncePerRecovery) {
    FakeProbe probe;
    world->SetService<ff::ConnectivityProbe>(&probe);
    adapter->gameObject().AddComponent<game::CheckInternetReconnect>();
    auto count = [&](const std::string& line) {
        int n = 0;
        // Counts lines, not occurrences, so a line holding the text twice still adds one.
        for (const auto& l : log->Lines()) {
            n += l.find(line) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    Advance(*world, 5.2f);
    EXPECT_EQ(count("Reconnect Internet"), 1) << "the first answer after start";
    EXPECT_EQ(count("Loading the rewarded ad."), 1) << "a held advert is not reloaded";

    probe.up = false;
    network.SetOffline(true);
    // The new load gives up the advert held so far, which leaves something to reload once the
    // network is back.
    adapter->LoadRewardedAd();  // fails offline: no rewarded advert is held
    Advance(*world, 10.f);
    EXPECT_EQ(count("Reconnect Internet"), 1);
    EXPECT_FALSE(adapter->RewardedReady());

    probe.up = true;
    network.SetOffline(false);
    Advance(*world, 5.f);
    EXPECT_EQ(count("Reconnect Internet"), 2);
    const int loads = count("Loading the rewarded ad.");
    // One load at start, one that failed offline and one after the recovery make 3.
    EXPECT_EQ(loads, 3) << "the one that failed, reloaded once";
    Advance(*world, 10.f);
    EXPECT_EQ(count("Reconnect Internet"), 2) << "once per recovery";
    EXPECT_EQ(count("Loading the rewarded ad."), loads);
    EXPECT_TRUE(adapter->RewardedReady());
}

// Under an advert the game is silent; afterwards the stored volumes apply again (music off
// stays off).
TEST_F(Ads, TheGameIsSilentUnderAShownAdvertAndTheSettingsDecideAfterIt) {
    ff::NullAudio audio;
    world->SetService<ff::AudioDevice>(&audio);
    // Different settings for music and sound show that each volume returns to its own value after
    // the advert, and not to a common one.
    game::PlayerprefSave::SetMusic(0.f);
    game::PlayerprefSave::SetSound(1.f);
    world->Build([&] {
        world->CreateObject("AudioManager")->AddComponent<game::AudioManager>();
        world->CreateObject("Card")->AddComponent<game::AdCard>();
    });
    Advance(*world, 0.5f);
    ads->ShowReward([&] { ++done; }, [&] { ++failed; }, "rv_chest");
    Advance(*world, 0.3f);
    ASSERT_EQ(network.Showing(), ff::AdFormat::Rewarded);
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Music), 0.f);
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Effects), 0.f);
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Ambient), 0.f);
    // With the 0.3 s before it this makes 1.8 s, past both the close and the payment at about 1.3
    // s.
    Advance(*world, 1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Music), 0.f) << "muted by the player";
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Effects), 1.f);
    EXPECT_EQ(audio.Volume(ff::AudioSourceKind::Ambient), 1.f);
    // The audio device is a local and ends before the fixture does, so the world that points to it
    // has to go first.
    world.reset();
}

class AdsWithoutFill : public Ads {
  protected:
    // Never() has to be static, because it runs before the base class and its members exist.
    AdsWithoutFill() : Ads(Never()) {}
    static ff::AdNetworkConfig Never() {
        ff::AdNetworkConfig c = Config();
        c.fill = ff::AdNetworkConfig::Fill::Never;
        return c;
    }
};

// With no advert ever loaded, both kinds of request call their failure callback within the call:
// failed reaches 1, then 2. The later wait shows that no completion follows.
TEST_F(AdsWithoutFill, EveryRequestFailsAtOnceAndTheLoadErrorIsLogged) {
    Advance(*world, 0.5f);
    EXPECT_TRUE(Logged("Rewarded ad failed to load an ad with error : no fill"));
    ads->ShowReward([&] { ++done; }, [&] { ++failed; }, "rv_more_energy");
    EXPECT_EQ(failed, 1);
    ads->ShowInter(
        nullptr, [&] { ++failed; }, "inter play");
    EXPECT_EQ(failed, 2);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.f) << "resumed at once";
    Advance(*world, 2.f);
    EXPECT_EQ(done, 0);
}

}  // namespace
