#pragma once
// EventManager: the analytics parameter builders. Stage start and finish, gold spending and
// the exit menu each build a string-keyed parameter set; nothing is sent anywhere (no
// analytics service is attached). The builders return the set they built so a caller (or a
// future sender) can use it; an error while building is caught and logged in debug only.
// Persistent; the newest copy becomes the instance once the data store has answered.
#include <map>
#include <string>
#include <variant>

#include "core/ServiceInterfaces.h"
#include "core/records/DM_track.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

using EventParameter = std::variant<int, std::string>;
using EventParameters = std::map<std::string, EventParameter>;

class EventManager : public engine::Component, public IExitAnalytics {
  public:
    static EventManager* Instance() { return _instance.get(); }

    engine::Ref<DataManager> m_Data;

    EventParameters StageEvent(const DM_mission& _missionData, int _stageLevel,
                               const std::string& _platformName, bool _isStart, int _deliveredCargo);
    EventParameters GoldWastingEvent(const std::string& _placement, int _count);
    EventParameters AndroidExitMenu();
    void ReportExitMenu() override { AndroidExitMenu(); }
    // Does nothing: no analytics service is attached.
    void SendEvent(const std::string& _name, const EventParameters& _parameters) {}

    void Awake() override;

  private:
    inline static engine::Ref<EventManager> _instance;
};

}  // namespace rivertow
