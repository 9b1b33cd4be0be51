#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace ff {
class GameObject;
class MeshRenderer;
class World;
}  // namespace ff

namespace game {

// One shape of a procedural model: a child of `parent` at a local position, Euler rotation
// (degrees, applied Z, X, Y) and size, drawn with `colour`.
struct PartSpec {
    ff::MeshKind kind = ff::MeshKind::Sphere;
    glm::vec3 position{0.f};
    glm::vec3 size{1.f};
    glm::vec3 colour{1.f};
    glm::vec3 euler{0.f};
    float gloss = 0.25f;
    float cornerRadius = 0.08f;
    bool shadows = true;
    // A finer touch the renderer leaves out where it is only a few pixels across.
    bool detail = false;
};

ff::MeshRenderer* AddPart(ff::World& world, ff::GameObject* parent, const PartSpec& shape,
                          const std::string& name = "Part");

// Shorthands for the common shapes; the part's name stays "Part".
ff::MeshRenderer* Ball(ff::World& world, ff::GameObject* parent, glm::vec3 at, glm::vec3 size,
                       glm::vec3 colour, glm::vec3 euler = glm::vec3(0.f));
ff::MeshRenderer* Block(ff::World& world, ff::GameObject* parent, glm::vec3 at, glm::vec3 size,
                        glm::vec3 colour, float corner = 0.06f, glm::vec3 euler = glm::vec3(0.f));
// A capsule of total length `length` (caps included) and diameter `width`, along local Y
// unless turned by `euler`.
ff::MeshRenderer* Pill(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                       float length, glm::vec3 colour, glm::vec3 euler = glm::vec3(0.f));
// A cylinder of diameter `width` and height `height`, along local Y unless turned.
ff::MeshRenderer* Tube(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                       float height, glm::vec3 colour, glm::vec3 euler = glm::vec3(0.f));
// A cone of base diameter `width` and height `height`, apex along local +Y unless turned.
ff::MeshRenderer* Spike(ff::World& world, ff::GameObject* parent, glm::vec3 at, float width,
                        float height, glm::vec3 colour, glm::vec3 euler = glm::vec3(0.f));

// An empty node of the model tree.
ff::GameObject* Node(ff::World& world, ff::GameObject* parent, const std::string& name,
                     glm::vec3 at = glm::vec3(0.f), glm::vec3 euler = glm::vec3(0.f));

// A colour made lighter (factor > 1) or darker, kept within display range.
glm::vec3 Shade(glm::vec3 colour, float factor);

}  // namespace game
