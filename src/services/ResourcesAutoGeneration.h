#pragma once
// ResourcesAutoGeneration: refills the energy bank over time while the game runs. Time is
// measured between the dates a web server puts in its answers, never by the device clock:
// every cycle reads the server's date, pays the energy earned since the date saved in the
// player record and saves the new date. The same read is the game's connectivity check (the
// yard's GO and the energy bubble listen to it). One object for the process, kept across
// scenes; one routine on the main thread, the request itself on a worker (see platform/Http.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/ServiceInterfaces.h"
#include "core/records/DM_types.h"
#include "platform/Http.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

// One resource the process pays over time (scene data). Only the Energy entry is used.
struct GeneratedResource {
    BankType Type = BankType::Energy;
    float Value = 0;            // earned and not yet paid; carries fractions between cycles
    float ValuePerSecond = 0;   // per second of server time
    float GenerationLimit = 0;  // nothing is earned while the bank holds this much

    void Reflect(engine::FieldVisitor& v);
};

class ResourcesAutoGeneration : public engine::Component, public IConnectivity {
  public:
    static ResourcesAutoGeneration* Instance() { return _instance.get(); }

    engine::Event<bool> Action_InternetUpdateState;  // after every answer: a date was read
    float m_GenerationTick = 60;                     // real seconds between cycles
    float m_RetryDelay = 5;                          // real seconds between failed reads
    std::string m_Server = "https://www.google.com/";
    std::vector<GeneratedResource> m_Resources;
    engine::Ref<DataManager> m_Data;
    DateTime m_CurrentTime;  // the server date of the latest read (UTC)
    bool m_IsConnected = false;
    bool m_IsFirstLaunch = true;

    // IConnectivity
    bool IsInternetConnected() const override { return m_IsConnected; }
    bool HasServerStatus() const override { return answered_; }
    engine::Event<bool>& InternetUpdateStateEvent() override { return Action_InternetUpdateState; }

    // True once, for the first question, when the last read found no date and the main
    // tutorial is not running. Every call clears the flag.
    bool IsShowFirstLaunch();
    // _generated clamped to 0 .. (m_MaxValue - _currentValue).
    static float ClampGeneratedResource(float _generated, float _currentValue, float m_MaxValue);
    // The HTTP date form "ddd, dd MMM yyyy HH:mm:ss GMT" (exactly), as a UTC date.
    static std::optional<DateTime> ParseServerDate(const std::string& text);

    // One cycle's pay from the date just read (exposed for tests).
    void ApplyGeneration();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Generation();
    engine::Routine FetchServerDate();
    GeneratedResource* energyEntry();
    void answer(const engine::HttpResponse& r);

    inline static engine::Ref<ResourcesAutoGeneration> _instance;
    engine::Coroutine routine_;
    std::shared_ptr<engine::HttpCall> call_;
    bool fetching_ = false;
    bool answered_ = false;
};

}  // namespace rivertow
