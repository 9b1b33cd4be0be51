#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"

#include "tests/game/core/GameFixture.h"

#include <string>
#include <vector>

namespace {

using game::Callback;
using game::EventDispatcher;
using game::EventID;

class Listener : public ff::Component {
  public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> during;
    void OnEvent(const std::any&) {
        log->push_back(name);
        if (during) {
            during();
        }
    }
    Callback cb() { return Callback::Bind(this, &Listener::OnEvent); }
};

class Bus : public fftest::GameFixture {
  protected:
    Listener* Make(const std::string& name) {
        auto* l = world->CreateObject(name)->AddComponent<Listener>();
        l->log = &log;
        l->name = name;
        return l;
    }
    EventDispatcher& bus() { return EventDispatcher::Instance(*world); }
    std::vector<std::string> log;
};

TEST_F(Bus, CallsInRegistrationOrderAndRemovesTheLastEqualOccurrence) {
    auto* a = Make("a");
    auto* b = Make("b");
    bus().RegisterListener(EventID::OnUpdateGem, a->cb());
    bus().RegisterListener(EventID::OnUpdateGem, b->cb());
    bus().RegisterListener(EventID::OnUpdateGem, a->cb());
    bus().PostEvent(EventID::OnUpdateGem);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    bus().RemoveListener(EventID::OnUpdateGem, a->cb());  // a freshly made, equal callback
    bus().PostEvent(EventID::OnUpdateGem);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    bus().RemoveListener(EventID::OnUpdateGem, Make("nobody")->cb());
    EXPECT_EQ(bus().ListenerCount(EventID::OnUpdateGem), 2u);
}

TEST_F(Bus, AnEmptyEntryIsDeletedByThePostThatFindsIt) {
    auto* a = Make("a");
    bus().RegisterListener(EventID::OnUpdateEnergy, a->cb());
    bus().RemoveListener(EventID::OnUpdateEnergy, a->cb());
    EXPECT_TRUE(bus().HasEntry(EventID::OnUpdateEnergy)) << "removal keeps the entry";
    bus().PostEvent(EventID::OnUpdateEnergy);
    EXPECT_FALSE(bus().HasEntry(EventID::OnUpdateEnergy));
    EXPECT_TRUE(log.empty());
    bus().PostEvent(EventID::PlayerPush);  // nobody listens: nothing happens
}

TEST_F(Bus, AListDuringAPostIsTheOneThatExistedWhenItBegan) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* c = Make("c");
    a->during = [&] {
        bus().RemoveListener(EventID::OnUpdatePower, b->cb());    // still called by this post
        bus().RegisterListener(EventID::OnUpdatePower, c->cb());  // not called by this post
        a->during = [&] { bus().PostEvent(EventID::OnUpdateGem); };
    };
    bus().RegisterListener(EventID::OnUpdatePower, a->cb());
    bus().RegisterListener(EventID::OnUpdatePower, b->cb());
    bus().RegisterListener(EventID::OnUpdateGem, Make("gem")->cb());
    bus().PostEvent(EventID::OnUpdatePower);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    bus().PostEvent(EventID::OnUpdatePower);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "gem", "c"})) << "a posts from inside a listener";
}

TEST_F(Bus, ASecondDispatcherDestroysItselfAndTheFirstStays) {
    EventDispatcher& first = bus();
    auto* o = world->CreateObject("another");
    o->AddComponent<EventDispatcher>();
    auto h = o->handle();
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(&bus(), &first);
    EXPECT_EQ(first.gameObject().name(), "Singleton - EventDispatcher");
}

TEST_F(Bus, DestroyingTheInstanceClearsItAndTheNextUseMakesANewOne) {
    bus().RegisterListener(EventID::OnUpdateGem, Make("a")->cb());
    world->Destroy(&bus().gameObject());
    Frames(1);
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(bus().ListenerCount(EventID::OnUpdateGem), 0u);
}

class StatusListener : public ff::Component {
  public:
    std::vector<game::MesssageChangeStatusAction> seen;
    std::vector<game::StatusAction> storedDuring;
    void OnEnable() override {
        game::RegisterListener(*this, EventID::OnChangeStatusAction,
                               Callback::Bind(this, &StatusListener::OnChange));
    }
    void OnDisable() override {
        game::RemoveListener(*this, EventID::OnChangeStatusAction,
                             Callback::Bind(this, &StatusListener::OnChange));
    }
    void OnChange(const std::any& p) {
        seen.push_back(std::any_cast<game::MesssageChangeStatusAction>(p));
        storedDuring.push_back(game::GameManager::instance->Status());
    }
};

TEST_F(Bus, ChangeStatusPostsBeforeStoringEvenForTheSameStatus) {
    auto* gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
    auto* l = world->CreateObject("l")->AddComponent<StatusListener>();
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
}

}  // namespace
