#pragma once

#include "engine/core/Handle.h"

#include <string>

namespace ff {
class Random;
}

namespace game {

class BodyConfig;
class ControlMuscle;
class ControlSkin;

// The looks drawn for a computer fighter: its body model and the skins it wears.
struct DrawnLooks {
    ff::Handle<BodyConfig> body;
    int hair = 0;
    int top = 0;
    int leg = 0;
};

// Dresses a computer fighter for `power`: the body model of that power in random hair, top and
// bottom skins of that model. Nothing without the data tables.
DrawnLooks DressRandomly(const ff::Handle<ControlMuscle>& muscle,
                         const ff::Handle<ControlSkin>& skin, float power, ff::Random& random);

// Dresses a duel's computer opponent for `power`: the body model of that power in random
// hair, top and bottom skins, shown to the model preview; the body stays hidden until the
// duel starts. Returns the body model (empty without a muscle control).
ff::Handle<BodyConfig> DressOpponent(const ff::Handle<ControlMuscle>& muscle,
                                     const ff::Handle<ControlSkin>& skin, float power,
                                     ff::Random& random);

// A random opponent name; the last name of the list is never drawn. Empty without names.
std::string OpponentName(ff::Random& random);

// A random face for the body (the last face is never drawn).
void PutOnRandomFace(const ff::Handle<BodyConfig>& body, ff::Random& random);

// The opponent's power for a player of power P: a draw from [P - 10, P + 25] made whole.
float OpponentPower(float playerPower, ff::Random& random);
// A drawn power made whole: below 1 it is 1, else rounded with halves to even.
float WholeOpponentPower(float drawn);

// The opponent's power is drawn from this far below and above the player's.
inline constexpr float kEnemyPowerBelow = 10.f;
inline constexpr float kEnemyPowerAbove = 25.f;

}  // namespace game
