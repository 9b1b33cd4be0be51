#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/art/FlagArt.h"
#include "game/data/DataGame.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace ff {
struct Template;
}

namespace game {

class AreaController;
class MainCharInMiniGameIO;

// The battle ground's arena: it fills the arena with twenty bots around the player's level,
// books the player's kills, switches the boosters' effects and clears the arena at the end.
// While it lives the battle-ground area starts through it.
class BattleGroundManager : public ff::Component {
  public:
    static BattleGroundManager* instance;
    // True while the battle ground holds its fighters still.
    static bool Paused() { return instance != nullptr && instance->isPauseIO; }
    static bool isFighting;
    static constexpr int kBotCount = 20;
    static constexpr int kBiggerBots = 2;
    static constexpr int kLevelSpread = 20;
    // How far from the mesh a spawn candidate may lie.
    static constexpr float kSpawnSnap = 1.f;
    static constexpr float kSpawnHeight = -1.f;

    bool isPauseIO = false;
    std::vector<FlagSprite> flags;
    std::shared_ptr<const ff::Template> AIBot;
    std::vector<DataIO> DataMapSpawn;
    int enemyKill = 0;
    float speedAds = 1.f;
    ff::Handle<MainCharInMiniGameIO> playerIO;
    ff::Handle<ff::GameObject> radarCam;
    std::vector<glm::vec3> camPos;
    // Since the scene started: battles filled with bots, kills booked and their energy.
    int battles = 0;
    int killsTotal = 0;
    float energyFromKills = 0.f;

    void GetDataBots(int idMap, ff::GameObject& center, float range,
                     const ff::Handle<ff::GameObject>& cornerMap);
    void AssignDataBot(int idMap);
    std::optional<glm::vec3> RandomPoint(glm::vec3 center, float range);
    void KillBot(float energy);
    void OnOffX2Speed(bool isOn);
    void OnOffX2Power(bool isOn);
    // The overview camera of map idMap.
    void MoveRadarCam(int idMap);
    void ExitBattleGround();
    void Clear();
    // The bots now in the arena (alive or not).
    std::vector<ff::GameObject*> Bots() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void InstallLinks();
};

}  // namespace game
