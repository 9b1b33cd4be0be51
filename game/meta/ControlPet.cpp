/*
 * Shows at most one of the avatar's pets, picked by child index from the saved id or from the one
 * being tried on.
 */
#include "game/meta/ControlPet.h"

#include "engine/core/GameObject.h"
#include "game/core/PlayerprefSave.h"

namespace game {

void ControlPet::Start() {
    InitPet();
}

void ControlPet::ShowOnly(int id) {
    if (!arrayPet) {
        return;
    }
    // An id outside the catalogue (-1: no pet, or a damaged save) shows none.
    const auto& pets = arrayPet->transform().children();
    for (std::size_t i = 0; i < pets.size(); ++i) {
        pets[i]->gameObject().SetActive(static_cast<int>(i) == id);
    }
}

// Runs before ShowOnly so a pet appears beside the avatar and not where it was last left.
void ControlPet::MoveToAvatar() {
    if (arrayPet) {
        arrayPet->transform().SetPosition(transform().position());
    }
}

void ControlPet::InitPet() {
    MoveToAvatar();
    ShowOnly(PlayerprefSave::IdPetCurrent());
}

void ControlPet::TrialPet(int id) {
    MoveToAvatar();
    ShowOnly(id);
}

void ControlPet::CloseTrialPet() {
    ShowOnly(PlayerprefSave::IdPetCurrent());
}

}  // namespace game
