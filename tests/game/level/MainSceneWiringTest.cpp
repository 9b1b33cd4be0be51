/*
 * Builds the shipped main scene on in-memory and simulated services and steps it by hand. One test
 * turns the references between scene objects into rows of text and compares them with the names
 * and content they should match; another checks that the control lock catches presses. The button
 * walk calls its helpers in a fixed order, because they share one world, one saved progress and
 * one event log, and later helpers start from what earlier ones left. It collects the button names
 * it sees and the names it presses, and compares the two sets at the end.
 */
#include "apps/flexforge-sim/EngineServices.h"
#include "engine/audio/NullAudio.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/App.h"
#include "engine/platform/Device.h"
#include "engine/platform/MemoryStore.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FixedTouchField.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/battle/UIControllerIO.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/EnemyCharacterBoxing.h"
#include "game/boxing/PlayerCharacterBoxing.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/ContentPaths.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SCR_Pool.h"
#include "game/core/TypeArea.h"
#include "game/level/GameSetup.h"
#include "game/level/GymBuilder.h"
#include "game/level/LevelData.h"
#include "game/level/Prefabs.h"
#include "game/level/SettingsPopup.h"
#include "game/meta/PopupDailyTask.h"
#include "game/meta/ShopController.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"
#include "game/screens/CheckInternet.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/screens/UISetting.h"
#include "game/screens/WalletCounters.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/AudioManager.h"
#include "game/slap/BaseCharacterSlap.h"
#include "game/slap/SlapController.h"
#include "game/slap/UIControllerSlap.h"
#include "game/sumo/Sumo.h"
#include "game/sumo/SumoRing.h"
#include "game/sumo/UIControllerSumo.h"
#include "game/training/UIControllerTrain.h"
#include "game/world/AreaController.h"
#include "game/world/EffectManager.h"
#include "game/world/MapManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using game::PlayerprefSave;
using game::StatusAction;
using Stage = game::DuelScreen::Stage;

// Frames and StepUntil both step by this sixtieth of a second, so waits given in seconds are game
// time whatever the machine's speed.
constexpr float kStep = 1.f / 60;
// Stands for a null reference in link texts. It matches no object name expected below, so a broken
// link shows as a failed comparison instead of a crash.
constexpr const char* kNone = "(none)";

// The main scene as the simulator builds it from the shipped content, over an in-memory store,
// a recording audio device and an app whose address opener writes each address to a file.
class MainSceneWiring : public ::testing::Test {
  protected:
    MainSceneWiring()
        : dir(::testing::TempDir() + "/wiring_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          device(PrepareDir(dir)),
          app(WriteOpener(dir)),
          analytics(std::make_shared<game::CapturingAnalytics>()),
          world(std::make_unique<ff::World>(1)) {
        device.SetSystemMemoryMB(8192);
        // Sinks are held statically and could remain from another test, so they are dropped before
        // this test's own is added.
        game::AnalyticManager::ClearSinks();
        game::AnalyticManager::AddSink(analytics);
        auto recording = std::make_unique<ff::NullAudio>();
        // Ownership moves into the engine services below; this plain pointer stays usable until
        // the destructor resets them.
        audio = recording.get();
        engine = std::make_unique<ff::app::EngineServices>(*world, glm::vec2(540.f, 960.f),
                                                           std::move(recording));
        // The services go in before Install and LoadScene, so what those build can look them up.
        world->SetService<ff::App>(&app);
        // Adverts fill at once and close themselves quickly, so every offer pays within a step.
        network = std::make_unique<ff::SimulatedAdNetwork>(
            ff::AdNetworkConfig{.latencySeconds = 0.05, .showSeconds = 0.3, .rewardSeconds = 0.2});
        world->SetService<ff::AdNetwork>(network.get());
        // As an end-of-frame system the network is driven by the world's steps, so advert timing
        // runs on game time and a test must step to let an advert finish.
        world->AddSystem(ff::Phase::EndOfFrame, network.get());
        install.Install(*world, game::GameContext{&store, &device, false});
        world->LoadScene("Main");
        Frames(1);
    }
    ~MainSceneWiring() override {
        // Objects go first, while the engine and the services they may use still exist. The engine
        // was given a reference to the world, so it goes next and the world after it.
        world->DestroyAllObjects();
        engine.reset();
        world.reset();
        game::AnalyticManager::ClearSinks();
        // The binding and the pool are static and would otherwise carry over into the next test of
        // the process, while the store dies with this fixture.
        PlayerprefSave::Bind(nullptr);
        game::SCR_Pool::Flush();
    }

    static std::string PrepareDir(const std::string& dir) {
        // Leftovers of an earlier run go first, since the opener appends and old addresses would
        // count as opened now.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Returned so that the call fits the initializer list: device is declared before app, so
        // the directory exists by the time WriteOpener puts its script there.
        return dir;
    }
    static std::string WriteOpener(const std::string& dir) {
        const std::string opener = dir + "/opener.sh";
        // The script appends its first argument as one line. The temporary stream closes at the
        // end of the statement, so the file is complete before it is made executable.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << dir << "/opened.txt'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        return opener;
    }
    // The addresses handed to the opener so far, once every opener has finished.
    std::vector<std::string> Opened() {
        // Openers run outside game time, so this sleeps in real time: up to 500 rounds of 10 ms,
        // about 5 s, then reads what is there.
        for (int i = 0; i < 500 && app.ReapOpeners() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If no address was opened the file does not exist, the stream fails and the list stays
        // empty.
        std::ifstream in(dir + "/opened.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Step(kStep);
        }
    }
    // Steps until `done` holds, for at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The condition is tried before each step, so one that already holds costs no frame. The
        // cast cuts off the fraction: 2 s gives at most 120 steps, and after the last one the
        // condition is tried once more.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) {
                return true;
            }
            world->Step(kStep);
        }
        return done();
    }
    // Presses the shown button as a script's `press NAME` does; remembers it was pressed.
    bool Press(const std::string& name) {
        // Recorded before the click and whatever its outcome, so a press that must be refused,
        // such as BtnSearch during the search, still counts as covered.
        pressed.insert(RowFamily(name));
        return ff::ui::ClickButton(*world, name);
    }
    // The shop's pooled rows are copies of one row: their buttons count by kind and page
    // ("BtnBuyTop#"), whichever row shows them.
    static std::string RowFamily(const std::string& name) {
        // The whole name must match: BtnBuyTop2 becomes BtnBuyTop#, while BtnSlotTop and BtnShop
        // come back unchanged. The pattern is static because building a regex on every call is
        // slow.
        static const std::regex kRow("(Btn(Buy|Select|Selected|Trial)(Top|Bot|Hair|Pet))[0-9]+");
        std::smatch m;
        return std::regex_match(name, m, kRow) ? m[1].str() + "#" : name;
    }
    bool Logged(const std::string& event) const {
        // Looks through the events since the fixture was built, so an event from an earlier step
        // satisfies it too. To prove a fresh one, compare the event count.
        const auto& events = analytics->events();
        return std::any_of(events.begin(), events.end(),
                           [&](const auto& e) { return e.name == event; });
    }

    template <typename T>
    T* Only() const {
        const auto found = world->FindObjectsOfType<T>(true);
        // EXPECT rather than ASSERT, as ASSERT needs a void function. With none found the result
        // is null, which callers check; with several the failure is noted and the first is
        // returned.
        EXPECT_EQ(found.size(), 1u) << typeid(T).name();
        return found.empty() ? nullptr : found.front();
    }
    static std::string Status() {
        return std::string(game::StatusName(game::GameManager::instance->Status()));
    }
    // Dereferences without a check: the game manager and its player must exist, which FindScreens
    // asserts before the walk uses this.
    game::PlayerController& Player() const {
        return *game::GameManager::instance->playerController;
    }
    game::PlayerMove& Move() const { return *Player().playerMove; }
    game::PlayerAnim& Anim() const { return *Player().playerAnim; }

    std::string dir;  // this test's own: CTest runs the tests side by side
    // Store, device and app are handed out by address, so they are declared before the world and
    // destroyed after it.
    ff::MemoryStore store;
    ff::Device device;
    ff::App app;
    std::shared_ptr<game::CapturingAnalytics> analytics;
    game::GameInstall install;
    std::unique_ptr<ff::World> world;
    std::unique_ptr<ff::app::EngineServices> engine;
    std::unique_ptr<ff::SimulatedAdNetwork> network;
    ff::NullAudio* audio = nullptr;
    std::set<std::string> pressed;
};

