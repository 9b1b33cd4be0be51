#pragma once

#include <glm/vec3.hpp>

#include <array>

namespace game {

// Skin tones from light to deep.
inline constexpr std::array<glm::vec3, 5> kSkinTones = {
    glm::vec3(1.f, 0.82f, 0.68f), glm::vec3(0.95f, 0.72f, 0.55f), glm::vec3(0.82f, 0.57f, 0.4f),
    glm::vec3(0.62f, 0.41f, 0.28f), glm::vec3(0.43f, 0.28f, 0.19f)};

// The colours of a body that are not clothing.
struct BodyStyle {
    glm::vec3 skin = kSkinTones[1];
    glm::vec3 briefs{0.17f, 0.2f, 0.33f};
    glm::vec3 shoes{0.97f, 0.97f, 0.98f};
    glm::vec3 shoeAccent{0.93f, 0.26f, 0.3f};
    glm::vec3 brows{0.22f, 0.15f, 0.1f};
};

}  // namespace game
