/*
 * Turns shape descriptions into nodes of a procedural model. The shape helpers fill in a PartSpec
 * and hand it to AddPart, which creates the child object, sets its local transform and attaches a
 * renderer; Node makes a bare transform to hang further shapes from.
 */
#include "game/art/ArtParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>

namespace game {

ff::MeshRenderer* AddPart(ff::World& world, ff::GameObject* parent, const PartSpec& shape,
                          const std::string& name) {
    ff::GameObject* o = world.CreateObject(name, parent);
    ff::Transform& t = o->transform();
    t.SetLocalPosition(shape.position);
    t.SetLocalEulerAngles(shape.euler);
    t.SetLocalScale(shape.size);
    // Alpha is fixed at 1 here. The look fields are copied one by one below, so a new PartSpec
    // field has no effect until it is copied too.
    auto* r = o->AddComponent<ff::MeshRenderer>(shape.kind, glm::vec4(shape.colour, 1.f));
    r->gloss = shape.gloss;
    r->cornerRadius = shape.cornerRadius;
    r->castShadows = shape.shadows;
    r->detail = shape.detail;
    return r;
}

ff::MeshRenderer* Ball(ff::World& world, ff::GameObject* parent, glm::vec3 at, glm::vec3 size,
                       glm::vec3 colour, glm::vec3 euler) {
    return AddPart(world, parent, {ff::MeshKind::Sphere, at, size, colour, euler});
}

ff::MeshRenderer* Block(ff::World& world, ff::GameObject* parent, glm::vec3 at, glm::vec3 size,
                        glm::vec3 colour, float corner, glm::vec3 euler) {
    PartSpec shape{ff::MeshKind::RoundedBox, at, size, colour, euler};
    shape.cornerRadius = corner;
    return AddPart(world, parent, shape);
}

ff::MeshRenderer* Pill(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                       float length, glm::vec3 colour, glm::vec3 euler) {
    // The capsule's height at scale 1 is 2, caps included.
    const float half = glm::max(length * 0.5f, width * 0.5f);
    // With length 0.1 and width 0.2, half is 0.1 and the capsule comes out 0.2 long, so it is not
    // squashed shorter than its width.
    return AddPart(world, parent,
                   {ff::MeshKind::Capsule, at, glm::vec3(width, half, width), colour, euler});
}

ff::MeshRenderer* Tube(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                       float height, glm::vec3 colour, glm::vec3 euler) {
    // The height is halved because the cylinder, like the capsule, is 2 high at scale 1; Spike's
    // cone takes its height whole.
    return AddPart(
        world, parent,
        {ff::MeshKind::Cylinder, at, glm::vec3(width, height * 0.5f, width), colour, euler});
}

ff::MeshRenderer* Spike(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                        float height, glm::vec3 colour, glm::vec3 euler) {
    return AddPart(world, parent,
                   {ff::MeshKind::Cone, at, glm::vec3(width, height, width), colour, euler});
}

ff::GameObject* Node(ff::World& world, ff::GameObject* parent, const std::string& name,
                     glm::vec3 at, glm::vec3 euler) {
    ff::GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

glm::vec3 Shade(glm::vec3 colour, float factor) {
    // Channels are clamped separately, so a strong factor can shift the hue: (0.9, 0.5, 0.2) at
    // 1.5 gives (1, 0.75, 0.3).
    return glm::clamp(colour * factor, glm::vec3(0.f), glm::vec3(1.f));
}

}  // namespace game
