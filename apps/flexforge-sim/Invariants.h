#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StatusAction.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace ff {
class KeyValueStore;
class World;
}  // namespace ff

namespace ff::app {

// Hears what the game announces on its bus for the watch: wallet writes and activity changes.
class BusWitness final : public Component {
  public:
    int energyPosts = 0;
    int gemPosts = 0;
    // Changes from one activity straight into another, as "Boxing -> Slap".
    std::vector<std::string> skippedFree;

    void OnEnable() override;

  private:
    void OnEnergy() { ++energyPosts; }
    void OnGem() { ++gemPosts; }
    void OnStatus(const game::MesssageChangeStatusAction& m);
};

// Rules the game must keep in every frame of play, checked after each frame of a bot run:
// the wallet changes only through its writers, training never leaves the energy below zero, the
// activity's screen is the one shown, the time scale is back to 1 outside a slow motion or an
// advert, every activity ends in Free, stored values stay in their ranges and progress never
// goes backwards.
class InvariantWatch {
  public:
    InvariantWatch(World& world, const KeyValueStore& store) : world_(world), store_(store) {}

    // After each frame; `quitting`: the game asked to quit in it (clearing the data does).
    void Check(double time, bool quitting);
    bool Held() const { return breaks_.empty(); }
    // The first broken rule in one line, with its time.
    std::string FirstBreak() const;
    nlohmann::json Report() const;

    // A slow motion lasts 3 real seconds; a scale off 1 longer than this is left behind.
    static constexpr double kSlowMotionSeconds = 4.0;
    static constexpr std::size_t kKeptBreaks = 20;

  private:
    struct Wallet {
        float energy = 0.f;
        int gems = 0;
        int energyPosts = 0;
        int gemPosts = 0;
    };
    void Break(double time, const std::string& rule, const std::string& detail);
    void Attach();
    void CheckWallet(double time);
    void CheckTraining(double time);
    void CheckCanvas(double time);
    void CheckTimeScale(double time);
    void CheckActivityEnds(double time);
    void CheckStore(double time);
    void CheckProgress(double time);

    World& world_;
    const KeyValueStore& store_;
    Handle<BusWitness> witness_;
    Wallet wallet_;
    int repetitions_ = 0;
    double energySpent_ = 0.0;
    double offScaleSince_ = -1.0;  // unscaled time the scale left 1
    int level_ = 0;
    int maps_ = 0;
    std::int64_t frames_ = 0;
    std::map<std::string, int> counts_;
    std::vector<nlohmann::json> breaks_;
    std::size_t breakCount_ = 0;
};

}  // namespace ff::app
