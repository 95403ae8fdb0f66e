/*
 * Hands each event to the file, runs the sync callback, then logs it.
 */
#include "platform/web/console_analytics.h"

#include "platform/log.h"

namespace engine::web {

void ConsoleAnalytics::deliver(std::string_view name) {
    file_.logEvent(name);
    sync_();
    log("analytics: " + std::string(name));
}

}  // namespace engine::web
