#pragma once
// The values and fetch status behind a remote configuration back end, guarded for use from the
// main thread and the fetch worker at once.
#include <mutex>
#include <optional>

#include "platform/services/remote_config.h"

namespace engine {

class RemoteConfigState {
public:
    void setDefaults(RemoteValueMap defaults);
    RemoteValueMap defaults() const;

    void markPending();
    void recordSuccess(RemoteValueMap fetched, WallTime fetchTime);
    // Keeps the fetched and active values and the fetch time as they were.
    void recordFailure(FetchFailureReason reason, WallTime throttleEnd = {});

    bool activate();
    RemoteValue value(std::string_view key) const;
    FetchInfo info() const;

private:
    mutable std::mutex mutex_;
    RemoteValueMap defaults_;
    RemoteValueMap active_;
    std::optional<RemoteValueMap> fetched_;
    FetchInfo info_;
};

}  // namespace engine
