/*
 * Builds analytics parameter sets and returns them to the caller. Awake waits for the data store
 * and only then publishes the instance, so a caller that finds an instance also finds m_Data
 * assigned. Each builder catches its own exceptions and answers with an empty set, so a failed
 * event never interrupts play.
 */
#include "services/EventManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/DataManager.h"
#include "core/Utils.h"

namespace rivertow {

namespace {
void BuildError(const char* prefix, const std::exception& e) {
    if (Utils::isDebug) Utils::LogError(std::string(prefix) + e.what());
}
}  // namespace

namespace {
// The constant exists for its initialiser, which installs the lookup at start-up. The lambda reads
// the instance at call time, so it yields null until the data store has answered.
[[maybe_unused]] const bool kExitAnalyticsLookup =
    ServiceLookup<IExitAnalytics>::Install([]() -> IExitAnalytics* { return EventManager::Instance(); });
}  // namespace

void EventManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Ref<EventManager> self(this);
    DataManager::getInstance([self](DataManager* d) {
        EventManager* m = self.get();
        if (!m) return;
        m->m_Data = d;
        _instance = m;
    });
}

// A missing store or unknown cargo is thrown on purpose, so it takes the same path as other
// failures: a debug log and an empty set.
EventParameters EventManager::StageEvent(const DM_mission& _missionData, int _stageLevel,
                                         const std::string& _platformName, bool _isStart,
                                         int _deliveredCargo) {
    try {
        DataManager* d = m_Data.get();
        if (!d) throw std::runtime_error("no data store");
        const DM_cargo* cargo = d->getCargo(_missionData.idCargo);
        if (!cargo) throw std::runtime_error("no cargo " + std::to_string(_missionData.idCargo));
        EventParameters p;
        p["stage_id"] = _stageLevel;
        p["mission_id"] = fmt::format("Stage_{0}_cargo_{1}", _stageLevel, cargo->Name);
        p["platform_name"] = _platformName;
        p["start_stantion_id"] = _missionData.StartStantionID;
        p["end_stantion_id"] = _missionData.EndStantionID;
        float progress = 0;
        // ProgressRequest is what remains of DefaultRequest, and this delivery is added on top.
        // With 100 requested, 60 remaining and 20 delivered, (20 + 100 - 60) / 100 gives 0.6, sent
        // as "60%". A zero request skips the division and reports "0%".
        if (_missionData.DefaultRequest != 0)
            progress = static_cast<float>(_deliveredCargo + _missionData.DefaultRequest -
                                          _missionData.ProgressRequest) /
                       static_cast<float>(_missionData.DefaultRequest);
        // Clamped first, so a delivery larger than the remainder still reads 100%.
        progress = engine::Mathf::Clamp01(progress) * 100.0f;
        // Seven significant digits, as the float texts of the analytics always read ("60%").
        p["mission_progress"] = fmt::format("{:.7g}%", progress);
        p["mission_state"] = std::string(_isStart ? "Start" : "Finish");
        return p;
    } catch (const std::exception& e) {
        BuildError("Stage event error: ", e);
        return {};
    }
}

EventParameters EventManager::GoldWastingEvent(const std::string& _placement, int _count) {
    try {
        EventParameters p;
        p["placement"] = _placement;
        p["count"] = _count;
        return p;
    } catch (const std::exception& e) {
        BuildError("Gold wasting event error: ", e);
        return {};
    }
}

EventParameters EventManager::AndroidExitMenu() {
    try {
        EventParameters p;
        p["scene"] = engine::SceneManager::GetActiveScene().name;
        return p;
    } catch (const std::exception& e) {
        BuildError("Android exit menu event error: ", e);
        return {};
    }
}

REGISTER_COMPONENT(EventManager) {
    t.method("AndroidExitMenu", &EventManager::AndroidExitMenu);
}

}  // namespace rivertow
