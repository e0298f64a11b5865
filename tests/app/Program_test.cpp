// Runs the real program headless, as CI and bots do.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test builds a command line, lets runProgram start the real binary in a child process, and
// judges it by exit status and captured text alone. Standard output and error arrive merged in one
// string, so a check can look for a message in either. By default a run starts from an emptied
// save folder; a test that needs two linked starts passes keepSave on the first, and the following
// run picks the folder up. Tests that feed scripted input write a temporary JSON file first and
// delete it once the run has ended.
struct RunResult {
    int status = -1;
    std::string output;
};

// `keepSave`: the save folder stays for the next run, which then starts from it.
RunResult runProgram(const std::string& args, bool keepSave = false) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // saves.
    fs::path save = fs::temp_directory_path() / ("rivertow-test-" + std::to_string(::getpid()));
    // Remembers across calls whether the previous run asked to keep its folder. With keepSave on
    // run 1 and not on run 2, run 2 skips the wipe here, starts from run 1's save and deletes it
    // afterwards.
    static bool kept = false;
    if (!kept) fs::remove_all(save);
    kept = keepSave;
    std::string cmd = std::string(RIVERTOW_BIN) + " --headless --data " RIVERTOW_DATA_DIR " --save-dir " +
                      save.string() + " " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    // A log line longer than the buffer arrives in several pieces, which the appending joins
    // again.
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // Waits for the program to end, so the folder is removed only after its last write. The value
    // is a wait status, which is 0 only for a normal exit with code 0.
    r.status = ::pclose(p);
    if (!keepSave) fs::remove_all(save);
    return r;
}

TEST(Program, HeadlessRunBootsTheFirstSceneAndExitsCleanly) {
    RunResult r = runProgram("--frames 300");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("stopped after 300 frames"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[E]"), std::string::npos) << r.output;
}

// A new player's first start opens the map, where the main tutorial begins.
TEST(Program, HeadlessBootOfANewPlayerReachesTheMap) {
    RunResult r = runProgram("--seconds 10");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Loader: Map is ready"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Loader: Menu is ready"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[E]"), std::string::npos) << r.output;
}

TEST(Program, DemoScenesStillRunByName) {
    RunResult r = runProgram("--scene Boot --frames 200");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("DemoBoot: \"Demo\" is active"), std::string::npos) << r.output;
}

TEST(Program, TwoRunsWithTheSameSeedLogTheSame) {
    RunResult a = runProgram("--frames 600 --seed 7");
    RunResult b = runProgram("--frames 600 --seed 7");
    EXPECT_EQ(a.status, 0);
    // Compares the whole log, so anything that varies between runs, such as a printed clock time,
    // would break this. Both runs start without a save and use the same folder path.
    EXPECT_EQ(a.output, b.output);
}

std::string writeScript(const std::string& name, const std::string& json) {
    namespace fs = std::filesystem;
    fs::path p = fs::temp_directory_path() / ("rivertow-script-" + std::to_string(::getpid()) + "-" + name);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program opens the file.
    std::ofstream(p) << json;
    return p.string();
}

// Scripted input reaches the game: the first run taps the tutorial's first slide away (the
// construction button) and ends. The next start counts the main tutorial as begun and opens the
// menu instead of the map.
TEST(Program, AfterAScriptedTapBeganTheTutorialTheNextStartOpensTheMenu) {
    const std::string first =
        writeScript("first.json", R"({"events": [{"frame": 1000, "click": [940, 420]}]})");
    // The tap comes at frame 1000 and the run lasts 1100, which leaves about 100 frames for the
    // game to react and save.
    RunResult a = runProgram("--frames 1100 --script " + first, /*keepSave=*/true);
    std::filesystem::remove(first);
    EXPECT_EQ(a.status, 0) << a.output;
    ASSERT_NE(a.output.find("Loader: Map is ready"), std::string::npos) << a.output;

    RunResult r = runProgram("--frames 1000");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Loader: Menu is ready"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Loader: Map is ready"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[E]"), std::string::npos) << r.output;
}

TEST(Program, MalformedScriptStopsTheRunBeforeItStarts) {
    // Valid JSON with wrong contents: a word for the frame number and one coordinate instead of
    // two.
    const std::string script = writeScript("bad.json", R"({"events": [{"frame": "soon", "click": [1]}]})");
    RunResult r = runProgram("--frames 10 --script " + script);
    std::filesystem::remove(script);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("bad.json"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
}

TEST(Program, BadOptionIsRefused) {
    RunResult r = runProgram("--frames notanumber");
    EXPECT_NE(r.status, 0);
}

// Values the run cannot use are refused before it starts, naming the option.
TEST(Program, UnusableOptionValuesAreRefusedNamingTheOption) {
    struct Case {
        const char* args;
        const char* needle;
    };
    const Case cases[] = {
        {"--fixed-dt 0", "--fixed-dt"},         {"--fixed-dt -0.01", "--fixed-dt"},
        {"--fixed-dt nan", "--fixed-dt"},       {"--fixed-dt 1e9", "--fixed-dt"},
        {"--log-level verbose", "--log-level"}, {"--frames -5", "--frames"},
        {"--window 99999999999x2", "--window"},
    };
    for (const Case& c : cases) {
        // The added frame limit ends the run quickly should a bad value be accepted. For "--frames
        // -5" it gives the option twice, so the first value has to be refused even though a usable
        // one follows.
        RunResult r = runProgram(std::string(c.args) + " --frames 10");
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.needle), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(r.output.find("running headless"), std::string::npos) << c.args;
    }
}

TEST(Program, BrokenScriptIsNamedAsTheScriptsFault) {
    const std::string script = writeScript("broken.json", "{not json");
    RunResult r = runProgram("--frames 10 --script " + script);
    std::filesystem::remove(script);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("InputScript: " + script + " is not valid JSON"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("SceneLoader"), std::string::npos) << r.output;
}

}  // namespace
