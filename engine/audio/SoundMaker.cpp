#include "engine/audio/SoundMaker.h"

#include <utility>

namespace ff {

SoundMaker::SoundMaker()
    : worker_([this](const std::stop_token& stop) {
          // One thread: the game's frames keep the other cores.
          auto bank = std::make_unique<SynthBank>(1u);
          {
              const std::lock_guard lock(mutex_);
              effects_ = std::move(bank);
          }
          for (int id : TrackOrder()) {
              if (stop.stop_requested()) {
                  return;
              }
              Track track{id, SynthBank::MakeTrack(id)};
              const std::lock_guard lock(mutex_);
              tracks_.push_back(std::move(track));
          }
      }) {}

std::unique_ptr<SynthBank> SoundMaker::TakeEffects() {
    const std::lock_guard lock(mutex_);
    return std::move(effects_);
}

std::vector<SoundMaker::Track> SoundMaker::TakeTracks() {
    const std::lock_guard lock(mutex_);
    return std::exchange(tracks_, {});
}

const std::vector<int>& SoundMaker::TrackOrder() {
    static const std::vector<int> kOrder = {SynthBank::kTrackGym, SynthBank::kTrackNature,
                                            SynthBank::kTrackArena, SynthBank::kTrackFight};
    return kOrder;
}

}  // namespace ff