// One link the builders make: what holds it, what it points at and what it must point at.
struct Link {
    // Both sides are text, so a name, a number, a vector or mere presence can share one
    // comparison, and a failure prints what is linked beside what should be.
    std::string what;
    std::string linked;
    std::string expected;
};

std::string NameOf(const ff::GameObject* o) {
    return o != nullptr ? o->name() : kNone;
}
template <typename T>
std::string NameOf(const ff::Handle<T>& h) {
    // A handle to a game object is named by the object, a handle to a component by the object that
    // carries it. The choice is made at compile time, so the other branch is not instantiated.
    if constexpr (std::is_same_v<T, ff::GameObject>) {
        return NameOf(h.get());
    } else {
        return h ? h->gameObject().name() : kNone;
    }
}
template <typename T>
std::string NamesOf(const std::vector<ff::Handle<T>>& handles) {
    // Joined in list order with commas, so a swapped or absent entry changes the text: two circles
    // give "circle,circle", a null second one "circle,(none)".
    std::string out;
    for (const auto& h : handles) {
        out += (out.empty() ? "" : ",") + NameOf(h);
    }
    return out;
}
std::string NamesOf(const std::vector<const ff::Template*>& templates) {
    std::string out;
    for (const ff::Template* t : templates) {
        out += (out.empty() ? "" : ",") + (t != nullptr ? t->name : kNone);
    }
    return out;
}
std::string Text(glm::vec3 v) {
    // Default stream formatting keeps six significant digits and drops trailing zeros, so a zero
    // scale reads "0 0 0" and differences beyond the sixth digit do not show.
    std::ostringstream s;
    s << v.x << ' ' << v.y << ' ' << v.z;
    return s.str();
}
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string Repeat(const std::string& name, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += (out.empty() ? "" : ",") + name;
    }
    return out;
}
template <typename T>
std::string Present(const T* p) {
    return p != nullptr ? "present" : kNone;
}
// A barrier part stops the walkers with its own collider.
std::string Blocking(const ff::Handle<ff::GameObject>& part) {
    // A null part and a part without a collider give the same "(none)"; the row that names the
    // part tells the two apart.
    return Present(part ? part->GetComponent<ff::BoxCollider>() : nullptr);
}

void ExpectLinked(const std::vector<Link>& links) {
    for (const Link& l : links) {
        // EXPECT keeps going, so one run reports all broken links of a list.
        EXPECT_EQ(l.linked, l.expected) << l.what;
    }
}

std::vector<Link> UiRootLinks(const game::UIController& ui) {
    return {
        {"UIController.CanvasMain", NameOf(ui.CanvasMain), "CanvasMain"},
        {"UIController.CanvasTraining", NameOf(ui.CanvasTraining), "CanvasTraining"},
        {"UIController.objMain", NameOf(ui.objMain), "ObjMain"},
        {"UIController.btnShop", NameOf(ui.btnShop), "BtnShop"},
        {"UIController._joystick", NameOf(ui._joystick), "JoystickArea"},
        {"UIController.touch", NameOf(ui.touch), "TouchField"},
        {"UIController.objLockControl", NameOf(ui.objLockControl), "LockControl"},
    };
}

// BtnShop turns up here and in the root list because both screens hold a handle to it. The
// counters' icons are checked here, their texts in CounterLinks.
std::vector<Link> MainHudLinks(const game::UIControllerMain& m,
                               const ff::ui::FloatingJoystick& stick,
                               const game::NotiManager& noti) {
    return {
        {"UIControllerMain.objMain", NameOf(m.objMain), "ObjMain"},
        {"UIControllerMain.posCharacterMain", NameOf(m.posCharacterMain), "PosCharacterMain"},
        {"UIControllerMain.iconEnergy", NameOf(m.iconEnergy), "BtnTestEnergyIcon"},
        {"UIControllerMain.iconPower", NameOf(m.iconPower), "BtnTestPowerIcon"},
        {"UIControllerMain.iconGem", NameOf(m.iconGem), "BtnTestGemIcon"},
        {"UIControllerMain.objProgress", NameOf(m.objProgress), "MapProgress"},
        {"UIControllerMain.imgFillProgress", NameOf(m.imgFillProgress), "MapProgressFill"},
        {"UIControllerMain.txtProgress", NameOf(m.txtProgress), "MapProgressText"},
        {"UIControllerMain.objProgressBody", NameOf(m.objProgressBody), "BodyProgress"},
        {"UIControllerMain.imgFillProgressBody", NameOf(m.imgFillProgressBody), "BodyProgressFill"},
        {"UIControllerMain.txtProgressBody", NameOf(m.txtProgressBody), "BodyProgressText"},
        {"UIControllerMain.imgFillSkate", NameOf(m.imgFillSkate), "SkateBarFill"},
        {"UIControllerMain.imgFillMagnet", NameOf(m.imgFillMagnet), "MagnetBarFill"},
        {"UIControllerMain.btnShop", NameOf(m.btnShop), "BtnShop"},
        {"UIControllerMain.fadeChangeStatus", NameOf(m.fadeChangeStatus), "Fade"},
        {"FloatingJoystick.background", NameOf(stick.background), "JoystickRing"},
        {"FloatingJoystick.knob", NameOf(stick.knob), "JoystickKnob"},
        {"NotiManager.posFrom", NameOf(noti.posFrom), "ToastFrom"},
        {"NotiManager.posTo", NameOf(noti.posTo), "ToastTo"},
        {"NotiManager.txtDes", NameOf(noti.txtDes), "ToastText"},
    };
}

std::vector<Link> CounterLinks(const game::EnergyManager& energy, const game::PowerManager& power,
                               const game::GemManager& gem) {
    return {
        {"EnergyManager.txtEnergy", NameOf(energy.txtEnergy), "BtnTestEnergyText"},
        {"PowerManager.txtPower", NameOf(power.txtPower), "BtnTestPowerText"},
        {"GemManager.txtGem", NameOf(gem.txtGem), "BtnTestGemText"},
    };
}

// The order of posRandom matters to this check: the four path points are compared as one joined
// text.
std::vector<Link> TrainingLinks(const game::UIControllerTrain& t) {
    return {
        {"UIControllerTrain.txtCostEnergy", NameOf(t.txtCostEnergy), "TxtCost"},
        {"UIControllerTrain.objTapToSpeed", NameOf(t.objTapToSpeed), "TapToSpeed"},
        {"UIControllerTrain.btnHome", NameOf(t.btnHome), "BtnEndTrain"},
        {"UIControllerTrain.autoTap", NameOf(t.autoTap), "BtnAutoTap"},
        {"UIControllerTrain.posRandom", NamesOf(t.posRandom),
         "BubblePath0,BubblePath1,BubblePath2,BubblePath3"},
        {"UIControllerTrain.freeEnergy", NameOf(t.freeEnergy), "BtnFreeEnergy"},
        {"UIControllerTrain.txtEnergyBooster", NameOf(t.txtEnergyBooster), "TxtFreeEnergy"},
        {"UIControllerTrain.txtEnergy", NameOf(t.txtEnergy), "TxtEnergy"},
        {"UIControllerTrain.popupMoreEnergy", NameOf(t.popupMoreEnergy), "PopupMoreEnergy"},
    };
}

