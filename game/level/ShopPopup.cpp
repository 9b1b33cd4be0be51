/*
 * Builds the pet and clothes shop in three independent steps: the popup, a preview camera on the
 * player, and the pets that follow the player. The popup step comes before the camera step, which
 * needs the ShopController it returns. Each page receives an empty list node and a pointer to a
 * row template, from which its rows can be made later. Button listeners hold handles and test them
 * before each call, so a press after the target is gone does nothing.
 */
#include "game/level/ShopPopup.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListLayout.h"
#include "game/art/PetPose.h"
#include "game/data/Datamanager.h"
#include "game/level/UiKit.h"
#include "game/meta/BasicPetMovement.h"
#include "game/meta/ControlPet.h"
#include "game/meta/ItemShopPet.h"
#include "game/meta/ItemShopSkin.h"
#include "game/meta/ShopController.h"
#include "game/meta/ShopPet.h"
#include "game/meta/ShopSkin.h"
#include "game/player/PlayerController.h"
#include "game/screens/UIController.h"

namespace game {

using namespace uikit;

namespace {

constexpr glm::vec4 kShopPanel{0.16f, 0.18f, 0.32f, 0.97f};
// Shared by the row backgrounds and the list's cell size; the two must agree or rows would overlap
// or drift apart.
constexpr float kShopRowHeight = 128.f;
// Where the pets wait behind the avatar.
constexpr glm::vec3 kPetFollow{0.9f, 0.f, -1.1f};
// The preview camera, in the avatar's frame: 11 units in front at its middle, turned to face it
// and tilted down 16 degrees, which puts the avatar at unit size (about 2.9 tall) in the band
// between the counters and the popup.
constexpr glm::vec3 kPreviewCameraAt{0.f, 1.5f, 11.f};
// Over 11 units a tilt of 16 degrees lowers the line of sight by about 3.2, from 1.5 to roughly
// 1.7 below the avatar's feet. The avatar therefore appears above the middle of the picture, clear
// of the panel.
constexpr glm::vec3 kPreviewCameraTurn{16.f, 180.f, 0.f};
// Above every area's camera: nothing else frames the avatar while the shop is open.
constexpr int kPreviewPriority = 40;

// The row's common parts: background, icon, price, the buy / select / worn buttons, try-on.
ShopRowParts RowParts(ff::World& w, ff::GameObject* row, ff::ui::Image* bg) {
    ShopRowParts parts;
    parts.imgBg = bg->handle<ff::ui::Image>();
    parts.sprBgBuy = "button";
    parts.sprBGSelect = "button";
    parts.sprBGSelected = "button";
    parts.imgIcon =
        Panel(w, row, "ImgIcon", {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {24.f, 0.f}, {96.f, 96.f}},
              kWhite, "", 16.f)
            ->handle<ff::ui::Image>();
    // The buy, select and worn buttons all take this one place, so a row should show just one of
    // them at a time. With a height of 90 in a row of 128, the offset of 19 centres them.
    const Place action = BottomRight({-24.f, 19.f}, {250.f, 90.f});
    // The buy button's child 0 is its price picture (gem or advert); the price sits beside it.
    ff::ui::Button* buy = ButtonWith(w, row, "BtnBuy", action, kGreen, "gem", "", 40.f);
    parts.btnBuy = buy->handle<ff::ui::Button>();
    // The label leaves the left 80 of the button to the picture and covers the remaining 170.
    parts.txtGem =
        Label(w, &buy->gameObject(), "TxtGem",
              {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}}, "", 40.f)
            ->handle<ff::ui::Text>();
    parts.btnSelect =
        ButtonWith(w, row, "BtnSelect", action, kGreen, "", "Wear", 40.f)->handle<ff::ui::Button>();
    parts.btnSelected =
        ButtonWith(w, row, "BtnSelected", action, kQuietButton, "check", "Worn", 40.f)
            ->handle<ff::ui::Button>();
    // The action buttons reach 24 + 250 = 274 in from the right edge, so -294 leaves a gap of 20.
    // Widening them means moving this one too.
    parts.btnTrial = ButtonWith(w, row, "BtnTrial", BottomRight({-294.f, 19.f}, {170.f, 90.f}),
                                kBlue, "", "Try", 40.f)
                         ->handle<ff::ui::Button>();
    parts.iconCurrent =
        Panel(w, row, "IconCurrent", TopLeft({8.f, -8.f}, {40.f, 40.f}), kGreen, "check", 0.f)
            ->gameObject()
            .handle();
    return parts;
}

// The row is created without a parent, since a template does not know which list it will end up
// in.
ff::GameObject* BuildSkinRow(ff::World& w) {
    ff::ui::Image* bg = Panel(w, nullptr, "ItemShopSkin", TopCenter({}, {900.f, kShopRowHeight}),
                              kRowPanel, "", 24.f);
    ff::GameObject* row = &bg->gameObject();
    auto* item = row->AddComponent<ItemShopSkin>();
    item->parts = RowParts(w, row, bg);
    // Reads the picture back from the finished buy button, so RowParts has to run first. It also
    // counts on child 0 existing and being an image: giving that button no icon, or putting
    // something in front of it, breaks this chain.
    item->imgBuy = item->parts.btnBuy->transform()
                       .GetChild(0)
                       ->gameObject()
                       .GetComponent<ff::ui::Image>()
                       ->handle<ff::ui::Image>();
    // The gem and advert badges share one spot and are both built active; showing the right one is
    // left to the row's component.
    item->objGem = Panel(w, row, "ObjGem", TopLeft({140.f, -20.f}, {44.f, 44.f}), kGem, "gem", 0.f)
                       ->gameObject()
                       .handle();
    item->objAds =
        Panel(w, row, "ObjAds", TopLeft({140.f, -20.f}, {44.f, 44.f}), kPower, "play", 0.f)
            ->gameObject()
            .handle();
    return row;
}

// Shares the common parts with the skin row, but carries an energy badge where that one has its
// gem and advert marks.
ff::GameObject* BuildPetRow(ff::World& w) {
    ff::ui::Image* bg = Panel(w, nullptr, "ItemShopPet", TopCenter({}, {900.f, kShopRowHeight}),
                              kRowPanel, "", 24.f);
    ff::GameObject* row = &bg->gameObject();
    auto* item = row->AddComponent<ItemShopPet>();
    item->parts = RowParts(w, row, bg);
    ff::ui::Image* badge =
        Panel(w, row, "BgEnergy", TopLeft({140.f, -24.f}, {200.f, 80.f}), kPanel, "", 20.f);
    item->bgEnergy = badge->gameObject().handle();
    // Inside the 200 wide badge the icon covers 8 to 60 and the amount 66 to 196.
    Panel(w, &badge->gameObject(), "IconEnergy", TopLeft({8.f, -14.f}, {52.f, 52.f}), kEnergy,
          "energy", 0.f);
    item->txtEnergy =
        Label(w, &badge->gameObject(), "TxtEnergy", TopLeft({66.f, 0.f}, {130.f, 80.f}), "", 38.f,
              kWhite, true, ff::ui::TextAlignment::MiddleLeft)
            ->handle<ff::ui::Text>();
    return row;
}

// The page keeps only the address of this template, so it has to be static; a local one would be
// gone before the first row is built.
const ff::Template& SkinRow() {
    static const ff::Template kRow{"ItemShopSkin", BuildSkinRow};
    return kRow;
}
const ff::Template& PetRow() {
    static const ff::Template kRow{"ItemShopPet", BuildPetRow};
    return kRow;
}

// A tab: child 0 is the selected look, child 1 the other.
ff::ui::Button* Tab(ff::World& w, ff::GameObject* parent, const std::string& name,
                    const Place& place, const char* caption) {
    // With neither icon nor caption the button starts without children, which makes the look
    // created first child 0 and the next one child 1. The order of the two panels below therefore
    // matters. Each look carries its own caption, because hiding a look hides everything under it.
    ff::ui::Button* tab = ButtonWith(w, parent, name, place, kClear, "", "");
    ff::GameObject* t = &tab->gameObject();
    ff::GameObject* on = &Panel(w, t, name + "On", Fill(), kBlue, "button", 24.f)->gameObject();
    ff::GameObject* off =
        &Panel(w, t, name + "Off", Fill(), kQuietButton, "button", 24.f)->gameObject();
    Label(w, on, name + "TextOn", Fill(), caption, 44.f);
    Label(w, off, name + "TextOff", Fill(), caption, 44.f);
    return tab;
}

// A page tab: grey, with its selected look as child 0 under the caption.
ff::ui::Button* PageTab(ff::World& w, ff::GameObject* parent, const std::string& name,
                        const Place& place, const char* caption) {
    ff::ui::Button* tab = ButtonWith(w, parent, name, place, kQuietButton, "", caption, 44.f);
    ff::GameObject* on =
        &Panel(w, &tab->gameObject(), name + "On", Fill(), kBlue, "button", 24.f)->gameObject();
    // The button's caption already exists as a child, so the look is moved to the front of the
    // list. That gives it index 0 and draws it beneath the caption instead of over it.
    on->transform().SetSiblingIndex(0);
    return tab;
}

// The width equals one cell, so the rows stack in a single column.
ff::GameObject* ListUnder(ff::World& w, ff::GameObject* page, const std::string& name, float top) {
    ff::GameObject* list = Node(w, page, name, TopCenter({0.f, top}, {900.f, 0.f}));
    auto* layout = list->AddComponent<ff::ui::ListLayout>();
    layout->cellSize = {900.f, kShopRowHeight};
    layout->spacing = {12.f, 12.f};
    return list;
}

ff::GameObject* BuildSkinPage(ff::World& w, ff::GameObject* panel) {
    ff::GameObject* page = Node(w, panel, "PageSkin", Fill());
    auto* skin = page->AddComponent<ShopSkin>();
    const char* captions[] = {"Top", "Bottom", "Hair"};
    const char* names[] = {"BtnSlotTop", "BtnSlotBot", "BtnSlotHair"};
    // The offsets come out at -300, 0 and 300. Tabs 280 wide leave 20 between neighbours. The
    // index doubles as the slot number passed to OpenShop, so names, captions and slots must stay
    // in the same order.
    for (int i = 0; i < 3; ++i) {
        ff::ui::Button* tab = Tab(
            w, page, names[i],
            TopCenter({(static_cast<float>(i) - 1.f) * 300.f, -150.f}, {280.f, 90.f}), captions[i]);
        skin->listButtonOpen[static_cast<std::size_t>(i)] = tab->gameObject().handle();
        tab->AddListener([h = skin->handle<ShopSkin>(), i] {
            if (h) {
                h->OpenShop(i);
            }
        });
    }
    // The slot tabs end at -150 - 90 = -240, so the list begins 20 below them.
    skin->tfContent = ListUnder(w, page, "ContentSkin", -260.f)->handle();
    skin->rowTemplate = &SkinRow();
    return page;
}

ff::GameObject* BuildPetPage(ff::World& w, ff::GameObject* panel) {
    ff::GameObject* page = Node(w, panel, "PagePet", Fill());
    auto* pets = page->AddComponent<ShopPet>();
    // There are no slot tabs on this page, so the list starts higher, 34 below the page tabs,
    // which end at -126.
    pets->tfContent = ListUnder(w, page, "ContentPet", -160.f)->handle();
    pets->rowTemplate = &PetRow();
    return page;
}

}  // namespace

