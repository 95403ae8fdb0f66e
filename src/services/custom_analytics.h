#pragma once
// The game's analytics events, each logged at once by name through the analytics service.
#include <string_view>

namespace lovelines {

class CustomAnalytics {
public:
    static void logLevelStarted(std::string_view levelNo);
    static void logLevelFailed(std::string_view levelNo);
    static void logLevelCompleted(std::string_view levelNo);
    static void logDesignEvent(std::string_view eventName);
};

}  // namespace lovelines
