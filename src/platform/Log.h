#pragma once
// One logging sink for the whole program: console, a log file in the save folder, and an
// in-memory capture that tests read.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {

void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
inline void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}

template <class... A>
void Infof(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warningf(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Errorf(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Console level; the file and the capture always take everything at or above Debug.
void SetLevel(LogLevel level);
LogLevel ParseLevel(std::string_view name, LogLevel fallback);
// Adds a log file (e.g. "<save dir>/rivertow.log"), rotated at maxBytes with keptFiles older
// files kept beside it ("rivertow.1.log" the newest of them). Safe to call more than once.
inline constexpr std::size_t kLogFileBytes = 4u << 20;
inline constexpr std::size_t kLogFilesKept = 3;
void OpenFile(const std::string& path, std::size_t maxBytes = kLogFileBytes,
              std::size_t keptFiles = kLogFilesKept);
// Closes the log file (tests).
void CloseFile();
// Console output off (tests keep the console quiet).
void SetConsole(bool on);

// In-memory capture for tests.
void StartCapture();
void StopCapture();
std::vector<LogLine> Captured();
void ClearCaptured();
// True when a captured line at `level` or above contains `needle`.
bool CapturedContains(std::string_view needle, LogLevel atLeast = LogLevel::Debug);

}  // namespace Log
}  // namespace engine
