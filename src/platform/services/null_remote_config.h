#pragma once
// The remote configuration when no address is set: every fetch ends as a failure with a log line
// saying so, and the defaults stay in force.
#include "platform/services/worker_remote_config.h"

namespace engine {

class NullRemoteConfig final : public WorkerRemoteConfig {
public:
    ~NullRemoteConfig() override { stopFetching(); }
    bool hasAddress() const override { return false; }

protected:
    FetchOutcome runFetch(std::chrono::seconds, const std::atomic<bool>&) override;
};

}  // namespace engine
