/*
 * Limits a group's alpha and folds the enabled groups from an object up to its topmost parent into
 * one state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace ff::ui {

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp would let not-a-number through, and it would then spread into each product below.
    alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (g->enabled()) {
                // Two nested groups at 0.5 give 0.25.
                s.alpha *= g->alpha();
                s.interactable = s.interactable && g->interactable;
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            }
        }
    }
    return s;
}

}  // namespace ff::ui
