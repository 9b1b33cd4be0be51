#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

namespace game {

// Pet bodies the renderer knows how to build.
inline constexpr std::array<std::string_view, 7> kPetShapes = {"pup",   "kitten", "bunny", "chick",
                                                               "panda", "dragon", "robot"};

struct PetModel {
    std::string shape;
    glm::vec3 colorMain{1.f};
    glm::vec3 colorAccent{1.f};
    // Scale of the pet next to a body of size 1.
    float size = 1.f;
};

// A pet of the shop. The pet brings `enrergy` energy every payout interval while it follows.
struct ItemPet {
    std::string icon;
    PetModel objPrefabs;
    float enrergy = 0.f;
    int price = 0;
};

}  // namespace game
