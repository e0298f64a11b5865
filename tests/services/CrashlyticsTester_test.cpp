// The crash-report tester reports on game time only and never stops the game.
#include "services/CrashlyticsTester.h"

#include "support/WindowsRig.h"

namespace uitest {
namespace {

class CrashlyticsTesterTest : public UiFixture {};

// Counts the captured Error lines that hold the tester's message. It is a substring match, so text
// around the message does not matter.
int Reports() {
    int n = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.level == engine::LogLevel::Error &&
            l.text.find(rivertow::CrashlyticsTester::kMessage) != std::string::npos)
            ++n;
    return n;
}

TEST_F(CrashlyticsTesterTest, ReportsAboutEveryTenSecondsOfGameTime) {
    StartEngine();
    engine::GameObject::Create("Tester")->AddComponent<rivertow::CrashlyticsTester>();
    Seconds(9.9f);
    EXPECT_EQ(Reports(), 0);
    // 9.9 s plus 0.3 s crosses the ten-second mark once.
    Seconds(0.3f);
    EXPECT_EQ(Reports(), 1);
    engine::Time::set_timeScale(0);
    Seconds(30);
    EXPECT_EQ(Reports(), 1) << "game time stopped";
    engine::Time::set_timeScale(1);
    // Another 10.2 s of running time brings exactly one more report; the stopped 30 s add nothing.
    Seconds(10.2f);
    EXPECT_EQ(Reports(), 2);
}

}  // namespace
}  // namespace uitest
