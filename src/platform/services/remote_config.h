#pragma once
// The remote configuration port: default values, a fetch that completes later on a worker
// thread, activation of what was fetched, reads, and the status of the last fetch.
//
// Reads give the activated value of a key, else its default. A fetch never changes what reads
// give; only activate() does. Every operation may be called from any thread: the completion
// callback runs on the worker and may call info() and activate().
#include <chrono>
#include <functional>
#include <string_view>

#include "platform/services/remote_value.h"
#include "platform/services/utc_time.h"

namespace engine {

// How a fetch task ended. A failed fetch is Faulted; Cancelled only when the service shut down
// before the fetch could finish.
enum class FetchOutcome { Cancelled, Faulted, Completed };

enum class FetchStatus { Success, Failure, Pending };

// Invalid: nothing went wrong on the wire but there was nothing usable (no fetch yet, or a
// document of the wrong shape or types). Throttled: the server asked us to come back later.
// Error: everything else.
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    FetchStatus status = FetchStatus::Failure;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    WallTime fetchTime{};    // of the values last fetched successfully (epoch if none)
    WallTime throttleEnd{};  // set by a throttled failure
};

using FetchCompletion = std::function<void(FetchOutcome)>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void setDefaults(RemoteValueMap defaults) = 0;
    // False when no address is set: a fetch could only fail, so the defaults are all there is.
    virtual bool hasAddress() const { return true; }

    // Values fetched less than cacheExpiration ago may be reused instead of asking the server.
    // Returns at once; status is Pending until the worker calls done, exactly once.
    virtual void fetch(std::chrono::seconds cacheExpiration, FetchCompletion done) = 0;

    // Makes the last fetched values the ones reads give; false when there was nothing new.
    virtual bool activate() = 0;

    virtual RemoteValue value(std::string_view key) const = 0;
    virtual FetchInfo info() const = 0;

    // Blocks until no fetch is in flight (its completion has returned) or the real-time timeout
    // passes; true when nothing is in flight. For runners that must not exit mid-fetch.
    virtual bool waitForFetch(std::chrono::milliseconds timeout) = 0;
};

}  // namespace engine
