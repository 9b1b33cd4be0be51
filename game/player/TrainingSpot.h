#pragma once

#include <optional>

namespace ff {
class World;
}

namespace game {

class AreaController;

// What a training area hands the player: the exercise it runs and the weight it lends.
struct TrainingSpot {
    int idEx = 0;
    int idWeight = 0;
};

// The player knows the area of the current activity only by its handle; the areas read their
// spot for it through this world service, which each of them registers when it wakes.
class TrainingSpotReader {
  public:
    virtual TrainingSpot Read(const AreaController& area) const = 0;

  protected:
    ~TrainingSpotReader() = default;
};

// The spot of the current activity's area; nothing when there is no area (or no reader).
std::optional<TrainingSpot> CurrentTrainingSpot(const ff::World& world);

}  // namespace game
