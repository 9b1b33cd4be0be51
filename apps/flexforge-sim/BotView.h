#pragma once

#include <glm/vec3.hpp>

#include <set>
#include <string>
#include <vector>

namespace ff {
class GameObject;
class World;
}  // namespace ff

namespace ff::app {

// What a player sees of the game in one frame: the screen's shown buttons, the HUD's figures,
// where the avatar and the camera look, and the floor rings of the gym.
struct BotView {
    struct Area {
        std::string name;
        std::string type;  // "Train", "Boxing", ... as the level names the kinds
        glm::vec3 position{0.f};
        float radius = 0.f;
        int powerToUnlock = 0;
    };
    double time = 0.0;   // seconds since the run started
    bool inGym = false;  // the main scene is up and the avatar exists
    std::string status;  // the activity shown, "Free" in the gym
    std::set<std::string> buttons;
    std::set<std::string> texts;  // every shown text
    glm::vec3 player{0.f};
    glm::vec3 cameraForward{0.f, 0.f, 1.f};  // flat, unit length
    float power = 0.f;
    float energy = 0.f;
    float repetitionCost = 0.f;
    int gems = 0;
    int map = 1;                // the maps open
    int model = 0;              // the body's model
    float opponentPower = 0.f;  // the card of the duel on screen
    std::vector<glm::vec3> pickups;
    std::vector<Area> areas;

    bool Shows(const std::string& button) const { return buttons.count(button) != 0; }
};

BotView Observe(const World& world, double time);

// On screen as the summary's ui section counts it: not scaled away (the way the notice hides).
bool Seen(const GameObject& object);

}  // namespace ff::app
