/*
 * Forwards vibration requests to one replaceable service held in a single state shared by the
 * process. Each call locks that state's mutex and holds it through the service call, so a service
 * must not call back into Vibration. Requests pass through ensureInit first, then are recorded,
 * then reach the service.
 */
#include "platform/Vibration.h"

#include <mutex>
#include <stdexcept>

#include "platform/Log.h"

namespace engine {
namespace {

// The desktop has no motor: a request is a debug log line.
class DesktopVibration final : public VibrationService {
  public:
    void Init() override { Log::Debug("Vibration: desktop stand-in ready"); }
    void Vibrate(int ms, int amplitude) override {
        Log::Debug(fmt::format("Vibration: {} ms at amplitude {}", ms, amplitude));
    }
    void Tick() override { Log::Debug("Vibration: tick"); }
};

struct State {
    std::mutex mu;
    std::unique_ptr<VibrationService> service = std::make_unique<DesktopVibration>();
    bool initialised = false;
    std::string failure;
    std::vector<VibrationCall> recorded;
};

State& state() {
    static State s;
    return s;
}

// Called with the lock held.
void ensureInit(State& s) {
    // Checked before the initialised flag, so a failure set after a successful start still stops
    // later requests.
    if (!s.failure.empty()) throw std::runtime_error(s.failure);
    if (s.initialised) return;
    s.service->Init();
    // Set only after Init returns: if it throws, the next request tries again.
    s.initialised = true;
}

}  // namespace

void Vibration::Init() {
    State& s = state();
    std::lock_guard lock(s.mu);
    ensureInit(s);
}

bool Vibration::IsInitialised() {
    State& s = state();
    std::lock_guard lock(s.mu);
    return s.initialised;
}

void Vibration::Vibrate(int ms, int amplitude) {
    // With the default of -1, amplitudes -1 and 1 to 255 pass, while -2, 0 and 256 are refused.
    // This runs before ensureInit, so a refused request neither starts the service nor throws the
    // set failure.
    if (ms <= 0 || amplitude == 0 || amplitude < kDefaultAmplitude || amplitude > 255) {
        Log::Warningf(
            "Vibration: refused {} ms at amplitude {} (length must be positive, amplitude 1 to 255)", ms,
            amplitude);
        return;
    }
    State& s = state();
    std::lock_guard lock(s.mu);
    ensureInit(s);
    s.recorded.push_back({VibrationCall::Kind::OneShot, ms, amplitude});
    s.service->Vibrate(ms, amplitude);
}

void Vibration::Tick() {
    State& s = state();
    std::lock_guard lock(s.mu);
    ensureInit(s);
    s.recorded.push_back({VibrationCall::Kind::Tick, 0, 0});
    s.service->Tick();
}

std::vector<VibrationCall> Vibration::Recorded() {
    State& s = state();
    std::lock_guard lock(s.mu);
    return s.recorded;
}

void Vibration::ClearRecorded() {
    State& s = state();
    std::lock_guard lock(s.mu);
    s.recorded.clear();
}

void Vibration::SetService(std::unique_ptr<VibrationService> service) {
    State& s = state();
    std::lock_guard lock(s.mu);
    s.service = service ? std::move(service) : std::make_unique<DesktopVibration>();
    // Makes the next request run Init on the new service; the recorded calls and any failure
    // message stay.
    s.initialised = false;
}

void Vibration::FailWith(const std::string& message) {
    State& s = state();
    std::lock_guard lock(s.mu);
    s.failure = message;
}

}  // namespace engine
