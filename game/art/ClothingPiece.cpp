/*
 * Builds a worn skin piece, hair, top or bottom, as mesh parts cut to one body's proportions. A
 * Tailor reads the piece's shape, colours, pattern, fit and bone list, picks the slot, builds the
 * silhouette and then lays the pattern on it. Parts hang under one node per listed bone and are
 * placed in that bone's space; a part for a bone the piece does not list is dropped. Cloth that
 * copies a body shape also records that shape's index in the BodyGeometry list, and
 * BuildClothingParts returns those indices. BuildClothingPiece wraps the same work in a new root
 * object.
 */
#include "game/art/ClothingPiece.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtParts.h"
#include "game/art/BodyGeometry.h"
#include "game/art/BodyShape.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

constexpr glm::vec3 kFlameOrange{1.f, 0.45f, 0.1f};
constexpr glm::vec3 kBelt{0.1f, 0.1f, 0.12f};
// The widest a bottom stands off the hips: a top's hem reaches past it.
constexpr float kLoosestBottom = 0.07f;

// A point on an ellipsoid's surface at yaw (degrees, 0 = front, + to the right) and pitch
// (+ up), with its outward normal.
struct SurfacePoint {
    glm::vec3 position;
    glm::vec3 normal;
};
// The direction d lies on a unit sphere and is stretched by the radii to reach the surface. The
// normal divides by the radii instead, because the normal of a stretched sphere leans towards its
// flatter side. With radii (2, 1, 1) and yaw 45 the point is about (1.41, 0, 0.71), while the
// normal runs along (0.35, 0, 0.71). Radii must not be zero.
SurfacePoint OnEllipsoid(glm::vec3 centre, glm::vec3 radii, float yaw, float pitch) {
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    const glm::vec3 d(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
    return {centre + d * radii, glm::normalize(d / radii)};
}

// Local Z along the normal and local Y as near to up as it goes; seen from outside, local -X
// is then the viewer's right.
glm::quat Facing(glm::vec3 normal) {
    return ff::LookRotation(normal);
}
// The shortest turn that takes +Y, the axis a cone points along, to the direction. The direction
// is normalised here, so callers may pass one of any length but zero.
glm::quat Pointing(glm::vec3 direction) {
    return glm::quat(glm::vec3(0.f, 1.f, 0.f), glm::normalize(direction));
}

enum class Slot { Hair, Top, Bottom };

// A known shape name decides the slot before the bones are looked at. For an unknown name the
// first Head or Hips in the piece's own order wins, so {Chest, Head} is hair and {Hips, Head} is a
// bottom. A list with neither, or an empty one, makes a top.
Slot SlotOf(const SkinPiece& piece) {
    auto in = [&](std::span<const std::string_view> shapes) {
        return std::find(shapes.begin(), shapes.end(), piece.shape) != shapes.end();
    };
    if (in(kHairShapes)) {
        return Slot::Hair;
    }
    if (in(kTopShapes)) {
        return Slot::Top;
    }
    if (in(kBottomShapes)) {
        return Slot::Bottom;
    }
    // An unknown shape: the bones it lists tell the slot.
    for (const std::string& bone : piece.bones) {
        if (bone == "Head") {
            return Slot::Hair;
        }
        if (bone == "Hips") {
            return Slot::Bottom;
        }
    }
    return Slot::Top;
}

// Does the work for one piece on one body. It keeps references to the world, the piece and the
// shape, so these must outlive it. Build is meant to run once per Tailor: a second run would add
// the parts and the covered indices again.
class Tailor {
  public:
    Tailor(ff::World& world, const SkinPiece& piece, const BodyShape& shape, ff::GameObject* root)
        : w_(world), piece_(piece), s_(shape), root_(root), body_(BodyGeometry(shape)) {
        main_ = piece.colorMain;
        trim_ = piece.colorTrim;
        // The distance between skin and cloth. A fit of 1 gives 0.02, 0.5 gives 0.0425 and 0 gives
        // 0.065. The clamp keeps odd fit values from pushing the cloth into the body or far off
        // it.
        gap_ = 0.02f + 0.045f * (1.f - std::clamp(piece.fit, 0.f, 1.f));
        for (const std::string& name : piece.bones) {
            // Names outside the skeleton are passed over, so they neither fail nor create a node.
            if (const std::optional<Bone> bone = BoneFromName(name)) {
                listed_[BoneIndex(*bone)] = true;
            }
        }
    }

    std::vector<std::size_t> Build() {
        switch (SlotOf(piece_)) {
            case Slot::Hair:
                Hair();
                break;
            case Slot::Top:
                Top();
                break;
            case Slot::Bottom:
                Bottom();
                break;
        }
        return covers_;
    }

  private:
    // The node of a bone the piece wraps; null for a bone it does not list.
    ff::GameObject* On(Bone bone) {
        // Nodes are made on first use, so a listed bone that gets no part may have no node at all.
        // They sit side by side under the root, not nested like the skeleton, and carry the bone's
        // name. Later calls for the same bone return the same node.
        const std::size_t i = BoneIndex(bone);
        if (!listed_[i]) {
            return nullptr;
        }
        if (nodes_[i] == nullptr) {
            nodes_[i] = w_.CreateObject(std::string(BoneName(bone)), root_);
        }
        return nodes_[i];
    }

    // Returns null when the piece does not list the bone, so a caller that goes on to turn or move
    // the part has to check first.
    ff::MeshRenderer* Add(Bone bone, PartSpec shape) {
        ff::GameObject* node = On(bone);
        if (node == nullptr) {
            return nullptr;
        }
        // Just the exact value 0.25 is turned down to 0.16; a spec with any other gloss keeps it.
        // Stars and digits call AddPart themselves and so skip this step.
        if (shape.gloss == 0.25f) {
            shape.gloss = 0.16f;
        }
        return AddPart(w_, node, shape);
    }

    // For trimmings such as bands, pockets and cords: they cast no shadow and are marked as
    // detail. The spec is taken by value, so the caller's copy stays as it was.
    ff::MeshRenderer* Small(Bone bone, PartSpec shape) {
        shape.shadows = false;
        shape.detail = true;
        return Add(bone, shape);
    }

    // Where a body shape sits in BodyGeometry's list, or the list's size when it has none.
    std::size_t BodyIndex(Bone bone, Muscle muscle, int nth = 0) const {
        for (std::size_t i = 0; i < body_.size(); ++i) {
            // The countdown comes last in the condition, so it drops only when bone and muscle
            // both match. With nth = 1 the first match is passed over and the second is returned,
            // which is how Torso reaches the second pec and lat.
            if (body_[i].bone == bone && body_[i].muscle == muscle && nth-- == 0) {
                return i;
            }
        }
        return body_.size();
    }

    // The pointer goes into body_, which does not change after construction, so it stays valid as
    // long as the Tailor.
    const PartSpec* BodyPart(Bone bone, Muscle muscle, int nth = 0) const {
        const std::size_t i = BodyIndex(bone, muscle, nth);
        return i < body_.size() ? &body_[i].part : nullptr;
    }

    // A copy of a body shape grown by `gap` all round: the cloth over it, which hides it.
    ff::MeshRenderer* Shell(Bone bone, Muscle muscle, float gap, glm::vec3 colour, int nth = 0) {
        const std::size_t index = BodyIndex(bone, muscle, nth);
        // A body that lacks this shape gets no cloth for it and nothing is marked as covered.
        // Torso can therefore ask for each muscle without knowing the model.
        if (index == body_.size()) {
            return nullptr;
        }
        PartSpec shape = body_[index].part;
        shape.colour = colour;
        if (shape.kind == ff::MeshKind::Capsule) {
            // A capsule's y size stands for half its height, so adding the gap once already
            // lengthens both ends by it. With a gap of 0.03 a size of (0.2, 0.3, 0.2) becomes
            // (0.26, 0.33, 0.26). Other kinds use full sizes and need twice the gap on each axis.
            shape.size += glm::vec3(2.f * gap, gap, 2.f * gap);
        } else {
            shape.size += glm::vec3(2.f * gap);
            // The corner radius grows with the box, so the cloth keeps the same distance from the
            // skin round the corners.
            shape.cornerRadius += gap;
        }
        ff::MeshRenderer* shell = Add(bone, shape);
        // The body shape counts as covered only once cloth was really made. Marking it for a bone
        // the piece does not list would leave a hole in the body.
        if (shell != nullptr) {
            covers_.push_back(index);
        }
        return shell;
    }

    // The ellipsoid of a grown shell, for putting bands and badges on it.
    struct Ellipsoid {
        glm::vec3 centre;
        glm::vec3 radii;
    };
    // Matches what Shell makes of a round shape: half the size plus the gap equals half of the
    // size grown by twice the gap. It reads just the body list, creates nothing and marks nothing,
    // so the same gap must be passed here as was given to Shell. The body must have the shape
    // asked for.
    Ellipsoid ShellOf(Bone bone, Muscle muscle, float gap) const {
        const PartSpec* body = BodyPart(bone, muscle);
        return {body->position, body->size * 0.5f + glm::vec3(gap)};
    }

    // A flat band round an ellipsoidal shell at height y (in the bone's space).
    void Band(Bone bone, const Ellipsoid& e, float y, float height, glm::vec3 colour) {
        // dy is the height as a share of the radius, from -1 at the bottom to 1 at the top. Close
        // to the poles the band is left out, which also keeps the square root below from going
        // negative.
        const float dy = (y - e.centre.y) / e.radii.y;
        if (std::abs(dy) >= 0.95f) {
            return;
        }
        // The ellipsoid's width at that height: at dy = 0.6 it is 0.8 of the full width. The extra
        // 0.014 lifts the band 0.007 off the cloth on each side so that the surfaces do not
        // flicker through each other.
        const float f = std::sqrt(1.f - dy * dy);
        Small(bone, {ff::MeshKind::Cylinder,
                     {e.centre.x, y, e.centre.z},
                     {e.radii.x * 2.f * f + 0.014f, height * 0.5f, e.radii.z * 2.f * f + 0.014f},
                     colour});
    }

    // A short cylinder of cloth round a limb.
    void Cuff(Bone bone, glm::vec3 at, float width, float height, glm::vec3 colour,
              bool shadows = true) {
        // A cylinder's y size is half its height, hence the 0.5. Cuffs go through Add and not
        // Shell, so the limb under them is never reported as covered.
        PartSpec shape{ff::MeshKind::Cylinder, at, {width, height * 0.5f, width}, colour};
        shape.shadows = shadows;
        Add(bone, shape);
    }

    void Star(Bone bone, glm::vec3 at, glm::vec3 normal, float size, glm::vec3 colour) {
        ff::GameObject* node = On(bone);
        if (node == nullptr) {
            return;
        }
        ff::GameObject* star = w_.CreateObject("Star", node);
        star->transform().SetLocalPosition(at);
        star->transform().SetLocalRotation(Facing(normal));
        // Five flat cones, 72 degrees apart, each moved out along its own turned Y axis, which is
        // (-sin a, cos a). A ray runs from 0.02 to 0.62 of the size from the middle, so the star
        // is a little wider than `size`. The turn in the spec and the offset must use the same
        // angle.
        for (int i = 0; i < 5; ++i) {
            const float a = 72.f * static_cast<float>(i);
            const float rad = glm::radians(a);
            PartSpec ray{ff::MeshKind::Cone,
                         {-std::sin(rad) * size * 0.32f, std::cos(rad) * size * 0.32f, 0.f},
                         {size * 0.36f, size * 0.6f, size * 0.12f},
                         colour,
                         {0.f, 0.f, a}};
            ray.shadows = false;
            AddPart(w_, star, ray);
        }
        // The ball fills the middle where the rays meet. It is slightly deeper than they are, 0.14
        // against 0.12, so it closes the joints between them.
        PartSpec middle{ff::MeshKind::Sphere, {}, {size * 0.5f, size * 0.5f, size * 0.14f}, colour};
        middle.shadows = false;
        AddPart(w_, star, middle);
    }

    // Seven-segment digits laid flat on a face looking along `normal`.
    void Number(Bone bone, glm::vec3 at, glm::vec3 normal, float height, int value,
                glm::vec3 colour) {
        static constexpr std::array<unsigned, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                               0x6d, 0x7d, 0x07, 0x7f, 0x6f};
        ff::GameObject* node = On(bone);
        if (node == nullptr) {
            return;
        }
        ff::GameObject* n = w_.CreateObject("Number", node);
        n->transform().SetLocalPosition(at);
        n->transform().SetLocalRotation(Facing(normal));
        // Each character is used as an index into kSegments, so the value must not be negative: a
        // minus sign has no entry.
        const std::string digits = std::to_string(value);
        const float h = height * 0.5f;
        const float wdt = height * 0.32f;
        const float t = height * 0.13f;
        // A digit is 2 * wdt + 2 * t wide on the outside, so this step leaves half a bar thickness
        // between neighbours. The row is centred: with two digits the first sits at +0.5 pitch,
        // the viewer's left, and the second at -0.5 pitch.
        const float pitch = wdt * 2.f + t * 2.5f;
        for (std::size_t d = 0; d < digits.size(); ++d) {
            const unsigned seg = kSegments[static_cast<std::size_t>(digits[d] - '0')];
            // Laid out along -X, the viewer's right, so the digits read from outside.
            const float x =
                -(static_cast<float>(d) - 0.5f * static_cast<float>(digits.size() - 1)) * pitch;
            // Negative because the viewer's right is -X: x + r is the right side of the digit and
            // x - r the left.
            const float r = -wdt;
            const std::array<glm::vec4, 7> bars = {
                glm::vec4(x, h, wdt * 2.f, t),     glm::vec4(x + r, h * 0.5f, t, h),
                glm::vec4(x + r, -h * 0.5f, t, h), glm::vec4(x, -h, wdt * 2.f, t),
                glm::vec4(x - r, -h * 0.5f, t, h), glm::vec4(x - r, h * 0.5f, t, h),
                glm::vec4(x, 0.f, wdt * 2.f, t)};
            for (std::size_t i = 0; i < bars.size(); ++i) {
                // Bit i switches bars[i] on. As the viewer sees them the bars run top, upper
                // right, lower right, bottom, lower left, upper left, middle, so the table and the
                // bar list must keep the same order.
                if ((seg >> i) & 1u) {
                    // Each bar is made longer by its thickness so that neighbours overlap at the
                    // corners.
                    PartSpec bar{ff::MeshKind::RoundedBox,
                                 {bars[i].x, bars[i].y, 0.f},
                                 {bars[i].z + t, bars[i].w + t, 0.02f},
                                 colour};
                    bar.cornerRadius = t * 0.4f;
                    bar.shadows = false;
                    AddPart(w_, n, bar);
                }
            }
        }
    }

    void Blob(Bone bone, const SurfacePoint& at, float size, glm::vec3 colour, float spin) {
        // A ball squashed to 0.3 of its size along the normal. It is centred on the surface, so
        // half of it is buried and it stands out by 0.15 of the size.
        ff::MeshRenderer* r = Small(
            bone, {ff::MeshKind::Sphere, at.position, {size * 1.4f, size, size * 0.3f}, colour});
        if (r != nullptr) {
            // The right-hand turn is applied first: the blob spins about its own Z, and then that
            // Z is laid along the normal. In the other order the spin would tilt it off the
            // surface.
            r->transform().SetLocalRotation(Facing(at.normal) *
                                            glm::angleAxis(glm::radians(spin), glm::vec3(0, 0, 1)));
        }
    }

    void Flame(Bone bone, glm::vec3 base, glm::vec3 up, float width, float height) {
        // Both cones start at the same base, and the 0.98 sinks them a little into it. Pointing
        // normalises `up` for the turn, but the offset uses it as given, so an `up` much longer
        // than 1 would lift the flame off its base.
        for (int layer = 0; layer < 2; ++layer) {
            const float k = layer == 0 ? 1.f : 0.55f;
            ff::MeshRenderer* r = Small(bone, {ff::MeshKind::Cone,
                                               base + up * (height * k * 0.5f) * 0.98f,
                                               {width * k, height * k, width * k * 0.35f},
                                               layer == 0 ? kFlameOrange : trim_});
            if (r != nullptr) {
                r->transform().SetLocalRotation(Pointing(up));
            }
        }
    }

    // ---- tops ----

    void Torso(bool traps, bool upper, float gap) {
        // Lays cloth over the trunk, shape by shape. The flags leave skin bare: a tank passes
        // false for both, a vest covers the upper chest but not the traps. Chest, belly and hem
        // use the same gap, so patterns placed later by ShellOf meet the surface.
        Shell(Bone::Chest, Muscle::Ribcage, gap, main_);
        if (upper) {
            Shell(Bone::Chest, Muscle::UpperChest, gap, main_);
        }
        for (int side = 0; side < 2; ++side) {
            Shell(Bone::Chest, Muscle::Pec, gap, main_, side);
            Shell(Bone::Chest, Muscle::Lat, gap, main_, side);
        }
        if (traps) {
            Shell(Bone::Chest, Muscle::Traps, gap, main_);
        }
        // The belly part reaches down over the waistband.
        if (ff::MeshRenderer* belly = Shell(Bone::Spine, Muscle::Belly, gap, main_)) {
            // Lowering the centre by 0.04 and adding 0.08 to the height keeps the top edge where
            // it was and moves the bottom edge down by 0.08.
            belly->transform().SetLocalPosition(belly->transform().localPosition() -
                                                glm::vec3(0.f, 0.04f, 0.f));
            belly->transform().SetLocalScale(belly->transform().localScale() +
                                             glm::vec3(0.f, 0.08f, 0.f));
        }
        // The hem hangs over the waistband of any bottoms, however loose they are.
        const PartSpec* pelvis = BodyPart(Bone::Hips, Muscle::Pelvis);
        // A tight top would otherwise vanish inside loose trousers. With a gap of 0.02 the hem
        // still stands 0.07 + 0.012 = 0.082 off the pelvis; a top looser than 0.07 uses its own
        // gap.
        const float margin = std::max(gap, kLoosestBottom) + 0.012f;
        // The pelvis is given in the space of the Hips but the hem hangs on the Spine, whose joint
        // is spineLength higher, so that length is taken off. A pelvis top at 0.10 with a
        // spineLength of 0.13 puts the hem's top at 0.02.
        const float hemTop = pelvis->position.y + pelvis->size.y * 0.5f + 0.05f - s_.spineLength;
        const float hemHeight = 0.16f;
        const glm::vec3 hemSize{pelvis->size.x + 2.f * margin, hemHeight,
                                pelvis->size.z + 2.f * margin};
        Add(Bone::Spine, {ff::MeshKind::RoundedBox,
                          {0.f, hemTop - hemHeight * 0.5f, 0.f},
                          hemSize,
                          main_,
                          {},
                          0.16f,
                          pelvis->cornerRadius + margin});
        // Edges the hem in the trim colour. Adding 0.03 - hemHeight to the hem's own height leaves
        // a strip 0.03 high, set on the lowest 0.03 of the hem and 0.004 proud of it on each side.
        Small(Bone::Spine, {ff::MeshKind::RoundedBox,
                            {0.f, hemTop - hemHeight + 0.015f, 0.f},
                            hemSize + glm::vec3(0.008f, 0.03f - hemHeight, 0.008f),
                            trim_,
                            {},
                            0.16f,
                            pelvis->cornerRadius + margin + 0.004f});
    }

    // `reach` up to 1 is a share of the upper arm. Anything above 1 means a long sleeve, whose
    // forearm part has a fixed length, so 1.5 and 2 come out the same. The piece must list the
    // upper arm, or nothing is made even when the forearm is listed.
    void Sleeve(bool right, float gap, float reach, bool cuffTrim) {
        const Bone upper = right ? Bone::UpperArmR : Bone::UpperArmL;
        const Bone lower = right ? Bone::LowerArmR : Bone::LowerArmL;
        if (On(upper) == nullptr) {
            return;
        }
        const float L = s_.upperArmLength;
        // Wide enough for the thicker of the bare arm and the biceps bulge. Model 0 compares 0.085
        // with 0.0855 + 0.0255 = 0.111, so with a gap of 0.02 the sleeve is 0.262 wide.
        const float armWidth =
            2.f * std::max(s_.upperArmRadius, s_.bicepsRadius * 0.95f + s_.upperArmRadius * 0.3f) +
            2.f * gap;
        Shell(upper, Muscle::Deltoid, gap, main_);
        const float upperReach = std::min(reach, 1.f);
        Cuff(upper, {0.f, -L * upperReach * 0.5f, 0.f}, armWidth, L * upperReach, main_);
        if (reach <= 1.f) {
            if (cuffTrim) {
                Cuff(upper, {0.f, -L * reach, 0.f}, armWidth + 0.02f, 0.045f, trim_, false);
            }
            return;
        }
        if (On(lower) == nullptr) {
            return;
        }
        const float L2 = s_.lowerArmLength;
        const float foreWidth = 2.f * s_.forearmRadius * 1.2f + 2.f * gap;
        // A ball on the elbow joint fills the wedge that opens between the two straight tubes when
        // the arm bends.
        Add(lower, {ff::MeshKind::Sphere, {0.f, 0.f, 0.f}, glm::vec3(armWidth * 0.92f), main_});
        // Covers the forearm from the elbow down to 0.84 of its length, which leaves the wrist
        // free. The trim below is centred just past that edge.
        Cuff(lower, {0.f, -L2 * 0.42f, 0.f}, foreWidth, L2 * 0.84f, main_);
        if (cuffTrim) {
            Cuff(lower, {0.f, -L2 * 0.86f, 0.f}, foreWidth + 0.02f, 0.06f, trim_, false);
        }
    }

    void Collar(float width, float height) {
        Small(Bone::Chest, {ff::MeshKind::Cylinder,
                            {0.f, s_.chestHeight * 0.97f, -0.01f},
                            {width, height * 0.5f, width * 0.95f},
                            trim_});
    }

    void Top() {
        const std::string& shape = piece_.shape;
        const float H = s_.chestHeight;
        const float D = s_.chestDepth;
        const float W = s_.chestWidth;
        // A working copy: thicker garments add to it, and TopPattern gets the final value so that
        // its decorations lie on the cloth and not under it.
        float gap = gap_;
        if (shape == "tank") {
            Torso(false, false, gap);
            // Straps over the shoulders, front to back.
            for (float side : {-1.f, 1.f}) {
                // Torso was told to leave out the upper chest and traps, so these two straps are
                // what holds the tank up. Their depth includes the gap on both sides to meet the
                // cloth at front and back.
                Add(Bone::Chest, {ff::MeshKind::RoundedBox,
                                  {side * W * 0.2f, H * 0.8f, -0.01f},
                                  {W * 0.13f, H * 0.4f, D * 0.92f + 2.f * gap},
                                  main_});
            }
        } else if (shape == "hoodie") {
            gap += 0.015f;
            Torso(true, true, gap);
            Sleeve(true, gap, 2.f, true);
            Sleeve(false, gap, 2.f, true);
            Collar(s_.neckRadius * 2.f + 0.12f, 0.05f);
            // The hood hangs on the neck, so a hoodie that does not list Neck goes without one.
            // The smaller, darker ball lies further forward and reads as the opening.
            if (On(Bone::Neck) != nullptr) {
                const float r = s_.headRadius;
                Add(Bone::Neck, {ff::MeshKind::Sphere,
                                 {0.f, s_.neckLength * 0.1f, -(s_.neckRadius + r * 0.32f)},
                                 {r * 1.9f, r * 1.1f, r * 1.15f},
                                 main_});
                Small(Bone::Neck,
                      {ff::MeshKind::Sphere,
                       {0.f, s_.neckLength * 0.1f + r * 0.05f, -(s_.neckRadius + r * 0.1f)},
                       {r * 1.6f, r * 0.7f, r * 0.5f},
                       Shade(main_, 0.75f)});
            }
            const Ellipsoid belly = ShellOf(Bone::Spine, Muscle::Belly, gap);
            // The pouch sits at 0.93 of the belly's front radius, partly sunk into the curve, so
            // its flat back does not stand away from the cloth.
            Small(Bone::Spine, {ff::MeshKind::RoundedBox,
                                {0.f, s_.waistLength * 0.25f, belly.radii.z * 0.93f},
                                {s_.waistWidth * 0.62f, s_.waistLength * 0.55f, 0.05f},
                                Shade(main_, 0.82f)});
            for (float side : {-1.f, 1.f}) {
                Small(Bone::Chest, {ff::MeshKind::Capsule,
                                    {side * 0.06f, H * 0.78f, D * 0.46f + gap + 0.02f},
                                    {0.025f, 0.09f, 0.025f},
                                    trim_});
            }
        } else if (shape == "vest") {
            gap += 0.02f;
            Torso(false, true, gap);
            Collar(s_.neckRadius * 2.f + 0.14f, 0.1f);
            const Ellipsoid rib = ShellOf(Bone::Chest, Muscle::Ribcage, gap);
            for (float y : {0.15f, 0.38f}) {
                // Seams across the ribs, at 0.15 and 0.38 of the chest height. Band finds the
                // width there by itself, so they follow the chest of each model.
                Band(Bone::Chest, rib, H * y, 0.025f, Shade(main_, 0.8f));
            }
            for (float side : {-1.f, 1.f}) {
                // The pockets lie 24 degrees to either side of the front and a little below the
                // middle. They are turned to the surface normal after creation, since the spec
                // holds a plain position.
                const SurfacePoint p = OnEllipsoid(rib.centre, rib.radii, side * 24.f, -14.f);
                ff::MeshRenderer* pocket = Small(Bone::Chest, {ff::MeshKind::RoundedBox,
                                                               p.position,
                                                               {W * 0.22f, H * 0.2f, 0.06f},
                                                               Shade(main_, 0.78f)});
                if (pocket != nullptr) {
                    pocket->transform().SetLocalRotation(Facing(p.normal));
                }
            }
            Small(Bone::Chest, {ff::MeshKind::RoundedBox,
                                {0.f, H * 0.45f, rib.radii.z + 0.005f},
                                {0.03f, H * 0.9f, 0.03f},
                                trim_});
        } else if (shape == "jersey") {
            gap += 0.015f;
            Torso(true, true, gap);
            // The sleeves stand 0.015 further off than the body of the jersey and end at 0.62 of
            // the upper arm, which makes them look loose.
            Sleeve(true, gap + 0.015f, 0.62f, true);
            Sleeve(false, gap + 0.015f, 0.62f, true);
            // A V at the neck.
            for (float side : {-1.f, 1.f}) {
                Small(Bone::Chest, {ff::MeshKind::RoundedBox,
                                    {side * 0.055f, H * 0.88f, D * 0.46f + gap + 0.005f},
                                    {0.035f, 0.17f, 0.03f},
                                    trim_,
                                    {0.f, 0.f, side * 28.f}});
            }
        } else if (shape == "gi") {
            gap += 0.02f;
            Torso(true, true, gap);
            Sleeve(true, gap + 0.03f, 2.f, false);
            Sleeve(false, gap + 0.03f, 2.f, false);
            // Lapels crossing over the chest, and the belt.
            const Ellipsoid rib = ShellOf(Bone::Chest, Muscle::Ribcage, gap);
            for (float side : {-1.f, 1.f}) {
                Small(Bone::Chest,
                      {ff::MeshKind::RoundedBox,
                       {side * W * 0.1f, H * 0.62f, rib.radii.z * 0.92f + s_.pecRadius * 0.35f},
                       {0.07f, H * 0.95f, 0.04f},
                       Shade(main_, 0.88f),
                       {0.f, 0.f, side * 24.f}});
            }
            Ellipsoid belly = ShellOf(Bone::Spine, Muscle::Belly, gap);
            // The belt is a band round the belly low on the waist; the knot and the two hanging
            // ends take their depth from the same ellipsoid, so they move with the gap and the
            // model.
            Band(Bone::Spine, belly, s_.waistLength * 0.1f, 0.08f, kBelt);
            Small(Bone::Spine, {ff::MeshKind::Sphere,
                                {0.f, s_.waistLength * 0.1f, belly.radii.z * 0.98f},
                                {0.09f, 0.07f, 0.06f},
                                kBelt});
            for (float side : {-1.f, 1.f}) {
                Small(Bone::Spine,
                      {ff::MeshKind::RoundedBox,
                       {side * 0.04f, s_.waistLength * 0.1f - 0.09f, belly.radii.z * 0.97f},
                       {0.045f, 0.16f, 0.02f},
                       kBelt,
                       {0.f, 0.f, side * 12.f}});
            }
        } else {
            // "tee" and anything unknown: the plain T-shirt.
            Torso(true, true, gap);
            Sleeve(true, gap, 0.5f, true);
            Sleeve(false, gap, 0.5f, true);
            Collar(s_.neckRadius * 2.f + 0.07f, 0.04f);
        }
        // Runs last and for each shape, so any pattern can go with any top.
        TopPattern(gap);
    }

    // Lays the pattern over a finished top. The gap must be the one the top was built with. A name
    // not handled here, or an empty one, leaves the cloth plain.
    void TopPattern(float gap) {
        const std::string& p = piece_.pattern;
        const float H = s_.chestHeight;
        const Ellipsoid rib = ShellOf(Bone::Chest, Muscle::Ribcage, gap);
        const Ellipsoid belly = ShellOf(Bone::Spine, Muscle::Belly, gap);
        if (p == "stripes") {
            Band(Bone::Chest, rib, H * 0.12f, 0.06f, trim_);
            Band(Bone::Chest, rib, H * 0.32f, 0.06f, trim_);
            Band(Bone::Spine, belly, s_.waistLength * 0.55f, 0.06f, trim_);
        } else if (p == "number") {
            const float back = -(s_.chestDepth * 0.46f + gap + 0.012f);
            // The number depends on the body model: 7, 17 and then 27 for model 2 and up. Back and
            // front use the same sum, so change both together.
            Number(Bone::Chest, {0.f, H * 0.52f, back}, {0.f, 0.f, -1.f}, H * 0.55f,
                   7 + 10 * std::min(s_.idModel, 2), trim_);
            // The front number sits on the belly, tilted with its surface, and is pushed 0.012 out
            // along the normal so that the bars do not sink into the cloth.
            const SurfacePoint front = OnEllipsoid(belly.centre, belly.radii, 0.f, 10.f);
            Number(Bone::Spine, front.position + front.normal * 0.012f, front.normal,
                   s_.waistLength * 0.6f, 7 + 10 * std::min(s_.idModel, 2), trim_);
        } else if (p == "camo") {
            constexpr std::array<glm::vec2, 8> kSpots = {
                glm::vec2(-30.f, 10.f),   glm::vec2(40.f, -20.f), glm::vec2(170.f, 20.f),
                glm::vec2(-140.f, -10.f), glm::vec2(95.f, 30.f),  glm::vec2(-90.f, -30.f),
                glm::vec2(10.f, -45.f),   glm::vec2(210.f, -40.f)};
            for (std::size_t i = 0; i < kSpots.size(); ++i) {
                // Even spots go on the chest and odd ones on the belly; the bone has to switch
                // together with the ellipsoid, because each ellipsoid is given in its own bone's
                // space.
                const Ellipsoid& e = i % 2 == 0 ? rib : belly;
                const Bone bone = i % 2 == 0 ? Bone::Chest : Bone::Spine;
                // Spots 0, 3 and 6 are lighter than the cloth, the rest darker. The growing spin
                // keeps the blobs from lying in the same direction.
                const glm::vec3 colour = i % 3 == 0 ? Shade(main_, 1.35f) : Shade(main_, 0.62f);
                Blob(bone, OnEllipsoid(e.centre, e.radii, kSpots[i].x, kSpots[i].y),
                     e.radii.x * 0.42f, colour, static_cast<float>(i) * 37.f);
            }
        } else if (p == "flames") {
            // A ring of ten flames, 36 degrees apart, low on the belly. They alternate between 1.3
            // and 0.9 of the waist length and lean outwards along the normal to clear the curve.
            for (int i = 0; i < 10; ++i) {
                const float yaw = 36.f * static_cast<float>(i);
                const SurfacePoint at = OnEllipsoid(belly.centre, belly.radii, yaw, -42.f);
                Flame(Bone::Spine, at.position, glm::vec3(0.f, 1.f, 0.f) + at.normal * 0.3f,
                      belly.radii.x * 0.42f, s_.waistLength * (i % 2 == 0 ? 1.3f : 0.9f));
            }
        } else if (p == "stars") {
            // Yaw and pitch in degrees: two stars on the front and one on the back, at yaw 180.
            // Each is lifted 0.01 off the ribs.
            for (const glm::vec2 spot :
                 {glm::vec2(-25.f, 20.f), glm::vec2(30.f, -5.f), glm::vec2(180.f, 15.f)}) {
                const SurfacePoint at = OnEllipsoid(rib.centre, rib.radii, spot.x, spot.y);
                Star(Bone::Chest, at.position + at.normal * 0.01f, at.normal, H * 0.22f, trim_);
            }
        }
    }

    // ---- bottoms ----

    float ThighReach() const { return s_.thighRadius * 1.22f; }
    // ThighReach and ShinReach are the half-widths that leg cloth is measured from. For model 0
    // they are 0.115 * 1.22 = 0.140 and 0.09 * 1.3 = 0.117. Tubes, pockets, stripes and blobs
    // share them, so a change moves them together.
    float ShinReach() const { return s_.shinRadius * 1.3f; }

    void Waist(float gap, float bandHeight, glm::vec3 band) {
        Shell(Bone::Hips, Muscle::Pelvis, gap, main_);
        const PartSpec* pelvis = BodyPart(Bone::Hips, Muscle::Pelvis);
        // The band's upper edge is flush with the top of the grown pelvis, whatever its height,
        // and it stands 0.004 proud of the cloth on each side.
        Add(Bone::Hips,
            {ff::MeshKind::RoundedBox,
             {0.f, pelvis->position.y + pelvis->size.y * 0.5f + gap - bandHeight * 0.5f, 0.f},
             {pelvis->size.x + 2.f * gap + 0.008f, bandHeight, pelvis->size.z + 2.f * gap + 0.008f},
             band,
             {},
             0.16f,
             pelvis->cornerRadius + gap + 0.004f});
    }

    // Cloth round the thigh from the hip down to `reach` of its length (1 is the knee), and on
    // past the knee down the shin for reach > 1 (2 is the ankle).
    void Leg(bool right, float gap, float reach, float flare, bool hemTrim) {
        const Bone thigh = right ? Bone::UpperLegR : Bone::UpperLegL;
        const Bone shin = right ? Bone::LowerLegR : Bone::LowerLegL;
        const float T = s_.thighLength;
        const float width = 2.f * ThighReach() + 2.f * gap;
        const float upper = std::min(reach, 1.f);
        // The tube starts 0.06 above the hip joint, tucked under the pelvis cloth so that no skin
        // shows when the leg swings, and ends exactly at the reach. With a thigh of 0.40 and a
        // reach of 0.6 it is 0.30 high and runs from +0.06 to -0.24.
        Cuff(thigh, {0.f, -T * upper * 0.5f + 0.03f, s_.thighRadius * 0.1f}, width,
             T * upper + 0.06f, main_);
        if (reach <= 1.f) {
            if (hemTrim) {
                Cuff(thigh, {0.f, -T * reach, s_.thighRadius * 0.1f}, width + 0.02f, 0.05f, trim_,
                     false);
            }
            return;
        }
        // Closes the knee between the two tubes when the leg bends, like the ball at the elbow.
        Add(shin, {ff::MeshKind::Sphere, {0.f, 0.f, 0.f}, glm::vec3(width * 0.9f), main_});
        const float S = s_.shinLength;
        // What is left after the thigh: a reach of 1.95 covers 0.95 of the shin. `flare` widens
        // this lower tube alone.
        const float lower = reach - 1.f;
        const float shinWidth = 2.f * ShinReach() + 2.f * gap + flare;
        Cuff(shin, {0.f, -S * lower * 0.5f, -s_.shinRadius * 0.1f}, shinWidth, S * lower, main_);
        if (hemTrim) {
            // The ring is 0.07 high and centred 0.03 above the edge, so it hangs 0.005 below the
            // cloth and hides its rim.
            Cuff(shin, {0.f, -S * lower + 0.03f, -s_.shinRadius * 0.1f}, shinWidth + 0.02f, 0.07f,
                 trim_, false);
        }
    }

    // Each shape settles its own gap and reach, and both are handed to BottomPattern, which uses
    // them to find the surface and the hem. The starting reach of 0.6 is the length of the shorts.
    void Bottom() {
        const std::string& shape = piece_.shape;
        float gap = gap_;
        float reach = 0.6f;
        if (shape == "joggers") {
            Waist(gap, 0.07f, trim_);
            reach = 1.95f;
            for (bool right : {false, true}) {
                Leg(right, gap, reach, 0.f, true);
            }
        } else if (shape == "trunks") {
            // Held to the loosest gap a top's hem allows for. At a fit of 0 the sum would be 0.08,
            // and it is cut to 0.07.
            gap = std::min(gap + 0.015f, kLoosestBottom);
            Waist(gap, 0.1f, trim_);
            // No cloth runs down the thigh bones, and 0 tells BottomPattern so: stripes and camo
            // are then left out.
            reach = 0.f;
            // Short wide legs that hang from the waist.
            for (float side : {-1.f, 1.f}) {
                // The legs hang on the Hips and not on the thighs, so they stay put while the legs
                // swing under them. They span -0.08 to -0.24, and the trim overlaps the lower
                // edge.
                Cuff(Bone::Hips, {side * s_.legSpread, -0.16f, 0.01f},
                     2.f * ThighReach() + 2.f * gap + 0.05f, 0.16f, main_);
                Cuff(Bone::Hips, {side * s_.legSpread, -0.235f, 0.01f},
                     2.f * ThighReach() + 2.f * gap + 0.07f, 0.03f, trim_, false);
            }
        } else if (shape == "cargo") {
            gap += 0.01f;
            Waist(gap, 0.06f, Shade(main_, 0.7f));
            reach = 1.55f;
            for (bool right : {false, true}) {
                Leg(right, gap, reach, 0.02f, true);
                const float side = right ? 1.f : -1.f;
                Small(right ? Bone::UpperLegR : Bone::UpperLegL,
                      {ff::MeshKind::RoundedBox,
                       {side * (ThighReach() + gap + 0.015f), -s_.thighLength * 0.55f, 0.f},
                       {0.05f, s_.thighLength * 0.32f, s_.thighRadius * 1.3f},
                       Shade(main_, 0.82f)});
            }
        } else if (shape == "tights") {
            // Tights lie closer than the fit alone allows: 0.01 at a fit of 1 and 0.0325 at 0.
            gap *= 0.5f;
            Waist(gap, 0.04f, main_);
            reach = 1.97f;
            for (bool right : {false, true}) {
                Leg(right, gap, reach, 0.f, false);
            }
        } else if (shape == "gi_pants") {
            gap = std::min(gap + 0.02f, kLoosestBottom);
            Waist(gap, 0.05f, main_);
            reach = 1.9f;
            for (bool right : {false, true}) {
                Leg(right, gap, reach, 0.06f, false);
            }
        } else {
            // "shorts" and anything unknown.
            Waist(gap, 0.06f, trim_);
            for (bool right : {false, true}) {
                Leg(right, gap, reach, 0.f, true);
            }
        }
        BottomPattern(gap, reach);
    }

    // Works through both legs in one loop. Decorations on the hips belong to neither leg, so they
    // are tied to the pass for the right one; otherwise they would be built twice in the same
    // place.
    void BottomPattern(float gap, float reach) {
        const std::string& p = piece_.pattern;
        const float T = s_.thighLength;
        const float S = s_.shinLength;
        const PartSpec* pelvis = BodyPart(Bone::Hips, Muscle::Pelvis);
        const float frontZ = pelvis->size.z * 0.5f + gap + 0.012f;
        for (bool right : {false, true}) {
            const float side = right ? 1.f : -1.f;
            const Bone thigh = right ? Bone::UpperLegR : Bone::UpperLegL;
            const Bone shin = right ? Bone::LowerLegR : Bone::LowerLegL;
            const float out = ThighReach() + gap;
            if (p == "stripes" && reach > 0.f) {
                const float upper = std::min(reach, 1.f);
                Small(thigh, {ff::MeshKind::RoundedBox,
                              {side * out, -T * upper * 0.5f, 0.f},
                              {0.02f, T * upper, 0.05f},
                              trim_});
                // The thigh and shin strips are separate parts on separate bones, so the stripe
                // bends with the knee.
                if (reach > 1.f) {
                    Small(shin, {ff::MeshKind::RoundedBox,
                                 {side * (ShinReach() + gap), -S * (reach - 1.f) * 0.5f, 0.f},
                                 {0.02f, S * (reach - 1.f), 0.05f},
                                 trim_});
                }
            } else if (p == "camo" && reach > 0.f) {
                for (int i = 0; i < 3; ++i) {
                    // Multiplying by the side mirrors the spots, so both legs carry them at
                    // matching places on the outside.
                    const float yaw = side * (50.f + 70.f * static_cast<float>(i));
                    const float y = -T * (0.2f + 0.25f * static_cast<float>(i));
                    const float a = glm::radians(yaw);
                    // The leg is treated as an upright tube, so the point and its level normal are
                    // worked out directly instead of through OnEllipsoid.
                    Blob(thigh,
                         {{std::sin(a) * out, y, std::cos(a) * out},
                          {std::sin(a), 0.f, std::cos(a)}},
                         out * 0.75f, i % 2 == 0 ? Shade(main_, 0.62f) : Shade(main_, 1.3f),
                         40.f * static_cast<float>(i));
                }
            } else if (p == "flames") {
                // Flames licking up from the hem.
                const bool onShin = reach > 1.f;
                const Bone bone = onShin ? shin : thigh;
                // Shorter bottoms use at least half the thigh. This is what gives trunks, with
                // their reach of 0, a place for the flames to start.
                const float hemY = onShin ? -S * (reach - 1.f) : -T * std::max(reach, 0.5f);
                const float rad = onShin ? ShinReach() + gap : out;
                for (int i = 0; i < 5; ++i) {
                    // Five flames a fifth of a turn apart; the extra 20 degrees keep the first one
                    // off the exact front.
                    const float a = glm::radians(72.f * static_cast<float>(i) + 20.f);
                    const glm::vec3 n{std::sin(a), 0.f, std::cos(a)};
                    Flame(bone, glm::vec3(0.f, hemY, 0.f) + n * rad, {n.x * 0.2f, 1.f, n.z * 0.2f},
                          rad * 0.7f, (onShin ? S : T) * (i % 2 == 0 ? 0.55f : 0.38f));
                }
            } else if (p == "stars" && right) {
                for (const glm::vec2 at : {glm::vec2(-0.5f, 0.f), glm::vec2(0.5f, 0.f)}) {
                    Star(Bone::Hips,
                         {at.x * pelvis->size.x * 0.6f, pelvis->position.y + at.y, frontZ},
                         {0.f, 0.f, 1.f}, 0.12f, trim_);
                }
                Star(Bone::Hips, {0.f, pelvis->position.y, -frontZ}, {0.f, 0.f, -1.f}, 0.14f,
                     trim_);
            } else if (p == "number" && right) {
                // The hip number is a fixed 7, unlike the one on tops, which changes with the
                // model.
                Number(Bone::Hips, {pelvis->size.x * 0.25f, pelvis->position.y, frontZ},
                       {0.f, 0.f, 1.f}, 0.12f, 7, trim_);
            }
        }
    }

    // ---- hair ----

    // The scalp ball: set back and up from the head so that the face and the forehead stay
    // clear, the more so the thicker the hair.
    glm::vec3 CapCentre(float thickness) const {
        // With r = 0.27 and a thickness of 0.03 the centre moves up 0.068 and back 0.074. The
        // ball's radius is 0.303, so its front ends 0.229 ahead of the head's centre, behind the
        // 0.27 of the face. Moving back faster than it thickens is what keeps thick hair off the
        // forehead.
        const float r = s_.headRadius;
        return HeadCentre(s_) +
               glm::vec3(0.f, 0.14f * r + thickness, -0.14f * r - 1.2f * thickness);
    }
    void Cap(float thickness, glm::vec3 colour) {
        Add(Bone::Head, {ff::MeshKind::Sphere, CapCentre(thickness),
                         glm::vec3(2.f * (1.01f * s_.headRadius + thickness)), colour});
    }

    // A spike of hair standing out of the scalp at (yaw, pitch).
    // `lift` moves it further out along the spike.
    ff::MeshRenderer* Tuft(float yaw, float pitch, float width, float length, glm::vec3 colour,
                           float lift = 0.f) {
        const float r = s_.headRadius;
        // Placed on a cap of thickness 0.02, whatever cap was really built.
        const SurfacePoint p =
            OnEllipsoid(CapCentre(0.02f), glm::vec3(r * 1.01f + 0.02f), yaw, pitch);
        // A cone is centred on its middle, so moving it out by 0.42 of its length and not 0.5
        // leaves its base 0.08 of the length under the scalp. A larger `lift` pulls it free.
        ff::MeshRenderer* cone = Add(Bone::Head, {ff::MeshKind::Cone,
                                                  p.position + p.normal * (length * 0.42f + lift),
                                                  {width, length, width},
                                                  colour});
        if (cone != nullptr) {
            cone->transform().SetLocalRotation(Pointing(p.normal));
        }
        return cone;
    }

    // Builds the shape first and then the pattern. Stars go on any shape; flames are handled
    // inside the spiky branch and by the tufts at the end for the rest; stripes appear just on a
    // mullet.
    void Hair() {
        const std::string& shape = piece_.shape;
        const float r = s_.headRadius;
        const glm::vec3 c = HeadCentre(s_);
        const bool flames = piece_.pattern == "flames";
        if (shape == "spiky") {
            Cap(0.03f, main_);
            constexpr std::array<glm::vec2, 11> kSpikes = {
                glm::vec2(0.f, 72.f),    glm::vec2(38.f, 55.f),  glm::vec2(-38.f, 55.f),
                glm::vec2(78.f, 40.f),   glm::vec2(-78.f, 40.f), glm::vec2(140.f, 48.f),
                glm::vec2(-140.f, 48.f), glm::vec2(180.f, 62.f), glm::vec2(110.f, 22.f),
                glm::vec2(-110.f, 22.f), glm::vec2(0.f, 42.f)};
            for (std::size_t i = 0; i < kSpikes.size(); ++i) {
                // Even spikes are 0.75 of the head radius long and odd ones 0.6, for an uneven
                // outline.
                const float length = r * (i % 2 == 0 ? 0.75f : 0.6f);
                Tuft(kSpikes[i].x, kSpikes[i].y, r * 0.42f, length, main_);
                // The main spike ends at 0.42 + 0.5 = 0.92 of its length from the scalp, and the
                // tip at 0.189 + 0.505 + 0.225 = 0.919. The tip's width factor of 0.47 is just
                // above its length factor of 0.45, so its sides lie outside the spike and the trim
                // colour shows.
                if (flames) {
                    // Tips dipped in the trim colour: a smaller cone sharing the apex.
                    Tuft(kSpikes[i].x, kSpikes[i].y, r * 0.42f * 0.47f, length * 0.45f, trim_,
                         length * 0.505f);
                }
            }
        } else if (shape == "mohawk") {
            // A very thin, dark cap stands for the shaved sides.
            Cap(0.006f, Shade(main_, 0.35f));
            for (int i = 0; i < 7; ++i) {
                // Fins along the middle of the head, front to back.
                const float a = glm::radians(35.f + 20.f * static_cast<float>(i));
                // The angle goes from 35 degrees, front and up, to 155 at the back, and x stays 0,
                // so the fins keep to the middle line.
                const glm::vec3 n{0.f, std::sin(a), std::cos(a)};
                const glm::vec3 centre = CapCentre(0.006f);
                // The third fin is the longest at 0.95 of the head radius, and the last one drops
                // to 0.71.
                const float length = r * (0.95f - 0.06f * std::abs(static_cast<float>(i) - 2.f));
                // Thin across the head and wide along it, so neighbouring fins merge into one
                // crest. The base lies 0.2 of the length inside the scalp.
                ff::MeshRenderer* fin = Add(Bone::Head, {ff::MeshKind::Cone,
                                                         centre + n * (r + length * 0.3f),
                                                         {r * 0.16f, length, r * 0.55f},
                                                         main_});
                if (fin != nullptr) {
                    fin->transform().SetLocalRotation(Pointing(n));
                }
            }
        } else if (shape == "topknot") {
            Cap(0.025f, main_);
            Add(Bone::Head, {ff::MeshKind::Sphere, c + glm::vec3(0.f, 1.12f * r, -0.32f * r),
                             glm::vec3(r * 0.62f), main_});
            Small(Bone::Head, {ff::MeshKind::Cylinder,
                               c + glm::vec3(0.f, 0.9f * r, -0.26f * r),
                               {r * 0.4f, r * 0.05f, r * 0.4f},
                               trim_,
                               {-20.f, 0.f, 0.f}});
        } else if (shape == "afro") {
            const glm::vec3 centre = c + glm::vec3(0.f, 0.55f * r, -0.35f * r);
            Add(Bone::Head, {ff::MeshKind::Sphere, centre, glm::vec3(r * 2.6f), main_});
            // Six lumps break up the smooth outline. Each has a radius of 0.5 r and is centred 0.9
            // r out, so it reaches 1.4 r, just past the main ball's 1.3 r.
            for (const glm::vec3 d : {glm::vec3(0.8f, 0.3f, 0.1f), glm::vec3(-0.8f, 0.3f, 0.1f),
                                      glm::vec3(0.f, 0.85f, 0.2f), glm::vec3(0.5f, 0.6f, -0.6f),
                                      glm::vec3(-0.5f, 0.6f, -0.6f), glm::vec3(0.f, 0.1f, -1.f)}) {
                Add(Bone::Head, {ff::MeshKind::Sphere, centre + glm::normalize(d) * r * 0.9f,
                                 glm::vec3(r * 1.0f), main_});
            }
        } else if (shape == "mullet") {
            Cap(0.03f, main_);
            Add(Bone::Head, {ff::MeshKind::Sphere,
                             c + glm::vec3(0.f, -0.25f * r, -0.6f * r),
                             {r * 1.7f, r * 1.2f, r * 1.f},
                             main_});
            // The long part at the back moves with the neck and not the head. A mullet that does
            // not list Neck loses it together with its stripes.
            if (On(Bone::Neck) != nullptr) {
                Add(Bone::Neck, {ff::MeshKind::RoundedBox,
                                 {0.f, s_.neckLength * 0.3f, -(s_.neckRadius + 0.05f)},
                                 {r * 1.3f, s_.neckLength + 0.3f, 0.12f},
                                 main_,
                                 {-12.f, 0.f, 0.f},
                                 0.25f,
                                 0.05f});
                if (piece_.pattern == "stripes") {
                    for (float y : {0.02f, 0.14f}) {
                        Small(Bone::Neck,
                              {ff::MeshKind::RoundedBox,
                               {0.f, s_.neckLength * 0.3f - y, -(s_.neckRadius + 0.12f)},
                               {r * 1.34f, 0.035f, 0.02f},
                               trim_,
                               {-12.f, 0.f, 0.f}});
                    }
                }
            }
        } else {
            // "buzz" and anything unknown: a close crop.
            Cap(0.012f, main_);
        }
        if (piece_.pattern == "stars") {
            // The stars need the surface of the hair that was built: the afro's centre is repeated
            // here and must follow any change above. Its radius of 1.31 r lies just over the
            // ball's 1.3 r.
            const glm::vec3 centre =
                shape == "afro" ? c + glm::vec3(0.f, 0.55f * r, -0.35f * r) : CapCentre(0.025f);
            const float radius = shape == "afro" ? r * 1.31f : r * 1.01f + 0.03f;
            for (const glm::vec2 spot : {glm::vec2(-35.f, 35.f), glm::vec2(40.f, 50.f),
                                         glm::vec2(160.f, 30.f), glm::vec2(-100.f, 20.f)}) {
                const SurfacePoint p = OnEllipsoid(centre, glm::vec3(radius), spot.x, spot.y);
                Star(Bone::Head, p.position, p.normal, r * 0.35f, trim_);
            }
        } else if (flames && shape != "spiky") {
            // Three small trim-coloured tufts near the front. Spiky hair is left out because its
            // spikes already carry coloured tips.
            for (const glm::vec2 spot :
                 {glm::vec2(0.f, 70.f), glm::vec2(35.f, 55.f), glm::vec2(-35.f, 55.f)}) {
                Tuft(spot.x, spot.y, r * 0.3f, r * 0.5f, trim_);
            }
        }
    }

    ff::World& w_;
    const SkinPiece& piece_;
    const BodyShape& s_;
    ff::GameObject* root_;
    // The body's shapes in BodyGeometry's order. The numbers in covers_ are places in this list,
    // so they hold for a body of the same shape.
    std::vector<BodyPartSpec> body_;
    std::array<bool, kBoneCount> listed_{};
    // Null until On first makes the node; the root owns no entry here.
    std::array<ff::GameObject*, kBoneCount> nodes_{};
    std::vector<std::size_t> covers_;
    glm::vec3 main_{1.f};
    glm::vec3 trim_{1.f};
    float gap_ = 0.03f;
};

}  // namespace

// Puts the bone nodes straight under `parent` and returns which body shapes the cloth covers, as
// places in BodyGeometry's list for the same shape. The Tailor lives just for this call, so its
// references to the piece and the shape stay good.
std::vector<std::size_t> BuildClothingParts(ff::World& world, const SkinPiece& piece,
                                            const BodyShape& shape, ff::GameObject* parent) {
    std::vector<std::size_t> covers;
    world.Build([&] { covers = Tailor(world, piece, shape, parent).Build(); });
    return covers;
}

// Names the new root after the piece's id. The covered indices are dropped here; a caller that has
// to hide body shapes should use BuildClothingParts.
ff::GameObject* BuildClothingPiece(ff::World& world, const SkinPiece& piece, const BodyShape& shape,
                                   ff::GameObject* parent) {
    ff::GameObject* root = nullptr;
    world.Build([&] {
        root = world.CreateObject(piece.id, parent);
        // This opens a second Build inside the one already running, so World::Build has to allow
        // nesting.
        BuildClothingParts(world, piece, shape, root);
    });
    return root;
}

}  // namespace game
