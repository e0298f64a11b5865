// A region background's layer over a long drive: the tiles are laid from the left edge of the
// layer's width, and as the camera runs far in either direction the row re-tiles one tile a
// frame without a gap or an overlap between neighbours and without ever leaving the view bare.
#include "voyage/ParallaxLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameplayRig.h"
#include "voyage/Parallax.h"

using namespace engine;
using namespace rivertow;

namespace {

class ParallaxLayerTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    // A background with one layer of `presets` templates (each 60 units a tile).
    void Build(int presets, Vector3 multiplier = {0.5f, 0, 0}) {
        StartGameplay(11);
        target = GameObject::Create("Camera")->transform();
        GameObject* bg = GameObject::Create("Background");
        parallax = bg->AddComponent<Parallax>();
        GameObject* lg = GameObject::Create("Hills", bg->transform());
        layer = lg->AddComponent<ParallaxLayer>();
        layer->_speedMultiplier = multiplier;
        for (int i = 0; i < presets; ++i) {
            GameObject* t = GameObject::Create("Hill" + std::to_string(i), lg->transform());
            t->transform()->set_localPosition({static_cast<float>(10 * (presets - i)), 0, 0});
            t->AddComponent<SpriteRenderer>()->set_sprite("bg_forest_far_" + std::to_string(i % 2));
            GameObject* deco = GameObject::Create("Tree", t->transform());
            deco->transform()->set_localPosition({3, 1, 0});
            deco->AddComponent<SpriteRenderer>();
        }
        parallax->Init(target, nullptr, nullptr);
        Step(1);
        ASSERT_TRUE(parallax->isInit);
    }
    std::vector<float> tileXs() const {
        std::vector<float> xs;
        for (auto& t : layer->_tileParts) xs.push_back(t->transform()->position().x);
        return xs;
    }
    Transform* target = nullptr;
    Parallax* parallax = nullptr;
    ParallaxLayer* layer = nullptr;
};

TEST_F(ParallaxLayerTest, TilesCycleThePresetsInXOrderFromTheLeftEdge) {
    Build(3);
    const float adv = 60 * 0.999f;
    const auto xs = tileXs();
    ASSERT_EQ(xs.size(), 4u) << "the row stops once x reaches the width / 1.5";
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], -90 + adv * i, 1e-3);
    // The templates were given in falling x: the first tile is the last template.
    EXPECT_EQ(layer->_tileParts[0]->gameObject()->name(), "Hill2_0");
    EXPECT_EQ(layer->_tileParts[3]->Index(), 0);
    for (auto& t : layer->_tileParts) {
        ASSERT_EQ(t->_backgroundObjects.size(), 1u) << "each tile dressed with its decoration";
        EXPECT_EQ(t->_backgroundObjects[0]->transform()->localPosition(), Vector3(3, 1, 0));
    }
}

TEST_F(ParallaxLayerTest, LongDriveBothWaysWrapsWithoutGapOrSeam) {
    Build(2);
    const float adv = 60 * 0.999f, view = 30;
    for (float dir : {1.0f, -1.0f}) {
        for (int f = 0; f < 2500; ++f) {
            const auto before = layer->_tileParts;
            std::vector<float> local;
            for (auto& t : before) local.push_back(t->transform()->localPosition().x);
            target->Translate({dir * 2.5f, 0, 0}, true);
            Step(1);
            int moved = 0;
            for (std::size_t i = 0; i < before.size(); ++i)
                if (std::fabs(before[i]->transform()->localPosition().x - local[i]) > 1e-3f) ++moved;
            ASSERT_LE(moved, 1) << "frame " << f;
            const auto xs = tileXs();
            for (std::size_t i = 1; i < xs.size(); ++i)
                ASSERT_NEAR(xs[i] - xs[i - 1], adv, 1e-2) << "frame " << f;
            const float tx = target->position().x;
            ASSERT_LE(xs.front() - adv / 2, tx - view) << "bare on the left at frame " << f;
            ASSERT_GE(xs.back() + adv / 2, tx + view) << "bare on the right at frame " << f;
        }
    }
    EXPECT_NEAR(target->position().x, 0, 1e-2);
}

TEST_F(ParallaxLayerTest, TheLayerFollowsItsShareOfTheCamera) {
    Build(1, {0.25f, 0, 0});
    ASSERT_EQ(layer->_tileParts.size(), 4u) << "one preset repeats";
    target->Translate({8, 0, 0}, true);
    Step(1);
    EXPECT_NEAR(layer->transform()->position().x, 2, 1e-4);
    // A hidden background stands still.
    parallax->gameObject()->SetActive(false);
    target->Translate({8, 0, 0}, true);
    Step(1);
    EXPECT_NEAR(layer->transform()->position().x, 2, 1e-4);
}

}  // namespace
