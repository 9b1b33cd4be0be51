/*
 * Reads the daily tasks from a content file and builds the popup that lists them.
 * LoadDailyTaskContent checks the file strictly and returns plain data; BuildDailyTaskPopup copies
 * that data into the popup component and creates the window, an empty list and the button that
 * opens it. The rows are not made here: the popup gets a template for them and the list object to
 * put them in. The popup component sits on the canvas, while only the backdrop below it is shown
 * and hidden.
 */
#include "game/level/DailyTaskPopup.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListLayout.h"
#include "game/data/ContentEntry.h"
#include "game/level/UiKit.h"
#include "game/meta/ItemDailyTask.h"
#include "game/meta/NoticeIcon.h"
#include "game/meta/PopupDailyTask.h"
#include "game/screens/UIController.h"

#include <nlohmann/json.hpp>

namespace game {

using namespace uikit;

namespace {

using nlohmann::json;

constexpr int kMaxTasks = 20;
constexpr glm::vec4 kDot{0.95f, 0.22f, 0.25f, 1.f};
constexpr float kTaskRowHeight = 210.f;

// Reads a list that must have at least one entry, with both bounds included. For idMiniGame, read
// with 0 to 6, the values 0 and 6 pass while 7, -1 and 2.5 are refused.
std::vector<int> ReadInts(const ContentEntry& e, const char* field, int lo, int hi) {
    std::vector<int> out;
    const json& list = e.List(field);
    if (list.empty()) {
        e.Fail(field, "must not be empty");
    }
    for (const json& v : list) {
        // The type test comes first, so the conversions only see whole numbers. Comparing as long
        // long lets a value such as 5000000000 be refused instead of being cut down to an int that
        // might fit the range.
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            e.Fail(field, "expected whole numbers from " + std::to_string(lo) + " to " +
                              std::to_string(hi));
        }
        // Reached only with a value in range, which relies on Fail not returning.
        out.push_back(v.get<int>());
    }
    return out;
}

// The index goes into the entry's label, so an error in the first task is reported under "task 0".
ItemTask ReadTask(const std::string& path, std::size_t index, const json& j) {
    const ContentEntry e(path, "task " + std::to_string(index), j);
    e.OnlyFields({"icon", "content", "idMiniGame", "count", "gem"});
    // The values are given by position, so their order must be that of ItemTask's fields. The last
    // three are all lists of ints: swapping two of them would still compile.
    ItemTask task{e.String("icon"), e.String("content"), ReadInts(e, "idMiniGame", 0, 6),
                  ReadInts(e, "count", 1, 1000), ReadInts(e, "gem", 0, 10000)};
    if (task.content.empty()) {
        e.Fail("content", "must not be empty");
    }
    // Targets and rewards are paired by position. A task with the counts 5, 10 and 20 therefore
    // needs exactly three gem values, although one of them may be 0.
    if (task.gem.size() != task.count.size()) {
        e.Fail("gem", "expected one reward for each of the " + std::to_string(task.count.size()) +
                          " targets");
    }
    return task;
}

// One task row: icon, text, progress bar, reward, the claim button with its dot, the claimed
// mark.
ff::GameObject* BuildRow(ff::World& w) {
    // Created without a parent; whoever uses the template has to place the row in a list.
    ff::ui::Image* panel = Panel(w, nullptr, "ItemDailyTask",
                                 TopCenter({}, {860.f, kTaskRowHeight}), kRowPanel, "", 30.f);
    ff::GameObject* row = &panel->gameObject();
    auto* item = row->AddComponent<ItemDailyTask>();
    item->imgIcon =
        Panel(w, row, "ImgIcon",
              {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {120.f, 120.f}}, kWhite, "", 0.f)
            ->handle<ff::ui::Image>();
    item->txtContent = Label(w, row, "TxtContent", TopLeft({170.f, -25.f}, {430.f, 80.f}), "", 40.f,
                             kWhite, true, ff::ui::TextAlignment::MiddleLeft)
                           ->handle<ff::ui::Text>();
    Bar bar = MakeBar(w, row, "FillTask", TopLeft({170.f, -125.f}, {430.f, 44.f}), kGreen);
    item->fillAmount = bar.fill->handle<ff::ui::Image>();
    item->txtCount = bar.label->handle<ff::ui::Text>();
    Panel(w, row, "IconGem", TopRight({-170.f, -22.f}, {56.f, 56.f}), kGem, "gem", 0.f);
    item->txtGem = Label(w, row, "TxtGem", TopRight({-40.f, -22.f}, {120.f, 56.f}), "", 40.f,
                         kWhite, true, ff::ui::TextAlignment::MiddleLeft)
                       ->handle<ff::ui::Text>();
    ff::ui::Button* claim =
        ButtonWith(w, row, "BtnReceived", BottomRight({-30.f, 25.f}, {230.f, 90.f}), kGreen, "",
                   "Claim", 40.f);
    item->objReceived = claim->handle<ff::ui::Button>();
    item->iconNoti = Panel(w, &claim->gameObject(), "IconNoti",
                           TopRight({15.f, 15.f}, {40.f, 40.f}), kDot, "circle", 0.f)
                         ->gameObject()
                         .handle();
    // Has the same corner, offset and size as the claim button, so the two overlap if both are
    // shown. Move or resize them together.
    item->objComplete = Panel(w, row, "ObjComplete", BottomRight({-30.f, 25.f}, {230.f, 90.f}),
                              {0.42f, 0.47f, 0.62f, 1.f}, "check", 0.f)
                            ->gameObject()
                            .handle();
    return row;
}

// The popup stores a plain pointer to this template, so it must outlive every popup. A function's
// static object is made on the first call and lasts until the program ends.
const ff::Template& RowTemplate() {
    static const ff::Template kRow{"ItemDailyTask", BuildRow};
    return kRow;
}

// The main screen's button that opens the popup, with the badge it watches the rows for.
void BuildOpenButton(ff::World& w, PopupDailyTask& popup, ff::GameObject* hud) {
    ff::ui::Button* open = ButtonWith(
        w, hud, "BtnDailyTask", TopRight({-40.f, -670.f}, {150.f, 150.f}), kEnergy, "star", "");
    // Captures a handle and tests it, because the button hangs from the main screen and can
    // outlive the popup, which is on another canvas.
    open->AddListener([self = popup.handle<PopupDailyTask>()] {
        if (self) {
            self->Open();
        }
    });
    ff::GameObject* badge = Panel(w, &open->gameObject(), "NoticeDailyTask",
                                  TopRight({10.f, 10.f}, {50.f, 50.f}), kDot, "circle", 0.f)
                                ->gameObject()
                                .handle()
                                .get();
    auto* notice = open->gameObject().AddComponent<NoticeIcon>();
    notice->noticeIcon = badge->handle();
    // Copies the list handle as it is now, so this function may only be called once
    // popup.tfcontent has been set.
    notice->content = popup.tfcontent;
    badge->SetActive(false);
}

}  // namespace

