// Navigation costs on a gym-sized floor: building the mesh, sampling, paths and a crowd step.
#include "engine/core/Random.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The benchmarks share one gym floor: GymFloor describes it as boxes, and Mesh builds it once for
// the sampling, path and crowd cases, while the build case repeats the build itself. Fixed random
// seeds give the same query points and the same stream of destinations on each run. The query
// cases prepare their inputs before the timed loop, and the crowd case also runs its agents for a
// while first, so that setup is not measured.
constexpr float kFrame = 1.f / 60;

// A 200 x 200 floor with a grid of machines and two long walls to walk around.
ff::NavGeometry GymFloor() {
    ff::NavGeometry g;
    // AddBox takes a centre and half extents: this box spans -100 to 100 in x and z, with its top
    // at y = 0.
    g.AddBox({0.f, -0.5f, 0.f}, {100.f, 0.5f, 100.f}, ff::NavSurface::Walkable);
    for (int i = -4; i <= 4; ++i) {
        for (int j = -4; j <= 4; ++j) {
            // Odd rows are shifted by 8 so that the machines do not line up along z: with i = 1, x
            // is 20 for j = 0 and 28 for j = 1. The test also holds for negative j, as -3 & 1 is
            // 1.
            const float x = static_cast<float>(i) * 20.f + ((j & 1) != 0 ? 8.f : 0.f);
            const float z = static_cast<float>(j) * 20.f + 8.f;
            g.AddBox({x, 1.f, z}, {3.f, 1.f, 2.f}, ff::NavSurface::Obstacle);
        }
    }
    // This wall covers x from -90 to 50 and the next one -50 to 90, so the wider opening is on
    // opposite sides of the floor.
    g.AddBox({-20.f, 1.5f, -52.f}, {70.f, 1.5f, 0.5f}, ff::NavSurface::Obstacle);
    g.AddBox({20.f, 1.5f, 52.f}, {70.f, 1.5f, 0.5f}, ff::NavSurface::Obstacle);
    return g;
}

const std::shared_ptr<ff::NavMesh>& Mesh() {
    // Built on the first call and shared from then on. Callers fetch it before their timed loops,
    // and a failed build ends the program, as the cases that use it have nothing to run on.
    static const std::shared_ptr<ff::NavMesh> mesh = [] {
        ff::NavMeshBuildResult r = ff::NavMesh::Build(GymFloor(), {}, "benchmark gym");
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            std::abort();
        }
        return r.mesh;
    }();
    return mesh;
}

std::vector<glm::vec3> SpawnCandidates(int count) {
    ff::Random random(3);
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 u = random.InsideUnitSphere();
        // The sphere's points have coordinates within -1 to 1, so x and z stay within 95 of the
        // centre, inside the floor's edge at 100.
        points.emplace_back(u.x * 95.f, -1.f, u.z * 95.f);
    }
    return points;
}

void BM_BuildMesh(benchmark::State& state) {
    const ff::NavGeometry g = GymFloor();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ff::NavMesh::Build(g, {}, "benchmark gym"));
    }
}
BENCHMARK(BM_BuildMesh)->Unit(benchmark::kMillisecond);

// The spawners' sample: a point at y = -1 within a distance of 1.
void BM_SamplePosition(benchmark::State& state) {
    const ff::NavMesh& mesh = *Mesh();
    const std::vector<glm::vec3> points = SpawnCandidates(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division and works because the 1024 points are a
        // power of two: after 1023 comes 0 again.
        benchmark::DoNotOptimize(mesh.SamplePosition(points[i++ & 1023], 1.f));
    }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// The same candidates searched without a limit, as the wandering bots do.
void BM_FindNearest(benchmark::State& state) {
    const ff::NavMesh& mesh = *Mesh();
    const std::vector<glm::vec3> points = SpawnCandidates(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.FindNearest(points[i++ & 1023]));
    }
}
BENCHMARK(BM_FindNearest)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossFloor(benchmark::State& state) {
    const ff::NavMesh& mesh = *Mesh();
    const glm::vec3 from(-95.f, 0.f, -95.f);
    const glm::vec3 to(95.f, 0.f, 95.f);
    if (mesh.CalculatePath(from, to).status != ff::NavPathStatus::Complete) {
        // No return is needed: after an error is set, the timed loop below runs no iterations.
        state.SkipWithError("no complete path across the floor");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.CalculatePath(from, to));
    }
}
BENCHMARK(BM_PathAcrossFloor)->Unit(benchmark::kMicrosecond);

// Fifty wandering agents: each picks a new random point once it has arrived.
void BM_CrowdUpdate50(benchmark::State& state) {
    constexpr int kAgents = 50;
    ff::NavCrowd crowd(Mesh(), 64);
    ff::Random random(11);
    std::vector<ff::NavAgentId> agents;
    ff::NavAgentParams params;
    params.speed = 10.f;
    params.stoppingDistance = 0.5f;
    for (int i = 0; i < kAgents; ++i) {
        const auto at = Mesh()->RandomPoint(random);
        if (const auto id = crowd.AddAgent(*at, params)) {
            agents.push_back(*id);
        }
    }
    const auto wander = [&] {
        for (const ff::NavAgentId id : agents) {
            // The distance is read only once no path search is pending, so an agent still waiting
            // for its route is not sent elsewhere.
            if (!crowd.PathPending(id) && crowd.RemainingDistance(id) <= params.stoppingDistance) {
                crowd.SetDestination(id, *Mesh()->RandomPoint(random));
            }
        }
    };
    // Settle past the first wave of path searches.
    for (int i = 0; i < 120; ++i) {
        wander();
        crowd.Update(kFrame);
    }
    for (auto _ : state) {
        wander();
        crowd.Update(kFrame);
    }
    // Agents the crowd refused are not in the list, so this shows how many were really simulated.
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdUpdate50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
