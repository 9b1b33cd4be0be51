/*
 * Carries objects from creation to destruction and runs the frame that drives them. Step loads a
 * requested scene first, then moves the clock, runs starts, updates, scheduler, tweens and late
 * updates with each phase's systems, and ends by destroying what was queued. Destroy only marks
 * and queues; ProcessDestroys calls the hooks and frees, leaving null entries behind, and Compact
 * closes these gaps later. Until then each object's and component's slot_ stays its index in
 * objects_ or components_, which lets hooks destroy things while a loop is walking those lists.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ff {

namespace {
using PhaseClock = std::chrono::steady_clock;
}  // namespace

// Counting starts at 1, which leaves 0 free for FoundObjects to mean that it has not searched yet.
// The counter is shared by all worlds and atomic, so two of them never draw the same number.
std::uint64_t World::NewStructureCount() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

std::size_t World::NewServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

// Layer 3 is left without a name, and so are those from 6 up; NameToLayer passes over them. The
// scheduler can take time_ here because time_ is declared, and so built, before it.
World::World(std::uint64_t seed) : seed_(seed), random_(seed), scheduler_(time_) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

World::~World() {
    // Tear everything down with its hooks, the way a scene unload does.
    DestroyAllObjects();
    // Comes after the objects, so that routines and tweens begun by their OnDestroy hooks are
    // ended too.
    scheduler_.StopAll();
    tweens_.KillAll();
}

// Takes persistent objects as well, unlike a scene load. Only roots are handed to Destroy, which
// marks everything below them, and since it merely queues, objects_ does not change under the
// loop.
void World::DestroyAllObjects() {
    for (auto& o : objects_) {
        if (o && o->transform().parent() == nullptr && !o->destroyPending_) {
            Destroy(o.get());
        }
    }
    ProcessDestroys();
    Compact();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    // Must be the index the object is about to get: DestroyTree frees it through objects_[slot_].
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    NoteStructureChange();
    if (buildDepth_ > 0) {
        o->building_ = true;
        buildList_.push_back(o);
    }
    if (parent != nullptr) {
        o->transform().SetParent(&parent->transform(), false);
    }
    return o;
}

void World::BeginBuild() {
    ++buildDepth_;
}

// Only the outermost call wakes anything: with two builds open the first EndBuild takes the depth
// from 2 to 1 and returns. A call with no build open returns before the decrement, so the depth
// never goes below zero.
void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) {
        return;
    }
    // The list is taken over before anything wakes, so a build started by an Awake fills a fresh
    // one and is woken by its own EndBuild.
    std::vector<GameObject*> built;
    built.swap(buildList_);
    // Handles rather than pointers, because one object's Awake may get another in the list
    // destroyed. The building_ marks are all cleared before the first object wakes.
    std::vector<Handle<GameObject>> handles;
    handles.reserve(built.size());
    for (GameObject* o : built) {
        o->building_ = false;
        handles.push_back(o->handle());
    }
    for (auto& h : handles) {
        if (GameObject* o = h.get();
            o != nullptr && o->activeInHierarchy() && !o->destroyPending_) {
            o->AwakenComponents();
        }
    }
}

GameObject* World::Instantiate(const Template& t, GameObject* parent) {
    return InstantiateAt(t, parent, nullptr);
}

GameObject* World::Instantiate(const Template& t, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    const std::pair<glm::vec3, glm::quat> pose{position, rotation};
    return InstantiateAt(t, parent, &pose);
}

// A null pose leaves the root where the template put it. Nothing in the copy wakes before the
// EndBuild here, or before the outer one when this runs inside another build.
GameObject* World::InstantiateAt(const Template& t, GameObject* parent,
                                 const std::pair<glm::vec3, glm::quat>* pose) {
    BeginBuild();
    GameObject* root = t.build ? t.build(*this) : nullptr;
    if (root == nullptr) {
        // The build has to be closed on failure too, or the depth would stay raised and later
        // objects would never wake.
        EndBuild();
        Log::Error("template \"" + t.name + "\" built nothing");
        return nullptr;
    }
    if (parent != nullptr) {
        root->transform().SetParent(&parent->transform(), false);
    }
    // Placed before the copy wakes, so its Awake sees where it stands.
    if (pose != nullptr) {
        root->transform().SetPositionAndRotation(pose->first, pose->second);
    }
    EndBuild();
    return root;
}

void World::RegisterComponent(Component* c) {
    c->slot_ = components_.size();
    // Unlike slot_, which Compact rewrites, order_ is never changed or reused, so Step can compare
    // it with nextOrder_ to tell which components existed when the frame's passes began.
    c->order_ = nextOrder_++;
    components_.push_back(c);
    NoteStructureChange();
}

void World::ComponentEnabled(Component& c) {
    // A component that has started does not return to starts_ when enabled again, so Start runs
    // once in its life.
    if (!c.started_) {
        starts_.Insert(c);
    }
    if (c.hasUpdate_) {
        updates_.Insert(c);
    }
    if (c.hasLateUpdate_) {
        lateUpdates_.Insert(c);
    }
}

void World::ComponentDisabled(Component& c) {
    // Called for started components too, which RunStarts has already taken out of the list.
    starts_.Remove(c);
    if (c.hasUpdate_) {
        updates_.Remove(c);
    }
    if (c.hasLateUpdate_) {
        lateUpdates_.Remove(c);
    }
}

void World::RunStarts(std::uint64_t before) {
    starts_.Pass(before, [this](Component& c) {
        // Removed and marked before Start is called, so a Start that disables and enables its own
        // component does not queue it a second time.
        starts_.Remove(c);
        c.started_ = true;
        c.Start();
    });
}

// The whole tree is marked at once, which hides it from searches, but only its top is queued. If a
// child was destroyed earlier in the frame, both it and its parent are in the queue, and
// ProcessDestroys passes over whichever is already gone.
void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            c->destroyPending_ = true;
        }
    }
    pendingObjects_.push_back(object);
    NoteStructureChange();
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    if (delaySeconds <= 0.f) {
        Destroy(object);
        return;
    }
    // The due time is on the scaled clock: at time 10 a delay of 2 gives 12, and while timeScale
    // is 0 it comes no nearer. The handle lets the object go sooner by another way.
    delayed_.push_back({object->handle(), time_.time + delaySeconds});
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
    NoteStructureChange();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) {
        // Scene loads look at persistent_ on root objects only, so the object is first taken out
        // of its parent.
        object->transform().SetParent(nullptr, true);
        object->persistent_ = true;
    }
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The null test matters between a destroy and the next Compact, when freed objects still
        // have an entry. The entries keep creation order, so the oldest match wins.
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

void World::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

int World::NameToLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames_.size(); ++i) {
        // Unnamed layers are skipped, so asking for an empty name gives -1 and not the first
        // unnamed layer.
        if (!layerNames_[i].empty() && layerNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& World::LayerToName(int layer) const {
    // The result is a reference, so an out-of-range layer needs an empty string that outlives the
    // call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<std::size_t>(layer)] : none;
}

void World::RegisterScene(int index, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its scene. Names are not checked for duplicates;
    // SceneIndexOf returns the earliest registered.
    std::erase_if(scenes_, [index](const Scene& s) { return s.index == index; });
    scenes_.push_back(Scene{index, std::move(name), std::move(builder)});
}

int World::SceneIndexOf(std::string_view name) const {
    for (const Scene& s : scenes_) {
        if (s.name == name) {
            return s.index;
        }
    }
    return -1;
}

// Only notes the request, so the last successful call before the next frame wins. Checking the
// index here is what lets DoLoadScene use its search result unchecked.
bool World::LoadScene(int index) {
    const bool known = std::any_of(scenes_.begin(), scenes_.end(),
                                   [index](const Scene& s) { return s.index == index; });
    if (!known) {
        Log::Error("no scene with index " + std::to_string(index));
        return false;
    }
    pendingScene_ = index;
    return true;
}

bool World::LoadScene(std::string_view name) {
    const int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named \"" + std::string(name) + "\"");
        return false;
    }
    pendingScene_ = index;
    return true;
}

// Expects a registered index. Old objects are destroyed, hooks included, before the builder runs,
// so the new scene cannot find them. Children of a persistent root stay, because only roots are
// tested.
void World::DoLoadScene(int index) {
    for (auto& o : objects_) {
        if (o && o->transform().parent() == nullptr && !o->persistent_ && !o->destroyPending_) {
            Destroy(o.get());
        }
    }
    ProcessDestroys();
    Compact();
    // Looked up after the destroy hooks have run, since a hook that registers a scene would move
    // the entries.
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [index](const Scene& s) { return s.index == index; });
    sceneIndex_ = index;
    sceneName_ = it->name;
    time_.timeSinceLevelLoad = 0.0;
    Build([&] { it->builder(*this); });
}

void World::AddSystem(Phase phase, System* system) {
    systems_[static_cast<std::size_t>(phase)].push_back(system);
}

void World::RemoveSystem(System* system) {
    for (auto& list : systems_) {
        list.erase(std::remove(list.begin(), list.end(), system), list.end());
    }
}

void World::RunSystems(Phase phase, float dt) {
    for (System* s : systems_[static_cast<std::size_t>(phase)]) {
        s->Step(*this, dt);
    }
}

void World::Step(float realDelta) {
    // Read once, so a MeasurePhases call during the frame takes effect from the next one and mark
    // is never used unset.
    const bool timed = measuring_;
    auto mark = timed ? PhaseClock::now() : PhaseClock::time_point{};
    auto phaseDone = [&](Phase p) {
        if (timed) {
            const auto now = PhaseClock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - mark).count();
            stats_.phaseMs[static_cast<std::size_t>(p)] = ms;
            stats_.totalMs += ms;
            mark = now;
        }
    };
    stats_.totalMs = 0.0;

    if (pendingScene_ >= 0) {
        // Cleared before loading, so a LoadScene call made by a destroy hook or the builder stays
        // pending for the following frame.
        const int index = std::exchange(pendingScene_, -1);
        DoLoadScene(index);
        if (timed) {
            mark = PhaseClock::now();  // the load is not part of any phase
        }
    }

    // With maxDeltaTime 0.1 and timeScale 0.5, a hitch of 0.5 seconds becomes 0.1 unscaled and
    // 0.05 of game time. A negative real delta or timeScale counts as 0, so neither clock runs
    // backwards.
    const float unscaled = std::clamp(realDelta, 0.f, time_.maxDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * std::max(0.f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;
    const float dt = time_.deltaTime;

    input_.BeginFrame();
    mainThread_.Drain();
    RunSystems(Phase::Input, dt);
    phaseDone(Phase::Input);

    RunSystems(Phase::Physics, dt);
    phaseDone(Phase::Physics);

    // Components made from here on start and update from the next frame.
    const std::uint64_t made = nextOrder_;
    // With nextOrder_ at 120, components 0 to 119 take part; one made by a Start gets 120 and
    // waits. Starts come first, so a component's first Update follows its Start in the same frame.
    RunStarts(made);
    updates_.Pass(made, [](Component& c) {
        // An older component enabled during this pass can be in the list without having started;
        // it waits for the next frame's starts.
        if (c.started_) {
            c.Update();
        }
    });
    RunSystems(Phase::Update, dt);
    phaseDone(Phase::Update);

    scheduler_.Step();
    RunSystems(Phase::Sequences, dt);
    phaseDone(Phase::Sequences);

    tweens_.Step(dt, unscaled);
    RunSystems(Phase::Tweens, dt);
    phaseDone(Phase::Tweens);

    RunSystems(Phase::Navigation, dt);
    phaseDone(Phase::Navigation);

    RunSystems(Phase::Animation, dt);
    phaseDone(Phase::Animation);

    // Uses the bound taken before the starts, so a component made during Update gets no LateUpdate
    // ahead of its Start.
    lateUpdates_.Pass(made, [](Component& c) {
        if (c.started_) {
            c.LateUpdate();
        }
    });
    RunSystems(Phase::LateUpdate, dt);
    phaseDone(Phase::LateUpdate);

    for (auto& d : delayed_) {
        if (time_.time >= d.at) {
            // A handle whose object has already gone gives null, which Destroy ignores. Destroy
            // calls no hooks, so delayed_ cannot grow during this loop.
            Destroy(d.object.get());
            d.object.Reset();
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    // Runs ahead of the EndOfFrame systems, so they no longer meet the objects destroyed this
    // frame. What they destroy themselves stays queued for a later ProcessDestroys.
    ProcessDestroys();
    RunSystems(Phase::EndOfFrame, dt);
    Compact();
    phaseDone(Phase::EndOfFrame);
}

void World::SendApplicationPause(bool paused) {
    // The count is fixed first, so components made by a handler are not told. Indexing survives
    // the growth of components_ that this causes, and the null test covers those destroyed since
    // the last Compact.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = components_[i]; c != nullptr && c->active_) {
            c->OnApplicationPause(paused);
        }
    }
}

// Lists each parent ahead of its children, the order in which DestroyTree calls hooks and frees.
void World::CollectTree(GameObject* node, std::vector<GameObject*>& out) {
    out.push_back(node);
    for (Transform* c : node->transform().children()) {
        CollectTree(&c->gameObject(), out);
    }
}

// Works in passes over the whole tree: mark, disable, OnDestroy, free. Every component is thus
// disabled before the first OnDestroy, and a hook can still reach the other objects of the tree.
void World::DestroyTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    NoteStructureChange();
    std::vector<Handle<GameObject>> handles;
    for (GameObject* o : tree) {
        o->destroyPending_ = true;
        handles.push_back(o->handle());
    }
    for (auto& h : handles) {
        if (GameObject* o = h.get()) {
            // Indexed, with the size read each time, because a hook may add components to the
            // object. Marking again covers components added since Destroy.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                o->components_[i]->destroyPending_ = true;
                o->components_[i]->DoDisable();
            }
        }
    }
    for (auto& h : handles) {
        if (GameObject* o = h.get()) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // Components that never woke get no OnDestroy, and clearing the flag keeps the
                // hook from running twice.
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
            }
        }
    }
    root->transform().DetachFromParent();
    ++parenting_;
    // Free the objects; their slots in objects_ and components_ are compacted later.
    for (GameObject* o : tree) {
        // The parent was freed earlier in this loop, so both links are cleared before the object
        // goes and nothing can follow them to freed memory.
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
        for (auto& c : o->components_) {
            components_[c->slot_] = nullptr;
        }
        objects_[o->slot_].reset();
        --liveObjects_;
    }
    needsCompact_ = true;
}

void World::ProcessDestroys() {
    // Repeats because hooks may destroy more; what they queue goes in this same call. Each queue
    // is swapped out first, so hooks add to an empty one.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponents_);
        for (Component* c : comps) {
            if (!c->life_.alive() || c->object_->destroyPending_) {
                continue;  // its object goes as a whole
            }
            c->DoDisable();
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            // Handles must read null before the memory goes. The entry in components_ is cleared
            // before the erase too, because that erase frees the component and its slot_ with it.
            c->life_.get()->Kill();
            auto& list = c->object_->components_;
            const auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            components_[c->slot_] = nullptr;
            if (it != list.end()) {
                list.erase(it);
            }
            NoteStructureChange();
            needsCompact_ = true;
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingObjects_);
        std::vector<Handle<GameObject>> handles;
        for (GameObject* o : objs) {
            handles.push_back(o->handle());
        }
        for (auto& h : handles) {
            if (GameObject* o = h.get()) {
                DestroyTree(o);
            }
        }
    }
}

void World::Compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    // Order is kept, so searches still meet the oldest object first. With slots 0, 1 and 2 and the
    // middle one freed, the object at 2 moves to 1 and its slot_ must follow.
    std::erase_if(objects_, [](const auto& o) { return !o; });
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->slot_ = i;
    }
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->slot_ = i;
    }
}

}  // namespace ff
