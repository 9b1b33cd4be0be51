/*
 * Shows one body model and, under its weight point, one training weight by switching objects on
 * and off. Both ways of choosing a weight lead to Hold, which remembers the choice and the model's
 * BodyConfig; StopTrain uses that config to hide the weights again.
 */
#include "game/player/ControlWeight.h"

#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/player/TrainingSpot.h"

namespace game {

void ControlWeight::InitWeight(int model) {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->Status() != StatusAction::Train) {
        return;
    }
    const auto spot = CurrentTrainingSpot(world());
    // When no training spot is found, the weight held last is kept.
    Hold(model, spot ? spot->idWeight : idWeightCurrent);
}

void ControlWeight::InitWeightCharDecor(int model, int idWeight) {
    Hold(model, idWeight);
}

void ControlWeight::Hold(int model, int weight) {
    idWeightCurrent = weight;
    idModel = model;
    for (std::size_t i = 0; i < listModelMuscle.size(); ++i) {
        if (listModelMuscle[i]) {
            listModelMuscle[i]->SetActive(static_cast<int>(i) == model);
        }
    }
    // Cleared before the checks, so a bad id or a missing config cannot leave StopTrain working on
    // the previous body.
    bodyCurrent.Reset();
    if (model < 0 || model >= static_cast<int>(listModelMuscle.size()) ||
        !listModelMuscle[static_cast<std::size_t>(model)]) {
        return;
    }
    auto* config = listModelMuscle[static_cast<std::size_t>(model)]->GetComponent<BodyConfig>();
    if (config == nullptr) {
        return;
    }
    bodyCurrent = config->handle<BodyConfig>();
    if (!config->posWeight) {
        return;
    }
    const auto& weights = config->posWeight->transform().children();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The child index is the weight id; an id outside the list, such as -1, hides them all.
        weights[i]->gameObject().SetActive(static_cast<int>(i) == idWeightCurrent);
    }
}

void ControlWeight::StopTrain() {
    if (!bodyCurrent || !bodyCurrent->posWeight) {
        return;
    }
    for (ff::Transform* weight : bodyCurrent->posWeight->transform().children()) {
        weight->gameObject().SetActive(false);
    }
}

}  // namespace game
