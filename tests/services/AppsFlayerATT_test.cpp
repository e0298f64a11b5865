// The attribution shell starts 2 s of real time late while the main tutorial runs.
#include "services/AppsFlayerATT.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

class AppsFlayerATTTest : public UiFixture {};

TEST_F(AppsFlayerATTTest, DelaysItsStartDuringTheMainTutorial) {
    StartEngine();
    MakeStore([](rivertow::DataManager& d) { d.Tutorial.Branches.resize(1); });  // branch 0 open
    auto* a = engine::GameObject::Create("AF")->AddComponent<rivertow::AppsFlayerATT>();
    engine::Time::set_timeScale(0);
    a->init();
    Seconds(1.9f);
    EXPECT_FALSE(a->isStarted());
    Seconds(0.2f);
    EXPECT_TRUE(a->isStarted());

    engine::Ref<engine::GameObject> second(engine::GameObject::Create("AF2"));
    second->AddComponent<rivertow::AppsFlayerATT>();
    Step();
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace uitest
