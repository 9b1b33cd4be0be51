/*
 * Makes up the computer side of a duel from random draws: power, clothes, name and face.
 * DressRandomly draws one id per clothing slot and applies it, and DressOpponent builds on it,
 * hiding the body and handing the same ids to the preview so that both use one set of looks. The
 * draws use the caller's generator, so their order affects what a given seed produces.
 */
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

DrawnLooks DressRandomly(const ff::Handle<ControlMuscle>& muscle,
                         const ff::Handle<ControlSkin>& skin, float power, ff::Random& random) {
    const Datamanager* data = Datamanager::instance;
    DrawnLooks looks;
    if (data == nullptr) {
        return looks;
    }
    const GameTables& t = data->Tables();
    const int model = data->GetIdModelMuscle(power);
    auto draw = [&](const std::vector<DataSkin>& table) {
        // A model index past the end of the table counts as having no skins, which keeps the
        // subscript within the upper bound.
        const std::size_t count = model < static_cast<int>(table.size())
                                      ? table[static_cast<std::size_t>(model)].objPrefabs.size()
                                      : 0;
        return Datamanager::RandomIdSkin(count, random);
    };
    looks.hair = draw(t.dataHair);
    looks.top = draw(t.dataBody);
    looks.leg = draw(t.dataLeg);
    if (muscle) {
        muscle->InitMuscle(power, true);
        // Read after InitMuscle so that it reflects the power just applied; without a muscle
        // control the body stays empty.
        looks.body = muscle->bodyCurrent;
    }
    if (skin) {
        skin->InitSkin(power, nullptr, SkinPieceAt(t.dataHair, model, looks.hair),
                       SkinPieceAt(t.dataBody, model, looks.top),
                       SkinPieceAt(t.dataLeg, model, looks.leg), kDressDelay, false);
    }
    return looks;
}

ff::Handle<BodyConfig> DressOpponent(const ff::Handle<ControlMuscle>& muscle,
                                     const ff::Handle<ControlSkin>& skin, float power,
                                     ff::Random& random) {
    if (Datamanager::instance == nullptr) {
        return {};
    }
    const DrawnLooks looks = DressRandomly(muscle, skin, power, random);
    if (looks.body) {
        looks.body->gameObject().SetActive(false);
    }
    if (ModelPreview::instance != nullptr) {
        ModelPreview::instance->SetInfoTargetShow(power, looks.hair, looks.top, looks.leg);
    }
    return looks.body;
}

std::string OpponentName(ff::Random& random) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr || data->Tables().fakeName.fakeName.empty()) {
        return {};
    }
    const auto& names = data->Tables().fakeName.fakeName;
    // The drawn id is used directly as a subscript, hence the early return for an empty list.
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
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<float>(ff::RoundHalfEven(drawn));
}

// A player of power 5 draws from -5 to 30, and a draw below 1 is then raised to 1.
float OpponentPower(float playerPower, ff::Random& random) {
    return WholeOpponentPower(
        random.Range(playerPower - kEnemyPowerBelow, playerPower + kEnemyPowerAbove));
}

}  // namespace game
