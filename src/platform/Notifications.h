#pragma once
// Local notifications: a channel, notifications planned for a time, cancel-all, and the
// permission to post them. Game code calls the static Notifications facade; behind it sits a
// NotificationService: on Android the system's notification manager, on the desktop and in
// tests the stand-in below, which keeps every planned notification for tests to read and
// "shows" a due one by moving it to the shown list with an information log line.
//
// The permission is asked for once; the stand-in answers it on the next delivery (the frame
// after the request), as the platform's request would, with the answer tests choose
// (allowed by default).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The platform's permission states.
enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedAndDontAskAgain = 3,
    RequestInProgress = 4,
    NotificationsBlockedForApp = 5,
};

// The platform's importance scale: none 0, low 2, default 3, high 4.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int style = 2;                   // none 0, big picture 1, big text 2
    std::int64_t fireUtcMicros = 0;  // when it is due, on the wall clock's scale
    std::string channelId;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Cancels every planned notification and removes every shown one of the game.
    virtual void CancelAll() = 0;
    virtual void Send(const LocalNotification& n) = 0;
    virtual void RequestPermission() = 0;
    virtual NotificationPermission Permission() const = 0;
    // Delivers what is due at `nowUtcMicros` (answers a pending permission request first).
    virtual void Deliver(std::int64_t nowUtcMicros) = 0;
};

// The desktop and test stand-in.
class RecordingNotifications : public NotificationService {
  public:
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    void Send(const LocalNotification& n) override;
    void RequestPermission() override;
    NotificationPermission Permission() const override { return permission_; }
    void Deliver(std::int64_t nowUtcMicros) override;

    // The answer a request gets (allowed by default).
    NotificationPermission answer = NotificationPermission::Allowed;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> planned;  // in the order they were sent
    std::vector<LocalNotification> shown;
    int cancelAllCount = 0;
    int permissionRequests = 0;

  private:
    NotificationPermission permission_ = NotificationPermission::NotRequested;
};

struct Notifications {
    static NotificationService& Service();
    // Installs the platform's service (null: a fresh recording stand-in); returns it.
    static NotificationService* SetService(std::unique_ptr<NotificationService> service);
    template <class T = RecordingNotifications>
    static T* Install() {
        auto s = std::make_unique<T>();
        T* raw = s.get();
        SetService(std::move(s));
        return raw;
    }
    // The stand-in, when it is the service installed (null otherwise).
    static RecordingNotifications* Recording();
};

}  // namespace engine
