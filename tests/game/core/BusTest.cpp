/*
 * Tests the event dispatcher: who is called by a post, in what order, and when a registration
 * ends. Test listeners append their names to one shared log, so the order of calls can be compared
 * as a list. A listener can also run an action from inside its callback, which is how changes
 * during a post are tried. The last test follows a status change from the game manager through the
 * dispatcher to a component that registers itself.
 */
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"

#include "tests/game/core/GameFixture.h"

#include <string>
#include <vector>

namespace {

using game::Callback;
using game::EventDispatcher;
using game::EventID;

// The log pointer is used without a check, so it must be set before the first event arrives.
class Listener : public ff::Component {
  public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Runs after the name is logged, so whatever it triggers appears later in the log.
    std::function<void()> during;
    void OnEvent() {
        log->push_back(name);
        if (during) {
            during();
        }
    }
    // Builds a new callback on each call. Callbacks for the same object and method compare equal,
    // so a test need not keep the one it registered.
    template <EventID Id = EventID::OnUpdateGem>
    Callback<Id> cb() {
        return Callback<Id>::Bind(this, &Listener::OnEvent);
    }
};

class Bus : public fftest::GameFixture {
  protected:
    // Each listener gets an object of its own, so one can be hidden or destroyed without touching
    // the others.
    Listener* Make(const std::string& name) {
        auto* l = world->CreateObject(name)->AddComponent<Listener>();
        l->log = &log;
        l->name = name;
        return l;
    }
    // Looks the dispatcher up on each call, and this creates one when the world has none.
    EventDispatcher& bus() { return EventDispatcher::Instance(*world); }
    std::vector<std::string> log;
};

// Registering twice means being called twice, and one removal takes away one of the two. Dropping
// the first a instead of the last would log b, a.
TEST_F(Bus, CallsInRegistrationOrderAndRemovesTheLastEqualOccurrence) {
    auto* a = Make("a");
    auto* b = Make("b");
    bus().RegisterListener(a->cb());
    bus().RegisterListener(b->cb());
    bus().RegisterListener(a->cb());
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    bus().RemoveListener(a->cb());  // a freshly made, equal callback
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Removing a callback that was never registered leaves the two others in place.
    bus().RemoveListener(Make("nobody")->cb());
    EXPECT_EQ(bus().ListenerCount(EventID::OnUpdateGem), 2u);
}

// The entry outlives its last listener, and the next post clears it away. Code that asks HasEntry
// therefore cannot take true to mean that somebody listens.
TEST_F(Bus, AnEmptyEntryIsDeletedByThePostThatFindsIt) {
    auto* a = Make("a");
    bus().RegisterListener(a->cb<EventID::OnUpdateEnergy>());
    bus().RemoveListener(a->cb<EventID::OnUpdateEnergy>());
    EXPECT_TRUE(bus().HasEntry(EventID::OnUpdateEnergy)) << "removal keeps the entry";
    bus().PostEvent<EventID::OnUpdateEnergy>();
    EXPECT_FALSE(bus().HasEntry(EventID::OnUpdateEnergy));
    EXPECT_TRUE(log.empty());
    bus().PostEvent<EventID::PlayerPush>();  // nobody listens: nothing happens
}

// The first post works on the list a, b although a changes it to a, c on the way. Those changes
// show in the second post.
TEST_F(Bus, AListDuringAPostIsTheOneThatExistedWhenItBegan) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    a->during = [&] {
        bus().RemoveListener(b->cb<EventID::OnUpdatePower>());    // still called by this post
        bus().RegisterListener(c->cb<EventID::OnUpdatePower>());  // not called by this post
        a->during = [&] { bus().PostEvent<EventID::OnUpdateGem>(); };
    };
    bus().RegisterListener(a->cb<EventID::OnUpdatePower>());
    bus().RegisterListener(b->cb<EventID::OnUpdatePower>());
    bus().RegisterListener(Make("gem")->cb());
    bus().PostEvent<EventID::OnUpdatePower>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    // The nested gem post finishes before the outer post moves on, so gem is logged between a and
    // c.
    bus().PostEvent<EventID::OnUpdatePower>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "gem", "c"})) << "a posts from inside a listener";
}

