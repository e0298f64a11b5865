// The older chain backgrounds: a chain of template parts grown to its part count and wrapped
// around a target that jumps far in one frame, and the simpler layers that move against it.
#include "voyage/Parallax_general.h"

#include <gtest/gtest.h>

#include "support/GameplayRig.h"
#include "voyage/NParallax_general.h"

using namespace engine;
using namespace rivertow;

namespace {

class OlderLayersTest : public rigs::RigTest<voyagescene::GameplayRig> {
  protected:
    void SetUp() override { StartGameplay(51); }
    Transform* target = nullptr;
};

// The layer's multiplier is zero, so it never follows the target. Whatever keeps parts near the
// target has to come from moving the parts themselves.
TEST_F(OlderLayersTest, ChainOfThreeGrowsToTenAndWrapsAFarJumpAtOnce) {
    target = GameObject::Create("Target")->transform();
    GameObject* root = GameObject::Create("Old");
    root->AddComponent<Parallax_general>()->Target = target;
    GameObject* lg = GameObject::Create("Layer", root->transform());
    auto* layer = lg->AddComponent<Parallax_layer>();
    layer->MoveMultiplayer = {0, 0, 0};  // the layer stands still: the chain must wrap
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create("Part" + std::to_string(i), lg->transform());
        auto* p = part->AddComponent<Parallax_part>();
        GameObject* l = GameObject::Create("L", part->transform());
        GameObject* r = GameObject::Create("R", part->transform());
        // The connectors at -6 and 6 make each part 12 wide, the figure behind the width check and
        // the spacing checks below.
        l->transform()->set_localPosition({-6, 0, 0});
        r->transform()->set_localPosition({6, 0, 0});
        p->leftConnector = l->transform();
        p->RightConnector = r->transform();
    }
    Step(1);
    ASSERT_EQ(layer->parts.size(), 10u);
    // With ten parts, index 4 is the lower of the two middle ones.
    EXPECT_EQ(layer->MiddlePart, 4);
    EXPECT_FLOAT_EQ(layer->parts[0]->Width, 12);
    // Seven copies cycling through the templates: 0, 1, 2, 0, 1, 2, 0.
    int copies[3] = {0, 0, 0};
    for (auto& p : layer->parts)
        for (int k = 0; k < 3; ++k)
            copies[k] += p->gameObject()->name() == "Part" + std::to_string(k) + "(Clone)";
    EXPECT_EQ(copies[0], 3);
    EXPECT_EQ(copies[1], 2);
    EXPECT_EQ(copies[2], 2);
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(
            layer->parts[i]->transform()->position().x - layer->parts[i - 1]->transform()->position().x, 12,
            1e-3);

    // The jump is about 417 part widths. Wrapping a single part per frame would leave the chain
    // far behind, so one Step must move it the whole way and keep the spacing of 12.
    target->set_position({5000, 0, 0});
    Step(1);
    const float mid = layer->parts[layer->MiddlePart]->transform()->position().x;
    EXPECT_LE(std::fabs(5000 - mid), 12.0f) << "the chain caught up with the target in one frame";
    for (int i = 1; i < 10; ++i)
        EXPECT_NEAR(
            layer->parts[i]->transform()->position().x - layer->parts[i - 1]->transform()->position().x, 12,
            1e-3);
}

TEST_F(OlderLayersTest, LayersMoveAgainstTheTargetAndAChainWithoutPartsSaysSo) {
    target = GameObject::Create("Target")->transform();
    target->set_position({10, 0, 0});
    GameObject* root = GameObject::Create("N");
    auto* gen = root->AddComponent<NParallax_general>();
    auto* layer = GameObject::Create("L", root->transform())->AddComponent<NParallax_layer>();
    layer->Speed = {0.5f, 0, 0};
    gen->Target = target;
    gen->layers = {layer};
    // This frame runs with the target at 10, which becomes the starting point. The later move to
    // 14 is then a change of 4, giving -0.5 * 4 = -2. Measured from the origin it would be -7.
    Step(1);
    target->set_position({14, 0, 0});
    Step(1);
    EXPECT_NEAR(layer->transform()->position().x, -2, 1e-4);

    // This chain's layer has no Parallax_part children, so there is nothing to copy.
    GameObject* empty = GameObject::Create("Empty");
    empty->AddComponent<Parallax_general>()->Target = target;
    GameObject::Create("Bare", empty->transform())->AddComponent<Parallax_layer>();
    Step(2);
    bool said = false;
    // The name and the Error level must be on the same log line, so an error about something else
    // does not count.
    for (const auto& l : Log::Captured())
        said |= l.text.find("Bare") != std::string::npos && l.level == LogLevel::Error;
    EXPECT_TRUE(said);
}

}  // namespace
