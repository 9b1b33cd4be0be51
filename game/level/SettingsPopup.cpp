/*
 * Reads the settings file into checked values and, separately, turns such values into the popup's
 * canvas. Loading comes first and stops at the first bad field, so the builder can use the two
 * games and the tap count without checking them again. The builder puts a UISetting on the canvas,
 * gives it handles to the switches and the popup, and binds most buttons to its methods through
 * Action. The music, sound and quit buttons are only handed over as handles; no listener is added
 * to them here.
 */
#include "game/level/SettingsPopup.h"

#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/ui/Canvas.h"
#include "game/data/ContentEntry.h"
#include "game/level/UiKit.h"
#include "game/screens/UISetting.h"

#include <nlohmann/json.hpp>

namespace game {

using namespace uikit;

namespace {

using nlohmann::json;

// The index becomes part of the entry's name, counted from 0, so an error about the second game
// speaks of "more game 1". The checks rely on Fail throwing: nothing after it handles a bad value.
MoreGame ReadMoreGame(const std::string& path, std::size_t index, const json& j) {
    const ContentEntry e(path, "more game " + std::to_string(index), j);
    e.OnlyFields({"title", "url"});
    MoreGame game{e.String("title"), e.String("url")};
    if (game.title.empty()) {
        e.Fail("title", "must not be empty");
    }
    // Checked at load, so a mistyped address shows up when the content is read and not when a
    // player presses the button.
    if (!ff::App::IsOpenableUrl(game.url)) {
        e.Fail("url", "\"" + game.url + "\" is not an http:// or https:// address without spaces");
    }
    return game;
}

constexpr glm::vec4 kOff{0.36f, 0.39f, 0.50f, 1.f};
constexpr glm::vec4 kDanger{0.82f, 0.24f, 0.27f, 1.f};

// One look of a switch: a rounded pill with an icon and a caption, filling the button.
ff::GameObject* SwitchLook(ff::World& w, ff::GameObject* button, const std::string& name,
                           glm::vec4 colour, const char* icon, const char* caption, float height) {
    // Every measure follows the height, so the pill can be resized through one number. At 130 the
    // icon starts 26 from the left and is 71.5 square, and the caption's middle moves 39 to the
    // right to make room for it.
    ff::GameObject* look =
        &Panel(w, button, name, Fill(), colour, "button", height * 0.3f)->gameObject();
    Panel(w, look, name + "Icon",
          {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {height * 0.2f, 0.f}, glm::vec2(height * 0.55f)},
          kWhite, icon, 0.f);
    Label(w, look, name + "Text", {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {height * 0.3f, 0.f}, {}},
          caption, 50.f);
    return look;
}

// A labelled row with an on/off switch; returns the switch and its looks (0 off, 1 on).
ff::ui::Button* SwitchRow(ff::World& w, ff::GameObject* panel, const std::string& what, float y,
                          std::array<ff::Handle<ff::GameObject>, 2>& looks) {
    constexpr float kHeight = 130.f;
    Label(w, panel, "Txt" + what, TopLeft({80.f, y}, {380.f, kHeight}), what, 58.f, kWhite, true,
          ff::ui::TextAlignment::MiddleLeft);
    // The button itself is clear and has no caption. What the player sees is one of the two looks
    // laid over it, and both fill it completely.
    ff::ui::Button* button =
        ButtonWith(w, panel, "Btn" + what, TopRight({-80.f, y}, {320.f, kHeight}), kClear, "", "");
    ff::GameObject* b = &button->gameObject();
    looks[0] = SwitchLook(w, b, what + "Off", kOff, "close", "Off", kHeight)->handle();
    looks[1] = SwitchLook(w, b, what + "On", kGreen, "check", "On", kHeight)->handle();
    return button;
}

}  // namespace

SettingsContent LoadSettingsContent(const std::string& path) {
    const json doc = ReadContentJson(path, "settings");
    const ContentEntry root(path, "settings", doc);
    root.OnlyFields({"testToolTaps", "moreGames"});
    SettingsContent content;
    content.source = path;
    content.testToolTaps = root.Int("testToolTaps", 1, kMaxTestToolTaps);
    const json& games = root.List("moreGames");
    // The loop below runs over the fixed array, not over the list. A shorter list would be read
    // past its end and a longer one would lose entries unnoticed, so the size has to match first.
    if (games.size() != content.moreGames.size()) {
        root.Fail("moreGames", "expected a list of 2 games");
    }
    for (std::size_t i = 0; i < content.moreGames.size(); ++i) {
        content.moreGames[i] = ReadMoreGame(path, i, games[i]);
    }
    return content;
}

UISetting* BuildSettingsPopup(ff::World& w, const SettingsContent& content, ff::ui::Button* open) {
    // Above the activity screens, below the toast.
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasSetting");
    canvas->sortOrder = 60;
    ff::GameObject* c = &canvas->gameObject();
    auto* setting = c->AddComponent<UISetting>();
    setting->tapsToTestTool = content.testToolTaps;
    // The addresses keep the order of the titles used for the buttons further down; swapping one
    // without the other would send a button to the wrong game.
    setting->urlMoreGames = {content.moreGames[0].url, content.moreGames[1].url};

    // The backdrop takes every press that misses the panel, so nothing beneath reacts.
    ff::ui::Image* backdrop = Panel(w, c, "PopupSetting", Fill(), kBackdrop, "", 0.f);
    backdrop->raycastTarget = true;
    ff::GameObject* popup = &backdrop->gameObject();
    setting->objPopup = popup->handle();

    ff::ui::Image* panelImg =
        Panel(w, popup, "PanelSetting", Center({0.f, 0.f}, {860.f, 1240.f}), kPopupPanel, "", 48.f);
    panelImg->raycastTarget = true;
    ff::GameObject* panel = &panelImg->gameObject();
    PopIn(panel);

    // One place serves both the title and the invisible button, so the two stay aligned when the
    // title is moved.
    const Place title = TopCenter({0.f, -60.f}, {600.f, 110.f});
    Label(w, panel, "TxtSetting", title, "Settings", 76.f);
    // Test mode hides behind the title: an invisible button without children, so a tap does
    // not even shrink the title.
    ButtonWith(w, panel, "BtnTestTool", title, kClear, "", "")
        ->AddListener(setting->Action(&UISetting::TurnOnTestTool));
    ButtonWith(w, panel, "BtnCloseSetting", TopRight({-30.f, -30.f}, {120.f, 120.f}), kPower,
               "close", "")
        ->AddListener(setting->Action(&UISetting::Close));

    // The rows are 130 tall: music runs from -230 to -360, and sound starts at -400 after a gap of
    // 40. A new row means shifting everything below it by 170.
    setting->btnMusic =
        SwitchRow(w, panel, "Music", -230.f, setting->objMusic)->handle<ff::ui::Button>();
    setting->btnSound =
        SwitchRow(w, panel, "Sound", -400.f, setting->objSound)->handle<ff::ui::Button>();
    setting->btnQuit = ButtonWith(w, panel, "BtnQuit", TopCenter({0.f, -590.f}, {700.f, 130.f}),
                                  kPower, "", "Quit game", 54.f)
                           ->handle<ff::ui::Button>();

    Label(w, panel, "TxtMoreGames", TopCenter({0.f, -770.f}, {700.f, 70.f}), "More games", 48.f,
          kWhite, false);
    for (std::size_t i = 0; i < content.moreGames.size(); ++i) {
        // With a width of 340 the buttons span -355 to -15 and 15 to 355, leaving 30 between them.
        // Position and action know only two cases, so a third game would land on top of the
        // second.
        const float x = i == 0 ? -185.f : 185.f;
        ButtonWith(w, panel, "BtnMoreGame" + std::to_string(i + 1),
                   TopCenter({x, -860.f}, {340.f, 150.f}), kBlue, "", content.moreGames[i].title,
                   40.f)
            ->AddListener(setting->Action(i == 0 ? &UISetting::MoreGame1 : &UISetting::MoreGame2));
    }

    ff::ui::Button* clear =
        ButtonWith(w, panel, "BtnClearData", BottomCenter({0.f, 60.f}, {700.f, 130.f}), kDanger, "",
                   "Clear data", 54.f);
    clear->AddListener(setting->Action(&UISetting::ClearData));
    setting->btnClearData = clear->gameObject().handle();

    // Without a gear button this link is simply left out; the popup is built and returned all the
    // same.
    if (open != nullptr) {
        open->AddListener(setting->Action(&UISetting::Open));
    }
    // Only the popup is hidden. The canvas that carries UISetting stays active, so the component
    // is still there to open it.
    popup->SetActive(false);
    return setting;
}

}  // namespace game
