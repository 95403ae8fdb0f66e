/*
 * Checks how game events become analytics names: level calls put a chapter_ prefix before the
 * level text, and design events pass through unchanged. The calls find their service through the
 * scene's ports, so a recording service placed there shows what was sent.
 */
#include "services/custom_analytics.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/services/recording_analytics.h"

namespace {

using lovelines::CustomAnalytics;

TEST(CustomAnalytics, LogsOneEventNamedAsTheGameSaysIt) {
    engine::RecordingAnalytics analytics;
    engine::Scene game(engine::Ports{.analytics = &analytics});

    CustomAnalytics::logLevelStarted(game, "2");
    CustomAnalytics::logLevelFailed(game, "4");
    CustomAnalytics::logLevelCompleted(game, "3");
    CustomAnalytics::logDesignEvent(game, "Home");
    CustomAnalytics::logDesignEvent(game, "Chapter_7_Pause");

    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{"chapter_started_2", "chapter_failed_4",
                                        "chapter_completed_3", "Home", "Chapter_7_Pause"}));
}

// Events with no service are dropped, not kept for the next service to receive.
TEST(CustomAnalytics, WithoutAServiceNothingHappens) {
    engine::Scene game(engine::Ports{});
    CustomAnalytics::logLevelCompleted(game, "1");
    CustomAnalytics::logDesignEvent(game, "Home");

    engine::RecordingAnalytics later;
    // The port is swapped on a scene that already exists, so this passes only if the service is
    // looked up at each call, not remembered from the first.
    game.ports().analytics = &later;
    CustomAnalytics::logDesignEvent(game, "Shop");
    EXPECT_EQ(later.events(), std::vector<std::string>{"Shop"});
}

}  // namespace
