#pragma once
// The game's analytics events, each logged at once by name through the analytics service of
// the game's scene (none set: nothing is logged).
#include <string_view>

namespace engine {
class Scene;
}  // namespace engine

namespace lovelines {

class CustomAnalytics {
public:
    static void logLevelStarted(engine::Scene& game, std::string_view levelNo);
    static void logLevelFailed(engine::Scene& game, std::string_view levelNo);
    static void logLevelCompleted(engine::Scene& game, std::string_view levelNo);
    static void logDesignEvent(engine::Scene& game, std::string_view eventName);
};

}  // namespace lovelines
