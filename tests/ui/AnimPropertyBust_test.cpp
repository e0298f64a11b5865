// The boost marker's loop: built once, paused by a disable and played on from the same place by
// the next enable.
#include "ui/AnimPropertyBust.h"

#include "platform/ui/Image.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class BustEffectTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
    }
};

// One leg of the loop takes 1 second: half is played before the disable and half after the enable,
// which brings the arrow to 20, and one more second takes it back to 0.
TEST_F(BustEffectTest, ADisablePausesTheLoopAndTheNextEnablePlaysOn) {
    auto* go = engine::GameObject::Create("Bust");
    go->SetActive(false);
    auto* fx = go->AddComponent<rivertow::AnimPropertyBust>();
    auto* arrow = engine::GameObject::Create("Arrow", go->transform());
    fx->_arrowUpMove = arrow;
    fx->_arrowUpFade = arrow->AddComponent<engine::Image>();
    // The picture starts fully transparent, so its alpha runs from 0 to 1 while the arrow moves
    // from 0 to 20. That is why alpha can be compared with y / 20: at a height of 10 it is 0.5.
    fx->_arrowUpFade->set_color({1, 1, 1, 0});
    fx->_moveY = 20;
    fx->_timeAnim = 1;
    go->SetActive(true);
    Seconds(0.5f);
    const float y = arrow->transform()->localPosition().y;
    const float a = fx->_arrowUpFade->color().a;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 20);
    EXPECT_NEAR(a, y / 20, 0.01f) << "fade and move share one eased clock";

    go->SetActive(false);
    Seconds(2);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(arrow->transform()->localPosition().y, y) << "held where it was";
    Seconds(0.5f);
    EXPECT_NEAR(arrow->transform()->localPosition().y, 20, 0.05f) << "then on to the offset";
    Seconds(1);
    EXPECT_NEAR(arrow->transform()->localPosition().y, 0, 0.05f) << "and back: it loops back and forth";
}

}  // namespace
}  // namespace uitest
