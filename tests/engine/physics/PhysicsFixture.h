/*
 * Supplies the scene helpers and the event recorder that the physics tests share. Helpers create
 * objects in one world, Frames steps it at a fixed rate, and loggers attached with Log write into
 * a common list, so the order of events across objects can be checked.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fftest {

inline constexpr float kFrame = 1.f / 60;

// Writes every physics event its object receives as "<object> <event> <other>".
class EventLog : public ff::Component {
  public:
    explicit EventLog(std::vector<std::string>* lines) : lines_(lines) {}
    void OnTriggerEnter(ff::GameObject& other) override { Note("enter", other); }
    void OnTriggerExit(ff::GameObject& other) override { Note("exit", other); }
    void OnCollisionEnter(const ff::Collision& c) override {
        Note("collide", *c.other);
        lastCollision = c;
    }
    void OnControllerColliderHit(const ff::ControllerHit& h) override {
        Note("hit", *h.other);
        // Hits pile up for the life of the logger; clearing the fixture's lines leaves them in
        // place.
        hits.push_back(h);
    }
    ff::Collision lastCollision;
    std::vector<ff::ControllerHit> hits;

  private:
    void Note(const char* what, const ff::GameObject& other) {
        lines_->push_back(gameObject().name() + " " + what + " " + other.name());
    }
    std::vector<std::string>* lines_;
};

// A world with physics and a floor whose top is at y = 0.
class PhysicsTest : public ::testing::Test {
  protected:
    ff::GameObject* Object(const std::string& name, glm::vec3 pos, int layer = 0) {
        // Position and layer are set before the helpers add a collider or controller, so the
        // component starts out in its final place.
        ff::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        o->SetLayer(layer);
        return o;
    }
    ff::GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = 0,
                        bool trigger = false) {
        ff::GameObject* o = Object(name, pos, layer);
        o->AddComponent<ff::BoxCollider>(size, glm::vec3(0.f), trigger);
        return o;
    }
    // A centre at -0.5 with a thickness of 1 puts the top at y = 0. Scenes without ground leave
    // this call out.
    ff::GameObject* Floor() { return Box("floor", {0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f}); }
    // A mover standing on its feet: the capsule spans y in [0, 2] above the object's origin.
    ff::CharacterController* Mover(const std::string& name, glm::vec3 feet, int layer = 0) {
        ff::GameObject* o = Object(name, feet, layer);
        return o->AddComponent<ff::CharacterController>(0.5f, 2.f, glm::vec3(0.f, 1.f, 0.f));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
        }
    }
    EventLog* Log(ff::GameObject* o) { return o->AddComponent<EventLog>(&lines); }

    ff::World world;
    // Declared after world because it is built from it; members are destroyed in reverse order, so
    // it also goes first.
    ff::PhysicsWorld physics{world};
    std::vector<std::string> lines;
};

}  // namespace fftest
