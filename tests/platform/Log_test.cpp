#include "platform/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A long run's log never grows past its bound: the file rotates at its size, a fixed number
// of older files is kept, and the newest lines are always in the file itself.
TEST(LogTest, LogFileRotatesAtItsSizeAndKeepsABoundedNumberOfOldFiles) {
    const fs::path dir = fs::temp_directory_path() / ("rivertow-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetConsole(false);
    engine::Log::OpenFile((dir / "rivertow.log").string(), 4096, 2);
    const std::string filler(100, 'x');
    for (int i = 0; i < 1000; ++i) engine::Log::Infof("line {} {}", i, filler);
    engine::Log::CloseFile();
    engine::Log::SetConsole(true);

    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++files;
        total += e.file_size();
        EXPECT_LE(e.file_size(), 4096u + 200u) << e.path();
    }
    EXPECT_EQ(files, 3);  // the file and two older ones
    EXPECT_LE(total, 3u * (4096u + 200u));
    EXPECT_TRUE(fs::exists(dir / "rivertow.1.log"));
    EXPECT_TRUE(fs::exists(dir / "rivertow.2.log"));
    EXPECT_NE(readAll(dir / "rivertow.log").find("line 999 "), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
