// Each case must fail to compile: the bus binds every event id to its payload type.
#include "game/core/EventDispatcher.h"

namespace {

// One handler per shape: no payload, the status message, and a bare int.
struct Listener : ff::Component {
    void OnLevel() {}
    void OnStatus(const game::MesssageChangeStatusAction&) {}
    void OnGem(int) {}
};

[[maybe_unused]] void Misuse(Listener& l) {
#if defined(FF_CASE_LISTEN_WITHOUT_PAYLOAD)
    // This event carries a payload, so a handler taking nothing must not bind.
    game::RegisterListener<game::EventID::OnChangeStatusAction>(l, &Listener::OnLevel);
#elif defined(FF_CASE_LISTEN_WITH_PAYLOAD)
    game::RegisterListener<game::EventID::OnUpdateGem>(l, &Listener::OnGem);
#elif defined(FF_CASE_POST_WRONG_TYPE)
    // An int converts silently to the bool this event carries, so the bus has to compare types
    // exactly.
    game::PostEvent<game::EventID::OnShowModelOnUI>(l, 1);
#elif defined(FF_CASE_POST_MISSING_PAYLOAD)
    game::PostEvent<game::EventID::OnChangeStatusAction>(l);
#elif defined(FF_CASE_WELL_TYPED)
    // The well-typed counterpart shows that the other cases fail for their types, not for a broken
    // include.
    game::RegisterListener<game::EventID::OnChangeStatusAction>(l, &Listener::OnStatus);
    game::RegisterListener<game::EventID::OnChangeLevelPower>(l, &Listener::OnLevel);
    game::PostEvent<game::EventID::OnShowModelOnUI>(l, true);
    game::PostEvent<game::EventID::OnUnlockNewMap>(l);
#endif
}

}  // namespace
