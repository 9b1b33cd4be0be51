#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StatusAction.h"

#include <glm/vec3.hpp>

#include <vector>

namespace ff {
class GameObject;
class Transform;
struct Template;
}  // namespace ff

namespace game {

class AreaController;
class PlayerController;
class Datamanager;

// The main scene's game state: the current activity, first-run defaults, start count, the
// hidden test mode, low-memory decor, play time and the energy pickups lying on the map.
class GameManager : public ff::Component {
  public:
    static GameManager* instance;

    // Devices below this much memory hide the decorative scenery.
    static constexpr int kDecorMemoryMB = 3072;
    // The pickup field: at most this many, one more every kEnergySpawnSeconds.
    static constexpr std::size_t kMaxEnergyOnMap = 100;
    static constexpr float kEnergySpawnSeconds = 5.f;

    bool isTest = false;
    bool isOneHitBoxing = false;  // authored debug switch for boxing
    Datamanager* datamanager = nullptr;
    StatusAction statusCurrent = StatusAction::Free;
    ff::Handle<AreaController> area;
    ff::Handle<PlayerController> playerController;
    // Pickups collected this session and the energy they credited, for the summary and the
    // developer overlay.
    int pickupsEaten = 0;
    double pickupEnergy = 0.0;
    float TimePlay = 0.f;
    std::vector<ff::Handle<ff::GameObject>> arrayObjectDecors;
    std::vector<ff::Handle<ff::GameObject>> listEnergyOnMap;
    // Its first four children are the corners of the pickup field.
    ff::Handle<ff::GameObject> parrentSpawnEnergy;
    const ff::Template* objEnergy = nullptr;

    StatusAction Status() const { return statusCurrent; }
    // The status of the game, Free while there is no game.
    static StatusAction CurrentStatus() {
        return instance != nullptr ? instance->Status() : StatusAction::Free;
    }
    // Announces the change to every listener, then stores it (also when it equals the old one).
    void ChangeStatus(StatusAction newStatus, ff::Handle<AreaController> newArea);

    // Lays one more pickup on a walkable point of the field, unless the field is full.
    void RandomEnergy();
    // The player touched a pickup: a tenth of the repetition cost flies to the energy icon and
    // is credited when it lands.
    void EatEnergy(ff::GameObject& energy);
    // A random walkable point between the four corners of the node's first children.
    bool RandomPointIn4Vector(const ff::Transform& corners, glm::vec3& result);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
