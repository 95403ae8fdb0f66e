#pragma once
// Analytics that only remembers the names (tests, and runs with nowhere to send events).
#include "platform/services/analytics.h"

namespace engine {

class RecordingAnalytics final : public Analytics {
protected:
    void deliver(std::string_view) override {}
};

}  // namespace engine
