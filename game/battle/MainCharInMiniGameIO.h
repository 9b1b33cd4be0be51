#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

namespace ff {
class Animator;
}

namespace game {

class BotRandomRun;
class InfoBG;
class PlayerController;
struct MesssageChangeStatusAction;

// The player's fighting side in the battle ground: the duel against the bot that engaged it,
// the kill at its decisive blow, its own death and the revive.
class MainCharInMiniGameIO : public ff::Component {
  public:
    static constexpr float kKillRecoverSeconds = 0.5f;
    static constexpr float kDeadSeconds = 2.f;
    static constexpr int kFaceFight = 5;
    static constexpr int kFaceWinning = 8;
    static constexpr int kFaceLosing = 6;

    ff::Handle<BotRandomRun> target;
    bool isDead = false;
    // The stored level, doubled while the power booster runs.
    int levelPower = 0;
    ff::Handle<InfoBG> stats;
    bool isShowrevive = false;
    ff::Handle<ff::GameObject> fxSmoke;
    ff::Handle<ff::GameObject> fxSpeed;
    ff::Handle<ff::GameObject> fxDamage;
    glm::vec3 originSizeStats{1.f};
    ff::Handle<PlayerController> player;

    void SetEnemy(BotRandomRun& bot);
    void hit(int i);
    void Attack(int i);
    void ForceDead();
    void DelayKill();
    void Dead();
    void Revive();
    void ShowStats(bool shown);

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void OnChangeStatusAction(const MesssageChangeStatusAction& msg);
    void Prepare();
    void LockMove(bool locked);
    void Emoji(int id);
    ff::Animator* Anim() const;
};

}  // namespace game
