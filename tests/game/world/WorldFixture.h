/*
 * Builds the world that gameplay tests run in: small data tables, the managers, a HUD, a toast and
 * an advert network that works without waiting. The constructor prepares the tables, log and
 * services; a test then calls BuildScene(), which creates the objects, connects them by handles
 * and runs the test's own additions in the same build. The world keeps pointers to members of the
 * fixture, so the destructor takes the world down first. Helpers such as LoadAds() and Toast()
 * need a built scene.
 */
#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AdManager.h"
#include "game/world/AreaController.h"
#include "game/world/EffectManager.h"

#include "tests/game/core/GameFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fftest {

// Power-level rows with power = level + 1 and cost 10 x (level + 1); row i has body model
// models[i] (0 past the list). Maps open at the given levels.
inline game::GameTables WorldTables(int rows, const std::vector<int>& mapNeeds,
                                    const std::vector<int>& models = {}) {
    game::GameTables t;
    for (int i = 0; i < rows; ++i) {
        // A list shorter than the table is fine: with models {0, 1} and three rows, the last row
        // gets model 0.
        const int model = i < static_cast<int>(models.size()) ? models[i] : 0;
        t.dataGame.Exercise.push_back(game::DataUpgrade{
            static_cast<float>(i + 1), 10.f * static_cast<float>(i + 1), 1.f, model, 5.f});
    }
    for (int need : mapNeeds) {
        t.dataMap.push_back(game::UnlockMap{need, "Map"});
    }
    // Default entries are enough here; only their number is set.
    t.dataEmoji.resize(game::kFaceRequiredCount);
    return t;
}

// A reward counter: a screen element with its amount text.
inline const ff::Template kCounterTemplate{"Counter", [](ff::World& w) {
                                               // The text sits on a child, so code that fills in
                                               // the amount has to look below the root.
                                               auto* e =
                                                   ff::ui::CreateElement(w, "Counter", nullptr);
                                               ff::ui::CreateElement(w, "Amount", &e->gameObject())
                                                   ->gameObject()
                                                   .AddComponent<ff::ui::Text>();
                                               return &e->gameObject();
                                           }};

// The main scene's managers and screens around the part under test: game state, UI root with
// the main canvas and its HUD, the toast, the effects, the advert stand-in and a camera at
// (0, 0, -10) looking along +Z over a 1080 x 1920 window.
class WorldFixture : public GameFixture {
  protected:
    explicit WorldFixture(game::GameTables tables = WorldTables(60, {0, 9, 20}))
        : log(std::make_shared<ff::CaptureSink>()) {
        // The row count has to be read here, because the next line moves the tables away.
        game::PlayerprefSave::SetLevelRowCount(static_cast<int>(tables.dataGame.Exercise.size()));
        data.emplace(std::move(tables));
        ff::Log::AddSink(log);
        // The links are static and would carry over from one test to the next, so they are cleared
        // at both ends of the fixture.
        game::AreaController::links = {};
        world->SetService(&screen);
        // Registered under the interface type, so lookups for ff::AdNetwork find the simulated
        // one.
        world->SetService<ff::AdNetwork>(&network);
        // The network is also a system of the world, so stepping frames is what moves its adverts
        // along.
        world->AddSystem(ff::Phase::EndOfFrame, &network);
    }
    ~WorldFixture() override {
        // The screen and the network are members of this class and are destroyed before the base
        // class's members. The world holds pointers to both, so it must go before them.
        world.reset();
        // The sink stays registered until the world is gone, so messages logged during its
        // teardown are still captured.
        ff::Log::RemoveSink(log);
        game::AreaController::links = {};
    }

    ff::ui::UIElement* Element(const std::string& name, ff::GameObject* parent,
                               glm::vec2 at = glm::vec2(0.f)) {
        auto* e = ff::ui::CreateElement(*world, name, parent);
        // With both anchors at zero, `at` counts from the parent's corner and not from its centre,
        // so positions read as plain canvas coordinates.
        e->anchorMin = e->anchorMax = glm::vec2(0.f);
        e->anchoredPosition = at;
        return e;
    }
    // Places the element at the parent's corner and returns the new component instead of the
    // element, ready for taking a typed handle.
    template <typename T>
    T* Part(const std::string& name, ff::GameObject* parent) {
        return Element(name, parent)->gameObject().AddComponent<T>();
    }

