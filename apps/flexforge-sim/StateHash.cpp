/*
 * Folds the stored values and the live world into one 64-bit hash and returns it as hex text.
 * Every byte is mixed into the running value, so the order of the calls is part of the result: the
 * store comes first, then time scale and status, then placed objects and bots. Values go in as
 * their raw memory, so type sizes and byte order count too.
 */
#include "apps/flexforge-sim/StateHash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/KeyValueStore.h"
#include "game/battle/BotRandomRun.h"
#include "game/core/GameManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace ff::app {

namespace {

// FNV-1a over bytes.
class Fnv {
  public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ = (h_ ^ p[i]) * 0x100000001b3ull;
        }
    }
    // Meant for plain types without padding, whose stray bytes would enter the hash. Floats are
    // compared by bits, so 0.0 and -0.0 differ.
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view s) {
        // The length goes first so that "ab", "c" and "a", "bc" do not run together into the same
        // bytes.
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Vec(glm::vec3 v) { Bytes(&v[0], sizeof(float) * 3); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void HashStore(const KeyValueStore& store, Fnv& h) {
    for (const StoreEntry& e : store.All()) {
        h.Text(e.key);
        // Marks which type is held, so values of different types with equal bytes stay apart.
        h.Value(e.value.index());
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The bytes of a string object would include a pointer, which can change from run
                // to run; its text does not.
                if constexpr (std::is_same_v<V, std::string>) {
                    h.Text(v);
                } else {
                    h.Value(v);
                }
            },
            e.value);
    }
}

void HashPlace(const GameObject& o, Fnv& h) {
    h.Text(o.name());
    h.Vec(o.transform().position());
    // Taken as stored: a quaternion and its negative are the same turn but hash differently.
    const glm::quat r = o.transform().rotation();
    h.Bytes(&r[0], sizeof(float) * 4);
}

template <typename T>
void HashPlacesOf(const World& world, Fnv& h) {
    // The order in which the world lists its objects enters the hash.
    for (const T* c : world.FindObjectsOfType<T>()) {
        HashPlace(c->gameObject(), h);
    }
}

}  // namespace

std::string StateHash(const World& world, const KeyValueStore& store) {
    Fnv h;
    HashStore(store, h);
    h.Value(world.time().timeScale);
    // Without a manager nothing is added in its place.
    if (const game::GameManager* gm = game::GameManager::instance) {
        h.Value(gm->Status());
    }
    HashPlacesOf<CharacterController>(world, h);
    HashPlacesOf<NavMeshAgent>(world, h);
    // Bodies have a loop of their own because their velocities count as well as their place.
    for (const Rigidbody* b : world.FindObjectsOfType<Rigidbody>()) {
        HashPlace(b->gameObject(), h);
        h.Vec(b->velocity());
        h.Vec(b->angularVelocity());
    }
    for (const game::BotRandomRun* bot : world.FindObjectsOfType<game::BotRandomRun>()) {
        h.Value(bot->isDead);
        h.Value(bot->levelPower);
        h.Value(bot->energyClaim);
    }
    // Sixteen digits and the terminator; leading zeros keep the length fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.value()));
    return text;
}

}  // namespace ff::app
