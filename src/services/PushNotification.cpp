/*
 * Plans the local notifications from the player's saved timers. Awake waits for the data store and
 * asks for permission; Init then takes the instance slot and, if ResetAllPush is set, runs
 * RegisterPushes. Pausing the game adds short reminders, and coming back after the exit reminder
 * rebuilds the whole plan. Messages all pass through RegisterPush, which checks the enabled flag
 * and the permission each time.
 */
#include "services/PushNotification.h"

#include <utility>

#include "core/DataManager.h"
#include "core/Utils.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "services/AppLovinBase.h"

namespace rivertow {

namespace {
constexpr const char* kNoAdsOffer = "noads_pack_kettlow";

// Code and sequence, in the order they are replaced.
const std::pair<const char*, const char*> kEmoji[] = {
    {":joystick:", "\U0001F3AE"},    {":ship:", "\u26F5\uFE0F"},
    {":gift:", "\U0001F381"},        {":sec:", "\u23F1"},
    {":build:", "\U0001F3D7"},       {":cry:", "\U0001F622"},
    {":aes:", "\U0001F3ED"},         {":money:", "\U0001F4B5"},
    {":anchor:", "\u2693"},          {":capitan:", "\U0001F468\U0001F3FB\u200D\u2708\uFE0F"},
    {":coin:", "\U0001FA99"},        {":fuel:", "\u26FD"},
    {":full_energy:", "\U0001F50B"}, {":low_energy:", "\U0001FAAB"},
    {":lightning:", "\u26A1"},       {":earth:", "\U0001F30F"},
    {":star:", "\U0001F31F"},        {":fire:", "\U0001F525"},
};
}  // namespace

void PushMessage::Reflect(engine::FieldVisitor& v) {
    v.field("Title", Title)
        .field("Text", Text)
        .field("DelayHours", DelayHours)
        .field("IntentData", IntentData);
}

// Takes a snapshot of the values that planning reads. A rent ending at 18:00 with ReducedHours 2
// is entered as 16:00; the ends keep the order of Rents.
PushTimers PushTimers::From(const DataManager& d) {
    PushTimers t;
    for (const DM_rent& r : d.Rents)
        // Videos shorten a rent by whole hours: it can be collected that much earlier.
        t.RentEnds.push_back(r.Data_end.AddHours(-static_cast<double>(r.ReducedHours)));
    t.AdsTimer = d.player.AdsTimer;
    t.LastTimeOfReset = d.player.LastTimeOfReset;
    t.StartTimerFuel = d.player.StartTimerFuel;
    t.CountStartFuel = d.player.CountStartFuel;
    t.NoAds = d.player.NoAds;
    return t;
}

void PushNotification::Reflect(engine::FieldVisitor& v) {
    v.field("ResetAllPush", ResetAllPush).field("isEnabled", isEnabled).field("ChannelID", ChannelID);
    v.field("messages", messages).field("RentMessage", RentMessage);
}

void PushNotification::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!isEnabled) return;
    // The permission is asked for once the data store has loaded, so the scheduler that
    // follows it always has the player's timers to plan from.
    engine::Ref<PushNotification> self(this);
    DataManager::getInstance([self](DataManager* d) {
        PushNotification* p = self.get();
        // The answer may come after this object is gone or after another route has started it;
        // asking_ and started_ prevent a second request.
        if (!p || p->asking_ || p->started_) return;
        p->_data = d;
        p->asking_ = true;
        p->StartCoroutine(p->RequestNotificationPermission());
    });
}

// Polls once a frame until the player has answered. Init follows whatever the answer is, since a
// refusal is handled where messages are registered.
engine::Routine PushNotification::RequestNotificationPermission() {
    engine::NotificationService& s = engine::Notifications::Service();
    s.RequestPermission();
    while (s.Permission() == engine::NotificationPermission::RequestInProgress) co_await engine::NextFrame();
    asking_ = false;
    Init();
}

