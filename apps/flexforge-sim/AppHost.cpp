/*
 * Builds and drives one run of the game for the window program and the simulator: it opens the
 * data directory and save store, wires the platform objects into a World, feeds it input and
 * reports the state as JSON. Start has to succeed before FinishStart, ApplyScript or Summary,
 * because they dereference what it creates. ApplyScript then takes the current time, releases
 * earlier taps, advances drags and hands due script and bot events to Dispatch, which writes to
 * the world's InputState. A recording is written inside Dispatch, so events from both sources land
 * in it.
 */
#include "apps/flexforge-sim/AppHost.h"

#include "apps/flexforge-sim/BotView.h"

#include "engine/animation/Animator.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/BotRandomRun.h"
#include "game/battle/UIControllerIO.h"
#include "game/boxing/BoxingController.h"
#include "game/boxing/UIControllerBoxing.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/ContentError.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticManager.h"
#include "game/slap/SlapController.h"
#include "game/slap/UIControllerSlap.h"
#include "game/sumo/SumoRing.h"
#include "game/sumo/UIControllerSumo.h"
#include "game/world/MapManager.h"
#include "game/world/TutorialController.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ff::app {

namespace {
// Touch ids the script's taps use, away from ids a script names itself.
constexpr int kTapTouchId = 9000;

// The braces pick the 32-bit integer alternative and refuse a narrowing conversion at compile
// time. The return after the switch serves a type value outside the three cases, which then counts
// as text.
StoreValue ValueOf(const StoreOverride& o) {
    switch (o.type) {
        case StoreOverride::Type::Int:
            return std::int32_t{o.intValue};
        case StoreOverride::Type::Float:
            return o.floatValue;
        case StoreOverride::Type::String:
            return o.text;
    }
    return o.text;
}

// Every shown text by object name with its text, and every shown button by name.
nlohmann::json UiSection(const World& world) {
    nlohmann::json texts = nlohmann::json::array();
    for (const ui::Text* t : world.FindObjectsOfType<ui::Text>()) {
        if (t->color.w > 0.f && !t->text.empty() && Seen(t->gameObject())) {
            texts.push_back({{"name", t->gameObject().name()}, {"text", t->text}});
        }
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (const ui::Button* b : world.FindObjectsOfType<ui::Button>()) {
        // Only Seen is asked here, while the bot's view also asks IsPressable, so a visible button
        // that cannot be pressed is still listed.
        if (Seen(b->gameObject())) {
            buttons.push_back(b->gameObject().name());
        }
    }
    return {{"texts", texts}, {"buttons", buttons}};
}

}  // namespace

// Only stores its arguments; the work that can fail is left to Start, which can return an error.
// The audio device waits in pendingAudio_ until Start moves it into EngineServices.
AppHost::AppHost(Options options, std::unique_ptr<AudioDevice> audio, glm::vec2 screenSize,
                 bool drawn)
    : options_(std::move(options)),
      pendingAudio_(std::move(audio)),
      screenSize_(screenSize),
      drawn_(drawn) {}

// Also runs after a Start that stopped early, so members may still be null. Objects go first,
// while the services their teardown may reach still exist, and the world goes after the parts
// built on it. The static registries are emptied before the members die, so that they keep no
// pointer into this host.
AppHost::~AppHost() {
    if (world_) {
        world_->DestroyAllObjects();
    }
    engine_.reset();
    adNetwork_.reset();
    remoteConfig_.reset();
    releaseFeed_.reset();
    probe_.reset();
    http_.reset();
    world_.reset();
    game::AnalyticManager::ClearSinks();
    game::PlayerprefSave::Bind(nullptr);
    if (logFile_) {
        Log::RemoveSink(logFile_);
    }
}

// Works in order of dependency: directory, log, store, device, world, engine, game, first scene.
// On false the members made so far stay in place and the later ones are null, so the host is then
// fit only for destruction.
bool AppHost::Start(std::string& error) {
    dataDir_ = ResolveDataDir(options_);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec || !std::filesystem::is_directory(dataDir_)) {
        error = "data directory " + dataDir_ + ": cannot be created (" + ec.message() + ")";
        return false;
    }
    logFile_ = std::make_shared<FileSink>(dataDir_ + "/game.log");
    if (logFile_->ok()) {
        Log::AddSink(logFile_);
    }
    auto opened = SqliteStore::Open(dataDir_);
    if (!opened.store) {
        error = "save store: " + opened.error;
        return false;
    }
    store_ = std::move(opened.store);
    // Stored before the game is installed, so the game's first read already sees them. Each is
    // checked and set in turn, so a refused third value ends the start with the first two already
    // set.
    for (const StoreOverride& o : options_.overrides) {
        const StoreValue value = ValueOf(o);
        if (const std::string problem = StorageProblem(o.key, value); !problem.empty()) {
            error = "cannot store \"" + Printable(o.key) + "\": " + problem;
            return false;
        }
        // A write the file cannot take is held and logged; the run goes on as the game does.
        store_->Set(o.key, value);
    }
    device_ = std::make_unique<Device>(dataDir_);
    if (!drawn_) {
        // The simulated phone has the same memory on every machine, so the decor players that
        // only devices with enough memory get are there in every run.
        device_->SetSystemMemoryMB(kSimulatedMemoryMB);
    }
    ApplyNetworkOption();
    // The simulator opens no browser: its opener takes the address and does nothing.
    app_ = std::make_unique<App>(drawn_ ? "xdg-open" : "true");
    analytics_ = std::make_shared<game::CapturingAnalytics>();
    analyticsFile_ = std::make_shared<game::JsonLinesAnalytics>(dataDir_ + "/analytics.jsonl");
    // The sinks are static, so those of an earlier host in the same process would otherwise
    // receive this run's events too. One new sink keeps events in memory for Summary, the other
    // writes them to the data directory.
    game::AnalyticManager::ClearSinks();
    game::AnalyticManager::AddSink(analytics_);
    game::AnalyticManager::AddSink(analyticsFile_);