// The tap count and the addresses are compared with the loaded settings content, not with
// literals, so editing that content needs no change here. In both pairs index 0 is the off object
// and index 1 the on object.
std::vector<Link> SettingsLinks(const game::UISetting& s, const game::SettingsContent& content) {
    return {
        {"UISetting.objPopup", NameOf(s.objPopup), "PopupSetting"},
        {"UISetting.btnMusic", NameOf(s.btnMusic), "BtnMusic"},
        {"UISetting.btnSound", NameOf(s.btnSound), "BtnSound"},
        {"UISetting.btnQuit", NameOf(s.btnQuit), "BtnQuit"},
        {"UISetting.objMusic", NameOf(s.objMusic[0]) + "," + NameOf(s.objMusic[1]),
         "MusicOff,MusicOn"},
        {"UISetting.objSound", NameOf(s.objSound[0]) + "," + NameOf(s.objSound[1]),
         "SoundOff,SoundOn"},
        {"UISetting.btnClearData", NameOf(s.btnClearData), "BtnClearData"},
        {"UISetting.tapsToTestTool", std::to_string(s.tapsToTestTool),
         std::to_string(content.testToolTaps)},
        {"UISetting.urlMoreGames", s.urlMoreGames[0] + " " + s.urlMoreGames[1],
         content.moreGames[0].url + " " + content.moreGames[1].url},
    };
}

std::vector<Link> PlayerLinks(const game::GameManager& gm) {
    // With the controller or its mover missing, one failing row is returned instead of reading
    // through null; the other player links cannot be looked at then.
    const game::PlayerMove* move =
        gm.playerController ? gm.playerController->playerMove.get() : nullptr;
    if (move == nullptr) {
        return {{"GameManager.playerController.playerMove", kNone, "PlayerMove"}};
    }
    const ff::FollowRig* rig = move->virtualCamera.get();
    const game::PlayerController& player = *gm.playerController;
    return {
        {"PlayerController.objSkateOnMap", NamesOf(player.objSkateOnMap), "SkateOnMap"},
        {"PlayerController.objMagnetOnmap", NamesOf(player.objMagnetOnmap), "MagnetOnMap"},
        {"PlayerMove._joystick", NameOf(move->_joystick), "JoystickArea"},
        {"PlayerMove.touch", NameOf(move->touch), "TouchField"},
        {"PlayerMove.btnMovement", NameOf(move->btnMovement), "BtnMovement"},
        {"PlayerMove.virtualCamera", NameOf(move->virtualCamera), "PlayerCamera"},
        {"FollowRig.target", rig != nullptr ? NameOf(rig->target) : kNone, NameOf(move->camFocus)},
    };
}

std::vector<Link> GameLinks(const game::GameManager& gm, const game::EffectManager& fx,
                            const game::LevelData& level) {
    // A missing parent counts as zero corners, so it shows up as a wrong count and not as a crash.
    const int corners = gm.parrentSpawnEnergy ? gm.parrentSpawnEnergy->transform().childCount() : 0;
    // The pickup is compared by address, so it must be the very template EnergyPickup(false) hands
    // out and not an equal copy.
    return {
        {"GameManager.playerController", NameOf(gm.playerController), "Player"},
        {"GameManager.parrentSpawnEnergy", NameOf(gm.parrentSpawnEnergy), "SpawnEnergy"},
        {"SpawnEnergy corners", std::to_string(corners), std::to_string(level.spawnCorners.size())},
        {"GameManager.objEnergy",
         gm.objEnergy == &game::prefabs::EnergyPickup(false) ? "bare pickup" : "another template",
         "bare pickup"},
        {"EffectManager.listFx", NamesOf(fx.listFx), "Fx0,Fx1,Fx2,Fx3,Fx4"},
        {"EffectManager.listFxReward", NamesOf(fx.listFxReward), "Reward0,Reward1,Reward2"},
    };
}

// The fields BuildWorldSpots copies from the level or links, per area kind.
void AddAreaLinks(std::vector<Link>& out, const game::AreaController& area,
                  const game::LevelArea& a) {
    // Prefixes the area's name, so a failure among many areas says which one and which field.
    const auto row = [&](const char* field, std::string linked, std::string expected) {
        out.push_back({a.name + "." + field, std::move(linked), std::move(expected)});
    };
    // These four rows apply to every kind of area; the switch adds what a kind needs beyond them.
    row("typeArea", std::string(game::TypeAreaName(area.typeArea)), a.type);
    row("powerToUnlock", std::to_string(area.powerToUnlock), std::to_string(a.powerToUnlock));
    row("posInArea", NameOf(area.posInArea), "PosIn");
    row("posOutArea", NameOf(area.posOutArea), "PosOut");
    const std::string rings = Repeat("circle", 2);
    switch (area.typeArea) {
        case game::TypeArea::Train:
            // The level has one rotation field, but the kinds that turn the player store it under
            // members of their own, which is why a.rotation recurs in the cases below.
            row("rotatePlayerTrain", Text(area.rotatePlayerTrain), Text(a.rotation));
            row("idEx", std::to_string(area.idEx), std::to_string(a.idEx));
            row("idWeight", std::to_string(area.idWeight), std::to_string(a.idWeight));
            row("camTraining", NameOf(area.camTraining), a.name + "Camera");
            row("circle", NamesOf(area.circle), rings);
            break;
        case game::TypeArea::IO:
            row("idMap", std::to_string(area.idMap), std::to_string(a.idMap));
            row("range", Text(area.range), Text(a.range));
            row("centerMapIO", NameOf(area.centerMapIO), "CenterMapIO");
            row("cornerMap", NameOf(area.cornerMap), "CornerMap");
            row("gateIO", NameOf(area.gateIO), "Gate");
            // The handle alone would not show that the gate blocks, so its collider is checked as
            // well.
            row("gateIO collider", Blocking(area.gateIO), "present");
            break;
        case game::TypeArea::Boxing:
            row("rotatePlayerBoxing", Text(area.rotatePlayerBoxing), Text(a.rotation));
            row("camBoxing", NameOf(area.camBoxing), a.name + "Camera");
            row("circle", NamesOf(area.circle), rings);
            break;
        case game::TypeArea::Slapking:
            row("rotatePlayerSlap", Text(area.rotatePlayerSlap), Text(a.rotation));
            row("camSlap1", NameOf(area.camSlap1), a.name + "Camera1");
            row("camSlap2", NameOf(area.camSlap2), a.name + "Camera2");
            row("enemySlap", NameOf(area.enemySlap), a.name + "Opponent");
            row("circle", NamesOf(area.circle), rings);
            break;
        case game::TypeArea::Sumo:
            row("rotateSumo", Text(area.rotateSumo), Text(a.rotation));
            row("camSumo", NameOf(area.camSumo), a.name + "Camera");
            row("botSumo", NameOf(area.botSumo), a.name + "Opponent");
            row("posEnemySumo", NameOf(area.posEnemySumo), a.name + "PosEnemy");
            row("circle", NamesOf(area.circle), rings);
            break;
        case game::TypeArea::FreeForAll:
            row("centerMapFreeForAll", NameOf(area.centerMapFreeForAll), "CenterFreeForAll");
            row("rangeFreeForAll", Text(area.rangeFreeForAll), Text(a.range));
            break;
        // Kinds without links of their own. Naming them instead of using a default lets a compiler
        // warn when a new kind is added to the enum.
        case game::TypeArea::Free:
        case game::TypeArea::TeamMatch:
        case game::TypeArea::BossFight:
            break;
    }
}

