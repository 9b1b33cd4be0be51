/*
 * Builds the body models by id and checks their proportions, skeleton, attachment points and
 * hand-held weights. Sizes are taken from the mesh renderers in the built hierarchy, so the tests
 * judge what is actually there and not a table of numbers. Build steps one frame before handing a
 * model over, since a model's shapes appear once it has been active for a frame.
 */
#include "ArtFixture.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BodyModel.h"
#include "game/art/BodyPose.h"
#include "game/data/DataGame.h"
#include "game/data/DataSkin.h"
#include "game/player/BodyConfig.h"

#include <glm/common.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace fftest {
namespace {

// Half the width but the full height, both measured from the origin. The zero defaults let the
// first model be compared with an empty extent.
struct Extent {
    float halfWidth = 0.f;
    float height = 0.f;
};

// How far the model's shapes reach sideways and up, in model space (the model root sits at
// the origin unrotated), judged from each shape's centre and size.
Extent Measure(ff::GameObject& model) {
    std::vector<ff::MeshRenderer*> parts;
    model.GetComponentsInChildren(parts);
    Extent e;
    for (ff::MeshRenderer* r : parts) {
        const glm::vec3 at = r->transform().position();
        // Half the shape's scale is added to its centre: one at x = -0.4 that is 0.2 wide reaches
        // 0.4 + 0.1 = 0.5. Rotation is not taken into account, so the reach of a tilted shape is
        // an estimate.
        const glm::vec3 half = r->transform().lossyScale() * 0.5f;
        e.halfWidth = std::max(e.halfWidth, std::abs(at.x) + half.x);
        e.height = std::max(e.height, at.y + half.y);
    }
    return e;
}

// Width of the shapes hung on one bone.
float WidthOn(ff::GameObject& model, std::string_view bone) {
    // The result of FindDeep is used unchecked, so the bone has to exist in the model.
    ff::GameObject& b = model.transform().FindDeep(bone)->gameObject();
    float w = 0.f;
    // Only direct children with a renderer count. Child bones are passed over, so the upper arm's
    // width does not include the forearm's, and a bone without a shape of its own gives 0.
    for (ff::Transform* child : b.transform().children()) {
        if (child->gameObject().GetComponent<ff::MeshRenderer>() != nullptr) {
            w = std::max(w, child->lossyScale().x);
        }
    }
    return w;
}

class BodyModels : public ArtTest {
  protected:
    ff::GameObject* Build(int id) {
        // No parent is passed, which leaves the root at the origin as Measure requires.
        ff::GameObject* model = game::BuildBodyModel(world, id, nullptr);
        Frames(1);
        return model;
    }
};

TEST_F(BodyModels, EachFormIsBroaderAndThickerThanTheOneBefore) {
    Extent last;
    float lastArm = 0.f;
    float lastTaper = 0.f;
    for (int id = 0; id < game::kBodyModelCount; ++id) {
        ff::GameObject* model = Build(id);
        const Extent e = Measure(*model);
        const float arm = WidthOn(*model, "UpperArm.R");
        // As a ratio this rises only when the chest widens faster than the waist: 0.6 over 0.4 is
        // 1.5, and 0.8 over 0.5 is 1.6.
        const float taper = WidthOn(*model, "Chest") / WidthOn(*model, "Spine");
        // The span has to grow by more than 8 percent at each step, so a model reaching 0.50 must
        // be followed by one reaching past 0.54.
        EXPECT_GT(e.halfWidth, last.halfWidth * 1.08f) << "model " << id << " span";
        EXPECT_GT(e.height, last.height) << "model " << id << " height";
        EXPECT_GT(arm, lastArm) << "model " << id << " arm";
        EXPECT_GT(taper, lastTaper) << "model " << id << " chest to waist";
        last = e;
        lastArm = arm;
        lastTaper = taper;
        world.Destroy(model);
    }
    EXPECT_GT(last.halfWidth, 1.f) << "the last form is huge";
}

TEST_F(BodyModels, EveryFormHasTheWholeSkeletonAndItsPoints) {
    for (int id = 0; id < game::kBodyModelCount; ++id) {
        SCOPED_TRACE("model " + std::to_string(id));
        ff::GameObject* model = Build(id);
        EXPECT_EQ(model->name(), "Model" + std::to_string(id));
        for (std::string_view bone : game::kBodyBones) {
            ff::Transform* found = model->transform().FindDeep(bone);
            ASSERT_NE(found, nullptr) << bone;
        }
        auto* config = model->GetComponent<game::BodyConfig>();
        ASSERT_NE(config, nullptr);
        ASSERT_EQ(config->posEff.size(), 2u);
        // Entry 0 belongs to the left hand and entry 1 to the right; code that indexes posEff
        // depends on this order.
        EXPECT_TRUE(
            config->posEff[0]->transform().IsChildOf(model->transform().FindDeep("Hand.L")));
        EXPECT_TRUE(
            config->posEff[1]->transform().IsChildOf(model->transform().FindDeep("Hand.R")));
        ASSERT_TRUE(config->posWeight);
        // Asserted, not just expected, because the loop below fetches children 0 to 5 by index.
        ASSERT_EQ(config->posWeight->transform().childCount(), 6);
        for (int w = 0; w < 6; ++w) {
            const ff::GameObject& weight = config->posWeight->transform().GetChild(w)->gameObject();
            EXPECT_EQ(weight.name(), "Weight" + std::to_string(w));
            EXPECT_FALSE(weight.activeSelf()) << "weights start put away";
        }
        EXPECT_TRUE(config->posHead && config->posMiddle && config->posUI && config->face);
        EXPECT_TRUE(config->fxFirePunch && !config->fxFirePunch->activeSelf());
        EXPECT_GT(config->posUI->transform().position().y, Measure(*model).height)
            << "the name tag floats over the head";
        world.Destroy(model);
    }
}

TEST_F(BodyModels, AHiddenFormGetsItsShapesWhenFirstShown) {
    ff::GameObject* model = nullptr;
    // The model is switched off inside the same Build callback that creates it, so no frame passes
    // while it is active.
    world.Build([&] {
        model = game::BuildBodyModel(world, 3, nullptr);
        model->SetActive(false);
    });
    Frames(1);
    std::vector<ff::MeshRenderer*> parts;
    // The flag is the same in both searches, so the two counts differ only by what was added after
    // the model was shown.
    model->GetComponentsInChildren(parts, true);
    const std::size_t hidden = parts.size();
    model->SetActive(true);
    Frames(1);
    parts.clear();
    model->GetComponentsInChildren(parts, true);
    EXPECT_GT(parts.size(), hidden + 40);
}

TEST_F(BodyModels, AShownWeightSitsInTheHands) {
    ff::GameObject* model = Build(2);
    auto* config = model->GetComponent<game::BodyConfig>();
    // One weight of each kind: 0 is a pair with a grip per hand, 4 is a single bar.
    for (int w : {0, 4}) {
        ff::GameObject& weight = config->posWeight->transform().GetChild(w)->gameObject();
        weight.SetActive(true);
        // Positions are read after a frame with the weight active, so it has had the chance to
        // move to the hands.
        Frames(1);
        const glm::vec3 left = model->transform().FindDeep("Hand.L")->position();
        const glm::vec3 right = model->transform().FindDeep("Hand.R")->position();
        if (w == 0) {
            // A pair: one dumbbell in each fist.
            const glm::vec3 l = weight.transform().Find("Grip.L")->position();
            const glm::vec3 r = weight.transform().Find("Grip.R")->position();
            EXPECT_LT(glm::distance(l, left), 0.2f);
            EXPECT_LT(glm::distance(r, right), 0.2f);
        } else {
            // A bar: across both hands.
            const glm::vec3 bar = weight.transform().Find("Bar")->position();
            // The bar is compared with the midpoint of the hands: with hands at x = -0.4 and x =
            // 0.4 it should lie near x = 0.
            EXPECT_LT(glm::distance(bar, 0.5f * (left + right)), 0.2f);
        }
        // Put away again so that the next weight is tested alone.
        weight.SetActive(false);
    }
}

}  // namespace
}  // namespace fftest
