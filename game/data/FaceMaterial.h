#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

namespace game {

// Face ids the game sets on purpose; the others are drawn at random for idle faces.
enum FaceId : int {
    kFaceTraining = 0,   // lifting at normal speed
    kFaceDefeated = 2,   // a lost match
    kFaceFired = 5,      // training sped up by taps, entering the battle ground
    kFaceExhausted = 6,  // out of energy, or facing a stronger rival
    kFaceNeutral = 7,    // resting
    kFaceWinning = 8,    // landing blows on a weaker rival, a won match
};
// Ids up to kFaceWinning must exist.
inline constexpr int kFaceRequiredCount = kFaceWinning + 1;

// Eye drawings the renderer knows.
inline constexpr std::array<std::string_view, 8> kFaceEyes = {"open", "happy", "narrow", "closed",
                                                              "wink", "wide",  "spiral", "sad"};

// A face material: how the renderer draws the face of a body.
struct FaceMaterial {
    int id = 0;
    std::string name;
    std::string eyes;
    // -1 raised inner brows (worried) .. 1 lowered inner brows (angry).
    float browTilt = 0.f;
    // -1 frown .. 1 smile.
    float mouthCurve = 0.f;
    // 0 closed .. 1 wide open.
    float mouthOpen = 0.f;
    // Strengths of the cheek blush, sweat drops and tears, each 0 .. 1.
    float blush = 0.f;
    float sweat = 0.f;
    float tears = 0.f;
    glm::vec3 colorEyes{0.f};
    glm::vec3 colorMouth{0.f};
};

}  // namespace game