// Returns the controller that sits on the canvas. The canvas stays active while the popup beneath
// it is switched on and off.
ShopController* BuildShopPopup(ff::World& w, UIController& ui) {
    // Above the main screen, below the daily tasks and the settings.
    ff::ui::Canvas* canvas = ff::ui::CreateCanvas(w, "CanvasShop");
    canvas->sortOrder = 50;
    ff::GameObject* c = &canvas->gameObject();
    auto* shop = c->AddComponent<ShopController>();
    // The upper part stays clear: the avatar there is the preview.
    ff::GameObject* popup = Node(w, c, "PopupShop", Fill());
    shop->poupShop = popup->handle();
    // Anchored to the bottom edge at full width, so the panel keeps its height of 1180 on taller
    // screens and the extra space goes to the preview.
    ff::ui::Image* panelImg = Panel(
        w, popup, "PanelShop", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 1180.f}},
        kShopPanel, "", 40.f);
    panelImg->raycastTarget = true;
    ff::GameObject* panel = &panelImg->gameObject();
    // The offset of +100 lifts the button above the panel: its 120 height reaches from 100 over
    // the top edge to 20 below it, which keeps it clear of the page tabs starting at -30.
    ButtonWith(w, panel, "BtnCloseShop", TopRight({-24.f, 100.f}, {120.f, 120.f}), kPower, "close",
               "")
        ->AddListener([h = shop->handle<ShopController>()] {
            if (h) {
                h->CloseShop();
            }
        });
    ff::ui::Button* skinTab =
        PageTab(w, panel, "BtnTabSkin", TopCenter({-230.f, -30.f}, {420.f, 96.f}), "Clothes");
    ff::ui::Button* petTab =
        PageTab(w, panel, "BtnTabPet", TopCenter({230.f, -30.f}, {420.f, 96.f}), "Pets");
    ff::GameObject* skinPage = BuildSkinPage(w, panel);
    ff::GameObject* petPage = BuildPetPage(w, panel);
    // Page 0, where the shop keeper opens the shop, is the skin page.
    shop->objTypeShop = {skinPage->handle(), petPage->handle(), skinPage->handle()};
    // The tabs mirror the pages index for index: 0 and 2 both mean clothes, 1 means pets. Code
    // that walks either array meets the clothes entry twice, so the last write to it wins.
    const auto skinTabHandle = skinTab->handle<ff::ui::Button>();
    shop->btnTypeShop = {skinTabHandle, petTab->handle<ff::ui::Button>(), skinTabHandle};
    skinTab->AddListener([h = shop->handle<ShopController>()] {
        if (h) {
            h->OpenShop(ShopController::kPageSkin);
        }
    });
    petTab->AddListener([h = shop->handle<ShopController>()] {
        if (h) {
            h->OpenShop(ShopController::kPagePet);
        }
    });
    // The main screen's shop button is optional. If it is missing or is not a button, the shop is
    // still complete and can be opened through its controller.
    if (ui.btnShop) {
        if (auto* open = ui.btnShop->GetComponent<ff::ui::Button>()) {
            open->AddListener([h = shop->handle<ShopController>()] {
                if (h) {
                    h->OpenShop(0);
                }
            });
        }
    }
    // The pages are hidden along with the popup, so turning on the popup alone would show the tabs
    // over an empty panel; opening the shop has to activate a page too.
    skinPage->SetActive(false);
    petPage->SetActive(false);
    popup->SetActive(false);
    return shop;
}

