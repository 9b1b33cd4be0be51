/*
 * Works the shop through its named buttons in a small world and checks what that leaves in the
 * save, in the rows and in the pets shown. Values that matter at start-up go into PlayerprefSave
 * before Build, which makes the player, the pets and the popup and then fetches the shop
 * controller. A test then opens a page, lets a frame pass and presses; Press runs a further frame
 * itself so that the rows can follow. PlayerprefSave is static state, so purchases are read back
 * from there and not from the shop.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/EventDispatcher.h"
#include "game/level/ShopPopup.h"
#include "game/meta/BasicPetMovement.h"
#include "game/meta/ControlPet.h"
#include "game/meta/ItemShopPet.h"
#include "game/meta/ItemShopSkin.h"
#include "game/meta/ShopController.h"
#include "game/player/PlayerController.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::PlayerprefSave;
using game::TypeSkin;

// Top 0 for an advert, top 1 for 50 gems; two pets of 30 and 80 gems bringing 7 and 9 energy.
game::GameTables ShopTables() {
    game::GameTables t = fftest::WorldTables(60, {0, 9, 20});
    t.dataSkinUI.SkinTop = {{"tee", TypeSkin::Top, 0}, {"tank", TypeSkin::Top, 50}};
    t.dataSkinUI.SkinBot = {{"shorts", TypeSkin::Bot, 0}};
    t.dataSkinUI.SkinHair = {{"buzz", TypeSkin::Hair, 0}};
    t.dataPet = {{"pup", {"pup", {0.8f, 0.5f, 0.3f}, {1.f, 0.9f, 0.8f}}, 7.f, 30},
                 {"kitten", {"kitten"}, 9.f, 80}};
    // The two tops as the first two body models wear them: one colour, the trim by model.
    for (const glm::vec3 trim : {glm::vec3(0.9f), glm::vec3(0.8f, 0.5f, 0.2f)}) {
        game::DataSkin tops;
        // The outer loop is the body model and this one the item id, in the same order as SkinTop.
        // dataBody[1].objPrefabs[1] is therefore the red top (0.9, 0.2, 0.3) with the trim (0.8,
        // 0.5, 0.2). All the pieces share one name, so the colours alone tell them apart.
        for (const glm::vec3 main : {glm::vec3(0.2f, 0.4f, 0.8f), glm::vec3(0.9f, 0.2f, 0.3f)}) {
            tops.objPrefabs.push_back({"top", "tee", "plain", {"Chest"}, main, trim, 0.5f});
        }
        t.dataBody.push_back(tops);
    }
    return t;
}

class Shop : public fftest::WorldFixture {
  protected:
    Shop() : WorldFixture(ShopTables()) {}
    // Call it once the save holds what the test starts from, because the objects made here come up
    // with the stored gems, pets and skins. The shop pointer is null until it returns.
    void Build() {
        BuildScene([&] {
            world->CreateObject("Singleton - EventDispatcher")
                ->AddComponent<game::EventDispatcher>();
            // The player comes before the pets and the shop preview, since both builders take it
            // by reference. The game manager is given its handle inside the same build step.
            ff::GameObject* body = world->CreateObject("Player");
            player = body->AddComponent<game::PlayerController>();
            gm->playerController = player->handle<game::PlayerController>();
            game::BuildPets(*world, *player);
            game::BuildShopPreview(*world, *game::BuildShopPopup(*world, *ui), *player);
        });
        Frames(1);
        shop = game::ShopController::instance;
    }
    // Returns whether the click landed on a button of that name. The frame runs either way, so a
    // test that looks at rows or pets afterwards sees them one frame after the click.
    bool Press(const std::string& name) {
        const bool pressed = ff::ui::ClickButton(*world, name);
        Frames(1);
        return pressed;
    }
    // A row swaps between buy, select and selected buttons, so finding one by name tells which
    // state the row is in.
    bool Shown(const std::string& name) const {
        return ff::ui::FindButton(*world, name) != nullptr;
    }
    // Gives the index of the first active child of ArrayPet, which is the pet's id in dataPet, or
    // -1 when none is active.
    int ShownPet() const {
        const auto& pets = world->Find("ArrayPet")->transform().children();
        for (std::size_t i = 0; i < pets.size(); ++i) {
            if (pets[i]->gameObject().activeSelf()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    game::PlayerController* player = nullptr;
    game::ShopController* shop = nullptr;
};

TEST_F(Shop, ASkinCostsItsExactPriceOnceAndAnAdvertSkinNeverTakesGems) {
    // The balance equals the price of top 1, so a wrong charge in either direction would not leave
    // 0.
    PlayerprefSave::SetGem(50);
    Build();
    LoadAds();
    shop->OpenShop(game::ShopController::kPageSkin);
    Frames(1);
    EXPECT_TRUE(Shown("BtnSelectedTop0")) << "the first-run top is owned and worn";
    ASSERT_TRUE(Press("BtnBuyTop1"));
    EXPECT_EQ(PlayerprefSave::Gem(), 0) << "exactly the price";
    EXPECT_EQ(PlayerprefSave::GetStatusSkin(1, TypeSkin::Top), 1);
    EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(TypeSkin::Top), 0) << "buying does not wear";
    EXPECT_FALSE(Shown("BtnBuyTop1")) << "a second press finds no buy button";

    ASSERT_TRUE(Press("BtnSelectTop1"));
    EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(TypeSkin::Top), 1);
    EXPECT_TRUE(Shown("BtnSelectTop0")) << "the formerly worn row is owned, not worn";
    EXPECT_TRUE(Shown("BtnSelectedTop1"));

    // The bottoms' advert skin: its badge and picture say so, and it takes no gems.
    PlayerprefSave::SetStatusSkin(0, TypeSkin::Bot, 0);
    ASSERT_TRUE(Press("BtnSlotBot"));
    auto* row = ff::ui::FindButton(*world, "BtnBuyBot0")
                    ->gameObject()
                    .GetComponentInParent<game::ItemShopSkin>();
    EXPECT_TRUE(row->objAds->activeSelf());
    EXPECT_FALSE(row->objGem->activeSelf());
    EXPECT_EQ(row->imgBuy->sprite, row->sprAds);
    // The balance is still 0 from the top bought above, so this purchase can go through only if it
    // asks for no gems.
    ASSERT_TRUE(Press("BtnBuyBot0"));
    // The skin is granted for an advert, not on the press itself, so a second of world time passes
    // before the save is checked.
    fftest::Advance(*world, 1.f);
    EXPECT_EQ(PlayerprefSave::GetStatusSkin(0, TypeSkin::Bot), 1);
    EXPECT_EQ(PlayerprefSave::Gem(), 0);
}

// A row's picture takes the item's colours: a top those of the piece the avatar's current body
// would wear (the trim changes with the body), a pet its own.
TEST_F(Shop, RowsArePaintedInTheirItemsColours) {
    Build();
    // The body model is set by hand before the page opens. Model 1 picks the second trim, (0.8,
    // 0.5, 0.2); with model 0 the accent would be the pale 0.9 one.
    player->idModelPlayer = 1;
    shop->OpenShop(game::ShopController::kPageSkin);
    Frames(1);
    // Climbs from a button to the row that holds it and returns the picture's main colour and
    // accent. The button has to be on the open page, as the lookup result is used directly.
    auto iconOf = [&](const std::string& button) {
        const auto* row = ff::ui::FindButton(*world, button)
                              ->gameObject()
                              .GetComponentInParent<game::ItemShopSkin>();
        return std::pair{row->parts.imgIcon->color, row->parts.imgIcon->accent};
    };
    EXPECT_EQ(iconOf("BtnBuyTop1"),
              std::pair(glm::vec4(0.9f, 0.2f, 0.3f, 1.f), glm::vec4(0.8f, 0.5f, 0.2f, 1.f)));
    shop->OpenShop(game::ShopController::kPagePet);
    Frames(1);
    const auto* pet = ff::ui::FindButton(*world, "BtnBuyPet0")
                          ->gameObject()
                          .GetComponentInParent<game::ItemShopPet>();
    EXPECT_EQ(pet->parts.imgIcon->color, glm::vec4(0.8f, 0.5f, 0.3f, 1.f));
    EXPECT_EQ(pet->parts.imgIcon->accent, glm::vec4(1.f, 0.9f, 0.8f, 1.f));
}

TEST_F(Shop, TooFewGemsSayNotEnoughAndChangeNothing) {
    // One gem short of the 30 that pet 0 costs, the closest balance that must still be refused.
    PlayerprefSave::SetGem(29);
    Build();
    shop->OpenShop(game::ShopController::kPagePet);
    Frames(1);
    ASSERT_TRUE(Press("BtnBuyPet0"));
    EXPECT_EQ(Toast(), "Not enough gem!");
    EXPECT_EQ(PlayerprefSave::Gem(), 29);
    EXPECT_EQ(PlayerprefSave::GetStatusPet(0), 0);
}

TEST_F(Shop, AStoredPetOutsideTheCatalogueShowsNoneAndPaysNothing) {
    // The catalogue holds ids 0 and 1, so a stored 7 points past its end.
    PlayerprefSave::SetIdPetCurrent(7);
    Build();
    EXPECT_EQ(ShownPet(), -1);
    const float start = PlayerprefSave::Energy();
    // Just over the 60 s after which a worn pet would have paid, so unchanged energy means that no
    // payment came.
    fftest::Advance(*world, 61.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start);
}

TEST_F(Shop, APetIsWornTakenOffAndATryOnEndsWithTheShop) {
    PlayerprefSave::SetGem(30);
    Build();
    EXPECT_EQ(ShownPet(), -1) << "no pet worn, none shown";
    shop->OpenShop(game::ShopController::kPagePet);
    Frames(1);
    ASSERT_TRUE(Press("BtnBuyPet0"));
    EXPECT_EQ(PlayerprefSave::Gem(), 0);
    ASSERT_TRUE(Press("BtnSelectPet0"));
    EXPECT_EQ(PlayerprefSave::IdPetCurrent(), 0);
    EXPECT_EQ(ShownPet(), 0);
    // Pet 1 costs 80 gems and the balance is 0 by now, so trying on needs neither ownership nor
    // money.
    ASSERT_TRUE(Press("BtnTrialPet1"));
    EXPECT_EQ(ShownPet(), 1);
    const ff::GameObject* preview = world->Find("ShopPreviewCamera");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->activeSelf()) << "the avatar is framed while the shop is open";
    // The camera's forward and the direction to the player are compared by their dot product.
    // Above 0.9 the angle between them is less than about 26 degrees.
    const glm::vec3 toAvatar =
        glm::normalize(player->transform().position() - preview->transform().position());
    EXPECT_GT(glm::dot(preview->transform().forward(), toAvatar), 0.9f);
    ASSERT_TRUE(Press("BtnCloseShop"));
    EXPECT_EQ(ShownPet(), 0) << "the worn pet is back";
    EXPECT_FALSE(preview->activeSelf());

    shop->OpenShop(game::ShopController::kPagePet);
    Frames(1);
    ASSERT_TRUE(Press("BtnSelectedPet0"));
    EXPECT_EQ(PlayerprefSave::IdPetCurrent(), -1);
    EXPECT_EQ(ShownPet(), -1);
}

// The worn pet brings its 7 energy 60 s after it was set up and every 60 s after; a pet only
// tried on brings nothing.
TEST_F(Shop, OnlyTheWornPetBringsItsEnergyEverySixtySeconds) {
    // Pet 0 is stored as owned and worn before Build, so the test needs no purchase.
    PlayerprefSave::SetStatusPet(0, 1);
    PlayerprefSave::SetIdPetCurrent(0);
    Build();
    // The try-on of pet 1 is opened and closed before the energy is noted. Had it taken over the
    // payment, the later gain would be 9 and not 7.
    player->gameObject().GetComponent<game::ControlPet>()->TrialPet(1);
    Frames(1);
    player->gameObject().GetComponent<game::ControlPet>()->CloseTrialPet();
    const float start = PlayerprefSave::Energy();
    // The checks fall at about 59 s, 62 s and 122 s: short of the first payment, just past it, and
    // past the second at 120 s but well before a third.
    fftest::Advance(*world, 59.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start);
    fftest::Advance(*world, 3.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start + 7.f);
    fftest::Advance(*world, 60.f);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), start + 14.f);
}

}  // namespace
