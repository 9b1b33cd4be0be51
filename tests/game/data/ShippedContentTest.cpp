/*
 * Checks that the tables shipped with the game hold together as content, beyond what the loader
 * demands of single fields. They are loaded once for the whole suite and then only read. The tests
 * look for a smooth climb in power and cost, maps in order, clothes and icons that can be told
 * apart, prices that offer a choice, and faces that suit their names.
 */
#include "engine/render/UiRenderer.h"
#include "game/core/ContentPaths.h"
#include "game/data/TableLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace game {
namespace {

// The tables belong to the suite, not to a single test, so a test must not change them or keep a
// reference past the suite.
class ShippedContentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ = new GameTables(LoadGameTables(ContentPath("tables")));
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // Valid between SetUpTestSuite and TearDownTestSuite; the pointer is null outside them.
    static const GameTables& tables() { return *tables_; }

  private:
    static GameTables* tables_;
};

GameTables* ShippedContentTest::tables_ = nullptr;

TEST_F(ShippedContentTest, PowerTableClimbsSmoothly) {
    const auto& rows = tables().dataGame.Exercise;
    ASSERT_GE(rows.size(), 1000u);
    // Power must equal the row index plus 1. Energy has to rise with each row, while size and
    // camera distance may stay level but not drop.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Power, static_cast<float>(i + 1)) << "row " << i;
        if (i > 0) {
            EXPECT_GT(rows[i].Energy, rows[i - 1].Energy) << "row " << i;
            EXPECT_GE(rows[i].Size, rows[i - 1].Size) << "row " << i;
            EXPECT_GE(rows[i].DistanceCam, rows[i - 1].DistanceCam) << "row " << i;
        }
    }
    EXPECT_GE(rows.front().Energy, 10.f);
    EXPECT_LT(rows.front().Energy, 100.f);
    EXPECT_GE(rows.back().Energy, 1e6f);
    EXPECT_EQ(rows.front().Size, 1.f);
    EXPECT_NEAR(rows.back().Size, 3.f, 0.5f);

    // The first-run 2000 energy buys a first session of training.
    float energy = 2000.f;
    int repetitions = 0;
    // Plays the purchase through: each repetition pays the price of the current row and moves to
    // the next. With prices that start at 10 or more and rise, 2000 energy runs out within 200
    // rows, well inside the table. A count of 15 to 30 means an average price of roughly 67 to
    // 133.
    while (energy >= rows[repetitions].Energy) {
        energy -= rows[repetitions].Energy;
        ++repetitions;
    }
    EXPECT_GE(repetitions, 15);
    EXPECT_LE(repetitions, 30);
}

TEST_F(ShippedContentTest, EveryBodyModelHasABandOfLevels) {
    std::set<int> models;
    for (const DataUpgrade& row : tables().dataGame.Exercise) {
        models.insert(row.IdBody);
    }
    // Checks that each of the five models appears and no other does. The loader refuses a model id
    // that falls from one row to the next, so each model then covers one unbroken run of levels.
    EXPECT_EQ(models, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(ShippedContentTest, ThreeMapsOpenInOrder) {
    const auto& maps = tables().dataMap;
    ASSERT_EQ(maps.size(), 3u);
    // The first map is open from level 0. Map ids in the IO rows count from 1, while rows in
    // dataMap count from 0.
    EXPECT_EQ(maps[0].levelpowerNeed, 0);
    EXPECT_LT(maps[1].levelpowerNeed, maps[2].levelpowerNeed);
    EXPECT_EQ(maps[1].mapUnlock, "Map2");
    std::set<int> ioMaps;
    for (const DataIO& io : tables().dataGame.IO) {
        ioMaps.insert(io.IdMap);
    }
    EXPECT_EQ(ioMaps, (std::set<int>{1, 2, 3}));
}

// Within a body model the pieces of a slot differ; across models the same skin keeps its cut
// and colour but is not a copy.
TEST_F(ShippedContentTest, ClothingLooksDistinct) {
    for (TypeSkin type : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
        const auto& table = tables().SkinTable(type);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(kBodyModelCount));
        for (std::size_t model = 0; model < table.size(); ++model) {
            const auto& pieces = table[model].objPrefabs;
            EXPECT_GE(pieces.size(), 4u);
            // The colour is split into its three numbers because a set needs an ordering and glm
            // vectors have none.
            std::set<std::tuple<std::string, std::string, float, float, float>> looks;
            for (const SkinPiece& piece : pieces) {
                looks.insert({piece.shape, piece.pattern, piece.colorMain.x, piece.colorMain.y,
                              piece.colorMain.z});
            }
            // Two pieces with the same look would collapse into one and make the set smaller than
            // the list.
            EXPECT_EQ(looks.size(), pieces.size()) << TypeSkinName(type) << " model " << model;
            if (model == 0) {
                continue;
            }
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                // Piece k must be the same skin in each model's list. Models are compared with
                // their direct neighbour, so two models further apart may share a trim colour.
                const SkinPiece& before = table[model - 1].objPrefabs[k];
                EXPECT_EQ(pieces[k].shape, before.shape);
                EXPECT_NE(pieces[k].colorTrim, before.colorTrim);
            }
        }
    }
}

