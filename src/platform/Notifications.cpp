#include "platform/Notifications.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

namespace {
std::unique_ptr<NotificationService>& Slot() {
    static std::unique_ptr<NotificationService> s;
    return s;
}
}  // namespace

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces its channel in place, so ids stay unique.
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
}

void RecordingNotifications::CancelAll() {
    ++cancelAllCount;
    planned.clear();
    shown.clear();
}

void RecordingNotifications::Send(const LocalNotification& n) {
    planned.push_back(n);
}

void RecordingNotifications::RequestPermission() {
    ++permissionRequests;
    // Later requests are counted but don't reopen a permission already answered.
    if (permission_ == NotificationPermission::NotRequested)
        permission_ = NotificationPermission::RequestInProgress;
}

void RecordingNotifications::Deliver(std::int64_t nowUtcMicros) {
    if (permission_ == NotificationPermission::RequestInProgress) permission_ = answer;
    // Puts the due notifications last, with the sending order kept in both halves; one due exactly
    // now is delivered.
    auto due = std::stable_partition(planned.begin(), planned.end(), [&](const LocalNotification& n) {
        return n.fireUtcMicros > nowUtcMicros;
    });
    for (auto it = due; it != planned.end(); ++it) {
        Log::Infof("Notification: {} {}", it->title, it->text);
        shown.push_back(*it);
    }
    planned.erase(due, planned.end());
}

NotificationService& Notifications::Service() {
    if (!Slot()) Slot() = std::make_unique<RecordingNotifications>();
    return *Slot();
}

NotificationService* Notifications::SetService(std::unique_ptr<NotificationService> service) {
    // The previous service is destroyed here, so pointers to it become invalid.
    Slot() = service ? std::move(service) : std::make_unique<RecordingNotifications>();
    return Slot().get();
}

RecordingNotifications* Notifications::Recording() {
    return dynamic_cast<RecordingNotifications*>(&Service());
}

}  // namespace engine
