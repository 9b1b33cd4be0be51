#pragma once

namespace game {

// The wait after a match before the next one may start. It counts down in game time wherever
// the player is, so every visit shares it until it runs out.
struct DuelWait {
    float timeWait = 90.f;
    // Seconds left; a value outside 0..timeWait (or not a number) reads as what it is nearest.
    float TimeWaitFight = 0.f;

    void Begin() { TimeWaitFight = timeWait; }
    void Skip() { TimeWaitFight = 0.f; }
    void Count(float deltaTime);
    // The seconds left, within 0..timeWait.
    float Left() const;
    // Whether a match is still held back: a second or more is left.
    bool Waiting() const { return Left() >= 1.f; }
};

}  // namespace game
