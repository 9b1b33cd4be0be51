#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/BodyConfig.h"

#include <vector>

namespace game {

// The training weight in the body's hands.
class ControlWeight : public ff::Component {
  public:
    int idModel = 0;
    ff::Handle<BodyConfig> bodyCurrent;
    // The body models, indexed by model id (the same list as the body's ControlMuscle).
    std::vector<ff::Handle<ff::GameObject>> listModelMuscle;
    int idWeightCurrent = 0;

    // While training: model `idModel` holds the current area's weight.
    void InitWeight(int idModel);
    // Decor characters: model `idModel` holds weight `idWeight`, whatever the activity.
    void InitWeightCharDecor(int idModel, int idWeight);
    // Puts every weight of the current model away.
    void StopTrain();

  private:
    void Hold(int model, int weight);
};

}  // namespace game