DailyTaskContent LoadDailyTaskContent(const std::string& path) {
    const json doc = ReadContentJson(path, "daily tasks");
    const ContentEntry root(path, "daily tasks", doc);
    root.OnlyFields({"timeReset", "tasks"});
    DailyTaskContent content;
    // The upper bound works out at 604800. Counted in seconds, the range runs from one minute to
    // one week.
    content.timeReset = root.Int("timeReset", 60, 7 * 86400);
    const json& tasks = root.List("tasks");
    // Checked before the loop, so a file with no tasks or with 21 fails as a whole and no task is
    // read.
    if (tasks.empty() || tasks.size() > kMaxTasks) {
        root.Fail("tasks", "expected 1 to " + std::to_string(kMaxTasks) + " tasks");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        content.tasks.push_back(ReadTask(path, i, tasks[i]));
    }
    return content;
}

PopupDailyTask* BuildDailyTaskPopup(ff::World& w, const DailyTaskContent& content,
                                    UIController& ui) {
    // Above the activity screens, below the settings.
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasDailyTask");
    canvas->sortOrder = 55;
    ff::GameObject* c = &canvas->gameObject();
    // Placed on the canvas, which stays active, and not on the backdrop, which is hidden at the
    // end. The component is thus not switched off along with the window.
    auto* popup = c->AddComponent<PopupDailyTask>();
    popup->listTask = content.tasks;
    popup->timeReset = content.timeReset;
    popup->rowTemplate = &RowTemplate();

    ff::ui::Image* backdrop = Panel(w, c, "PopupDailyTask", Fill(), kBackdrop, "", 0.f);
    // The backdrop fills the screen and takes the taps, which keeps them from reaching the screens
    // underneath while the popup is open.
    backdrop->raycastTarget = true;
    ff::GameObject* shown = &backdrop->gameObject();
    popup->popupTask = shown->handle();
    ff::ui::Image* panelImg =
        Panel(w, shown, "PanelDailyTask", Center({}, {940.f, 1560.f}), kPopupPanel, "", 48.f);
    panelImg->raycastTarget = true;
    ff::GameObject* panel = &panelImg->gameObject();
    PopIn(panel);

    Label(w, panel, "TxtDailyTask", TopCenter({0.f, -50.f}, {600.f, 100.f}), "Daily tasks", 72.f);
    popup->btnClose = ButtonWith(w, panel, "BtnCloseDailyTask",
                                 TopRight({-30.f, -30.f}, {120.f, 120.f}), kPower, "close", "")
                          ->handle<ff::ui::Button>();
    Label(w, panel, "TxtNewTasksIn", TopCenter({-120.f, -160.f}, {400.f, 60.f}), "New tasks in",
          40.f, kWhite, false, ff::ui::TextAlignment::MiddleRight);
    popup->txtTimeReset = Label(w, panel, "TxtTimeReset", TopCenter({190.f, -160.f}, {200.f, 60.f}),
                                "", 44.f, kEnergy, true, ff::ui::TextAlignment::MiddleLeft)
                              ->handle<ff::ui::Text>();

    // Starts with no height and no rows. The layout's cell uses the same row height as BuildRow,
    // so both follow from one constant.
    ff::GameObject* list =
        Node(w, panel, "ContentDailyTask", TopCenter({0.f, -240.f}, {880.f, 0.f}));
    auto* layout = list->AddComponent<ff::ui::ListLayout>();
    layout->cellSize = {860.f, kTaskRowHeight};
    popup->tfcontent = list->handle();

    popup->btnReset =
        ButtonWith(w, panel, "BtnResetDailyTask", BottomCenter({0.f, 50.f}, {620.f, 130.f}), kBlue,
                   "play", "New tasks", 50.f)
            ->handle<ff::ui::Button>();

    // Without a main screen the popup is still built, just with no button to open it. So
    // ui.objMain has to be linked before this call, and the list above must exist for the badge.
    if (ui.objMain) {
        BuildOpenButton(w, *popup, ui.objMain.get());
    }
    shown->SetActive(false);
    return popup;
}

}  // namespace game