std::vector<Link> SpotLinks(const ff::World& world, const game::LevelData& level) {
    std::vector<Link> out;
    const auto areas = world.FindObjectsOfType<game::AreaController>(true);
    // The loop below looks areas up by name and would miss an extra one, so the counts are
    // compared too.
    out.push_back({"area count", std::to_string(areas.size()), std::to_string(level.areas.size())});
    for (const game::LevelArea& a : level.areas) {
        const auto it = std::find_if(areas.begin(), areas.end(), [&](const auto* area) {
            return area->gameObject().name() == a.name;
        });
        if (it == areas.end()) {
            // A missing area becomes a row that must fail, and the remaining areas are still
            // checked.
            out.push_back({a.name, kNone, "AreaController"});
        } else {
            AddAreaLinks(out, **it, a);
        }
    }
    const auto maps = world.FindObjectsOfType<game::MapManager>(true);
    out.push_back(
        {"barrier count", std::to_string(maps.size()), std::to_string(level.barriers.size())});
    for (const game::LevelBarrier& b : level.barriers) {
        const std::string what = "MapManager " + std::to_string(b.idMap);
        // Barriers are found by idMap, not by name, so the number must be unique among them: a
        // second barrier with the same number would find the first.
        const auto it = std::find_if(maps.begin(), maps.end(),
                                     [&](const auto* m) { return m->idMap == b.idMap; });
        if (it == maps.end()) {
            out.push_back({what, kNone, "MapManager"});
            continue;
        }
        const game::MapManager& m = **it;
        out.push_back(
            {what + ".camShowUnlock", NameOf(m.camShowUnlock), m.gameObject().name() + "Camera"});
        // Barrier 1 is a single gate, the other one a pair of doors, and each of these parts needs
        // a collider of its own.
        if (b.idMap == 1) {
            out.push_back({what + ".gateMap", NameOf(m.gateMap), "Gate"});
            out.push_back({what + ".gateMap collider", Blocking(m.gateMap), "present"});
        } else {
            out.push_back({what + ".door1Map3", NameOf(m.door1Map3), "Door1"});
            out.push_back({what + ".door2Map3", NameOf(m.door2Map3), "Door2"});
            out.push_back({what + " door colliders",
                           Blocking(m.door1Map3) + "," + Blocking(m.door2Map3), "present,present"});
        }
    }
    return out;
}

std::vector<Link> SceneLinks(const ff::World& world, const ff::app::EngineServices& engine) {
    const auto cameras = world.FindObjectsOfType<ff::Camera>(true);
    // Stays null unless there is exactly one camera, so none or several make the name, tag and
    // brain rows all fail.
    const ff::GameObject* cam = cameras.size() == 1 ? &cameras.front()->gameObject() : nullptr;
    return {
        {"the one camera", NameOf(cam), "Main Camera"},
        {"Main Camera tag", cam != nullptr ? cam->tag() : kNone, "MainCamera"},
        {"Main Camera brain",
         Present(cam != nullptr ? cam->GetComponent<ff::CameraBrain>() : nullptr), "present"},
        {"AudioManager", Present(game::AudioManager::instance), "present"},
        {"AdManager", Present(game::AdManager::Instance), "present"},
        {"navigation mesh", Present(engine.navigation.mesh()), "present"},
        {"layer names",
         world.LayerToName(game::layers::kEnergy) + "," + world.LayerToName(game::layers::kPlayer) +
             "," + world.LayerToName(game::layers::kCharacter) + "," +
             world.LayerToName(game::layers::kDash) + "," +
             world.LayerToName(game::layers::kGround),
         "Energy,Player,Character,Dash,Ground"},
    };
}

TEST_F(MainSceneWiring, EveryLinkTheBuildersMakeIsInPlace) {
    // The content is loaded a second time here, apart from the scene, to give the values the scene
    // should have been built from.
    const game::LevelData level = game::LoadLevel(game::ContentPath("level/gym.json"));
    const game::SettingsContent settings =
        game::LoadSettingsContent(game::ContentPath("ui/settings.json"));
    ASSERT_NE(game::GameManager::instance, nullptr);
    ASSERT_NE(game::UIController::instance, nullptr);
    const game::UIController& ui = *game::UIController::instance;
    ExpectLinked(UiRootLinks(ui));
    ExpectLinked(SceneLinks(*world, *engine));
    ExpectLinked(SpotLinks(*world, level));
    ExpectLinked(PlayerLinks(*game::GameManager::instance));

    const auto* mainScreen = Only<game::UIControllerMain>();
    const auto* stick = Only<ff::ui::FloatingJoystick>();
    const auto* fx = Only<game::EffectManager>();
    const auto* energy = Only<game::EnergyManager>();
    const auto* power = Only<game::PowerManager>();
    const auto* gem = Only<game::GemManager>();
    const auto* train = Only<game::UIControllerTrain>();
    const auto* setting = Only<game::UISetting>();
    ASSERT_NE(game::NotiManager::instance, nullptr);
    // Only has already reported a missing or doubled object; this stops before null is
    // dereferenced.
    ASSERT_TRUE(mainScreen && stick && fx && energy && power && gem && train && setting);
    ExpectLinked(MainHudLinks(*mainScreen, *stick, *game::NotiManager::instance));
    ExpectLinked(CounterLinks(*energy, *power, *gem));
    ExpectLinked(GameLinks(*game::GameManager::instance, *fx, level));
    ExpectLinked(TrainingLinks(*train));
    ExpectLinked(SettingsLinks(*setting, settings));
}

TEST_F(MainSceneWiring, WhileTheAdvertFacadeLocksTheScreensAPressLandsOnTheLock) {
    const game::UIController& ui = *game::UIController::instance;
    ASSERT_TRUE(ui.objLockControl);
    // Half of the 540 by 960 canvas given to the engine services, a point the lock must cover when
    // shown.
    const glm::vec2 middle(270.f, 480.f);
    EXPECT_FALSE(ui.objLockControl->activeSelf());
    // The same point is probed before, during and after the lock, so the middle result is due to
    // lockControl and not to the layout.
    EXPECT_NE(engine->uiInput.Raycast(middle), ui.objLockControl.get());
    game::AdManager::lockControl(true);
    EXPECT_EQ(engine->uiInput.Raycast(middle), ui.objLockControl.get());
    game::AdManager::lockControl(false);
    EXPECT_NE(engine->uiInput.Raycast(middle), ui.objLockControl.get());
}

// Presses every named button of the HUD, the settings popup and the training screen the way a
// script presses it, each checked for what its screen says it does.
class ButtonWalk : public MainSceneWiring {
  protected:
    std::set<std::string> ButtonNames() const {
        // Names are reduced to row families, so a page of pooled rows adds one entry per kind of
        // button however many rows it has.
        std::set<std::string> names;
        for (const ff::ui::Button* b : world->FindObjectsOfType<ff::ui::Button>(true)) {
            names.insert(RowFamily(b->gameObject().name()));
        }
        return names;
    }
    // Waits out an advert on screen (a closed popup's interstitial among them), so the next
    // rewarded one can show.
    bool NoAdvertShown() {
        // Returns at once when nothing is showing; 3 s is ample next to the 0.3 s an advert stays
        // up.
        return StepUntil([&] { return !network->Showing().has_value(); }, 3.f);
    }
    // The buttons there are now join those the walk must press (rows appear with their page).
    void SeeButtons() { seen.merge(ButtonNames()); }
    // The screens and the links the walk goes through; the link test names a missing one.
    void FindScreens() {
        gm = game::GameManager::instance;
        ui = game::UIController::instance;
        setting = Only<game::UISetting>();
        train = Only<game::UIControllerTrain>();
        // ASSERT leaves just this function, so the test wraps the call in ASSERT_NO_FATAL_FAILURE
        // to stop the walk as well. The other helpers are called the same way.
        ASSERT_TRUE(gm && ui && setting && train && gm->playerController);
        ASSERT_TRUE(Player().playerMove && Player().playerAnim && Move().controller &&
                    ui->CanvasTraining && setting->btnClearData && train->freeEnergy &&
                    train->popupMoreEnergy && train->autoTap);
    }