void PushNotification::Init() {
    if (_instance && _instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (!isEnabled || started_) return;
    engine::Ref<PushNotification> self(this);
    DataManager::getInstance([self](DataManager* d) {
        PushNotification* p = self.get();
        // Checked again because two Init calls may both have been waiting for the data store.
        if (!p || p->started_) return;
        p->_data = d;
        p->started_ = true;
        _instance = p;
        engine::DontDestroyOnLoad(p->gameObject());
        if (p->ResetAllPush) p->RegisterPushes();
    });
}

bool PushNotification::permissionAllowed() const {
    return engine::Notifications::Service().Permission() == engine::NotificationPermission::Allowed;
}

// A tick is 100 ns, so ten make a microsecond: one second past the epoch is 10,000,000 ticks and
// gives 1,000,000. Times not marked as UTC are converted first.
std::int64_t PushNotification::ToUtcMicros(DateTime local) {
    const DateTime utc = local.Kind() == DateTimeKind::Utc ? local : local.ToUniversalTime();
    return (utc.Ticks() - DateTime::UnixEpochTicks) / 10;
}

std::string PushNotification::ReplaceEmoji(std::string text) {
    for (const auto& [code, sequence] : kEmoji) {
        const std::string c = code;
        for (std::size_t at = text.find(c); at != std::string::npos; at = text.find(c, at)) {
            text.replace(at, c.size(), sequence);
            // Steps over the inserted bytes, so the search resumes behind them. In "Go :fuel:" the
            // code at 3 shrinks from six bytes to three and the search goes on at 6.
            at += std::char_traits<char>::length(sequence);
        }
    }
    return text;
}

void PushNotification::RegisterPush(const std::string& _Title, const std::string& _Text, DateTime _date) {
    if (!isEnabled || !permissionAllowed()) return;
    engine::LocalNotification n;
    // Translation comes first, so emoji codes inside the translated text are replaced too. An
    // empty key stays empty and isn't looked up.
    n.title = ReplaceEmoji(_Title.empty() ? std::string() : engine::Localization::Translate(_Title));
    n.text = ReplaceEmoji(_Text.empty() ? std::string() : engine::Localization::Translate(_Text));
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.style = 2;
    n.fireUtcMicros = ToUtcMicros(_date);
    n.channelId = channel.id;
    engine::Notifications::Service().Send(n);
}

// With limits 22 and 7, 23:30 becomes 07:00 the next day, 03:15 becomes 07:00 the same day, and
// 21:59 stays. Exactly 22:00 already counts as night, exactly 07:00 does not.
DateTime PushNotification::ClampPushTime(DateTime _timeToPush, int _maxHour, int _minHour) {
    // The night is counted on the time's own date: a late evening moves to the next morning,
    // an early morning to the same morning.
    const int hour = _timeToPush.Hour();
    if (hour >= _maxHour) return _timeToPush.Date().AddDays(1).AddHours(_minHour);
    if (hour < _minHour) return _timeToPush.Date().AddHours(_minHour);
    return _timeToPush;
}

void PushNotification::RegisterPushes() {
    if (!permissionAllowed()) return;
    DataManager* d = _data.get();
    engine::NotificationService& s = engine::Notifications::Service();
    channel.id = ChannelID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    channel.canBypassDnd = channel.canShowBadge = channel.enableLights = channel.enableVibration = false;
    s.RegisterChannel(channel);
    // Cancelling before planning makes a repeated call replace the plan instead of adding a second
    // copy.
    s.CancelAll();

    const DateTime now = clock();
    const DateTime today = now.Date();
    for (const PushMessage& m : messages) {
        // Counted from today's midnight, not from now: DelayHours 10 and a draw of 3 give 13:00,
        // or 13:00 tomorrow if it is already 15:00.
        DateTime at = today.AddHours(m.DelayHours + engine::Random::Range(0, 8));
        // Handed over as it stands, a time already past would show at once.
        if (at <= now) at = at.AddDays(1);
        RegisterPush(m.Title, m.Text, at);
    }
    // The general messages above need no player data; everything below does.
    if (!d) return;
    const PushTimers t = PushTimers::From(*d);

    // Spaces out rent messages by skipping ends up to five minutes after the last one planned. At
    // 12:00, ends of 13:00, 13:03 and 13:10 give messages at 13:00 and 13:10. Ends already past
    // are skipped as well, since marker starts at now.
    DateTime marker = now;
    for (const DateTime& end : t.RentEnds) {
        if (end > marker) {
            RegisterPush(RentMessage.Title, RentMessage.Text, end);
            marker = end.AddSeconds(300);
        }
    }

    if (t.AdsTimer.IsSet()) {
        if (t.AdsTimer > now) {
            RegisterPush("shop_push_title", "shop_push_body", ClampPushTime(t.AdsTimer, 22, 7));
        } else {
            // An expired timer is cleared and saved, so later plans see it as unset.
            d->player.AdsTimer = DateTime();
            d->SaveData();
        }
    }
    if (t.LastTimeOfReset > now)
        RegisterPush("push_port_attempts_refresh_title", "push_port_attempts_refresh_body",
                     ClampPushTime(t.LastTimeOfReset, 22, 7));
    // The message falls one hour after the fuel timer's start, so a start at 14:20 gives 15:20. No
    // night limit applies here.
    if (t.StartTimerFuel.IsSet() && t.StartTimerFuel.AddHours(1) > now)
        RegisterPush("push_port_fuel_title", "push_port_fuel_body", t.StartTimerFuel.AddHours(1));
}

void PushNotification::OnApplicationPause(bool pause) {
    DataManager* d = _data.get();
    AppLovinBase* ads = AppLovinBase::Instance();
    if (!started_ || !d || !ads) return;
    const DateTime now = clock();
    // A pause with either advert flag set doesn't count as leaving the game, so it plans no
    // reminders.
    if (pause && !ads->isInterActive && !ads->isRewardActive) {
        const PushTimers t = PushTimers::From(*d);
        if (!t.StartTimerFuel.IsSet() && t.CountStartFuel > 0) {
            RegisterPush("", "push_port_attempts_stayed_body", now.AddMinutes(3));
            m_IsExitPushSended = true;
        }
        if (!t.NoAds) {
            for (DM_Offer& o : d->Offers) {
                if (o.PurchaiseID != kNoAdsOffer) continue;
                if (o.IsAvailable(*d) || o.IsLastChanse()) {
                    const TimeSpan left = o.TimeLeft();
                    // Five minutes is the default. With 12 minutes left the reminder moves to the
                    // end, 12 minutes from now; with 45 left it stays at five.
                    DateTime at = now.AddMinutes(5);
                    // Near its end the reminder comes at the end itself; an end already past
                    // keeps the five minutes rather than a notification that shows at once.
                    if (left < TimeSpan::FromMinutes(30) && left > TimeSpan::Zero()) at = now + left;
                    RegisterPush("push_noads_pack_title", "push_noads_pack_body", at);
                }
                // Only the first offer with this id is considered, whether or not it qualified.
                break;
            }
        }
        return;
    }
    if (m_IsExitPushSended) {
        // Cleared before replanning, so the next return rebuilds the plan only if another exit
        // reminder was requested.
        m_IsExitPushSended = false;
        RegisterPushes();
    }
}

void PushNotification::Update() {
    // Passes the current time in UTC microseconds, the same unit as fireUtcMicros.
    if (started_ || asking_) engine::Notifications::Service().Deliver(engine::WallClock::UtcNowMicros());
}

void PushNotification::OnDestroy() {
    // Only the owner empties the slot; a duplicate being destroyed leaves the live instance in
    // place.
    if (_instance.get() == this) _instance = {};
}

REGISTER_COMPONENT(PushNotification) {
    t.method("Init", &PushNotification::Init);
    t.method("RegisterPushes", &PushNotification::RegisterPushes);
}

}  // namespace rivertow
