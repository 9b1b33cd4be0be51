/*
 * Pins down when a world calls its components' hooks and when changes to objects take effect. A
 * probe component writes each hook it receives to a log owned by the test, which then compares
 * that log with an exact expected order. Adding a component to an active object wakes it at once,
 * while Start waits for a step and destruction for the end of one. Further tests check handles,
 * lookups, scene loads, frame time and the main-thread queue on the same kind of world. Where a
 * test has both, the log is declared before the world, so that it outlives the probes pointing to
 * it.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ff::Component;
using ff::GameObject;
using ff::World;

// Records every hook as "name:Hook".
class Probe : public Component {
  public:
    // The log is borrowed and must outlive the probe. Several probes may share one log, which is
    // what makes the order of hooks between objects visible.
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            // Moved into a local first, so the function being run stays alive even if it assigns a
            // new onUpdate. The Update entry is already logged by then, so it comes before
            // whatever the callback logs.
            auto fn = std::move(onUpdate);
            fn();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

  private:
    // The part before the colon also serves as a filter: the table test drops entries that begin
    // with "host:".
    void Note(const char* hook) { log_->push_back(name_ + ":" + hook); }
    std::vector<std::string>* log_;
    std::string name_;
};

using Log = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderOverAFullLife) {
    Log log;
    World w;
    GameObject* o = w.CreateObject("a");
    o->AddComponent<Probe>(&log, "a");
    // No step has run yet: AddComponent on an active object calls both hooks before it returns.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    w.Step(1.f / 60);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    log.clear();
    o->SetActive(false);
    w.Step(1.f / 60);
    o->SetActive(true);
    w.Step(1.f / 60);
    // These entries span two steps. The hidden step adds nothing, and Start is not repeated on
    // showing because it already ran in the first frame.
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
    log.clear();
    w.Destroy(o);
    EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
    w.Step(1.f / 60);
    // A destroyed object still gets its Update and LateUpdate in that last frame. OnDisable comes
    // before OnDestroy because the component was still enabled.
    EXPECT_EQ(log, (Log{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

// One row of the table: a change made in the middle of a frame, and what the new objects log in
// that frame and in the next. The host's own entries are left out of both lists.
struct LifecycleCase {
    const char* name;
    // Runs during the Update of an existing component; returns nothing, logs through probes.
    std::function<void(World&, Log&)> during;
    Log expectedThisFrame;
    Log expectedNextFrame;
};

class LifecycleDuringUpdate : public ::testing::TestWithParam<LifecycleCase> {};

// The host gets one frame to itself, then runs the row's change from inside its Update. The log of
// that frame and of the following one are compared separately, which shows which hooks run at once
// and which are put off.
TEST_P(LifecycleDuringUpdate, ObjectsChangedInsideAnUpdate) {
    const LifecycleCase& c = GetParam();
    Log log;
    World w;
    auto* host = w.CreateObject("host")->AddComponent<Probe>(&log, "host");
    // Uses up the host's Start, so that the frame under test holds just its regular hooks.
    w.Step(1.f / 60);
    log.clear();
    // The references stay valid because the callback runs in the next step, while the world, log
    // and row are all still in scope.
    host->onUpdate = [&] { c.during(w, log); };
    w.Step(1.f / 60);
    Log thisFrame;
    for (auto& l : log) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "host:Update" gives 0 and is dropped, "n:Awake" gives npos and is kept.
        if (l.rfind("host:", 0) != 0) {
            thisFrame.push_back(l);
        }
    }
    EXPECT_EQ(thisFrame, c.expectedThisFrame);
    log.clear();
    w.Step(1.f / 60);
    Log next;
    for (auto& l : log) {
        if (l.rfind("host:", 0) != 0) {
            next.push_back(l);
        }
    }
    EXPECT_EQ(next, c.expectedNextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleDuringUpdate,
    ::testing::Values(
        LifecycleCase{"created",
                      [](World& w, Log& l) { w.CreateObject("n")->AddComponent<Probe>(&l, "n"); },
                      {"n:Awake", "n:OnEnable"},
                      {"n:Start", "n:Update", "n:LateUpdate"}},
        LifecycleCase{"created hidden",
                      [](World& w, Log& l) {
                          GameObject* o = w.CreateObject("n");
                          // Hidden before the component is added, so the probe is never woken and
                          // both expected lists are empty.
                          o->SetActive(false);
                          o->AddComponent<Probe>(&l, "n");
                      },
                      {},
                      {}},
        LifecycleCase{"created then destroyed",
                      [](World& w, Log& l) {
                          GameObject* o = w.CreateObject("n");
                          o->AddComponent<Probe>(&l, "n");
                          // The object wakes at once but is gone by the end of the same frame, so
                          // it never reaches Start or Update.
                          w.Destroy(o);
                      },
                      {"n:Awake", "n:OnEnable", "n:OnDisable", "n:OnDestroy"},
                      {}},
        LifecycleCase{"built from a template",
                      [](World& w, Log& l) {
                          // Static, so the template is still alive after this lambda returns. Its
                          // build function is assigned on each run because it captures the log of
                          // the current test.
                          static ff::Template tmpl;
                          tmpl.name = "n";
                          tmpl.build = [&l](World& ww) {
                              GameObject* root = ww.CreateObject("n");
                              root->AddComponent<Probe>(&l, "root");
                              GameObject* kid = ww.CreateObject("kid", root);
                              kid->AddComponent<Probe>(&l, "kid");
                              // This entry is expected first: objects made inside build do not
                              // wake until it has returned. Then the root runs Awake and OnEnable
                              // before the child does.
                              l.push_back("built");
                              return root;
                          };
                          // On the next frame each phase covers both objects before the following
                          // one begins: root and kid both Start, then both Update, then both
                          // LateUpdate.
                          w.Instantiate(tmpl);
                      },
                      {"built", "root:Awake", "root:OnEnable", "kid:Awake", "kid:OnEnable"},
                      {"root:Start", "kid:Start", "root:Update", "kid:Update", "root:LateUpdate",
                       "kid:LateUpdate"}}),
    [](const auto& p) {
        std::string n = p.param.name;
        // GoogleTest does not accept spaces in parameter names, so "created hidden" becomes
        // "created_hidden".
        for (auto& ch : n) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return n;
    });

TEST(Lifecycle, HidingAParentDisablesDescendantsAndAwakensLateChildrenOnShow) {
    Log log;
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent);
    parent->SetActive(false);
    // The child's own flag is still on, but its hidden parent makes it inactive in the hierarchy,
    // so waking is put off until the parent is shown.
    child->AddComponent<Probe>(&log, "c");
    EXPECT_TRUE(log.empty()) << "an inactive object does not wake its components";
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    log.clear();
    // Logs the single OnDisable. With its own flag off, the child is untouched by the parent being
    // hidden and shown afterwards.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"c:OnDisable"})) << "a child hidden by itself stays hidden";
}

TEST(Lifecycle, DisabledComponentSkipsUpdateAndStartWaitsForEnable) {
    Log log;
    World w;
    auto* p = w.CreateObject("a")->AddComponent<Probe>(&log, "a");
    // The component has already woken in AddComponent, so this adds OnDisable. The step that
    // follows adds nothing, and Start remains owed.
    p->SetEnabled(false);
    w.Step(0.016f);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    log.clear();
    p->SetEnabled(true);
    w.Step(0.016f);
    // The owed Start runs in the first step after enabling, still ahead of the first Update.
    EXPECT_EQ(log, (Log{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

// Overrides that call the base hooks, as a derived component calling its parent class would.
class CallsBase : public Component {
  public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override {
        ++updates;
        Component::Update();
    }
    void LateUpdate() override {
        ++lateUpdates;
        Component::LateUpdate();
    }
};

// A single step would prove little, as the base hooks first run during it. Counts of 3 show that
// the overrides are still called in the frames after.
TEST(Lifecycle, AnUpdateThatCallsTheBaseOneKeepsRunning) {
    World w;
    auto* c = w.CreateObject("a")->AddComponent<CallsBase>();
    for (int i = 0; i < 3; ++i) {
        w.Step(1.f / 60);
    }
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lateUpdates, 3);
}

TEST(Handles, ReadNullOnceTheTargetIsDestroyed) {
    Log log;
    World w;
    GameObject* o = w.CreateObject("a");
    GameObject* kid = w.CreateObject("kid", o);
    auto* p = kid->AddComponent<Probe>(&log, "kid");
    ff::Handle<GameObject> ho = o->handle();
    ff::Handle<Probe> hp = p->handle<Probe>();
    ff::Handle<GameObject> copy = ho;
    w.Destroy(o);
    EXPECT_TRUE(ho) << "still there until the frame ends";
    w.Step(0.016f);
    // From here on the raw pointers o, kid and p must not be used. The handles, including the copy
    // made before the destruction, are what tell that the targets are gone.
    EXPECT_FALSE(ho);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(hp) << "destroying a parent destroys its children";
    EXPECT_EQ(ho.get(), nullptr);
    EXPECT_EQ(w.objectCount(), 0u);
}

TEST(Handles, DestroyingAComponentKeepsTheObject) {
    Log log;
    World w;
    GameObject* o = w.CreateObject("a");
    auto* p = o->AddComponent<Probe>(&log, "a");
    auto h = p->handle<Probe>();
    w.Destroy(p);
    w.Step(0.016f);
    EXPECT_FALSE(h);
    // Reading o is fine here, since just its component was destroyed.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST(World, FindsByNameTagAndType) {
    Log log;
    World w;
    GameObject* a = w.CreateObject("Player");
    a->SetTag("Player");
    GameObject* b = w.CreateObject("Hidden");
    b->SetActive(false);
    b->AddComponent<Probe>(&log, "b");
    EXPECT_EQ(w.Find("Player"), a);
    EXPECT_EQ(w.Find("Hidden"), nullptr) << "find sees active objects only";
    EXPECT_EQ(w.FindWithTag("Player"), a);
    EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
    // The true argument takes in inactive objects as well, so the probe on the hidden object is
    // found.
    EXPECT_NE(w.FindObjectOfType<Probe>(true), nullptr);
    GameObject* child = w.CreateObject("Hand", a);
    w.CreateObject("Finger", child);
    EXPECT_NE(a->transform().Find("Hand/Finger"), nullptr);
    EXPECT_NE(a->transform().FindDeep("Finger"), nullptr);
    // Find follows a path with one name per level, so a bare "Finger" is not found two levels
    // down, whereas FindDeep searches below the direct children.
    EXPECT_EQ(a->transform().Find("Finger"), nullptr);
    w.SetLayerName(9, "Pickup");
    EXPECT_EQ(w.NameToLayer("Pickup"), 9);
    // An unknown layer name gives -1 and not a usable layer number.
    EXPECT_EQ(w.NameToLayer("Nope"), -1);
}

TEST(World, SceneLoadKeepsPersistentObjects) {
    Log log;
    World w;
    int builds = 0;
    w.RegisterScene(0, "Loading", [&](World& ww) {
        ++builds;
        ww.CreateObject("logo")->AddComponent<Probe>(&log, "logo");
        GameObject* keep = ww.CreateObject("ads");
        // Marks this object to survive the next load. The logo has no such mark and is destroyed
        // when "Main" is loaded.
        ww.DontDestroyOnLoad(keep);
    });
    w.RegisterScene(1, "Main", [&](World& ww) { ww.CreateObject("gym"); });
    // An index without a registered scene is refused.
    EXPECT_FALSE(w.LoadScene(7));
    ASSERT_TRUE(w.LoadScene(0));
    w.Step(0.016f);
    EXPECT_EQ(w.sceneName(), "Loading");
    ASSERT_TRUE(w.LoadScene("Main"));
    w.Step(0.016f);
    EXPECT_EQ(w.sceneIndex(), 1);
    EXPECT_EQ(w.Find("logo"), nullptr);
    EXPECT_NE(w.Find("ads"), nullptr);
    EXPECT_NE(w.Find("gym"), nullptr);
    EXPECT_EQ(log.back(), "logo:OnDestroy");
    EXPECT_EQ(builds, 1);
}

TEST(Time, ScaleClampAndFrameCount) {
    World w;
    w.time().timeScale = 0.5f;
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(w.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 0.1f);
    w.Step(5.f);
    // The 5 s step is cut to maxDeltaTime even in unscaled time, and the total below grows by the
    // cut value: 0.1 plus maxDeltaTime, not 5.1.
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, w.time().maxDeltaTime);
    EXPECT_EQ(w.time().frameCount, 2);
    EXPECT_NEAR(w.time().unscaledTime, 0.1 + w.time().maxDeltaTime, 1e-6);
}

TEST(MainThread, QueueDrainsOncePerFrameBeforeUpdates) {
    Log log;
    World w;
    auto* p = w.CreateObject("a")->AddComponent<Probe>(&log, "a");
    (void)p;
    // Gets Start out of the way, so the next frame would begin with the probe's Update if the
    // queue did not come first.
    w.Step(0.016f);
    log.clear();
    w.mainThread().Post([&] { log.push_back("queued"); });
    w.Step(0.016f);
    EXPECT_EQ(log.front(), "queued");
}

}  // namespace
