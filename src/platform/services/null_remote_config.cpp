/*
 * Ends a fetch at once, recording the failure before it returns, so the state already reads
 * Failure when the outcome is passed on.
 */
#include "platform/services/null_remote_config.h"

#include "platform/log.h"

namespace engine {

FetchOutcome NullRemoteConfig::runFetch(std::chrono::seconds, const std::atomic<bool>&) {
    log("remote config: no address set (--remote-config URL or LOVELINES_REMOTE_CONFIG_URL); "
        "the defaults stay in force");
    state().recordFailure(FetchFailureReason::Error);
    return FetchOutcome::Faulted;
}

}  // namespace engine
