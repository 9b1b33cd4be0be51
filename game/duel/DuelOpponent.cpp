#include "game/duel/DuelOpponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyConfig.h"
#include "game/player/BodyFace.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ModelPreview.h"

namespace game {

namespace {

// Dressing waits this long for the new model, as the player's does.
constexpr float kDressDelay = 0.3f;

}  // namespace

ff::Handle<BodyConfig> DressOpponent(const ff::Handle<ControlMuscle>& muscle,
                                     const ff::Handle<ControlSkin>& skin, float power,
                                     ff::Random& random) {
    const Datamanager* data = Datamanager::instance;
    ff::Handle<BodyConfig> body;
    if (data == nullptr) {
        return body;
    }
    const GameTables& t = data->Tables();
    const int model = data->GetIdModelMuscle(power);
    auto draw = [&](const std::vector<DataSkin>& table) {
        const std::size_t count = model < static_cast<int>(table.size())
                                      ? table[static_cast<std::size_t>(model)].objPrefabs.size()
                                      : 0;
        return Datamanager::RandomIdSkin(count, random);
    };
    const int hair = draw(t.dataHair);
    const int top = draw(t.dataBody);
    const int leg = draw(t.dataLeg);
    if (muscle) {
        muscle->InitMuscle(power, true);
        body = muscle->bodyCurrent;
    }
    if (skin) {
        skin->InitSkin(power, nullptr, SkinPieceAt(t.dataHair, model, hair),
                       SkinPieceAt(t.dataBody, model, top), SkinPieceAt(t.dataLeg, model, leg),
                       kDressDelay, false);
    }
    if (body) {
        body->gameObject().SetActive(false);
    }
    if (ModelPreview::instance != nullptr) {
        ModelPreview::instance->SetInfoTargetShow(power, hair, top, leg);
    }
    return body;
}

std::string OpponentName(ff::Random& random) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr || data->Tables().fakeName.fakeName.empty()) {
        return {};
    }
    const auto& names = data->Tables().fakeName.fakeName;
    return names[static_cast<std::size_t>(Datamanager::RandomIdSkin(names.size(), random))].Name;
}

void PutOnRandomFace(const ff::Handle<BodyConfig>& body, ff::Random& random) {
    const Datamanager* data = Datamanager::instance;
    if (data != nullptr && body && body->face) {
        body->face->material = data->GetEmoji(data->RandomIdEmoji(random));
    }
}

float WholeOpponentPower(float drawn) {
    if (drawn < 1.f) {
        return 1.f;
    }
    return static_cast<float>(ff::RoundHalfEven(drawn));
}

float OpponentPower(float playerPower, ff::Random& random) {
    return WholeOpponentPower(
        random.Range(playerPower - kEnemyPowerBelow, playerPower + kEnemyPowerAbove));
}

}  // namespace game
