#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

// The loading scene: a pulsing logo, and a bar that the advert facade starts once the ad network
// is starting; when it is full the main scene loads.
class LoadingManager : public ff::Component {
  public:
    static LoadingManager* Instance;
    static constexpr int kMainSceneIndex = 1;

    ff::Handle<ff::ui::Image> imgLoading;
    ff::Handle<ff::GameObject> logo;
    float timeLoading = 5.f;

    void RunLoadingBar();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
