// The simulator's figures that its summary does not give, each printed beside its target:
//   figures allocations   memory allocations in a frame of the gym at rest (target none);
//   figures scaling       a gym step with ten times the pickups and characters, against the
//                         step with the usual number (target at most eleven times as long);
//                         the median of FF_FIGURE_RUNS runs (default 5).
// scripts/bench.sh runs both, with the figures the simulator prints itself.

#include "apps/flexforge-sim/AppHost.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/GameManager.h"
#include "game/core/SCR_Pool.h"
#include "game/level/GymBuilder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// Every allocation of the process goes through malloc; these count them while asked to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
bool counting = false;
std::uint64_t allocations = 0;
void Count() {
    if (counting) {
        ++allocations;
    }
}
}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Count();
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    Count();
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : ENOMEM;
}
extern "C" void free(void* p) noexcept {
    __libc_free(p);
}

namespace {

constexpr float kFrame = 1.f / 60.f;

// The game in a data folder of its own, removed at the end.
class Gym {
  public:
    Gym()
        : dir_(std::filesystem::temp_directory_path() /
               ("ff-figures-" + std::to_string(getpid()) + "-" + std::to_string(++made_))) {
        std::filesystem::remove_all(dir_);
        ff::app::Options options;
        options.dataDir = dir_.string();
        options.scene = "Main";
        host_ = std::make_unique<ff::app::AppHost>(options);
        std::string error;
        if (!host_->Start(error)) {
            std::fprintf(stderr, "figures: %s\n", error.c_str());
            std::exit(1);
        }
    }
    ~Gym() {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    Gym(const Gym&) = delete;
    Gym& operator=(const Gym&) = delete;

    ff::World& world() { return host_->world(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            host_->world().Step(kFrame);
        }
    }
    // Mean microseconds of a frame over `frames` frames.
    double Time(int frames) {
        const auto start = std::chrono::steady_clock::now();
        Run(frames);
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - start;
        return spent.count() / frames;
    }

  private:
    static inline int made_ = 0;
    std::filesystem::path dir_;
    std::unique_ptr<ff::app::AppHost> host_;
};

// A character of the gym the way its visitors and the arena's bots are made: a navigation
// agent that walks to a random point of the field, stands there a moment and walks on, with
// a trigger volume for meeting others.
class Wanderer final : public ff::Component {
  public:
    ff::Handle<ff::NavMeshAgent> agent;

    void Update() override {
        if (agent->pathPending() || agent->remainingDistance() > agent->stoppingDistance()) {
            return;
        }
        rest_ -= world().time().deltaTime;
        if (rest_ > 0.f) {
            return;
        }
        rest_ = world().random().Range(0.5f, 2.f);
        game::GameManager* gm = game::GameManager::instance;
        glm::vec3 to(0.f);
        if (gm->RandomPointIn4Vector(gm->parrentSpawnEnergy->transform(), to)) {
            agent->SetDestination(to);
        }
    }

  private:
    float rest_ = 0.f;
};

// Adds `pickups` pickups and `characters` wandering characters over the gym's field.
void Populate(Gym& gym, int pickups, int characters) {
    game::GameManager* gm = game::GameManager::instance;
    ff::World& w = gym.world();
    const ff::Transform& field = gm->parrentSpawnEnergy->transform();
    for (int i = 0; i < pickups; ++i) {
        glm::vec3 point(0.f);
        if (!gm->RandomPointIn4Vector(field, point)) {
            continue;
        }
        ff::GameObject* energy = game::SCR_Pool::GetFreeObject(w, *gm->objEnergy);
        energy->transform().SetParent(&gm->transform(), true);
        energy->transform().SetPosition(point);
        gm->listEnergyOnMap.push_back(energy->handle());
    }
    for (int i = 0; i < characters; ++i) {
        glm::vec3 at(0.f);
        gm->RandomPointIn4Vector(field, at);
        w.Build([&] {
            ff::GameObject* o = w.CreateObject("Wanderer");
            o->SetLayer(game::layers::kCharacter);
            o->transform().SetPosition(at);
            o->AddComponent<ff::CapsuleCollider>(0.5f, 2.f, glm::vec3(0.f, 1.f, 0.f), true);
            o->AddComponent<Wanderer>()->agent =
                o->AddComponent<ff::NavMeshAgent>()->handle<ff::NavMeshAgent>();
        });
    }
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int Allocations() {
    Gym gym;
    gym.Run(36000);  // ten minutes: the field is full and the gym quiet
    constexpr int kFrames = 3600;
    allocations = 0;
    counting = true;
    gym.Run(kFrames);
    counting = false;
    std::printf("%-44s %12.3f %12s\n", "allocations in a frame at rest",
                static_cast<double>(allocations) / kFrames, "0");
    return 0;
}

// Mean microseconds of a gym step with `scale` times the usual pickups and characters.
double Step(int scale) {
    Gym gym;
    gym.Run(120);  // the scene loads and the player is set up
    Populate(gym, 100 * scale, 5 * scale);
    gym.Run(120);
    return gym.Time(1200);
}

// Runs a median is taken of: FF_FIGURE_RUNS, else 5.
int Runs() {
    const char* asked = std::getenv("FF_FIGURE_RUNS");
    const int runs = asked != nullptr ? std::atoi(asked) : 0;
    return runs > 0 ? runs : 5;
}

int Scaling() {
    std::vector<double> one;
    std::vector<double> ten;
    for (int i = 0, runs = Runs(); i < runs; ++i) {
        one.push_back(Step(1));
        ten.push_back(Step(10));
    }
    const double a = Median(one);
    const double b = Median(ten);
    std::printf("%-44s %12.2f %12s\n", "gym step, 100 pickups, 5 characters (us)", a, "");
    std::printf("%-44s %12.2f %12s\n", "gym step, 1000 pickups, 50 characters (us)", b, "");
    std::printf("%-44s %12.2f %12s\n", "10x step / 1x step", b / a, "<= 11");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "allocations") {
        return Allocations();
    }
    if (what == "scaling") {
        return Scaling();
    }
    std::fprintf(stderr, "usage: figures allocations | figures scaling\n");
    return 2;
}
