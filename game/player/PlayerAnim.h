#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff {
class Animator;
}

namespace game {

class PlayerController;

// Runs the exercise while the player trains: each affordable repetition spends the level's
// energy and flies one power level to the HUD; taps speed the exercise up for a moment; when
// the energy runs short the exercise pauses and the more-energy offer opens.
class PlayerAnim : public ff::Component {
  public:
    ff::Handle<ff::Animator> anim;
    bool isTraining = false;
    // What this session's training paid, for the summary and the developer overlay.
    int repetitionsPaid = 0;
    double energySpent = 0.0;
    // How long one tap speeds the exercise up.
    float timeUpSpeed = 1.f;
    // Sped-up time left.
    float timeTemp = 0.f;

    void StartTrain();
    // The effort moment of one repetition.
    void Training();
    // The end of one repetition.
    void EndTrain();
    void TapToSpeed();
    void ReturnHome();

    void Awake() override;
    void Update() override;

  private:
    // Whether the next repetition costs more than the energy held.
    static bool Broke();
    static float Cost();
    static void OfferMoreEnergy();
    void SetFace(int id);
    void MoveCharacterMarker();
    void FlyPower();

    ff::Handle<PlayerController> player_;
};

}  // namespace game