    // Builds the scene; `extra` adds the objects of a test inside the same build.
    template <typename F>
    void BuildScene(F&& extra) {
        // Everything is created inside one build, so the handles below are set before the first
        // frame runs.
        world->Build([&] {
            camera = world->CreateObject("Main Camera")->AddComponent<ff::Camera>();
            camera->gameObject().SetTag("MainCamera");
            camera->transform().SetPosition({0.f, 0.f, -10.f});
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            ui = world->CreateObject("UI")->AddComponent<game::UIController>();
            ff::GameObject* adsObject = world->CreateObject("Ads");
            adsObject->AddComponent<game::AdNetworkManager>();
            ads = adsObject->AddComponent<game::AdManager>();

            auto* canvas = ff::ui::CreateCanvas(*world, "CanvasMain");
            ff::GameObject* root = &canvas->gameObject();
            ui->CanvasMain = root->handle();
            mainScreen = root->AddComponent<game::UIControllerMain>();
            // The three icons lie 440 units apart near the top of the 1920-high window, so things
            // that fly to them have distinct targets.
            mainScreen->iconEnergy =
                Element("IconEnergy", root, {100.f, 1800.f})->handle<ff::ui::UIElement>();
            mainScreen->iconPower =
                Element("IconPower", root, {540.f, 1800.f})->handle<ff::ui::UIElement>();
            mainScreen->iconGem =
                Element("IconGem", root, {980.f, 1800.f})->handle<ff::ui::UIElement>();
            auto* bar = Element("MapBar", root);
            // The bar's object and the fill and text below it are handed over separately, as the
            // screen keeps a handle for each.
            mainScreen->objProgress = bar->gameObject().handle();
            mainScreen->imgFillProgress =
                Part<ff::ui::Image>("Fill", &bar->gameObject())->handle<ff::ui::Image>();
            mainScreen->txtProgress =
                Part<ff::ui::Text>("Text", &bar->gameObject())->handle<ff::ui::Text>();
            auto* body = Element("BodyBar", root);
            mainScreen->objProgressBody = body->gameObject().handle();
            mainScreen->imgFillProgressBody =
                Part<ff::ui::Image>("Fill", &body->gameObject())->handle<ff::ui::Image>();
            mainScreen->txtProgressBody =
                Part<ff::ui::Text>("Text", &body->gameObject())->handle<ff::ui::Text>();
            mainScreen->fadeChangeStatus =
                Part<ff::ui::CanvasGroup>("Fade", root)->handle<ff::ui::CanvasGroup>();
            // The fade begins switched off, so a test that finds it active knows that something
            // started it.
            mainScreen->fadeChangeStatus->gameObject().SetActive(false);
            auto* skate = Element("SkateBar", root);
            mainScreen->imgFillSkate =
                Part<ff::ui::Image>("Fill", &skate->gameObject())->handle<ff::ui::Image>();
            auto* magnet = Element("MagnetBar", root);
            mainScreen->imgFillMagnet =
                Part<ff::ui::Image>("Fill", &magnet->gameObject())->handle<ff::ui::Image>();

            auto* toastCanvas = ff::ui::CreateCanvas(*world, "Toast");
            noti = toastCanvas->gameObject().AddComponent<game::NotiManager>();
            noti->txtDes =
                Part<ff::ui::Text>("TxtDes", &toastCanvas->gameObject())->handle<ff::ui::Text>();
            // The two marks lie 300 units apart in height on the same x, which gives the toast a
            // straight vertical path.
            noti->posFrom = Element("From", &toastCanvas->gameObject(), {540.f, 900.f})
                                ->handle<ff::ui::UIElement>();
            noti->posTo = Element("To", &toastCanvas->gameObject(), {540.f, 1200.f})
                              ->handle<ff::ui::UIElement>();

            fx = world->CreateObject("Effects")->AddComponent<game::EffectManager>();
            // All three slots share one template, so tests cannot tell the counters apart by their
            // objects.
            fx->listFxReward = {&kCounterTemplate, &kCounterTemplate, &kCounterTemplate};
            // Runs last, so a test's additions can already use gm, ui, mainScreen and the other
            // pointers.
            extra();
        });
    }
    void BuildScene() {
        BuildScene([] {});
    }

    // Steps until the network holds a rewarded and an interstitial advert (a few frames).
    void LoadAds() {
        // Ten frames bound the wait, so a rewarded advert that never loads ends in the assertion
        // below and not in an endless loop.
        for (int i = 0;
             i < 10 && !(ads->adNetwork->RewardedReady() && ads->adNetwork->InterstitialReady());
             ++i) {
            Frames(1);
        }
        ASSERT_TRUE(ads->adNetwork->RewardedReady());
    }

    // The toast's text once a toast has started moving, else empty.
    std::string Toast() const { return noti->isShowNoti ? noti->txtDes->text : std::string(); }

    // The world refers to this by pointer; a test that replaces the world has to register it
    // again.
    ff::ScreenMetrics screen;
    // Answers at once; a shown advert closes itself after 0.1 s.
    ff::SimulatedAdNetwork network{
        ff::AdNetworkConfig{.latencySeconds = 0.0, .showSeconds = 0.1, .rewardSeconds = 0.05}};
    // Optional because it can only be made in the constructor's body, after the row count has been
    // taken from the tables.
    std::optional<game::Datamanager> data;
    std::shared_ptr<ff::CaptureSink> log;
    // Null until BuildScene() runs, and owned by the world, so they end with it.
    ff::Camera* camera = nullptr;
    game::GameManager* gm = nullptr;
    game::UIController* ui = nullptr;
    game::AdManager* ads = nullptr;
    game::UIControllerMain* mainScreen = nullptr;
    game::NotiManager* noti = nullptr;
    game::EffectManager* fx = nullptr;
};

}  // namespace fftest
