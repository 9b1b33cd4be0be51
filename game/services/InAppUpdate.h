#pragma once

#include "engine/core/Component.h"

namespace ff {
struct RemoteConfigAnswer;
class World;
}  // namespace ff

namespace game {

// The store's update check, once per run: asks the release feed (a platform service) and, when
// it answers, offers the update it names. It lives across scene loads.
class InAppUpdate : public ff::Component {
  public:
    static InAppUpdate* Instance;
    static constexpr float kFeedTimeout = 10.f;

    // Made on the first call, on an object of its own that survives scene loads.
    static InAppUpdate* getInstance(ff::World& world);

    void OnDestroy() override;

  private:
    void init();
    void CheckForUpdate();
    void OnUpdateInfo(const ff::RemoteConfigAnswer& answer);
};

}  // namespace game
