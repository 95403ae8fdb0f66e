/*
 * Keeps the configuration values in state_ and turns each fetch into a job for worker_, where
 * runFetch does the work and its outcome goes to the caller's completion.
 */
#include "platform/services/worker_remote_config.h"

namespace engine {

void WorkerRemoteConfig::setDefaults(RemoteValueMap defaults) {
    state_.setDefaults(std::move(defaults));
}

void WorkerRemoteConfig::fetch(std::chrono::seconds cacheExpiration, FetchCompletion done) {
    // Marked before posting, because the worker may finish at once and a later mark would
    // overwrite its result.
    state_.markPending();
    worker_.post(
        [this, cacheExpiration, done = std::move(done)](const std::atomic<bool>& stopping) {
            // A job first reached during shutdown skips runFetch but still records a result and
            // calls done.
            if (stopping) {
                state_.recordFailure(FetchFailureReason::Error);
                done(FetchOutcome::Cancelled);
                return;
            }
            done(runFetch(cacheExpiration, stopping));
        });
}

bool WorkerRemoteConfig::activate() { return state_.activate(); }

RemoteValue WorkerRemoteConfig::value(std::string_view key) const { return state_.value(key); }

FetchInfo WorkerRemoteConfig::info() const { return state_.info(); }

bool WorkerRemoteConfig::waitForFetch(std::chrono::milliseconds timeout) {
    return worker_.waitIdle(timeout);
}

}  // namespace engine
