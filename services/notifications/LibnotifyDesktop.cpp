/*
 * Show copies the texts into valid UTF-8, builds a libnotify notification and sends it, blocking
 * until the call returns. One mutex is held throughout, so a single call at a time uses the
 * object's failing flag, which limits the log to the first failure and the recovery. Small owner
 * types release what GLib allocated on every way out.
 */
#include "services/notifications/LibnotifyDesktop.h"

#include <libnotify/notify.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"

namespace services::notifications {

namespace {

// D-Bus carries only valid UTF-8: a broken sequence in a text would make GLib refuse the whole
// call, so it is mended into replacement characters first.
struct GlibText {
    explicit GlibText(const std::string& text)
        : valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()))) {}
    // The buffer has one owner; a copy would free it twice.
    GlibText(const GlibText&) = delete;
    GlibText& operator=(const GlibText&) = delete;
    ~GlibText() { g_free(valid); }

    gchar* valid;
};

NotifyUrgency ToLibnotify(NoticeUrgency urgency) {
    switch (urgency) {
        case NoticeUrgency::Low:
            return NOTIFY_URGENCY_LOW;
        case NoticeUrgency::Normal:
            return NOTIFY_URGENCY_NORMAL;
    }
    return NOTIFY_URGENCY_NORMAL;
}

// The notification is a reference-counted GObject, so the unique_ptr gives its reference back
// instead of deleting it.
struct NotificationUnref {
    void operator()(NotifyNotification* notification) const { g_object_unref(notification); }
};

}  // namespace

bool LibnotifyDesktop::Show(const DesktopNotice& notice) {
    std::unique_lock lock(busy_, std::try_to_lock);
    // Leaves before touching `failing_`, which belongs to the call holding the mutex.
    if (!lock.owns_lock()) {
        engine::Log::Warning("desktop notifications: notification " + std::to_string(notice.id) +
                             " is not shown, the desktop still owes an answer for an earlier one");
        return false;
    }
    // The application name is set once and kept for the process, as libnotify expects.
    if (!notify_is_initted() && !notify_init(kApplicationName)) {
        Failed("libnotify could not start");
        return false;
    }
    const GlibText title(notice.title);
    const GlibText text(notice.text);
    const GlibText icon(notice.iconFile);
    // A null icon tells libnotify there is no picture.
    std::unique_ptr<NotifyNotification, NotificationUnref> notification(notify_notification_new(
        title.valid, text.valid, notice.iconFile.empty() ? nullptr : icon.valid));
    if (!notification) {
        Failed("libnotify could not make a notification");
        return false;
    }
    notify_notification_set_urgency(notification.get(), ToLibnotify(notice.urgency));
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification.get(), &error) != FALSE;
    if (!shown) {
        // The message belongs to the GError, so it is copied before the error is freed.
        const std::string why = error != nullptr ? error->message : "no answer";
        if (error != nullptr) {
            g_error_free(error);
        }
        Failed(why.c_str());
        return false;
    }
    if (failing_) {
        engine::Log::Info(
            "desktop notifications: the desktop's notification service answers again");
    }
    failing_ = false;
    return true;
}

// Called with `busy_` held. Of the outcomes fail, fail, shown, fail, the first and the last are
// logged as warnings.
void LibnotifyDesktop::Failed(const char* why) {
    if (!failing_) {
        engine::Log::Warning(
            std::string("desktop notifications: nothing can be shown (") + why +
            "); without a session bus and a notification daemon the game's notifications stay "
            "unseen");
    }
    failing_ = true;
}

}  // namespace services::notifications
