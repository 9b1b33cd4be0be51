/*
 * Draws a cartoon face out of small spheres, capsules, cones and a rounded box placed on a ball of
 * the view's radius. A face description reaches Rebuild either through SetFace or through
 * LateUpdate, which polls the BodyFace component on the same object. Rebuild compares it with
 * shown_, the copy last drawn, and on a difference throws away the old feature group and has a
 * FacePainter fill a new one. Nothing is animated in place, so a change of expression costs a full
 * set of new objects.
 */
#include "game/art/FaceView.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyFace.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Decides whether a redraw is needed, so a new FaceMaterial field that affects the drawing must be
// compared here too, or changing it alone would leave the old face up. Exact float comparison
// suits this, since the other side is a stored copy.
bool SameFace(const FaceMaterial& a, const FaceMaterial& b) {
    return a.id == b.id && a.name == b.name && a.eyes == b.eyes && a.browTilt == b.browTilt &&
           a.mouthCurve == b.mouthCurve && a.mouthOpen == b.mouthOpen && a.blush == b.blush &&
           a.sweat == b.sweat && a.tears == b.tears && a.colorEyes == b.colorEyes &&
           a.colorMouth == b.colorMouth;
}

constexpr glm::vec3 kEyeWhite{0.98f, 0.98f, 1.f};
constexpr glm::vec3 kDrop{0.55f, 0.85f, 1.f};
constexpr glm::vec3 kBlush{1.f, 0.52f, 0.58f};
constexpr glm::vec3 kTongue{0.95f, 0.45f, 0.5f};

// Works in two scales: r_ places feature groups on the head, while e_, 0.3 of it, is the unit for
// offsets and sizes inside a group. With a radius of 0.5, e_ is 0.15, so a size of 1.5 becomes
// 0.225.
class FacePainter {
  public:
    FacePainter(ff::World& world, ff::GameObject* root, float radius)
        : world_(world), root_(root), r_(radius), e_(radius * 0.3f) {}