// A component's registration ends when it is disabled: hiding it (or destroying it) is the
// removal, and enabling it again needs a new registration.
TEST_F(Bus, AComponentsListenerLapsesWhenItIsDisabledOrDestroyed) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* gone = Make("gone");
    bus().RegisterListener(a->cb());
    bus().RegisterListener(b->cb());
    bus().RegisterListener(gone->cb());
    a->gameObject().SetActive(false);
    world->Destroy(&gone->gameObject());
    // The frame lets the destruction take effect before the listeners are counted.
    Frames(1);
    EXPECT_EQ(bus().ListenerCount(EventID::OnUpdateGem), 1u);
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    log.clear();
    a->gameObject().SetActive(true);
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"b"})) << "enabling again does not re-register";
    // Disabling the component alone ends its registration too. The post then finds no live
    // listener and deletes the entry, though RemoveListener was never called.
    b->SetEnabled(false);
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_FALSE(bus().HasEntry(EventID::OnUpdateGem)) << "a list of lapsed listeners is empty";
}

// Whether a listener is enabled matters when a post begins, not before each call within it. So b
// still hears the first post and misses the second.
TEST_F(Bus, AListenerDisabledDuringAPostIsStillCalledByIt) {
    auto* a = Make("a");
    auto* b = Make("b");
    a->during = [&] { b->gameObject().SetActive(false); };
    bus().RegisterListener(a->cb());
    bus().RegisterListener(b->cb());
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    bus().PostEvent<EventID::OnUpdateGem>();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(Bus, ASecondDispatcherDestroysItselfAndTheFirstStays) {
    EventDispatcher& first = bus();
    auto* o = world->CreateObject("another");
    o->AddComponent<EventDispatcher>();
    // The handle turns false once its object is destroyed, so it can be tested where a plain
    // pointer could not.
    auto h = o->handle();
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(&bus(), &first);
    EXPECT_EQ(first.gameObject().name(), "Singleton - EventDispatcher");
}

TEST_F(Bus, DestroyingTheInstanceClearsItAndTheNextUseMakesANewOne) {
    bus().RegisterListener(Make("a")->cb());
    world->Destroy(&bus().gameObject());
    Frames(1);
    // This must be asked before bus(), which would create a new instance. The new one starts empty
    // although listener a is still alive.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(bus().ListenerCount(EventID::OnUpdateGem), 0u);
}

// Registers on each enable and relies on the lapse at disable, so hiding and showing it does not
// leave two registrations.
class StatusListener : public ff::Component {
  public:
    std::vector<game::MesssageChangeStatusAction> seen;
    std::vector<game::StatusAction> storedDuring;
    void OnEnable() override {
        game::RegisterListener<EventID::OnChangeStatusAction>(*this, &StatusListener::OnChange);
    }
    void OnChange(const game::MesssageChangeStatusAction& m) {
        seen.push_back(m);
        // Reads the manager while the event is being delivered, which records whether the new
        // status was stored yet. A GameManager must exist by then.
        storedDuring.push_back(game::GameManager::instance->Status());
    }
};

TEST_F(Bus, ChangeStatusPostsBeforeStoringEvenForTheSameStatus) {
    auto* gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
    auto* l = world->CreateObject("l")->AddComponent<StatusListener>();
    // The manager starts as Free. The first call reports Free to Train and the second Train to
    // Train, so there is no shortcut for an unchanged status.
    gm->ChangeStatus(game::StatusAction::Train, {});
    gm->ChangeStatus(game::StatusAction::Train, {});
    ASSERT_EQ(l->seen.size(), 2u);
    EXPECT_EQ(l->seen[0].lastStatus, game::StatusAction::Free);
    EXPECT_EQ(l->seen[0].currentStatus, game::StatusAction::Train);
    EXPECT_EQ(l->storedDuring[0], game::StatusAction::Free) << "listeners see the old value";
    EXPECT_EQ(l->seen[1].lastStatus, game::StatusAction::Train);
    EXPECT_EQ(gm->Status(), game::StatusAction::Train);
    l->gameObject().SetActive(false);
    gm->ChangeStatus(game::StatusAction::Free, {});
    EXPECT_EQ(l->seen.size(), 2u) << "a hidden listener hears nothing";
    // The count goes from 2 to 3: the change to Free missed while hidden is not delivered later,
    // and the next change is heard once.
    l->gameObject().SetActive(true);
    gm->ChangeStatus(game::StatusAction::Train, {});
    EXPECT_EQ(l->seen.size(), 3u) << "shown again, it registered again in OnEnable";
}

}  // namespace