TEST_F(ShippedContentTest, ShopSellsForGemsAndForAdverts) {
    for (TypeSkin type : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
        const auto& items = tables().dataSkinUI.Items(type);
        // Starter and advert skins both have price 0, so they are counted together. The rest cost
        // gems, and at least two of those must exist per slot.
        const auto free = std::count_if(items.begin(), items.end(),
                                        [](const ItemSkinUI& item) { return item.price == 0; });
        EXPECT_GE(free, 2) << TypeSkinName(type);  // the starter and at least one advert skin
        EXPECT_GE(items.size() - static_cast<std::size_t>(free), 2u) << TypeSkinName(type);
    }
    const auto& pets = tables().dataPet;
    ASSERT_GE(pets.size(), 6u);
    for (std::size_t i = 1; i < pets.size(); ++i) {
        // A dearer pet must also give more, strictly, so two pets cannot tie on either value.
        EXPECT_GT(pets[i].price, pets[i - 1].price);
        EXPECT_GT(pets[i].enrergy, pets[i - 1].enrergy);
    }
}

// Every row of the shop names a picture the UI's painter draws, none shared.
TEST_F(ShippedContentTest, EveryShopRowHasAPictureOfItsOwn) {
    // Shared by skins and pets, so an icon may not be repeated between the two either. It holds
    // sprites rather than names, so two different names that lead to the same picture also fail.
    std::set<ff::UiSprite> seen;
    auto check = [&](const std::string& icon) {
        const ff::UiSprite sprite = ff::SpriteFromName(icon);
        EXPECT_NE(sprite, ff::UiSprite::Plain) << icon << " would be a blank square";
        EXPECT_TRUE(seen.insert(sprite).second) << icon << " shares its picture";
    };
    for (TypeSkin type : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
        for (const ItemSkinUI& item : tables().dataSkinUI.Items(type)) {
            check(item.icon);
        }
    }
    for (const ItemPet& pet : tables().dataPet) {
        check(pet.icon);
    }
}

TEST_F(ShippedContentTest, NamesAndFaces) {
    EXPECT_GE(tables().fakeName.fakeName.size(), 60u);
    std::set<std::string> names;
    for (const dataFakeName& entry : tables().fakeName.fakeName) {
        names.insert(entry.Name);
    }
    // Equal sizes mean no name occurs twice.
    EXPECT_EQ(names.size(), tables().fakeName.fakeName.size());

    const auto& faces = tables().dataEmoji;
    // Must stop the test when it fails, because the face constants below index straight into the
    // list.
    ASSERT_GE(faces.size(), 10u);
    EXPECT_EQ(faces[kFaceNeutral].name, "neutral");
    EXPECT_GT(faces[kFaceWinning].mouthCurve, 0.5f);
    EXPECT_LT(faces[kFaceDefeated].mouthCurve, 0.f);
    EXPECT_GT(faces[kFaceExhausted].sweat, 0.5f);
    EXPECT_GT(faces[kFaceFired].browTilt, 0.5f);
}

}  // namespace
}  // namespace game
