#pragma once

namespace ff {

class World;

// The fixed order of one frame. Engine modules plug into their phase as systems.
enum class Phase {
    Input,      // input edges, main-thread queue, UI pointer events
    Physics,    // physics step, then its trigger and collision events
    Update,     // Start of new components, then Update of every active component
    Sequences,  // timers, streams and sequences
    Tweens,
    Navigation,  // crowd agents move their objects
    Animation,   // animators advance and deliver their events
    LateUpdate,  // LateUpdate of components, then cameras
    EndOfFrame,  // deferred destroys and scene loads
    Count
};

class System {
  public:
    virtual ~System() = default;
    virtual void Step(World& world, float deltaTime) = 0;
};

}  // namespace ff