// As a child of the player the camera keeps the same view wherever the avatar stands or faces. It
// starts inactive, because its high priority would otherwise take the picture during play.
void BuildShopPreview(ff::World& w, ShopController& shop, PlayerController& player) {
    ff::GameObject* cam = w.CreateObject("ShopPreviewCamera", &player.gameObject());
    cam->transform().SetLocalPosition(kPreviewCameraAt);
    cam->transform().SetLocalEulerAngles(kPreviewCameraTurn);
    cam->AddComponent<ff::VirtualCamera>()->priority = kPreviewPriority;
    cam->SetActive(false);
    shop.camPreview = cam->handle();
}

void BuildPets(ff::World& w, PlayerController& player) {
    // The data manager has to exist before this call. Without it the player gets no pets and no
    // ControlPet, so other code must cope with that component being absent.
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    // The follow point hangs on the player and turns with it, while the pets live under a separate
    // root object. They can thus trail behind the point at their own pace instead of being carried
    // along rigidly.
    ff::GameObject* follow = w.CreateObject("PetFollow", &player.gameObject());
    follow->transform().SetLocalPosition(kPetFollow);
    ff::GameObject* array = w.CreateObject("ArrayPet");
    // One model is built per table entry, in table order and before any is chosen; all start
    // hidden. Skipping an entry here would shift the models against the table.
    for (const ItemPet& pet : data->Tables().dataPet) {
        ff::GameObject* model = BuildPetModel(w, pet.objPrefabs, array);
        auto* move = model->AddComponent<BasicPetMovement>();
        move->targetToMove = follow->handle();
        move->targetToLook = player.gameObject().handle();
        model->SetActive(false);
    }
    player.gameObject().AddComponent<ControlPet>()->arrayPet = array->handle();
}

}  // namespace game