    world_ = std::make_unique<World>(options_.seed);
    SetClock();
    if (!pendingAudio_) {
        pendingAudio_ = std::make_unique<NullAudio>();
    }
    engine_ = std::make_unique<EngineServices>(*world_, screenSize_, std::move(pendingAudio_));
    engine_->navigation.SetCacheFolder(dataDir_);
    world_->SetService<App>(app_.get());
    adNetwork_ = std::make_unique<SimulatedAdNetwork>(options_.ads, options_.seed);
    world_->SetService<AdNetwork>(adNetwork_.get());
    world_->AddSystem(Phase::EndOfFrame, adNetwork_.get());
    remoteConfig_ = std::make_unique<RemoteConfig>(
        world_->mainThread(),
        options_.remoteConfig.empty() ? dataDir_ + "/remote-config.json" : options_.remoteConfig);
    world_->SetService<RemoteConfig>(remoteConfig_.get());
    // A scene with nothing in it, for engine checks and measurements.
    world_->RegisterScene(100, "Empty", [](World&) {});
    std::string start;
    try {
        // A window showing its loading scene first makes the navigation mesh after that frame.
        const bool navigationLater = drawn_ && options_.scene.empty();
        start = game_.Install(
            *world_, game::GameContext{store_.get(), device_.get(), drawn_, navigationLater});
    } catch (const game::ContentError& e) {
        error = e.what();
        return false;
    }
    const std::string scene = options_.scene.empty() ? start : options_.scene;
    // Checked after Install so that the scenes it adds can be found; a negative index means the
    // name is not registered.
    if (world_->SceneIndexOf(scene) < 0) {
        error = "--scene: no scene named \"" + scene + "\"";
        return false;
    }
    world_->LoadScene(scene);
    startScene_ = scene;
    return true;
}

// Call after Start, whose scene name goes into the heading, and before the first ApplyScript,
// since events dispatched earlier are not in the recording. An existing file at this path is
// emptied.
bool AppHost::StartRecording(const std::string& path, std::string& error) {
    record_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*record_) {
        // Dispatch and FinishRecording take a set record_ as the sign that a recording runs, so a
        // stream that failed to open must not stay.
        record_.reset();
        error = "--record: cannot write " + path;
        return false;
    }
    recordPath_ = path;
    *record_ << "# input recorded from a run; replay with the same seed and stored values\n"
             << "@scene " << startScene_ << "\n";
    return true;
}

