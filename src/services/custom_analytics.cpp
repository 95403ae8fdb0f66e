#include "services/custom_analytics.h"

#include <string>

#include "platform/ports.h"
#include "platform/services/analytics.h"

namespace lovelines {
namespace {

void send(std::string_view name) {
    if (auto* analytics = engine::ports().analytics) analytics->logEvent(name);
}

std::string joined(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix).append(suffix);
}

}  // namespace

void CustomAnalytics::logLevelStarted(std::string_view levelNo) {
    send(joined("chapter_started_", levelNo));
}

void CustomAnalytics::logLevelFailed(std::string_view levelNo) {
    send(joined("chapter_failed_", levelNo));
}

void CustomAnalytics::logLevelCompleted(std::string_view levelNo) {
    send(joined("chapter_completed_", levelNo));
}

void CustomAnalytics::logDesignEvent(std::string_view eventName) { send(eventName); }

}  // namespace lovelines
