// The exit confirmation belongs to the Android build (the Linux builds stand in for it):
// elsewhere it switches itself off.
#include "ui/ExitWindow.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

class ExitWindowTest : public UiFixture {};

TEST_F(ExitWindowTest, OffOutsideAndroid) {
    rivertow::ExitWindow::isAndroidLike = false;
    StartEngine();
    MakeStore();
    auto* go = engine::GameObject::Create("ExitWindow");
    auto* w = go->AddComponent<rivertow::ExitWindow>();
    w->m_Container = engine::GameObject::Create("Container", go->transform());
    Step();
    EXPECT_FALSE(go->activeSelf());
    engine::Time::set_timeScale(0);
    w->CloseButtonClick();
    EXPECT_FALSE(w->m_Container->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(w->OnBackKey()) << "a switched-off window takes no back key";
    rivertow::ExitWindow::isAndroidLike = true;
}

}  // namespace
}  // namespace uitest
