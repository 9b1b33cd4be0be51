// The navigation mesh kept in the data folder. Its checksum guards against damage, not against
// a file made by hand, so the tile is written here with a checksum and key that match: it is
// refused with a reason, or it gives a mesh on which points can be drawn, found and joined.
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshCache.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr std::uint64_t kKey = 1;
constexpr const char* kSource = "gym.json";

void Walk(const ff::NavMesh& mesh) {
    ff::Random random(1);
    for (int i = 0; i < 4; ++i) {
        const std::optional<glm::vec3> a = mesh.RandomPoint(random);
        const std::optional<glm::vec3> b = mesh.RandomPoint(random);
        if (!a || !b) {
            return;
        }
        mesh.SamplePosition(*a + glm::vec3(0.5f, 1.f, 0.5f), 2.f);
        mesh.FindNearest(*b);
        mesh.CalculatePath(*a, *b);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ff::NavMeshCache cache(fuzz::ScratchDir());
    cache.Write(kSource, kKey, std::span<const unsigned char>(data, size));
    if (const std::shared_ptr<ff::NavMesh> mesh = cache.Read(kSource, kKey, {})) {
        Walk(*mesh);
    }
    return 0;
}