// Succeeds without doing anything when no recording was started. record_ remains set after the
// close, so call this once, after the last ApplyScript.
bool AppHost::FinishRecording(double seconds, std::string& error) {
    if (!record_) {
        return true;
    }
    char buf[48];
    // Seventeen significant digits bring a double back exactly when the text is parsed, so a
    // replay can get the same length to the last bit. The longest such number still fits in the
    // buffer.
    std::snprintf(buf, sizeof buf, "@seconds %.17g\n", seconds);
    *record_ << buf;
    // Closing flushes what is still buffered, so a full disk shows in the stream's state before
    // the check below reads it.
    record_->close();
    // recordFailed_ covers events that could not be put into a line. The stream state covers
    // failed writes, earlier ones included, since the failure bits stay set.
    if (recordFailed_ || !*record_) {
        error = "--record: " + recordPath_ +
                " is incomplete (a write failed or a button name "
                "cannot be written)";
        return false;
    }
    return true;
}

bool AppHost::FinishStart(std::string& error) {
    try {
        game_.MakeNavigation(*world_);
    } catch (const game::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Appends copies and empties the caller's vector, so the same vector can be filled again for the
// next frame. Nothing reaches the world until ApplyScript finds an event due.
void AppHost::Queue(std::vector<ScriptEvent>& input) {
    queued_.insert(queued_.end(), input.begin(), input.end());
    input.clear();
}

namespace {

// Answers from the device's reachability, for a network state that is forced: no request leaves
// the machine.
class DeviceProbe final : public ConnectivityProbe {
  public:
    DeviceProbe(const Device& device, MainThreadQueue& queue) : device_(device), queue_(queue) {}
    void Probe(double /*timeoutSeconds*/, Callback callback) override {
        const bool up = device_.Reachability() == NetworkReachability::Reachable;
        queue_.Post([callback = std::move(callback), up] { callback(up); });
    }

  private:
    const Device& device_;
    MainThreadQueue& queue_;
};

}  // namespace

void AppHost::InstallServices() {
    AdNetworkConfig ads = options_.ads;
    ads.offline = ads.offline || options_.network == Options::Network::Off;
    adNetwork_ = std::make_unique<SimulatedAdNetwork>(ads, options_.seed);
    world_->SetService<AdNetwork>(adNetwork_.get());
    world_->AddSystem(Phase::EndOfFrame, adNetwork_.get());
    remoteConfig_ = std::make_unique<RemoteConfig>(
        world_->mainThread(),
        options_.remoteConfig.empty() ? dataDir_ + "/remote-config.json" : options_.remoteConfig);
    world_->SetService<RemoteConfig>(remoteConfig_.get());
    releaseFeed_ = std::make_unique<ReleaseFeed>(world_->mainThread(), options_.releaseFeed);
    world_->SetService<ReleaseFeed>(releaseFeed_.get());
    http_ = std::make_unique<Http>(world_->mainThread());
    const bool readsMachine =
        options_.network.value_or(drawn_ ? Options::Network::Device : Options::Network::On) ==
        Options::Network::Device;
    if (readsMachine) {
        probe_ = std::make_unique<HttpConnectivityProbe>(*http_, options_.probeUrl);
    } else {
        probe_ = std::make_unique<DeviceProbe>(*device_, world_->mainThread());
    }
    world_->SetService<ConnectivityProbe>(probe_.get());
}

// A clock given in the options wins in either program. Without one, the simulator gets the fixed
// default and the window game keeps the clock the World came with.
void AppHost::SetClock() {
    if (options_.clock) {
        world_->SetClock(Clock::StartingAt(*options_.clock));
    } else if (!drawn_) {
        // The simulator's runs must read the same moments on every run.
        world_->SetClock(Clock::StartingAt(*game::CurrencyManager::ParseDateTime(kDefaultClock)));
    }
}

// An option value wins; without one the window game follows the machine and the simulator counts
// as online. device_ must exist by now.
void AppHost::ApplyNetworkOption() {
    // The simulator's runs must not depend on the machine it runs on.
    const Options::Network network =
        options_.network.value_or(drawn_ ? Options::Network::Device : Options::Network::On);
    switch (network) {
        case Options::Network::On:
            device_->SetReachability(NetworkReachability::Reachable);
            break;
        case Options::Network::Off:
            device_->SetReachability(NetworkReachability::NotReachable);
            break;
        case Options::Network::Device:
            device_->SetReachability(std::nullopt);
            device_->UseNetworkInterfaces(true);
            break;
    }
}

// A section whose controller has no instance is left out, so a reader must take a missing key as
// "no such controller now" and not as zero. wall_seconds and peak_rss_mb depend on the machine, so
// they can differ between two runs with the same seed.
nlohmann::json AppHost::Summary(std::int64_t frames, double simSeconds, double wallSeconds) const {
    nlohmann::json j;
    j["scene"] = world_->sceneName();
    j["frames"] = frames;
    j["sim_seconds"] = simSeconds;
    j["wall_seconds"] = wallSeconds;
    j["seed"] = options_.seed;
    j["quit"] = app_ && app_->QuitRequested();
    j["time_scale"] = world_->time().timeScale;
    if (const game::GameManager* gm = game::GameManager::instance) {
        j["status"] = game::StatusName(gm->Status());
        j["pickups"] = {{"eaten", gm->pickupsEaten},
                        {"energy", gm->pickupEnergy},
                        {"on_map", gm->listEnergyOnMap.size()}};
        if (const game::PlayerController* p = gm->playerController.get()) {
            const glm::vec3 at = p->gameObject().transform().position();
            j["player"] = {{"position", {at.x, at.y, at.z}},
                           {"magnet", p->useMagnet},
                           {"magnet_left", p->timeTempUseMagnet},
                           {"skate", p->useSkate},
                           {"skate_left", p->timeTempUseSkate}};
        }
        if (gm->playerController && gm->playerController->playerAnim) {
            const game::PlayerAnim& anim = *gm->playerController->playerAnim;
            j["training"] = {{"repetitions", anim.repetitionsPaid},
                             {"energy_spent", anim.energySpent}};
        }
    }
    if (const game::BoxingController* match = game::BoxingController::instance) {
        nlohmann::json boxing = {{"wins", match->wins},
                                 {"losses", match->losses},
                                 {"power_enemy", match->PowerEnemy},
                                 {"wait_left", match->wait.Left()}};
        // The paid amounts live on the screen object and not on the match, so they appear only
        // while that object exists; battle, slap and sumo are split the same way.
        if (const game::UIControllerBoxing* screen = game::UIControllerBoxing::instance) {
            boxing["energy_paid"] = screen->energyPaid;
            boxing["gems_paid"] = screen->gemsPaid;
        }
        j["boxing"] = boxing;
    }
    if (const game::BattleGroundManager* arena = game::BattleGroundManager::instance) {
        // The list may hold dead bots, so the living are counted apart: five bots of which two are
        // dead give bots 5 and bots_alive 3. A bot without a BotRandomRun counts as not alive.
        int alive = 0;
        const auto bots = arena->Bots();
        for (const ff::GameObject* bot : bots) {
            const auto* b = bot->GetComponent<game::BotRandomRun>();
            alive += b != nullptr && !b->isDead ? 1 : 0;
        }
        nlohmann::json battle = {{"battles", arena->battles},
                                 {"kills", arena->killsTotal},
                                 {"energy_from_kills", arena->energyFromKills},
                                 {"bots", bots.size()},
                                 {"bots_alive", alive},
                                 {"paused", arena->isPauseIO}};
        if (const game::UIControllerIO* screen = game::UIControllerIO::instance) {
            battle["gems_paid"] = screen->gemsPaid;
        }
        j["battle"] = battle;
    }
    if (const game::ManagerGameFreeForAll* match = game::ManagerGameFreeForAll::instance) {
        const game::BrawlTally& t = match->tally;
        j["brawl"] = {{"matches", t.matches},
                      {"hits", t.hits},
                      {"knock_outs", t.knockOuts},
                      {"hits_by_player", t.hitsByPlayer},
                      {"knock_outs_by_player", t.knockOutsByPlayer},
                      {"player_knock_outs", t.playerKnockOuts},
                      {"weapons_dropped", match->weaponsOnMap},
                      {"weapons_thrown", t.weaponsThrown},
                      {"weapons_thrown_by_player", t.weaponsThrownByPlayer},
                      {"bots", match->listBot.size()},
                      {"bots_standing", match->BotsStanding()}};
        const game::GameManager* gm = game::GameManager::instance;
        // Each link is tested before the next is followed, because the name sits at the end of a
        // chain of handles that can be empty; the key is then left out.
        if (gm != nullptr && gm->playerController && gm->playerController->playerAnim &&
            gm->playerController->playerAnim->anim &&
            gm->playerController->playerAnim->anim->controller()) {
            j["brawl"]["avatar_set"] = gm->playerController->playerAnim->anim->controller()->name;
        }
    }
    if (const game::SlapController* duel = game::SlapController::instance) {
        nlohmann::json slap = {{"wins", duel->wins},
                               {"losses", duel->losses},
                               {"power_enemy", duel->PowerEnemy},
                               {"wait_left", duel->wait.Left()}};
        if (const game::UIControllerSlap* screen = game::UIControllerSlap::instance) {
            slap["energy_paid"] = screen->energyPaid;
            slap["gems_paid"] = screen->gemsPaid;
        }
        j["slap"] = slap;
    }
    if (const game::SumoRing* ring = game::SumoRing::instance) {
        nlohmann::json sumo = {{"wins", ring->wins},
                               {"losses", ring->losses},
                               {"exchanges", ring->exchanges},
                               {"power_enemy", ring->PowerEnemy},
                               {"wait_left", ring->wait.Left()}};
        if (const game::UIControllerSumo* screen = game::UIControllerSumo::instance) {
            sumo["energy_paid"] = screen->energyPaid;
            sumo["gems_paid"] = screen->gemsPaid;
        }
        j["sumo"] = sumo;
    }
    nlohmann::json barriers = nlohmann::json::array();
    for (const game::MapManager* m : world_->FindObjectsOfType<game::MapManager>(true)) {
        barriers.push_back({{"idMap", m->idMap}, {"opened", m->opened()}});
    }
    j["barriers"] = barriers;
    if (const game::TutorialController* tutorial = game::TutorialController::instance) {
        j["tutorial"] = {{"arrows_to_train", tutorial->arrowsToTrain},
                         {"arrows_to_battle_ground", tutorial->arrowsToIO}};
    }
    nlohmann::json store = nlohmann::json::object();
    for (const StoreEntry& e : store_->All()) {
        // The visitor assigns the held type itself, so a stored number stays a JSON number and a
        // stored text stays a string.
        std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    }
    j["store"] = store;
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : analytics_->events()) {
        nlohmann::json ev;
        ev["event"] = e.name;
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [k, v] : e.params) {
            params[k] = v;
        }
        ev["params"] = params;
        events.push_back(ev);
    }
    j["analytics"] = events;
    j["ui"] = UiSection(*world_);
    j["peak_rss_mb"] = PeakRssMb();
    return j;
}