    // A group on the head's surface at yaw (degrees, + to the right) and pitch (+ up), whose
    // local X runs to the right and Z points out of the face.
    ff::GameObject* At(float yaw, float pitch, float lift = 1.f) {
        const float y = glm::radians(yaw);
        const float p = glm::radians(pitch);
        // A unit vector: yaw 0 and pitch 0 give (0, 0, 1), straight ahead, and yaw 90 gives +X.
        // Its length of 1 makes r_ * lift the distance from the head's centre, so a lift below 1
        // sinks the group slightly into the surface.
        const glm::vec3 n(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
        ff::GameObject* g = world_.CreateObject("Feature", root_);
        g->transform().SetLocalPosition(n * r_ * lift);
        g->transform().SetLocalRotation(ff::LookRotation(n));
        return g;
    }

    void Dot(ff::GameObject* g, glm::vec3 at, glm::vec3 size, glm::vec3 colour, float roll = 0.f,
             float gloss = 0.35f) {
        PartSpec shape{ff::MeshKind::Sphere, at * e_, size * e_, colour, {0.f, 0.f, roll}};
        shape.gloss = gloss;
        shape.shadows = false;
        AddPart(world_, g, shape);
    }
    // The capsule's length lies along its Y axis, hence the extra 90 degrees to lay it flat at
    // roll 0. A positive roll raises the right-hand end.
    void Stroke(ff::GameObject* g, glm::vec3 at, float length, float width, glm::vec3 colour,
                float roll) {
        // A capsule lying in the face plane, turned by `roll` from horizontal.
        PartSpec shape{ff::MeshKind::Capsule,
                       at * e_,
                       glm::vec3(width, length * 0.5f, width * 0.6f) * e_,
                       colour,
                       {0.f, 0.f, roll + 90.f}};
        shape.shadows = false;
        shape.gloss = 0.2f;
        AddPart(world_, g, shape);
    }

    // `side` is -1 or 1 and mirrors offsets and rolls between the two eyes. A kind not matched
    // below, "open" included, gets the plain eye of the last branch, as does the other eye of a
    // "wink".
    void Eye(float side, const std::string& kind, const FaceMaterial& m, glm::vec3 skin) {
        ff::GameObject* g = At(side * 27.f, 2.f, 0.96f);
        const glm::vec3 pupil = m.colorEyes;
        auto open = [&](glm::vec2 white, glm::vec2 iris, float drop) {
            Dot(g, {0.f, 0.f, 0.2f}, {white.x, white.y, 0.7f}, kEyeWhite, 0.f, 0.5f);
            // The iris shifts towards the nose on both sides, but the highlight's extra 0.18 is
            // not mirrored, so both eyes seem lit from the same direction.
            Dot(g, {-side * 0.08f, -drop, 0.45f}, {iris.x, iris.y, 0.5f}, pupil, 0.f, 0.7f);
            Dot(g, {-side * 0.08f + 0.18f, -drop + 0.25f, 0.62f}, glm::vec3(0.26f), kEyeWhite, 0.f,
                0.8f);
        };
        if (kind == "happy" || (kind == "wink" && side > 0.f)) {
            // An upturned arc: ^
            Stroke(g, {-0.3f, 0.f, 0.3f}, 1.f, 0.3f, pupil, 40.f);
            Stroke(g, {0.3f, 0.f, 0.3f}, 1.f, 0.3f, pupil, -40.f);
        } else if (kind == "closed") {
            Stroke(g, {-0.3f, -0.05f, 0.3f}, 0.9f, 0.28f, pupil, -14.f);
            Stroke(g, {0.3f, -0.05f, 0.3f}, 0.9f, 0.28f, pupil, 14.f);
        } else if (kind == "narrow") {
            Dot(g, {0.f, 0.f, 0.2f}, {1.45f, 0.62f, 0.6f}, kEyeWhite, side * 6.f, 0.5f);
            Dot(g, {-side * 0.06f, -0.02f, 0.42f}, {0.72f, 0.56f, 0.45f}, pupil, 0.f, 0.7f);
        } else if (kind == "wide") {
            open({1.5f, 1.8f}, {0.55f, 0.7f}, 0.f);
        } else if (kind == "spiral") {
            Dot(g, {0.f, 0.f, 0.2f}, {1.35f, 1.5f, 0.7f}, kEyeWhite, 0.f, 0.5f);
            Dot(g, {0.f, 0.f, 0.5f}, glm::vec3(0.26f), pupil);
            for (int i = 0; i < 8; ++i) {
                // Dots winding outward make the dizzy swirl.
                const float a = glm::radians(side * 52.f * static_cast<float>(i));
                // The radius grows from 0.18 to 0.565 over eight dots while the angle reaches 7 *
                // 52 = 364 degrees, about one turn. `side` makes the two eyes wind in opposite
                // directions.
                const float rr = 0.18f + 0.055f * static_cast<float>(i);
                Dot(g, {std::cos(a) * rr, std::sin(a) * rr, 0.5f}, glm::vec3(0.17f), pupil);
            }
        } else if (kind == "sad") {
            open({1.2f, 1.4f}, {0.75f, 0.9f}, 0.18f);
            // A drooping lid over the outer top of the eye.
            Dot(g, {side * 0.05f, 0.62f, 0.55f}, {1.55f, 0.8f, 0.5f}, skin, side * 18.f, 0.2f);
        } else {
            open({1.25f, 1.55f}, {0.8f, 1.f}, 0.f);
        }
    }

    void Brow(float side, float tilt, glm::vec3 colour) {
        // A tilt of 1 lowers the brow from pitch 25 to 20 and drops its inner end; -1 raises it to
        // 30 and lifts the inner end.
        ff::GameObject* g = At(side * 27.f, 25.f - 5.f * tilt, 0.99f);
        Stroke(g, {0.f, 0.f, 0.2f}, 1.4f, 0.38f, colour, side * 25.f * tilt);
    }

    void Mouth(const FaceMaterial& m) {
        const float curve = std::clamp(m.mouthCurve, -1.f, 1.f);
        const float open = std::clamp(m.mouthOpen, 0.f, 1.f);
        ff::GameObject* g = At(0.f, -27.f, 0.965f);
        const glm::vec3 lip = m.colorMouth;
        if (open < 0.12f) {
            // A line that bends up at the corners for a smile and down for a frown.
            constexpr int kSegments = 4;
            const float half = 1.05f;
            for (int i = 0; i < kSegments; ++i) {
                const float x0 = -half + 2.f * half * static_cast<float>(i) / kSegments;
                const float x1 = -half + 2.f * half * static_cast<float>(i + 1) / kSegments;
                // A parabola, 0 in the middle and 0.5 * curve at the corners; taking off 0.25 *
                // curve below keeps the mouth centred in height. For curve 1 the first segment
                // runs from y 0.5 to 0.125 over 0.525, a slope of about -0.71 or -35.5 degrees.
                auto y = [&](float x) { return 0.5f * curve * (x * x) / (half * half); };
                const float mx = 0.5f * (x0 + x1);
                const float slope = (y(x1) - y(x0)) / (x1 - x0);
                // The extra quarter of length makes neighbours overlap. It also covers the slant,
                // as the steepest segment spans about 0.645 and gets 0.656.
                Stroke(g, {mx, y(mx) - 0.25f * curve, 0.35f}, (x1 - x0) * 1.25f, 0.3f, lip,
                       glm::degrees(std::atan(slope)));
            }
            return;
        }
        // Only a smile widens the open mouth; a frown leaves the width alone. Fully open with
        // curve 1 gives w 3.0 and h 2.1.
        const float w = 1.9f + 0.5f * open + 0.6f * std::max(curve, 0.f);
        const float h = 0.6f + 1.5f * open;
        Dot(g, {0.f, 0.f, 0.25f}, {w, h, 0.5f}, lip, 0.f, 0.3f);
        Dot(g, {0.f, -h * 0.28f, 0.3f}, {w * 0.55f, h * 0.4f, 0.45f}, kTongue, 0.f, 0.3f);
        if (curve > 0.2f) {
            // A grin shows the top teeth.
            PartSpec teeth{ff::MeshKind::RoundedBox, glm::vec3(0.f, h * 0.3f, 0.34f) * e_,
                           glm::vec3(w * 0.62f, std::min(0.3f, h * 0.3f), 0.2f) * e_, kEyeWhite};
            teeth.cornerRadius = 0.05f * e_;
            teeth.shadows = false;
            AddPart(world_, g, teeth);
        }
    }

    void Blush(float amount) {
        // The square root makes faint blushes show early: 0.25 gives k 0.5 and a scale of 0.8,
        // against 1.0 at full. The amount must not be negative, which Rebuild's threshold ensures.
        const float k = std::sqrt(amount);
        for (float side : {-1.f, 1.f}) {
            ff::GameObject* g = At(side * 42.f, -12.f, 0.975f);
            Dot(g, {0.f, 0.f, 0.15f}, glm::vec3(1.5f, 0.85f, 0.3f) * (0.6f + 0.4f * k), kBlush, 0.f,
                0.2f);
        }
    }

    void Sweat(float amount) {
        auto drop = [&](float yaw, float pitch, float size) {
            ff::GameObject* g = At(yaw, pitch, 1.02f);
            Dot(g, {0.f, 0.f, 0.3f}, glm::vec3(0.6f, 0.75f, 0.45f) * size, kDrop, 0.f, 0.9f);
            // The cone sits on top of the ball to give the drop its point, and scales with it so
            // the two stay joined.
            PartSpec tip{ff::MeshKind::Cone, glm::vec3(0.f, 0.45f * size, 0.3f) * e_,
                         glm::vec3(0.46f, 0.55f, 0.34f) * size * e_, kDrop};
            tip.gloss = 0.9f;
            tip.shadows = false;
            AddPart(world_, g, tip);
        };
        drop(58.f, 34.f, 0.8f + 0.6f * amount);
        if (amount > 0.6f) {
            drop(-62.f, 22.f, 0.9f);
        }
    }

    void Tears(float amount) {
        for (float side : {-1.f, 1.f}) {
            const float length = 0.8f + 2.2f * amount;
            ff::GameObject* g = At(side * 25.f, -4.f, 0.99f);
            // The centre moves down by half the length, so the tear grows downwards from a fixed
            // top at -0.5: amount 1 gives length 3 and a centre at -2.
            PartSpec t{ff::MeshKind::Capsule,
                       glm::vec3(side * 0.25f, -0.5f - length * 0.5f, 0.25f) * e_,
                       glm::vec3(0.36f, length * 0.5f, 0.22f) * e_, kDrop};
            t.gloss = 0.9f;
            t.shadows = false;
            AddPart(world_, g, t);
        }
    }

  private:
    ff::World& world_;
    ff::GameObject* root_;
    float r_;
    float e_;
};

}  // namespace

