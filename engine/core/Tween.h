#pragma once

#include "engine/core/CatmullRom.h"
#include "engine/core/Easing.h"
#include "engine/core/Handle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace ff {

class TweenManager;
class Transform;
class World;

enum class LoopType { Restart, Yoyo };

// Handle to a running tween; setters chain and do nothing once the tween has ended.
class Tween {
  public:
    Tween() = default;
    Tween(TweenManager* m, std::uint32_t index, std::uint32_t generation)
        : manager_(m), index_(index), generation_(generation) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: total number of plays, -1 for endless. Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time ignores the time scale.
    Tween& SetUpdate(bool realtime);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // Ends the tween; with complete, it jumps to its end and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    float elapsedPercentage() const;

  private:
    friend class TweenManager;
    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Steps every tween once per frame (after the sequences). A tween whose target is destroyed
// ends quietly, without its callbacks.
class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of `duration` seconds over a target. `begin` runs when the delay is over (to read
    // the start values), `apply` receives the eased progress.
    Tween Create(LifeRef target, float duration, std::function<void()> begin,
                 std::function<void(float)> apply);
    // A move along a curve from where `t` is when the tween begins through `waypoints`. The
    // curve is kept with the tween's slot, so the next path there reuses its storage.
    Tween CreatePath(Transform& t, std::span<const glm::vec3> waypoints, float duration,
                     int resolution);
    void Step(float deltaTime, float unscaledDeltaTime);
    // Ends every tween of a target (a scene object or component life).
    int Kill(const LifeRef& target, bool complete = false);
    void KillAll();
    std::size_t activeCount() const { return active_; }

  private:
    friend class Tween;
    struct Data {
        std::uint32_t generation = 0;
        bool used = false;
        bool killed = false;
        bool started = false;
        bool realtime = false;
        bool hasTarget = false;
        float duration = 0.f;
        float delay = 0.f;
        float elapsed = 0.f;
        int loops = 1;
        int loopIndex = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        LifeRef target;
        std::function<void()> begin;
        std::function<void(float)> apply;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    Data* Get(std::uint32_t index, std::uint32_t generation);
    void Free(std::uint32_t index);
    void Complete(std::uint32_t index);
    float Progress(const Data& d) const;

    std::deque<Data> slots_;            // stable addresses while callbacks add tweens
    std::deque<CatmullRomPath> paths_;  // the curves of path tweens, by slot
    std::vector<std::uint32_t> free_;
    std::size_t active_ = 0;
};

// Transform tweens.
Tween DoMove(Transform& t, glm::vec3 to, float duration);
Tween DoLocalMove(Transform& t, glm::vec3 to, float duration);
Tween DoMoveX(Transform& t, float to, float duration);
Tween DoMoveY(Transform& t, float to, float duration);
Tween DoMoveZ(Transform& t, float to, float duration);
Tween DoLocalMoveX(Transform& t, float to, float duration);
Tween DoLocalMoveY(Transform& t, float to, float duration);
Tween DoLocalMoveZ(Transform& t, float to, float duration);
Tween DoScale(Transform& t, glm::vec3 to, float duration);
Tween DoScale(Transform& t, float to, float duration);
// Rotates to Euler angles (degrees), taking the short way.
Tween DoRotate(Transform& t, glm::vec3 toEuler, float duration);
Tween DoLocalRotate(Transform& t, glm::vec3 toEuler, float duration);
// Moves along a Catmull-Rom curve that starts at the current position and passes through
// every waypoint.
Tween DoPath(Transform& t, std::span<const glm::vec3> waypoints, float duration,
             int resolution = 10);
// A plain value; the tween ends with `owner` when one is given.
Tween DoValue(World& world, float from, float to, float duration, std::function<void(float)> set,
              LifeRef owner = {});
// Ends every tween of the object's transform.
int DoKill(Transform& t, bool complete = false);

}  // namespace ff