// The order of the steps matters. Releases and drag moves come first, so a tap or drag that starts
// in this call stays down until the next one and the game gets a frame to notice the press. The
// time has to rise from call to call, as drags and due events are measured against it.
void AppHost::ApplyScript(double now) {
    now_ = now;
    InputState& in = world_->input();
    for (int id : pendingTapUps_) {
        const Touch* t = in.FindTouch(id);
        // The release happens where the finger is now; if the touch is already gone, the origin
        // stands in.
        in.TouchUp(id, t != nullptr ? t->position : glm::vec2(0.f));
        in.MouseButton(0, false);
    }
    pendingTapUps_.clear();
    for (auto it = drags_.begin(); it != drags_.end();) {
        const ScriptEvent& e = it->event;
        // The share of the drag that is done, held at 1. A drag of 0.5 s that starts at 1.0 s and
        // goes from x 100 to x 300 has k 0.5 at 1.25 s, which puts the finger at 200. Time counts
        // from the event's own time, not from the frame that dispatched it. A zero duration gives
        // 1 at once and avoids the division.
        const double k = e.duration <= 0 ? 1.0 : std::min(1.0, (now - e.time) / e.duration);
        const glm::vec2 p(e.x + static_cast<float>(k) * (e.x2 - e.x),
                          e.y + static_cast<float>(k) * (e.y2 - e.y));
        in.TouchMove(e.id, p);
        in.MouseMove(p);
        if (k >= 1.0) {
            in.TouchUp(e.id, p);
            in.MouseButton(0, false);
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to just
    // under 1.0, and an event at 1.0 still runs on that frame. The loop stops at the first event
    // not yet due, so the script must be ordered by time.
    while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].time <= now + 1e-9) {
        Dispatch(script_.events[nextEvent_++]);
    }
    // The queue need not be in time order, so all of it is looked at. Events not yet due slide
    // down over the gaps in their old order: with the first and third of four due, the second and
    // fourth end up at 0 and 1, and kept is 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        if (queued_[i].time <= now + 1e-9) {
            Dispatch(queued_[i]);
        } else {
            queued_[kept++] = queued_[i];
        }
    }
    queued_.resize(kept);
}

