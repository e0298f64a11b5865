// The map's stage number: the staged station's next stage, following its completions, hidden
// past stage 10.
#include "ui/StageInfo.h"

#include "core/DataManager.h"
#include "support/WindowsRig.h"

namespace uitest {
namespace {

class StageInfoTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        StartEngine();
        data = MakeShippedStore();
        auto* go = engine::GameObject::Create("Stage");
        // Kept inactive so that each test can prepare the station before activation draws the
        // number.
        go->SetActive(false);
        info = go->AddComponent<rivertow::StageInfo>();
        info->StageMapText =
            engine::GameObject::Create("Number", go->transform())->AddComponent<engine::Text>();
    }
    rivertow::DataManager* data = nullptr;
    rivertow::StageInfo* info = nullptr;
};

TEST_F(StageInfoTest, ShowsTheNextStageAndFollowsCompletions) {
    rivertow::DM_stantion* station = data->getStantion(data->id_stantion_aes);
    ASSERT_NE(station, nullptr);
    // Two levels at least, so that currentLevel 1 below is still a valid index.
    ASSERT_GE(station->levels.size(), 2u);
    station->currentLevel = 0;
    info->gameObject()->SetActive(true);
    EXPECT_EQ(info->StageMapText->text(), "1");
    // Levels count from 0 and the label from 1, so level 1 reads "2". The level is set by hand,
    // and StageComplete makes the label follow without a new activation.
    station->currentLevel = 1;
    station->StageComplete();
    EXPECT_EQ(info->StageMapText->text(), "2");
    EXPECT_TRUE(info->gameObject()->activeSelf());
}

TEST_F(StageInfoTest, PastTheTenthStageTheNumberIsHidden) {
    info->gameObject()->SetActive(true);
    // Called directly, so no station with that many levels is needed. 10 is the last number shown;
    // 11 is still written to the text, but its object is switched off.
    info->DrawNameToMap(10);
    EXPECT_TRUE(info->gameObject()->activeSelf());
    info->DrawNameToMap(11);
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_EQ(info->StageMapText->text(), "11");
}

}  // namespace
}  // namespace uitest
