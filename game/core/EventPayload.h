#pragma once

#include "game/core/EventID.h"
#include "game/core/StatusAction.h"
#include "game/core/TypeShakeCam.h"

namespace game {

// What each bus event carries, bound to its id: posting or listening with another type does not
// compile, and a new id has no payload until it is written here.
template <EventID Id>
struct EventPayload;

template <>
struct EventPayload<EventID::OnChangeStatusAction> {
    using type = MesssageChangeStatusAction;
};
template <>
struct EventPayload<EventID::OnChangeLevelPower> {
    using type = void;
};
template <>
struct EventPayload<EventID::ShakeCamera> {
    using type = TypeShakeCam;
};
template <>
struct EventPayload<EventID::OnUpdateEnergy> {
    using type = void;
};
template <>
struct EventPayload<EventID::OnUpdatePower> {
    using type = void;
};
template <>
struct EventPayload<EventID::OnUpdateGem> {
    using type = void;
};
template <>
struct EventPayload<EventID::OnUnlockNewMap> {
    using type = void;
};
template <>
struct EventPayload<EventID::OnUpdateInfoUiPet> {
    using type = void;
};
// True while a screen shows a body model at unit scale.
template <>
struct EventPayload<EventID::OnShowModelOnUI> {
    using type = bool;
};
template <>
struct EventPayload<EventID::GameSmashBattlebegin> {
    using type = void;
};
template <>
struct EventPayload<EventID::GameFreeForAllBattleBegin> {
    using type = void;
};
template <>
struct EventPayload<EventID::UpdateNoticeIcon> {
    using type = void;
};
template <>
struct EventPayload<EventID::UpdateListDaily> {
    using type = void;
};
template <>
struct EventPayload<EventID::PlayerPush> {
    using type = void;
};

template <EventID Id>
using PayloadOf = typename EventPayload<Id>::type;

}  // namespace game