// Only the event itself is recorded, not the release of a tap or the steps of a drag, since
// ApplyScript makes those again on replay.
void AppHost::Dispatch(const ScriptEvent& e) {
    if (record_) {
        // Written at the frame it is dispatched, so the replay dispatches it in the same one.
        if (const auto line = FormatScriptLine(e, now_)) {
            *record_ << *line << '\n';
        } else {
            recordFailed_ = true;
        }
    }
    InputState& in = world_->input();
    const glm::vec2 p(e.x, e.y);
    using K = ScriptEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            in.TouchDown(e.id, p);
            break;
        case K::TouchMove:
            in.TouchMove(e.id, p);
            break;
        case K::TouchUp:
            in.TouchUp(e.id, p);
            break;
        // Only presses here; the id goes into pendingTapUps_, and the next ApplyScript lifts the
        // finger.
        case K::Tap:
            in.TouchDown(kTapTouchId, p);
            in.MouseMove(p);
            in.MouseButton(0, true);
            pendingTapUps_.push_back(kTapTouchId);
            break;
        case K::Drag: {
            ScriptEvent d = e;
            d.id = kTapTouchId + 1 + static_cast<int>(drags_.size());
            in.TouchDown(d.id, p);
            in.MouseMove(p);
            in.MouseButton(0, true);
            drags_.push_back({d});
            break;
        }
        case K::KeyDown:
            in.KeyEvent(e.key, true);
            break;
        case K::KeyUp:
            in.KeyEvent(e.key, false);
            break;
        case K::Joystick:
        case K::JoystickRelease:
            // Without a UI there is no stick, so the event is logged and dropped, and a script
            // that comes too early does not end the run.
            if (ui::FloatingJoystick* j = Joystick()) {
                if (e.kind == K::Joystick) {
                    j->SetAxisOverride(glm::vec2(e.x, e.y));
                } else {
                    j->ClearAxisOverride();
                }
            } else {
                Log::Write(script_.path + ":" + std::to_string(e.line) + ": no joystick here");
            }
            break;
        case K::Press:
            if (!ui::ClickButton(*world_, e.name)) {
                Log::Write(script_.path + ":" + std::to_string(e.line) + ": no shown button \"" +
                           e.name + "\" to press");
            }
            break;
        case K::Wait:
            break;
    }
}

ui::FloatingJoystick* AppHost::Joystick() const {
    const auto* root = game::UIController::instance;
    return root != nullptr ? root->_joystick.get() : nullptr;
}

// The zeroed struct makes a failed getrusage read as 0. The figure is the highest point reached so
// far, so it does not fall when memory is given back. A ru_maxrss of 204800 gives 200.
double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace ff::app
