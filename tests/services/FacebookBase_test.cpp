// The social network shell: one persistent copy, the advertiser flag, and game time stopped
// while the service would cover the game.
#include "services/FacebookBase.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

class FacebookBaseTest : public UiFixture {};

TEST_F(FacebookBaseTest, OneCopyAndTheCoverRule) {
    StartEngine();
    auto* first = engine::GameObject::Create("FB")->AddComponent<rivertow::FacebookBase>();
    first->MyAwake();
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("FB2"));
    second->AddComponent<rivertow::FacebookBase>()->MyAwake();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(rivertow::FacebookBase::instance(), first);
    first->setAdvertiser(true);
    EXPECT_TRUE(first->att);
    first->isGameShown(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    first->isGameShown(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace uitest
