/*
 * Checks the conversion of text to hex codes, then the component that logs such a line when it
 * starts, run beside a frame counter on the same object. Debugging must be switched on before the
 * frames run, and is switched off again because the flag is shared by the whole process.
 */
#include "core/UnicodeList.h"

#include <gtest/gtest.h>

#include "core/Utils.h"
#include "core/test.h"
#include "platform/Log.h"

namespace {

using rivertow::UnicodeList;

TEST(UnicodeList, BytesAsFourHexDigits) {
    const struct {
        const char* text;
        const char* codes;
    } cases[] = {{"T", "0054"}, {"The", "0054 0068 0065"}, {"a z.", "0061 0020 007A 002E"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(UnicodeList::HexCodes(c.text), c.codes) << c.text;
}

// The line goes to the debug log only, once, when the component starts; the debug counter
// beside it counts frames from its start.
TEST(UnicodeList, WritesItsLineOnceWhileDebuggingAndTheCounterCountsFrames) {
    engine::Engine eng;
    engine::Log::StartCapture();
    rivertow::Utils::isDebug = true;
    auto* go = engine::GameObject::Create("Debug");
    go->AddComponent<UnicodeList>();
    auto* counter = go->AddComponent<rivertow::test>();
    // Starting both from 7 shows that the counter resets them itself.
    counter->a = counter->b = 7;
    for (int i = 0; i < 5; ++i) eng.Frame(0.02f);
    rivertow::Utils::isDebug = false;
    int lines = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.text.find("0054 0068 0065 0020 0070") != std::string::npos) ++lines;
    engine::Log::StopCapture();
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(counter->b, 0);
    // Five frames ran; the range leaves open whether the starting frame is counted.
    EXPECT_GE(counter->a, 4);
    EXPECT_LE(counter->a, 5);
}

}  // namespace
