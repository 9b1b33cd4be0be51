#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/data/TypeSkin.h"

#include <array>

namespace ff {
class GameObject;
}
namespace game {

// The skin page: one tab per slot (child 0 the selected look, child 1 the other) over a list of
// pooled rows, which fit the page without scrolling. Leaving the page puts the worn outfit
// back.
class ShopSkin : public ff::Component {
  public:
    std::array<ff::Handle<ff::GameObject>, 3> listButtonOpen;
    ff::Handle<ff::GameObject> tfContent;
    const ff::Template* rowTemplate = nullptr;

    void OpenShop(int type);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
