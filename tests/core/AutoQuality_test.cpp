/*
 * Checks how AutoQuality maps a memory size in megabytes to a quality level through its list of
 * bands, and that the level is applied when the object becomes active.
 */
#include "core/AutoQuality.h"

#include <gtest/gtest.h>

#include "platform/QualitySettings.h"

namespace {

using rivertow::AutoQuality;

TEST(AutoQuality, BandIncludesItsLowerBoundAndExcludesItsUpper) {
    AutoQuality q;
    q.Qualitys = {{{0, 2}, 0}, {{2, 4}, 1}, {{4, 8}, 3}};
    // Band limits count units of 1024 MB: 2047 is still in {0, 2}, 2048 opens {2, 4}, and 8192
    // lies past the last band and gives 0.
    const std::pair<int, int> cases[] = {{0, 0}, {2047, 0}, {2048, 1}, {4095, 1}, {4096, 3}, {8192, 0}};
    for (auto [mb, level] : cases) EXPECT_EQ(q.LevelFor(mb), level) << mb;
    AutoQuality none;
    EXPECT_EQ(none.LevelFor(4096), 0);
}

TEST(AutoQuality, SetsThePlatformLevelAtCreation) {
    engine::Engine eng;
    engine::QualitySettings::SetQualityLevel(0);
    engine::GameObject* go = engine::GameObject::Create("Quality");
    go->SetActive(false);
    auto* q = go->AddComponent<AutoQuality>();
    q->Qualitys = {{{0, 100000}, 2}};
    go->SetActive(true);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

}  // namespace
