// The age panel stops game time while shown.
#include "services/AgePanel.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

// Shows and closes an age panel on bare objects and checks that its visibility and the time scale
// change together: 0 while it is shown, 1 again after closing.
class AgePanelTest : public UiFixture {};

TEST_F(AgePanelTest, StopsGameTimeWhileShown) {
    StartEngine();
    auto* p = engine::GameObject::Create("Age")->AddComponent<rivertow::AgePanel>();
    p->Panel = engine::GameObject::Create("Panel");
    p->Panel->SetActive(false);
    p->ShowPanel();
    EXPECT_TRUE(p->Panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    p->closePanel();
    EXPECT_FALSE(p->Panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace uitest
