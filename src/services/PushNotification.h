#pragma once
// PushNotification: plans the game's local notifications: designer messages once a day at a
// random hour, and reminders tied to the player's timers (rents ending, the shop's video-panel
// timer, the port's attempts reset and its fuel generation, the no-adverts offer). Everything
// is re-planned when the scheduler starts and when the player returns after a pause that left
// a reminder; every re-plan cancels the earlier notifications first.
//
// The scheduler starts by itself: once the data store has loaded it asks for the notification
// permission and starts when that request has been answered. Nothing is sent without the
// permission. Persistent; once started, a second copy destroys itself.
//
// Times: "now" comes from `clock` (the wall clock's local time unless a test sets another).
// Times that would fall in the night are moved to the morning on their own date: before
// 07:00 to 07:00 that day, from 22:00 to 07:00 the next day. A designer message whose hour has
// already passed today is planned for tomorrow.
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"

namespace rivertow {

class DataManager;

struct PushMessage {
    std::string Title;  // localisation terms, translated when sent
    std::string Text;
    int DelayHours = 0;  // the hour of the day from which the message may come
    std::string IntentData;
    void Reflect(engine::FieldVisitor& v);
};

// The player's timers the reminders follow, as the store holds them.
struct PushTimers {
    std::vector<DateTime> RentEnds;  // in rent list order, each already shortened by its videos
    DateTime AdsTimer;
    DateTime LastTimeOfReset;
    DateTime StartTimerFuel;
    int CountStartFuel = 0;
    bool NoAds = false;
    // Reads them from the store.
    static PushTimers From(const DataManager& data);
};

class PushNotification : public engine::Component {
  public:
    static PushNotification* Instance() { return _instance.get(); }

    bool ResetAllPush = true;
    bool isEnabled = true;
    std::string ChannelID = "rivertow_default";
    std::vector<PushMessage> messages;
    PushMessage RentMessage;
    engine::NotificationChannel channel;
    engine::Ref<DataManager> _data;
    bool m_IsExitPushSended = false;

    // The scheduler's clock (local time); tests set their own.
    std::function<DateTime()> clock = [] { return DateTime::Now(); };

    engine::Routine RequestNotificationPermission();
    void Init();
    void RegisterPush(const std::string& _Title, const std::string& _Text, DateTime _date);
    void RegisterPushes();
    static DateTime ClampPushTime(DateTime _timeToPush, int _maxHour = 22, int _minHour = 7);
    // The emoji codes of the texts (":ship:", ":coin:", ...) as their Unicode sequences.
    static std::string ReplaceEmoji(std::string text);
    // The notification service's clock value of a local date-time.
    static std::int64_t ToUtcMicros(DateTime local);
    bool isStarted() const { return started_; }

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

  private:
    bool permissionAllowed() const;
    inline static engine::Ref<PushNotification> _instance;
    bool started_ = false;
    bool asking_ = false;
};

}  // namespace rivertow
