/*
 * Checks a running game against a set of rules after each frame and tallies the breaks. Check
 * waits for the game's manager and UI to exist, attaches a witness component to the scene, and
 * from then on compares live state with baselines saved at the previous check. The witness
 * collects bus events between checks, which is how the wallet rule tells an announced change from
 * a silent one. Each rule reports through Break, whose records feed FirstBreak and Report.
 */
#include "apps/flexforge-sim/Invariants.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/Activities.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/screens/CheckInternet.h"
#include "game/screens/UIController.h"

#include <cmath>
#include <cstdio>

namespace ff::app {

void BusWitness::OnEnable() {
    game::RegisterListener<game::EventID::OnUpdateEnergy>(*this, &BusWitness::OnEnergy);
    game::RegisterListener<game::EventID::OnUpdateGem>(*this, &BusWitness::OnGem);
    game::RegisterListener<game::EventID::OnChangeStatusAction>(*this, &BusWitness::OnStatus);
}

void BusWitness::OnStatus(const game::MesssageChangeStatusAction& m) {
    using game::StatusAction;
    // Only a change with Free at neither end is stored: Boxing to Slap is, while Boxing to Free
    // and Free to Slap are not.
    if (m.lastStatus != StatusAction::Free && m.currentStatus != StatusAction::Free) {
        skippedFree.push_back(std::string(game::StatusName(m.lastStatus)) + " -> " +
                              game::StatusName(m.currentStatus));
    }
}

namespace {

// The largest float, about 3.4e38, prints as 39 digits plus the point and three decimals, so it
// fits the buffer; snprintf cuts a longer double short instead of overrunning.
std::string Fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Returns a pointer to the UI's own handle, valid as long as `ui` is, or null for an activity
// without a screen.
const Handle<GameObject>* CanvasOf(const game::UIController& ui, game::ActivityCanvas c) {
    using C = game::ActivityCanvas;
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a canvas is added.
    switch (c) {
        case C::None:
            return nullptr;
        case C::Training:
            return &ui.CanvasTraining;
        case C::BattleGround:
            return &ui.CanvasIO;
        case C::Boxing:
            return &ui.CanvasBoxing;
        case C::Slap:
            return &ui.CanvasSlap;
        case C::Sumo:
            return &ui.CanvasSumo;
        case C::FreeForAll:
            return &ui.CanvasFreeForAll;
    }
    return nullptr;
}

// No canvas, an empty handle and an inactive object all read as not shown.
bool Shown(const Handle<GameObject>* canvas) {
    return canvas != nullptr && *canvas && (*canvas)->activeInHierarchy();
}

// The range each stored number keeps; keys not named here hold counts and ids, never negative.
struct Range {
    const char* key;
    // Both ends are allowed values. A double holds every 32-bit integer and every float exactly,
    // so one type serves both kinds of entry.
    double lo, hi;
};
// LevelPower is not listed because its upper end depends on the loaded table; CheckStore works it
// out.
constexpr Range kRanges[] = {
    {"Music", 0.0, 1.0},
    {"Sound", 0.0, 1.0},
    {"TotalMapCurrent", 1.0, 3.0},
    {"Energy", 0.0, 3.0e38},
    {"IdPetCurrent", -1.0, 2147483647.0},  // -1: no pet worn
};

// An advert on screen, or the no-network notice, holds the game still for as long as it is up.
bool PausedOnPurpose(const World& world) {
    const AdNetwork* ads = world.GetService<AdNetwork>();
    if (ads != nullptr && ads->Showing().has_value()) {
        return true;
    }
    for (const game::CheckInternet* notice : world.FindObjectsOfType<game::CheckInternet>()) {
        // The notice counts as up by its world scale, not by being present: one scaled to zero
        // does not excuse a stopped game.
        if (notice->transform().lossyScale().x != 0.f) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Every break is counted, but details are kept for the first kKeptBreaks only: after 25 breaks the
// report says 25 broken and lists 20. Held can still rely on the list, since the first break
// always enters it.
void InvariantWatch::Break(double time, const std::string& rule, const std::string& detail) {
    ++counts_[rule];
    ++breakCount_;
    if (breaks_.size() < kKeptBreaks) {
        breaks_.push_back({{"rule", rule}, {"t", time}, {"frame", frames_}, {"detail", detail}});
    }
}

std::string InvariantWatch::FirstBreak() const {
    if (breaks_.empty()) {
        return "";
    }
    // Records are appended and never dropped, so the front one is the earliest.
    const nlohmann::json& b = breaks_.front();
    return "invariant \"" + b["rule"].get<std::string>() + "\" broken at " +
           Fixed(b["t"].get<double>()) + " s (frame " + std::to_string(b["frame"].get<int>()) +
           "): " + b["detail"].get<std::string>();
}

nlohmann::json InvariantWatch::Report() const {
    return {{"frames_checked", frames_},
            {"held", Held()},
            {"broken", breakCount_},
            {"by_rule", counts_},
            {"first", breaks_}};
}

void InvariantWatch::Attach() {
    GameObject* o = world_.CreateObject("InvariantWatch");
    witness_ = o->AddComponent<BusWitness>()->handle<BusWitness>();
    // The baseline is whatever the save holds now, so a loaded balance is not taken for a change.
    // The two zeros match the counters of the new witness.
    wallet_ = {game::PlayerprefSave::Energy(), game::PlayerprefSave::Gem(), 0, 0};
    level_ = store_.GetInt("LevelPower", 0);
    maps_ = store_.GetInt("TotalMapCurrent", 1);
    repetitions_ = 0;
    energySpent_ = 0.0;
}

void InvariantWatch::Check(double time, bool quitting) {
    if (game::GameManager::instance == nullptr || game::UIController::instance == nullptr) {
        return;  // the gym is not up yet
    }
    if (!witness_) {
        Attach();  // a fresh scene: the baselines start here
        return;
    }
    ++frames_;
    // Clearing the data quits the game and empties the store: a level of 12 would then read as 0
    // and look like lost progress. These two rules, which compare saved values with earlier ones,
    // sit that frame out.
    if (!quitting) {
        CheckWallet(time);
        CheckProgress(time);
    }
    CheckTraining(time);
    CheckCanvas(time);
    CheckTimeScale(time);
    CheckActivityEnds(time);
    // This rule walks the whole store, so it runs on every 60th checked frame; a value that strays
    // and returns between two scans goes unnoticed.
    if (frames_ % 60 == 0) {
        CheckStore(time);
    }
}

void InvariantWatch::CheckWallet(double time) {
    const float energy = game::PlayerprefSave::Energy();
    const int gems = game::PlayerprefSave::Gem();
    const bool energyWritten = witness_->energyPosts != wallet_.energyPosts;
    const bool gemsWritten = witness_->gemPosts != wallet_.gemPosts;
    // Energy going from 10 to 8 passes if the post count moved from 4 to 5 meanwhile, and is a
    // break if it is still 4. Only the presence of a post is tested, not the amount.
    if (energy != wallet_.energy && !energyWritten) {
        Break(time, "wallet",
              "energy went from " + Fixed(wallet_.energy) + " to " + Fixed(energy) +
                  " without the wallet's writer");
    }
    if (gems != wallet_.gems && !gemsWritten) {
        Break(time, "wallet",
              "gems went from " + std::to_string(wallet_.gems) + " to " + std::to_string(gems) +
                  " without the wallet's writer");
    }
    // Saved after a break too, so one silent change is reported once and not on every later frame.
    wallet_ = {energy, gems, witness_->energyPosts, witness_->gemPosts};
}

void InvariantWatch::CheckTraining(double time) {
    const game::PlayerController* player = game::GameManager::instance->playerController.get();
    if (player == nullptr || !player->playerAnim) {
        return;
    }
    const game::PlayerAnim& anim = *player->playerAnim;
    // Negative energy counts here only if a repetition was paid since the last check, which ties
    // the debt to training.
    if (anim.repetitionsPaid > repetitions_ && game::PlayerprefSave::Energy() < 0.f) {
        Break(time, "training",
              "a repetition was paid with energy not held (energy now " +
                  Fixed(game::PlayerprefSave::Energy()) + ")");
    }
    // Both are running totals, so a drop in either one is a break.
    if (anim.repetitionsPaid < repetitions_ || anim.energySpent < energySpent_) {
        Break(time, "training", "the repetitions paid went down");
    }
    repetitions_ = anim.repetitionsPaid;
    energySpent_ = anim.energySpent;
}

void InvariantWatch::CheckCanvas(double time) {
    const game::StatusAction status = game::GameManager::instance->Status();
    const game::UIController& ui = *game::UIController::instance;
    const game::ActivityCanvas mine = game::ActivityOf(status).canvas;
    for (const game::Activity& a : game::AllActivities()) {
        const Handle<GameObject>* canvas = CanvasOf(ui, a.canvas);
        if (canvas == nullptr || !*canvas) {
            continue;
        }
        // During Boxing its canvas must be shown and the others hidden; in a state whose canvas is
        // None, all of them must be hidden.
        const bool shouldShow = a.canvas == mine;
        if (Shown(canvas) != shouldShow) {
            Break(time, "canvas",
                  std::string("the ") + std::string(a.name) + " screen is " +
                      (shouldShow ? "hidden" : "shown") + " while the activity is " +
                      game::StatusName(status));
        }
    }
}

void InvariantWatch::CheckTimeScale(double time) {
    const float scale = world_.time().timeScale;
    // A pause on purpose also drops the stretch being timed, so the count starts anew once it
    // ends.
    if (scale == 1.f || PausedOnPurpose(world_)) {
        offScaleSince_ = -1.0;
        return;
    }
    // Unscaled time is needed because scaled time would crawl or stand still during the very state
    // being measured.
    const double now = world_.time().unscaledTime;
    // A negative start means no stretch is being timed. If the scale leaves 1 at 10.0 s, nothing
    // is reported up to 14.0 s; the first check past that reports and starts the next stretch.
    if (offScaleSince_ < 0.0) {
        offScaleSince_ = now;
    } else if (now - offScaleSince_ > kSlowMotionSeconds) {
        Break(time, "time_scale",
              "the time scale stayed at " + Fixed(scale) + " for " + Fixed(now - offScaleSince_) +
                  " s with no advert up");
        offScaleSince_ = now;  // one report per stretch of this length
    }
}

void InvariantWatch::CheckActivityEnds(double time) {
    for (const std::string& change : witness_->skippedFree) {
        Break(time, "activity_end", "an activity ended in another: " + change);
    }
    // Without this the same changes would be reported again on the next frame.
    witness_->skippedFree.clear();
}

void InvariantWatch::CheckStore(double time) {
    // A repetition at the table's last row writes the level one past it, which reads as the last.
    const game::Datamanager* data = game::Datamanager::instance;
    // With 30 rows the indices run from 0 to 29 and 30 is still accepted. Before the tables exist,
    // a wide limit stands in.
    const double lastLevel =
        data != nullptr ? static_cast<double>(data->Tables().dataGame.Exercise.size()) : 1e9;
    for (const StoreEntry& e : store_.All()) {
        double v = 0.0;
        if (const auto* i = std::get_if<std::int32_t>(&e.value)) {
            v = *i;
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            v = *f;
        } else {
            // Entries that are neither integer nor float have no range to keep.
            continue;
        }
        double lo = 0.0, hi = e.key == "LevelPower" ? lastLevel : 2147483647.0;
        for (const Range& r : kRanges) {
            if (e.key == r.key) {
                lo = r.lo;
                hi = r.hi;
            }
        }
        // NaN compares false with both bounds, so it needs the separate finite test.
        if (!std::isfinite(v) || v < lo || v > hi) {
            Break(time, "store_range",
                  "\"" + e.key + "\" holds " + Fixed(v) + ", outside " + Fixed(lo) + " to " +
                      Fixed(hi));
        }
    }
}

void InvariantWatch::CheckProgress(double time) {
    const int level = store_.GetInt("LevelPower", 0);
    // The defaults must equal those in Attach, or a key not yet written would look like a change.
    const int maps = store_.GetInt("TotalMapCurrent", 1);
    if (level < level_ || maps < maps_) {
        Break(time, "progress",
              "level " + std::to_string(level_) + " -> " + std::to_string(level) + ", maps " +
                  std::to_string(maps_) + " -> " + std::to_string(maps));
    }
    // The baseline follows even a drop, so each loss is reported once.
    level_ = level;
    maps_ = maps;
}

}  // namespace ff::app
