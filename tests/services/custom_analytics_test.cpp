#include "services/custom_analytics.h"

#include <gtest/gtest.h>

#include "platform/ports.h"
#include "platform/services/recording_analytics.h"

namespace {

using lovelines::CustomAnalytics;

TEST(CustomAnalytics, LogsOneEventNamedAsTheGameSaysIt) {
    engine::RecordingAnalytics analytics;
    engine::ports().analytics = &analytics;

    CustomAnalytics::logLevelStarted("2");
    CustomAnalytics::logLevelFailed("4");
    CustomAnalytics::logLevelCompleted("3");
    CustomAnalytics::logDesignEvent("Home");
    CustomAnalytics::logDesignEvent("Chapter_7_Pause");

    engine::ports().analytics = nullptr;
    EXPECT_EQ(analytics.events(),
              (std::vector<std::string>{"chapter_started_2", "chapter_failed_4",
                                        "chapter_completed_3", "Home", "Chapter_7_Pause"}));
}

// Events with no service are dropped, not kept for the next service to receive.
TEST(CustomAnalytics, WithoutAServiceNothingHappens) {
    engine::ports().analytics = nullptr;
    CustomAnalytics::logLevelCompleted("1");
    CustomAnalytics::logDesignEvent("Home");

    engine::RecordingAnalytics later;
    engine::ports().analytics = &later;
    CustomAnalytics::logDesignEvent("Shop");
    engine::ports().analytics = nullptr;
    EXPECT_EQ(later.events(), std::vector<std::string>{"Shop"});
}

}  // namespace