    void PressTheHud() {
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 3.f)) << "movement stays locked";
        // A jump is taken from the ground with its timeout run down, so both are awaited first.
        ASSERT_TRUE(StepUntil(
            [&] { return Move().controller->isGrounded() && Move()._jumpTimeoutDelta <= 0.f; },
            3.f));
        ASSERT_TRUE(Press("BtnJump"));
        // Checked without a step in between, so the value is the one the press itself set.
        EXPECT_GT(Move()._verticalVelocity, 0.f) << "the jump took off";
        ASSERT_TRUE(Press("BtnDash"));
        EXPECT_FALSE(Move().canDash) << "the dash is running";
    }

    // Every kind of row button on each skin slot and on the pets: try-on, buy with gems, wear,
    // the worn mark; the second row of a slot costs an advert.
    void PressTheShop() {
        // Gems for the purchases below. The amount paid for a skin is checked as a difference, so
        // its exact price does not matter.
        PlayerprefSave::SetGem(1000);
        ASSERT_TRUE(Press("BtnShop"));
        auto* shop = Only<game::ShopController>();
        ASSERT_TRUE(shop != nullptr && shop->isShopOn);
        EXPECT_TRUE(shop->camPreview && shop->camPreview->activeSelf())
            << "the preview camera frames the avatar";
        for (const auto& [slot, type] :
             {std::pair{"Top", game::TypeSkin::Top}, std::pair{"Bot", game::TypeSkin::Bot},
              std::pair{"Hair", game::TypeSkin::Hair}}) {
            SCOPED_TRACE(slot);
            ASSERT_TRUE(Press(std::string("BtnSlot") + slot));
            Frames(1);  // the rows take their presses from their first frame
            SeeButtons();
            // Row 2 is bought with gems and row 1 with an advert, so one slot covers both ways of
            // paying.
            const std::string row = std::string(slot) + "2";
            ASSERT_TRUE(Press("BtnTrial" + row));
            const int gems = PlayerprefSave::Gem();
            ASSERT_TRUE(Press("BtnBuy" + row));
            EXPECT_LT(PlayerprefSave::Gem(), gems) << "paid in gems";
            EXPECT_EQ(PlayerprefSave::GetStatusSkin(2, type), 1);
            ASSERT_TRUE(Press("BtnSelect" + row));
            EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(type), 2);
            // Pressing the mark of a worn skin changes nothing, whereas the same press on a worn
            // pet further down takes it off.
            ASSERT_TRUE(Press("BtnSelected" + row));
            EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(type), 2) << "a worn skin stays worn";
            ASSERT_TRUE(NoAdvertShown());
            ASSERT_TRUE(Press(std::string("BtnBuy") + slot + "1"));
            // The advert pays some frames later, so ownership is awaited. The init capture copies
            // type out of the structured binding, which could not be captured by name before
            // C++20.
            EXPECT_TRUE(StepUntil(
                [type = type] { return PlayerprefSave::GetStatusSkin(1, type) == 1; }, 2.f))
                << "the advert skin";
        }
        ASSERT_TRUE(Press("BtnTabPet"));
        Frames(1);
        SeeButtons();
        ASSERT_TRUE(Press("BtnTrialPet0"));
        ASSERT_TRUE(Press("BtnBuyPet0"));
        EXPECT_EQ(PlayerprefSave::GetStatusPet(0), 1);
        ASSERT_TRUE(Press("BtnSelectPet0"));
        EXPECT_EQ(PlayerprefSave::IdPetCurrent(), 0);
        ASSERT_TRUE(Press("BtnSelectedPet0"));
        // Pet 0 is a valid pet, so -1 and not 0 stands for wearing none.
        EXPECT_EQ(PlayerprefSave::IdPetCurrent(), -1) << "the worn pet is taken off";
        ASSERT_TRUE(Press("BtnTabSkin"));
        ASSERT_TRUE(Press("BtnCloseShop"));
        EXPECT_FALSE(shop->isShopOn);
    }

    // Every task made ready and claimed, the set renewed for an advert, the popup closed.
    void PressTheDailyTasks() {
        auto* tasks = game::PopupDailyTask::instance;
        ASSERT_NE(tasks, nullptr);
        ASSERT_TRUE(Press("BtnDailyTask"));
        EXPECT_TRUE(tasks->popupTask->activeSelf());
        // Taken before the loop: the tasks' gems may arrive after the claims, so the check after
        // the loop waits for the total to rise.
        const int gems = PlayerprefSave::Gem();
        for (int t = 0; t < static_cast<int>(tasks->listTask.size()); ++t) {
            // The call names the mini-game stored for task t and passes a value of 1000, enough
            // here for the claim button to take the press.
            tasks->UpdateValueTask(t, PlayerprefSave::GetMiniGameInTask(t), 1000);
            ASSERT_TRUE(Press("BtnReceived" + std::to_string(t)));
            EXPECT_TRUE(PlayerprefSave::CheckCompleteDailyTask(t)) << t;
        }
        EXPECT_TRUE(StepUntil([&] { return PlayerprefSave::Gem() > gems; }, 3.f)) << "gems paid";
        ASSERT_TRUE(NoAdvertShown());
        ASSERT_TRUE(Press("BtnResetDailyTask"));
        // Task 0 was claimed above, so its completed mark disappearing shows that the set was
        // renewed.
        EXPECT_TRUE(StepUntil([] { return !PlayerprefSave::CheckCompleteDailyTask(0); }, 2.f))
            << "a fresh set for the advert";
        ASSERT_TRUE(Press("BtnCloseDailyTask"));
        EXPECT_FALSE(tasks->popupTask->activeSelf());
    }

    // The offers as their stands show them: each free once, then for an advert, or declined;
    // the map unlock opens the next map.
    void PressTheMetaOffers() {
        game::UIControllerMain* main = game::UIControllerMain::Get();
        ASSERT_NE(main, nullptr);
        // Opens the popup directly, without walking the player to its stand, and gives it a frame
        // before the press.
        auto show = [&](const ff::Handle<ff::GameObject>& popup) {
            popup->SetActive(true);
            Frames(1);
        };
        const std::pair<const char*, ff::Handle<ff::GameObject>> offers[] = {
            {"Chest", main->popupRvChest},
            {"Magnet", main->popupRvMagnet},
            {"Skate", main->popupRvSkate}};
        for (const auto& [name, popup] : offers) {
            SCOPED_TRACE(name);
            // Three showings per offer: the free button closes the popup at once, the claim button
            // closes it once the advert has paid, and the last showing is declined.
            show(popup);
            ASSERT_TRUE(Press(std::string("BtnFree") + name));
            EXPECT_FALSE(popup->activeSelf());
            show(popup);
            ASSERT_TRUE(NoAdvertShown());
            ASSERT_TRUE(Press(std::string("BtnClaim") + name));
            // The popup is a structured binding, so it too gets a named capture, by reference here
            // because the lambda does not outlive this call.
            EXPECT_TRUE(StepUntil([&shown = popup] { return !shown->activeSelf(); }, 2.f))
                << "paid by advert";
            show(popup);
            ASSERT_TRUE(Press(std::string("BtnNothanks") + name));
            EXPECT_FALSE(popup->activeSelf());
        }
        // Magnet and skate were each taken twice above, once free and once by advert; the flags
        // show that their effects are on.
        EXPECT_TRUE(Player().useMagnet);
        EXPECT_TRUE(Player().useSkate);
        show(main->popupRvUnlockMap);
        ASSERT_TRUE(Press("BtnNothanksUnlockMap"));
        // Counted after the declined offer, so the rise of one can come from the claim alone.
        const int maps = PlayerprefSave::TotalMapCurrent();
        show(main->popupRvUnlockMap);
        ASSERT_TRUE(NoAdvertShown());
        ASSERT_TRUE(Press("BtnClaimUnlockMap"));
        EXPECT_TRUE(StepUntil([&] { return PlayerprefSave::TotalMapCurrent() == maps + 1; }, 2.f));
    }

    // The gear opens the popup; the hidden title button unlocks test mode.
    void PressTheSettings() {
        ASSERT_TRUE(Press("BtnSetting"));
        EXPECT_TRUE(setting->IsOpen());
        for (int i = 0; i < setting->tapsToTestTool; ++i) {
            ASSERT_TRUE(Press("BtnTestTool"));
        }
        EXPECT_EQ(PlayerprefSave::TestTool(), 1);
        EXPECT_TRUE(gm->isTest);
        EXPECT_TRUE(setting->btnClearData->activeInHierarchy());
        // Each switch is checked twice: the stored setting and the volume that reached the audio
        // device. Both stay off for the rest of the walk.
        ASSERT_TRUE(Press("BtnMusic"));
        EXPECT_EQ(PlayerprefSave::Music(), 0.f);
        EXPECT_EQ(audio->Volume(ff::AudioSourceKind::Music), 0.f);
        ASSERT_TRUE(Press("BtnSound"));
        EXPECT_EQ(PlayerprefSave::Sound(), 0.f);
        EXPECT_EQ(audio->Volume(ff::AudioSourceKind::Effects), 0.f);
        // One at a time, so the opener's file keeps the order of the presses.
        const auto& urls = setting->urlMoreGames;
        ASSERT_TRUE(Press("BtnMoreGame2"));
        // Buttons are numbered from 1 and addresses from 0, so BtnMoreGame2 opens urls[1]. The
        // list is cumulative, which is why the second check expects both.
        EXPECT_EQ(Opened(), (std::vector<std::string>{urls[1]}));
        ASSERT_TRUE(Press("BtnMoreGame1"));
        EXPECT_EQ(Opened(), (std::vector<std::string>{urls[1], urls[0]}));
        ASSERT_TRUE(Press("BtnCloseSetting"));
        EXPECT_FALSE(setting->IsOpen());
    }

    // The counters' test buttons, in test mode.
    void PressTheCounters() {
        // PressTheSettings must have turned test mode on before. The checks are on differences, so
        // they hold whatever the wallet and level were at the start.
        const float energy = PlayerprefSave::Energy();
        ASSERT_TRUE(Press("BtnTestEnergy"));
        EXPECT_EQ(PlayerprefSave::Energy(), energy + 100000.f);
        const int gems = PlayerprefSave::Gem();
        ASSERT_TRUE(Press("BtnTestGem"));
        EXPECT_EQ(PlayerprefSave::Gem(), gems + 100);
        const int level = PlayerprefSave::LevelPower();
        ASSERT_TRUE(Press("BtnTestPower"));
        EXPECT_EQ(PlayerprefSave::LevelPower(), level + 1);
    }

    // As the player does: onto the first bench, the joystick at rest.
    bool EnterTraining() {
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto bench = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            // A bench that needs no power, so entry does not depend on how strong the player is at
            // this point.
            return a->typeArea == game::TypeArea::Train && a->powerToUnlock == 0;
        });
        if (bench == areas.end()) {
            return false;
        }
        Player().Teleport(&(*bench)->gameObject());
        // Both are awaited: the status says that the training was entered, isTraining that the
        // player's animation side has followed, whose speed-up timer is checked later.
        return StepUntil([&] { return gm->Status() == StatusAction::Train && Anim().isTraining; },
                         5.f);
    }

    // Broke, so the offer opens at once; with the play time past its threshold and no first
    // delay, the free-energy bubble flies at once. Each reward is checked where it lands, on an
    // empty wallet.
    void PressTheOffers() {
        PlayerprefSave::SetEnergy(0.f);
        gm->TimePlay = game::UIControllerTrain::kBubbleMinPlaySeconds;
        train->timeFirstShow = 0.f;
        ASSERT_TRUE(EnterTraining()) << "the bench did not start the training";
        EXPECT_TRUE(ui->CanvasTraining->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return train->freeEnergy->gameObject().activeSelf(); }, 2.f));
        EXPECT_TRUE(train->popupMoreEnergy->activeSelf()) << "no energy: the offer is open";

        ASSERT_TRUE(Press("BtnTapToSpeed"));
        // Compared before another step, so the timer still holds the full value the press gave it.
        EXPECT_EQ(Anim().timeTemp, Anim().timeUpSpeed) << "the exercise speeds up";
        ASSERT_TRUE(Press("BtnFreeEnergy"));
        EXPECT_TRUE(Logged("rv_free_energy"));
        EXPECT_EQ(Text(train->freeEnergy->transform().localScale()), "0 0 0") << "bubble taken";
        ASSERT_TRUE(StepUntil([] { return PlayerprefSave::Energy() != 0.f; }, 2.f));
        // Exact equality works because the wallet was empty, so its whole content is the reward.
        EXPECT_EQ(PlayerprefSave::Energy(), train->EnergyBoosterFree) << "the bubble's energy";

        PlayerprefSave::SetEnergy(0.f);
        ASSERT_TRUE(Press("BtnMoreEnergy"));
        EXPECT_TRUE(Logged("rv_more_energy"));
        // Closed by the player before its reward is earned, the advert still pays.
        ASSERT_TRUE(StepUntil([&] { return network->Showing().has_value(); }, 1.f));
        Frames(1);  // the card shows what the network shows on the next frame
        ASSERT_TRUE(Press("BtnCloseAd"));
        // 0.1 s is shorter than both the 0.3 s an advert shows and the 0.2 s to its reward, so it
        // cannot have run out by itself: the press closed it.
        EXPECT_TRUE(StepUntil([&] { return !network->Showing().has_value(); }, 0.1f));
        ASSERT_TRUE(StepUntil([&] { return !train->popupMoreEnergy->activeSelf(); }, 2.f));
        EXPECT_EQ(PlayerprefSave::Energy(), train->moreEnergy) << "the offer's energy";

        // rv_more_energy was already logged by the previous offer, so the count before the press
        // is kept to prove that this one adds an event of its own.
        const std::size_t events = analytics->events().size();
        ASSERT_TRUE(Press("BtnAutoTap"));
        EXPECT_EQ(Text(train->autoTap->transform().localScale()), "0 0 0") << "offer taken";
        ASSERT_EQ(analytics->events().size(), events + 1);
        EXPECT_EQ(analytics->events().back().name, "rv_more_energy") << "the auto-tap advert";
        // One second lets the auto-tap advert load, show and close (0.05 s plus 0.3 s) before the
        // next helper starts.
        Frames(60);
    }

    // Declining the offer ends the training; so does the end button of the next one.
    void PressTheTrainingEnds() {
        PlayerprefSave::SetEnergy(0.f);
        ASSERT_TRUE(Press("BtnTapToSpeed"));
        EXPECT_TRUE(train->popupMoreEnergy->activeSelf()) << "out of energy: the offer reopens";
        ASSERT_TRUE(Press("BtnNoThanks"));
        EXPECT_FALSE(train->popupMoreEnergy->activeSelf());
        EXPECT_EQ(Status(), "Free");

        // Movement can still be locked after an activity ends, and the player must be free again
        // before stepping onto an area. The same wait precedes the later entries.
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterTraining()) << "the bench did not start a second training";
        ASSERT_TRUE(Press("BtnEndTrain"));
        EXPECT_EQ(Status(), "Free");
    }

    // Into the ring as the player does; the search ends with the opponent shown.
    bool EnterRing() {
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto ring = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            return a->typeArea == game::TypeArea::Boxing;
        });
        if (ring == areas.end()) {
            return false;
        }
        Player().Teleport(&(*ring)->gameObject());
        // Anything but Closed counts as entered, so this also returns true when the ring shows the
        // waiting look after a recent match. Callers that need an opponent go on to wait for
        // Ready.
        return StepUntil([] { return Boxing() != nullptr && Boxing()->stage() != Stage::Closed; },
                         5.f);
    }
    static game::UIControllerBoxing* Boxing() { return game::UIControllerBoxing::instance; }
    bool StageIs(Stage stage, float seconds) {
        return StepUntil([&] { return Boxing()->stage() == stage; }, seconds);
    }
    // The first punch of the match ends it: the player's when `win`, else the opponent's.
    void FightToTheEnd(bool win) {
        // Needs the screen at Ready, where BtnFight takes the press. Ends with the Won or Lost
        // popup up, which the caller must answer.
        ASSERT_TRUE(Press("BtnFight"));
        auto& match = *game::BoxingController::instance;
        ASSERT_TRUE(StepUntil([&] { return match.player->isFight; }, 6.f)) << "after the 3-2-1";
        if (win) {
            // A full gauge arms the skill button; its special attack ends the match.
            match.player->ChangePow(match.player->maxPow);
            match.enemy->healthPoint = 1.f;
            ASSERT_TRUE(Press("BtnSkill"));
        } else {
            match.player->healthPoint = 1.f;
        }
        // When losing, no further button is pressed and the player waits for the opponent's blow,
        // hence the long limit of 20 s.
        ASSERT_TRUE(StageIs(win ? Stage::Won : Stage::Lost, 20.f));
    }
    // The ring's screen from the search to each popup and each of its offers.
    void PressTheBoxing() {
        PlayerprefSave::SetLevelPower(10);  // past the ring's power gate
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterRing()) << "the ring did not start the boxing";
        EXPECT_FALSE(Press("BtnSearch")) << "the searching look takes no press";
        ASSERT_TRUE(StageIs(Stage::Ready, 5.f));
        // Leaving from the search costs no wait: the next entry reaches Ready, while the entry
        // after a finished match finds the ring at Waiting.
        ASSERT_TRUE(Press("BtnCloseSearch"));
        EXPECT_EQ(Status(), "Free");

        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterRing());
        ASSERT_TRUE(StageIs(Stage::Ready, 5.f));
        // Two losses: one answered by a rematch, which searches again for an advert, one by
        // walking away.
        ASSERT_NO_FATAL_FAILURE(FightToTheEnd(false));
        ASSERT_TRUE(Press("BtnRematch"));
        ASSERT_TRUE(StageIs(Stage::Ready, 10.f)) << "the rematch's advert paid a new search";
        ASSERT_NO_FATAL_FAILURE(FightToTheEnd(false));
        ASSERT_TRUE(Press("BtnNoThanksLose"));
        EXPECT_EQ(Status(), "Free");

        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterRing());
        EXPECT_EQ(Boxing()->stage(), Stage::Waiting) << "90 s between matches";
        ASSERT_TRUE(Press("BtnSkipWait"));
        ASSERT_TRUE(StageIs(Stage::Ready, 10.f)) << "the skip's advert ended the wait";
        ASSERT_NO_FATAL_FAILURE(FightToTheEnd(true));
        // The gems are read after the win and before the claim, and the wait is for any change, so
        // a wrong multiple fails on the exact comparison and shows its amount.
        const int gems = PlayerprefSave::Gem();
        ASSERT_TRUE(Press("BtnClaimWin"));
        ASSERT_TRUE(StepUntil([&] { return PlayerprefSave::Gem() != gems; }, 10.f));
        EXPECT_EQ(PlayerprefSave::Gem(), gems + 5 * 5) << "five times the win's gems";

        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        // The win started a new wait, whose look is this time closed instead of skipped.
        ASSERT_TRUE(EnterRing());
        ASSERT_TRUE(Press("BtnCloseWait"));
        EXPECT_EQ(Status(), "Free");
        game::BoxingController::instance->wait.Skip();  // no wait: straight to the next match
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterRing());
        ASSERT_TRUE(StageIs(Stage::Ready, 5.f));
        ASSERT_NO_FATAL_FAILURE(FightToTheEnd(true));
        ASSERT_TRUE(Press("BtnNoThanksWin"));
        EXPECT_EQ(Status(), "Free");
    }

    // Through the battle-ground gate as its start action runs; the start popup is up.
    void EnterArena() {
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto gate = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            return a->typeArea == game::TypeArea::IO;
        });
        ASSERT_NE(gate, areas.end());
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        (*gate)->player = Player().handle<game::PlayerController>();
        (*gate)->StartAction();
        // The area was given the player and started by hand, without a teleport, so the status is
        // checked at once, before any step.
        ASSERT_EQ(Status(), "IO");
        ASSERT_TRUE(StepUntil([] { return Arena()->objBoosterStart->activeSelf(); }, 2.f));
    }
    static game::UIControllerIO* Arena() { return game::UIControllerIO::instance; }
    game::MainCharInMiniGameIO& Fighter() const {
        return *Player().gameObject().GetComponent<game::MainCharInMiniGameIO>();
    }
    // The player falls; 2 s later the revive offer or the result is up.
    void Die() {
        Fighter().ForceDead();
        // Accepts either popup, as which one follows depends on whether the player was already
        // revived in this round; the callers tell them apart.
        ASSERT_TRUE(StepUntil(
            [] { return Arena()->popupRevive->activeSelf() || Arena()->popupResult->activeSelf(); },
            3.f));
    }
    // Each start choice, the timed boosters, both answers to the revive offer and both ways
    // out of the result.
    void PressTheBattleGround() {
        // First round: the power start, both boosters, a revive, and the claim after the second
        // death. The status must return to Free before the next round is entered.
        ASSERT_NO_FATAL_FAILURE(EnterArena());
        ASSERT_TRUE(Press("BtnStartPower"));
        ASSERT_TRUE(StepUntil([] { return !Arena()->objBoosterStart->activeSelf(); }, 5.f))
            << "the power start's advert paid";
        ASSERT_TRUE(Press("BtnX2Speed"));
        ASSERT_TRUE(StepUntil([&] { return !network->Showing().has_value(); }, 5.f));
        ASSERT_TRUE(Press("BtnX2Power"));
        ASSERT_TRUE(StepUntil([&] { return !network->Showing().has_value(); }, 5.f));
        ASSERT_NO_FATAL_FAILURE(Die());
        ASSERT_TRUE(Arena()->popupRevive->activeSelf());
        ASSERT_TRUE(Press("BtnRevive"));
        ASSERT_TRUE(StepUntil([&] { return !Fighter().isDead; }, 5.f)) << "the advert revived";
        ASSERT_NO_FATAL_FAILURE(Die());
        ASSERT_TRUE(Arena()->popupResult->activeSelf()) << "a second death: the result at once";
        ASSERT_TRUE(Press("BtnClaimIO"));
        ASSERT_TRUE(StepUntil([] { return Status() == "Free"; }, 10.f));

        ASSERT_NO_FATAL_FAILURE(EnterArena());
        ASSERT_TRUE(Press("BtnStartSpeed"));
        ASSERT_TRUE(StepUntil([] { return !Arena()->objBoosterStart->activeSelf(); }, 5.f));
        ASSERT_NO_FATAL_FAILURE(Die());
        Arena()->killer = 1;  // one kill: the offer declined leads to the result
        ASSERT_TRUE(Press("BtnNoRevive"));
        ASSERT_TRUE(StepUntil([] { return Arena()->popupResult->activeSelf(); }, 3.f));
        ASSERT_TRUE(Press("BtnNoThanksIO"));
        ASSERT_TRUE(StepUntil([] { return Status() == "Free"; }, 3.f));

        // Third round: no booster, and the end button instead of a death. The kill is set by hand
        // once more, so that the result popup follows.
        ASSERT_NO_FATAL_FAILURE(EnterArena());
        ASSERT_TRUE(Press("BtnStartNoBooster"));
        Arena()->killer = 1;
        ASSERT_TRUE(Press("BtnEndIO"));
        ASSERT_TRUE(StepUntil([] { return Arena()->popupResult->activeSelf(); }, 3.f));
        ASSERT_TRUE(Press("BtnNoThanksIO"));
        ASSERT_TRUE(StepUntil([] { return Status() == "Free"; }, 3.f));
    }

    // Up to the slap stage as the player does; the search ends with the opponent shown.
    bool EnterStage() {
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto stage = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            return a->typeArea == game::TypeArea::Slapking;
        });
        if (stage == areas.end()) {
            return false;
        }
        Player().Teleport(&(*stage)->gameObject());
        // Waits for Ready itself, unlike EnterRing, so a waiting look would make this fail; the
        // caller clears the wait beforehand.
        return StepUntil([] { return Slap() != nullptr && Slap()->stage() == Stage::Ready; }, 6.f);
    }
    static game::UIControllerSlap* Slap() { return game::UIControllerSlap::instance; }
    // The stage's screen from the search to a win by one slap, whose popup is left at once.
    void PressTheSlap() {
        game::SlapController::instance->wait.Skip();  // the boxing's wait is not the slap's
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterStage()) << "the stage did not start the slap duel";
        ASSERT_TRUE(Press("BtnFight"));
        // The player slaps first, so the opponent, cut to a single point below, can lose before it
        // gets a turn.
        EXPECT_EQ(game::SlapController::instance->statusSlap, game::StatusSlap::PlayerReadySlap);
        game::SlapController::instance->enemy->health = 1.f;
        ASSERT_TRUE(Press("BtnSlap"));
        ASSERT_TRUE(StepUntil([] { return Slap()->stage() == Stage::Won; }, 10.f));
        ASSERT_TRUE(Press("BtnNoThanksWin"));
        EXPECT_EQ(Status(), "Free");
    }

    // Into the sumo ring as the player does, by the first gate opened here.
    bool EnterSumo() {
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto ring = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            return a->typeArea == game::TypeArea::Sumo;
        });
        if (ring == areas.end()) {
            return false;
        }
        Player().Teleport(&(*ring)->gameObject());
        return StepUntil([] { return Sumo() != nullptr && Sumo()->stage() == Stage::Ready; }, 6.f);
    }
    static game::UIControllerSumo* Sumo() { return game::UIControllerSumo::instance; }
    // The ring's screen from the search to a win by one push against a bot at its last point.
    void PressTheSumo() {
        // Levels are set, not earned: 10 for boxing, 40 here and 200 for the brawl, rising with
        // the gates along the walk.
        PlayerprefSave::SetLevelPower(40);  // past the ring's power gate
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        ASSERT_TRUE(EnterSumo()) << "the ring did not start the sumo bout";
        ASSERT_TRUE(Press("BtnFight"));
        auto& ring = *game::SumoRing::instance;
        ring.sumo2->health = 1.f;
        // The two healths share one pool, so the player's is set to the pool less the bot's single
        // point and the sum stays kSumoPool.
        ring.sumo1->health = game::kSumoPool - 1.f;
        ring.sumo2->botClickCount = 0.f;
        ASSERT_TRUE(Press("BtnPush"));
        ASSERT_TRUE(StepUntil([] { return Sumo()->stage() == Stage::Won; }, 12.f));
        ASSERT_TRUE(Press("BtnNoThanksWin"));
        EXPECT_EQ(Status(), "Free");
    }

    // Into the free-for-all arena as the player does; one blow on the attack button, then the
    // end button clears the arena.
    void PressTheBrawl() {
        PlayerprefSave::SetLevelPower(200);  // past the arena's power gate
        ASSERT_TRUE(StepUntil([&] { return !Move().lockMove; }, 5.f));
        const auto areas = world->FindObjectsOfType<game::AreaController>(true);
        const auto arena = std::find_if(areas.begin(), areas.end(), [](const auto* a) {
            return a->typeArea == game::TypeArea::FreeForAll;
        });
        ASSERT_NE(arena, areas.end());
        Player().Teleport(&(*arena)->gameObject());
        ASSERT_TRUE(StepUntil([&] { return gm->Status() == StatusAction::FreeForAll; }, 5.f));
        const auto* you = Player().gameObject().GetComponent<game::FighterFreeForAll>();
        ASSERT_NE(you, nullptr);
        ASSERT_TRUE(Press("BtnAttackFreeForAll"));
        EXPECT_EQ(you->noOfClicks, 1) << "the press started a combo";
        ASSERT_TRUE(Press("BtnEndFreeForAll"));
        EXPECT_EQ(Status(), "Free");
        EXPECT_EQ(game::ManagerGameFreeForAll::instance->BotsStanding(), 0) << "arena cleared";
    }

    // The no-network notice's retry lets the game run on for a minute.
    void PressTheNotice() {
        auto* notice = Only<game::CheckInternet>();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(Press("BtnRetry"));
        EXPECT_TRUE(notice->pass);
    }

    // Quit, and clearing the data, which quits too.
    void PressTheRunEnds() {
        // A quit request is recorded in the app and does not end the process, so the popup opened
        // here serves BtnClearData as well.
        ASSERT_TRUE(Press("BtnSetting"));
        ASSERT_TRUE(Press("BtnQuit"));
        EXPECT_TRUE(app.QuitRequested());
        // A second app takes the place of the first, whose quit request is already set and so
        // could not show that clearing the data quits too.
        ff::App clearing("true");
        world->SetService<ff::App>(&clearing);
        ASSERT_TRUE(Press("BtnClearData"));
        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(clearing.QuitRequested());
        // The world was given a plain pointer, so it is turned back to the fixture's app before
        // the local one goes out of scope.
        world->SetService<ff::App>(&app);
    }

    game::GameManager* gm = nullptr;
    game::UIController* ui = nullptr;
    game::UISetting* setting = nullptr;
    game::UIControllerTrain* train = nullptr;
    // Filled by SeeButtons at the start of the walk and again on the shop's pages, whose rows
    // appear later; compared with pressed at the end.
    std::set<std::string> seen;
};