FaceMaterial NeutralFace() {
    FaceMaterial m;
    m.id = kFaceNeutral;
    m.name = "neutral";
    m.eyes = "open";
    m.mouthCurve = 0.2f;
    m.colorEyes = {0.1f, 0.1f, 0.12f};
    m.colorMouth = {0.48f, 0.18f, 0.18f};
    return m;
}

// Without a Datamanager instance the call does nothing and the current face stays.
void FaceView::SetFace(int id) {
    if (const Datamanager* data = Datamanager::instance) {
        SetFace(data->GetEmoji(id));
    }
}

void FaceView::SetFace(const FaceMaterial& material) {
    // BodyFace has to be updated as well, or the next LateUpdate would find its old material
    // differing from shown_ and put the previous face back.
    if (auto* face = gameObject().GetComponent<BodyFace>()) {
        face->material = material;
    }
    Rebuild(material);
}

void FaceView::LateUpdate() {
    const auto* face = gameObject().GetComponent<BodyFace>();
    if (face != nullptr && (!built_ || !SameFace(face->material, shown_))) {
        Rebuild(face->material);
    } else if (face == nullptr && !built_) {
        // With no BodyFace to read, the face is built once from whatever shown_ holds; later
        // changes then come only through SetFace.
        Rebuild(shown_);
    }
}

void FaceView::Rebuild(const FaceMaterial& material) {
    // Only the material is compared. A change to radius, skin or brows after the first build
    // appears when the face next changes.
    if (built_ && SameFace(material, shown_)) {
        return;
    }
    shown_ = material;
    built_ = true;
    if (features_) {
        world().Destroy(features_.get());
    }
    ff::GameObject* root = world().CreateObject("Features", &gameObject());
    features_ = root->handle();
    FacePainter paint(world(), root, radius);
    for (float side : {-1.f, 1.f}) {
        paint.Eye(side, material.eyes, material, skin);
        paint.Brow(side, std::clamp(material.browTilt, -1.f, 1.f), brows);
    }
    paint.Mouth(material);
    // Traces of 0.05 or less create no parts at all; the same cut-off applies to sweat and tears.
    if (material.blush > 0.05f) {
        paint.Blush(material.blush);
    }
    if (material.sweat > 0.05f) {
        paint.Sweat(material.sweat);
    }
    if (material.tears > 0.05f) {
        paint.Tears(material.tears);
    }
}

}  // namespace game
