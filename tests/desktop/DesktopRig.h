/*
 * Starts a virtual X server as a child process and gives window tests its display name for the
 * commands they launch. Start spawns the server and blocks until a number arrives through a pipe;
 * the destructor stops it, so the object must outlive the programs that draw on it.
 */
#pragma once
// What the window tests share: a private Xvfb display, finding programs on the PATH, scratch
// folders and shell quoting.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace desktoptest {
namespace fs = std::filesystem;

inline std::string quote(const std::string& s) {
    return "'" + s + "'";
}

// The process id keeps test programs running at the same time apart. The folder stays until the
// caller removes it.
inline fs::path scratch(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("rivertow_desktop_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(d);
    return d;
}

// Returns the first executable match in PATH order, or an empty string, which the window tests
// take as a reason to skip.
inline std::string findOnPath(const std::string& exe) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = all.find(':', start);
        const std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && ::access((dir + "/" + exe).c_str(), X_OK) == 0) return dir + "/" + exe;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

// An Xvfb server on a display number it picks itself; it reports the number once it is
// ready to take clients, so nothing here waits on a timer.
class Xvfb {
  public:
    bool Start(const std::string& exe) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{exe,         "-displayfd", fd,        "-screen", "0", "1080x1920x24",
                                      "-nolisten", "tcp",        "-noreset"};
        // These pointers lead into args, so args must not change before the spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The child needs just the pipe's write end, whose number it gets through -displayfd.
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            // Keeps the destructor from signalling or waiting for a process that was not started.
            pid_ = -1;
            return false;
        }
        // The parent's write end is closed by now, so a server that dies early ends the read loop
        // with num empty instead of blocking it.
        std::string num;
        char ch;
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n') num += ch;
        ::close(fds[0]);
        if (num.empty()) return false;
        display_ = ":" + num;
        return true;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int st = 0;
            ::waitpid(pid_, &st, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};
}  // namespace desktoptest
