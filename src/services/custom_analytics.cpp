/*
 * Turns game events into names, with a fixed prefix for the chapter ones, and passes them to the
 * scene's analytics port.
 */
#include "services/custom_analytics.h"

#include <string>

#include "platform/scene.h"
#include "platform/services/analytics.h"

namespace lovelines {
namespace {

void send(engine::Scene& game, std::string_view name) {
    if (auto* analytics = game.ports().analytics) analytics->logEvent(name);
}

// Prefix "chapter_started_" and suffix "3" give "chapter_started_3". The result is a temporary
// that lives until send returns, so the view passed on stays valid during logEvent.
std::string joined(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix).append(suffix);
}

}  // namespace

void CustomAnalytics::logLevelStarted(engine::Scene& game, std::string_view levelNo) {
    send(game, joined("chapter_started_", levelNo));
}

void CustomAnalytics::logLevelFailed(engine::Scene& game, std::string_view levelNo) {
    send(game, joined("chapter_failed_", levelNo));
}

void CustomAnalytics::logLevelCompleted(engine::Scene& game, std::string_view levelNo) {
    send(game, joined("chapter_completed_", levelNo));
}

void CustomAnalytics::logDesignEvent(engine::Scene& game, std::string_view eventName) {
    send(game, eventName);
}

}  // namespace lovelines
