#pragma once

#include "engine/core/Clock.h"
#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ff {

// The last frame's phase durations and their sum, while the world measures them.
struct FrameStats {
    std::array<double, static_cast<std::size_t>(Phase::Count)> phaseMs{};
    double totalMs = 0.0;
};

// Owns every scene object and runs frames in a fixed order (see Phase). One per game.
class World {
  public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    // Objects made inside a build wake (Awake, OnEnable) together when the outermost build
    // ends, after the builder has set their fields.
    void BeginBuild();
    void EndBuild();
    template <typename F>
    void Build(F&& f) {
        BeginBuild();
        f();
        EndBuild();
    }

    // Destruction happens at the end of the frame; handles read null from then on.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component);
    // Destroys every object now, with its hooks (a program's shutdown, before the engine
    // services the objects use go away).
    void DestroyAllObjects();
    // Keeps a root object (and its tree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // The first active object with that name.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy())) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into `out` (emptied first), for callers that search every frame and keep the
    // storage.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (const auto& o : objects_) {
            if (o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy())) {
                o->AppendComponents(out);
            }
        }
    }
    std::size_t objectCount() const { return liveObjects_; }
    // Changes whenever an object or a component is made or destroyed, or an object is shown
    // or hidden: the same count means a search finds what it found before. Counts are never
    // shared between worlds.
    std::uint64_t structureCount() const { return structure_; }
    // Grows whenever an object is put under another parent (or taken from one): the same count
    // means every object has the ancestors it had.
    std::uint64_t parentingCount() const { return parenting_; }

    // --- layers ---
    void SetLayerName(int layer, std::string name);
    int NameToLayer(std::string_view name) const;  // -1 when unknown
    const std::string& LayerToName(int layer) const;

    // --- scenes ---
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    // Loads at the start of the next frame. False when no such scene is registered.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }
    int SceneIndexOf(std::string_view name) const;

    // --- frames ---
    // One frame of real duration `realDelta` seconds (clamped, then scaled for game time).
    void Step(float realDelta);
    void SendApplicationPause(bool paused);
    // Each phase's duration is measured (one clock read per phase) only while asked for.
    void MeasurePhases(bool on) { measuring_ = on; }
    const FrameStats& stats() const { return stats_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    InputState& input() { return input_; }
    Random& random() { return random_; }
    // A random source of a system's own (see Random::Stream), from the world's seed.
    Random RandomStream(std::uint64_t salt, std::uint64_t index = 0) const {
        return Random::Stream(seed_, salt, index);
    }
    // The moment it is now on the world's clock (the system clock unless one is set).
    std::time_t Now() const { return clock_.Now(time_.unscaledTime); }
    void SetClock(Clock clock) { clock_ = clock; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    // Engine modules run as systems at their phase, in the order they were added.
    void AddSystem(Phase phase, System* system);
    void RemoveSystem(System* system);

    // Typed registry of engine services (physics world, navigation, audio, ...); not owned.
    template <typename T>
    void SetService(T* service) {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        if (slot >= services_.size()) {
            services_.resize(slot + 1, nullptr);
        }
        services_[slot] = service;
    }
    // Asked many times a frame: a look at the type's slot.
    template <typename T>
    T* GetService() const {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

  private:
    friend class Component;
    friend class GameObject;
    friend class Transform;

    static std::uint64_t NewStructureCount();
    void NoteStructureChange() { structure_ = NewStructureCount(); }

    // A service type's slot, the same in every world, given the first time the type is named.
    static std::size_t NewServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NewServiceSlot();
        return slot;
    }

    struct Scene {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double at;
    };

    void RegisterComponent(Component* c);
    // Keep the frame loops' lists to the components that are active and enabled.
    void ComponentEnabled(Component& c);
    void ComponentDisabled(Component& c);
    void RunStarts(std::uint64_t before);
    GameObject* InstantiateAt(const Template& t, GameObject* parent,
                              const std::pair<glm::vec3, glm::quat>* pose);
    void RunSystems(Phase phase, float dt);
    void ProcessDestroys();
    void DestroyTree(GameObject* root);
    void CollectTree(GameObject* node, std::vector<GameObject*>& out);
    void Compact();
    void DoLoadScene(int index);

    Time time_;
    InputState input_;
    std::uint64_t seed_;
    Random random_;
    Clock clock_ = Clock::System();
    Scheduler scheduler_;
    TweenManager tweens_;
    MainThreadQueue mainThread_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component in creation order (null once destroyed).
    std::vector<Component*> components_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t structure_ = NewStructureCount();
    std::uint64_t parenting_ = 0;
    // Active and enabled components not started yet, with an Update, with a LateUpdate.
    ComponentList starts_;
    ComponentList updates_;
    ComponentList lateUpdates_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> buildList_;
    int buildDepth_ = 0;
    bool needsCompact_ = false;
    std::size_t liveObjects_ = 0;
    std::array<std::vector<System*>, static_cast<std::size_t>(Phase::Count)> systems_;
    std::vector<void*> services_;
    std::array<std::string, 32> layerNames_;
    std::vector<Scene> scenes_;
    int sceneIndex_ = -1;
    std::string sceneName_;
    int pendingScene_ = -1;
    FrameStats stats_;
    bool measuring_ = false;
};

// The active objects of a type, for a search made every frame: searched again only when the
// world's structure count says something was made, destroyed, shown or hidden since.
template <typename T>
class FoundObjects {
  public:
    const std::vector<T*>& In(const World& world) {
        if (world.structureCount() != seen_) {
            world.FindObjectsOfType(list_);
            seen_ = world.structureCount();
        }
        return list_;
    }

  private:
    std::vector<T*> list_;
    std::uint64_t seen_ = 0;  // no world's count
};

}  // namespace ff
