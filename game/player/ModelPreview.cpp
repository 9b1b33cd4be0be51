/*
 * Sets up a preview body for a given power, body first and skins second, then posts the UI event
 * after a delay. The static pointer refers to the preview that woke last.
 */
#include "game/player/ModelPreview.h"

#include "game/core/EventDispatcher.h"
#include "game/data/Datamanager.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"

namespace game {

ModelPreview* ModelPreview::instance = nullptr;

void ModelPreview::Awake() {
    instance = this;
}

void ModelPreview::OnDestroy() {
    // A newer preview may have taken the pointer already, and this check keeps it from being
    // cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

void ModelPreview::SetInfoTargetShow(float power, int hair, int body, int leg) {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    if (controlMuscle) {
        controlMuscle->InitMuscle(power, true);
    }
    if (controlSkin) {
        const int m = data->GetIdModelMuscle(power);
        const GameTables& t = data->Tables();
        controlSkin->InitSkin(power, nullptr, SkinPieceAt(t.dataHair, m, hair),
                              SkinPieceAt(t.dataBody, m, body), SkinPieceAt(t.dataLeg, m, leg), 0.f,
                              false);
    }
    // The scale tween of InitMuscle lasts 0.2 s, so it is over by now and cannot overwrite the
    // unit scale.
    Invoke(0.4f, [this] { PostEvent<EventID::OnShowModelOnUI>(*this, true); });
}

}  // namespace game
