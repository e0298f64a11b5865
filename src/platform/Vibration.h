#pragma once
// The phone's vibration motor. Game code calls the static Vibration facade; behind it sits a
// VibrationService: on Android the system vibrator, on the desktop and in tests a stand-in
// that logs at debug level and records every request for tests to read.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VibrationService {
  public:
    virtual ~VibrationService() = default;
    virtual void Init() {}
    // One vibration of `ms` milliseconds at `amplitude` (1 to 255, or -1 for the device's
    // default strength).
    virtual void Vibrate(int ms, int amplitude) = 0;
    // The system's short "tick" effect.
    virtual void Tick() = 0;
};

struct VibrationCall {
    enum class Kind { OneShot, Tick };
    Kind kind = Kind::OneShot;
    int ms = 0;
    int amplitude = 0;
    bool operator==(const VibrationCall&) const = default;
};

struct Vibration {
    static constexpr int kDefaultAmplitude = -1;

    // Prepares the service; later calls do nothing. Vibrate and Tick initialise on first use.
    static void Init();
    static bool IsInitialised();

    // A length of 0 or less, or an amplitude outside 1..255 (other than -1), is refused with
    // a warning and nothing vibrates.
    static void Vibrate(int ms, int amplitude);
    static void Tick();

    // Every request that reached the service, oldest first (kept whatever the service is).
    static std::vector<VibrationCall> Recorded();
    static void ClearRecorded();

    // Installs the platform's service (null: the desktop stand-in); it is initialised anew.
    static void SetService(std::unique_ptr<VibrationService> service);
    // Test double: while `message` is not empty every request throws std::runtime_error with
    // it, as a failing platform service would.
    static void FailWith(const std::string& message);
};

}  // namespace engine