// A button added to the scene without a press here fails the last check.
TEST_F(ButtonWalk, EveryButtonOfEveryScreenDoesWhatItSays) {
    // Taken first, so a button removed or replaced during the walk still has to be pressed.
    SeeButtons();
    ASSERT_NO_FATAL_FAILURE(FindScreens());
    ASSERT_NO_FATAL_FAILURE(PressTheHud());
    // Settings come before the counters because the taps there turn on test mode, and the counters
    // before the offers, which set the energy back to zero.
    ASSERT_NO_FATAL_FAILURE(PressTheSettings());
    ASSERT_NO_FATAL_FAILURE(PressTheCounters());
    ASSERT_NO_FATAL_FAILURE(PressTheOffers());
    ASSERT_NO_FATAL_FAILURE(PressTheTrainingEnds());
    ASSERT_NO_FATAL_FAILURE(PressTheBoxing());
    ASSERT_NO_FATAL_FAILURE(PressTheBattleGround());
    ASSERT_NO_FATAL_FAILURE(PressTheSlap());
    ASSERT_NO_FATAL_FAILURE(PressTheSumo());
    // The meta screens last: their flights and sounds draw from the shared random source the
    // duels' outcomes above depend on.
    ASSERT_NO_FATAL_FAILURE(PressTheShop());
    ASSERT_NO_FATAL_FAILURE(PressTheDailyTasks());
    ASSERT_NO_FATAL_FAILURE(PressTheMetaOffers());
    ASSERT_NO_FATAL_FAILURE(PressTheBrawl());
    ASSERT_NO_FATAL_FAILURE(PressTheNotice());
    // Last, because clearing the data empties the store that the helpers above read and write.
    ASSERT_NO_FATAL_FAILURE(PressTheRunEnds());
    std::vector<std::string> unpressed;
    // set_difference needs sorted input, which std::set gives. Both directions are compared, so a
    // button nobody pressed and a press of a name that was not seen both show.
    std::ranges::set_difference(seen, pressed, std::back_inserter(unpressed));
    std::vector<std::string> unknown;
    std::ranges::set_difference(pressed, seen, std::back_inserter(unknown));
    EXPECT_EQ(unpressed, std::vector<std::string>()) << "every button of the scene is pressed here";
    EXPECT_EQ(unknown, std::vector<std::string>()) << "a press here names no button of the scene";
}

}  // namespace
