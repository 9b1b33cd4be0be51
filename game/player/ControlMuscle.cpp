/*
 * Turns a power value into a visible body model, a scale for its node and a capsule for the
 * parent's collider and character controller. InitMuscle is the full path and also records
 * originScale, which the UI event handler puts back after a preview; the other size calls change
 * only the node's scale. Each path that sets the scale first stops a running tween, which would
 * otherwise go on overwriting it.
 */
#include "game/player/ControlMuscle.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Tween.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerAnim.h"

#include <cmath>

namespace game {

// Truncation drops the fraction: a power of 5.9 gives row 4, and 0.5 gives -1.
int SizeLevelOfPower(float power) {
    return static_cast<int>(std::trunc(power)) - 1;
}

void ControlMuscle::Awake() {
    if (auto* a = gameObject().GetComponent<ff::Animator>()) {
        anim = a->handle<ff::Animator>();
    }
}

void ControlMuscle::OnEnable() {
    RegisterListener<EventID::OnShowModelOnUI>(*this, &ControlMuscle::OnShowModelOnUI);
}

void ControlMuscle::InitMuscle(float power, bool isChangeSize) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    powerCurrent = power;
    idModel = data->GetIdModelMuscle(power);
    for (std::size_t i = 0; i < listModelMuscle.size(); ++i) {
        if (listModelMuscle[i]) {
            listModelMuscle[i]->SetActive(static_cast<int>(i) == idModel);
        }
    }
    const float size = data->GetSize(SizeLevelOfPower(power));
    // Without isChangeSize the node keeps its present scale, while originScale and the capsule
    // still take the new size.
    if (isChangeSize) {
        ff::DoKill(transform());
        ff::DoScale(transform(), size, 0.2f);
    }
    originScale = glm::vec3(size);

    // Emptied first, so an id outside the list or a model without a BodyConfig does not leave the
    // handle on the previous body.
    bodyCurrent.Reset();
    if (idModel >= 0 && idModel < static_cast<int>(listModelMuscle.size()) &&
        listModelMuscle[static_cast<std::size_t>(idModel)]) {
        if (auto* config =
                listModelMuscle[static_cast<std::size_t>(idModel)]->GetComponent<BodyConfig>()) {
            bodyCurrent = config->handle<BodyConfig>();
        }
    }

    // Only the player's own body restarts its exercise, so the new model lifts at once.
    if (GameManager::instance != nullptr &&
        GameManager::instance->Status() == StatusAction::Train) {
        // The player's body is told apart by the PlayerAnim that this upward search finds.
        if (auto* playerAnim = gameObject().GetComponentInParent<PlayerAnim>()) {
            playerAnim->StartTrain();
        }
    }

    // The capsule's radius is the body size; it grows taller with it and stands on its
    // base, so a big body keeps its feet on the floor instead of floating on a wide sphere.
    if (ff::Transform* parent = transform().parent()) {
        // At size 0.8 the height stays 2 and the centre is at 1; at size 1.5 the height is 3 and
        // the centre at 1.5, so the base stays at 0. A capsule cannot be lower than twice its
        // radius.
        const float height = std::max(kBaseCapsuleHeight, 2.f * size);
        if (auto* capsule = parent->gameObject().GetComponent<ff::CapsuleCollider>()) {
            capsule->SetRadius(size);
            capsule->SetHeight(height);
            capsule->SetCenter({capsule->center().x, height / 2.f, capsule->center().z});
        }
        if (auto* mover = parent->gameObject().GetComponent<ff::CharacterController>()) {
            mover->SetRadius(size);
            mover->SetHeight(height);
            mover->SetCenter({mover->center().x, height / 2.f, mover->center().z});
        }
    }
}

void ControlMuscle::SetScaleNow(float size) {
    ff::DoKill(transform());
    transform().SetLocalScale(glm::vec3(size));
}

void ControlMuscle::ChangeSizeSelect(float power) {
    // Leaves originScale alone, so a later OnShowModelOnUI(false) replaces this size with the
    // recorded one.
    if (const Datamanager* data = Datamanager::instance) {
        SetScaleNow(data->GetSize(SizeLevelOfPower(power)));
    }
}

void ControlMuscle::ChangeSizeOriginPlayer() {
    if (const Datamanager* data = Datamanager::instance) {
        // The stored level is used as the row directly, without the conversion that a power value
        // needs.
        SetScaleNow(data->GetSize(PlayerprefSave::LevelPower()));
    }
}

void ControlMuscle::OnShowModelOnUI(bool onUi) {
    ff::DoKill(transform());
    transform().SetLocalScale(onUi ? glm::vec3(1.f) : originScale);
}

}  // namespace game
