/*
 * Records each event name under the lock, then calls deliver() with the lock released, so a slow
 * back end does not hold up events().
 */
#include "platform/services/analytics.h"

namespace engine {

void Analytics::logEvent(std::string_view name) {
    {
        std::lock_guard lock(mutex_);
        events_.emplace_back(name);
    }
    deliver(name);
}

std::vector<std::string> Analytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace engine
