/*
 * Sends each log line to up to three places: a capture list in memory, a coloured console on
 * stderr and a rotating file. Write does this under one mutex, which the spdlog loggers depend on
 * because they are the single-threaded kind. The level set here filters the console alone; capture
 * and file take every line. The console logger is made at the first line that needs it, the file
 * logger by OpenFile.
 */
#include "platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine::Log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::string filePath;
    bool consoleOn = true;
    LogLevel level = LogLevel::Info;
    bool capture = false;
    std::vector<LogLine> captured;
    std::mutex mu;
};

State& state() {
    static State s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::off;
    }
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mu);
    if (s.capture) s.captured.push_back({level, std::string(text)});
    if (s.consoleOn && level >= s.level) {
        if (!s.console) {
            s.console = spdlog::stderr_color_st("rivertow-console");
            s.console->set_pattern("%^[%L]%$ %v");
            s.console->set_level(spdlog::level::trace);
        }
        // The text goes in as an argument, not as the format, so braces in a message are printed
        // as they are.
        s.console->log(toSpd(level), "{}", text);
    }
    if (s.file) {
        s.file->log(toSpd(level), "{}", text);
        // Warnings and errors are flushed at once, so they leave the process's buffer even if it
        // dies soon after.
        if (level >= LogLevel::Warning) s.file->flush();
    }
}

void SetLevel(LogLevel level) {
    state().level = level;
}

// Names match exactly and in lower case: "warn" gives Warning, while "WARN" gives the fallback.
LogLevel ParseLevel(std::string_view name, LogLevel fallback) {
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning" || name == "warn") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    if (name == "off") return LogLevel::Off;
    return fallback;
}

void OpenFile(const std::string& path, std::size_t maxBytes, std::size_t keptFiles) {
    State& s = state();
    std::lock_guard lock(s.mu);
    // Opening the path already in use keeps the current logger, whatever the size and count passed
    // this time.
    if (s.filePath == path) return;
    try {
        s.file.reset();
        // spdlog refuses a second logger under a registered name, so the old one is dropped before
        // the new one is made.
        spdlog::drop("rivertow-file");
        // The file grows to maxBytes, then becomes rivertow.1.log (the older ones move up one)
        // and a new one starts: the log never takes more than (keptFiles + 1) * maxBytes.
        s.file = spdlog::rotating_logger_st("rivertow-file", path, std::max<std::size_t>(maxBytes, 1024),
                                            keptFiles);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
        s.file->set_level(spdlog::level::trace);
        s.filePath = path;
    } catch (const std::exception& e) {
        s.file.reset();
        // With the path cleared, a later call with the same path tries again instead of returning
        // early.
        s.filePath.clear();
        // Write would lock s.mu a second time, so the message goes straight to the console logger,
        // if one exists by now.
        if (s.console) s.console->error("Log: cannot open log file {}: {}", path, e.what());
    }
}

void CloseFile() {
    State& s = state();
    std::lock_guard lock(s.mu);
    if (s.file) s.file->flush();
    s.file.reset();
    spdlog::drop("rivertow-file");
    s.filePath.clear();
}

void SetConsole(bool on) {
    state().consoleOn = on;
}

void StartCapture() {
    std::lock_guard lock(state().mu);
    state().capture = true;
    state().captured.clear();
}
// Lines captured so far stay readable until ClearCaptured or the next StartCapture.
void StopCapture() {
    std::lock_guard lock(state().mu);
    state().capture = false;
}
std::vector<LogLine> Captured() {
    std::lock_guard lock(state().mu);
    return state().captured;
}
void ClearCaptured() {
    std::lock_guard lock(state().mu);
    state().captured.clear();
}
bool CapturedContains(std::string_view needle, LogLevel atLeast) {
    std::lock_guard lock(state().mu);
    for (const auto& l : state().captured)
        if (l.level >= atLeast && l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine::Log
