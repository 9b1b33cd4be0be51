#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <optional>

namespace ff {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace ff

namespace game {

class ControlMuscle;
class ControlSkin;
class InfoBG;
class MainCharInMiniGameIO;

// One rival of the battle ground: a fixed level and reward, a random name and flag, a body
// built from its power. It wanders the arena's mesh between random points and the corner
// waypoints, duels the first free fighter it touches, and when beaten comes back elsewhere
// under a new name.
class BotRandomRun : public ff::Component {
  public:
    static constexpr float kRespawnSeconds = 3.f;
    static constexpr float kSettleSeconds = 0.5f;

    ff::Handle<ff::NavMeshAgent> agent;
    ff::Handle<ff::Animator> anim;
    ff::Handle<ff::Rigidbody> rb;
    float range = 0.f;
    ff::Handle<ff::GameObject> center;
    ff::Handle<ff::GameObject> cornerMap;
    ff::Handle<BotRandomRun> targetAI;
    ff::Handle<MainCharInMiniGameIO> player;
    bool isDead = false;
    int levelPower = 0;
    float energyClaim = 0.f;
    ff::Handle<InfoBG> info;
    ff::Handle<ControlMuscle> playerMuscle;
    ff::Handle<ControlSkin> playerSkin;
    ff::Handle<ff::Collider> collider;
    ff::Handle<ff::GameObject> body;
    ff::Handle<ff::GameObject> fxSpawn;
    glm::vec3 originSizeStats{1.f};
    float speedFollowSize = 0.f;
    float maxMagnitude = 1.f;
    float timeRespawn = 5.f;

    void InitInfoBot(int _levelpower, float _energy);
    void RandomName();
    std::optional<glm::vec3> RandomPoint(glm::vec3 centre, float radius) const;
    void hit(int i);
    void Attack(int i);
    void ForceDead(bool playerKill);
    void ForceRespawn();
    void Respawn();
    void Delay();
    bool Fighting() const { return targetAI || player; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(ff::GameObject& other) override;

  private:
    void Wander();
    void Fight();
    void Face(glm::vec3 at);
    void Play(const char* state);
    glm::vec3 EffectPoint(int i) const;
};

}  // namespace game
