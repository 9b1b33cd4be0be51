#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "game/core/Activities.h"
#include "game/core/TypeArea.h"
#include "game/world/ActivityLinks.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace ff {
class AnimatorController;
class GameObject;
}  // namespace ff

namespace game {

class PlayerController;
struct MesssageChangeStatusAction;

// A spot in the gym where an activity starts: walking in with enough power arms the start
// action on the player, releasing the joystick runs it. On every activity change the area
// that starts the new activity places the player inside, and the one that was left puts the
// player out and tidies up.
class AreaController : public ff::Component {
  public:
    // The battle-ground gate's local height, open and closed, and how long it takes to close.
    static constexpr float kGateOpen = -8.f;
    static constexpr float kGateClosed = 0.f;
    static constexpr float kGateCloseSeconds = 4.f;
    static constexpr float kRingSeconds = 0.2f;
    static constexpr float kSumoRingSeconds = 2.f;
    static constexpr float kTrainRingFactor = 1.1f;
    static constexpr float kFightRingFactor = 1.6f;
    static constexpr float kBotsDelay = 0.5f;
    static constexpr float kBotsSettle = 3.f;

    TypeArea typeArea = TypeArea::Free;
    int powerToUnlock = 0;
    ff::Handle<ff::GameObject> posInArea;
    ff::Handle<ff::GameObject> posOutArea;
    // The player that entered; cleared when it is put out.
    ff::Handle<PlayerController> player;

    // Training.
    glm::vec3 rotatePlayerTrain{0.f};
    ff::Handle<ff::GameObject> camTraining;
    int idEx = 0;
    int idWeight = 0;

    // Battle ground.
    int idMap = 1;
    ff::Handle<ff::GameObject> centerMapIO;
    float range = 0.f;
    ff::Handle<ff::GameObject> cornerMap;
    ff::Handle<ff::GameObject> gateIO;

    // Boxing.
    glm::vec3 rotatePlayerBoxing{0.f};
    ff::Handle<ff::GameObject> camBoxing;
    ff::Handle<ff::GameObject> enemyBoxing;
    std::vector<ff::Handle<ff::GameObject>> objDecorBoxing;

    // Slap duel.
    glm::vec3 rotatePlayerSlap{0.f};
    ff::Handle<ff::GameObject> camSlap1;
    ff::Handle<ff::GameObject> camSlap2;
    ff::Handle<ff::GameObject> enemySlap;
    std::shared_ptr<const ff::AnimatorController> animatorControllerSlap;
    std::vector<ff::Handle<ff::GameObject>> objDecorSlap;

    // Sumo.
    ff::Handle<ff::GameObject> botSumo;
    ff::Handle<ff::GameObject> camSumo;
    std::shared_ptr<const ff::AnimatorController> animatorControllerSumo;
    glm::vec3 rotateSumo{0.f};
    ff::Handle<ff::GameObject> posEnemySumo;
    std::vector<ff::Handle<ff::GameObject>> objDecorSumo;

    // Free-for-all.
    ff::Handle<ff::GameObject> centerMapFreeForAll;
    float rangeFreeForAll = 0.f;

    // Floor rings that grow while the player stands inside, and their scales at start.
    std::vector<ff::Handle<ff::GameObject>> circle;
    std::vector<glm::vec3> circleScales;

    // The activities and services of other parts of the game, shared by every area.
    static ActivityLinks links;

    // The kind's start action; armed on the player and run when the joystick is released.
    void StartAction();

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(ff::GameObject& other) override;
    void OnTriggerExit(ff::GameObject& other) override;

  private:
    // The start action as armed on the player; it names its area.
    struct ArmedAction {
        ff::Handle<AreaController> area;
        void operator()() const;
    };

    bool HasRings() const;
    void TweenRings(float factor, float duration);
    void OnChangeStatusAction(const MesssageChangeStatusAction& m);
    void EnterActivity();
    void LeaveActivity();
    // The steps that depend on the props of the area's kind.
    const std::vector<ff::Handle<ff::GameObject>>* Decor() const;
    void ShowStartProps();
    void PlaceInside();
    void TidyUpProps();
    ff::Sequence PrepareBattle();
};

}  // namespace game
