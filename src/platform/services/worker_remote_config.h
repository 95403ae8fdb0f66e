#pragma once
// A remote configuration back end whose fetches run one at a time on a worker thread. This holds
// the values and the fetch status; a back end says how one fetch goes.
#include "platform/services/remote_config.h"
#include "platform/services/remote_config_state.h"
#include "platform/services/serial_worker.h"

namespace engine {

class WorkerRemoteConfig : public RemoteConfig {
public:
    void setDefaults(RemoteValueMap defaults) final;
    void fetch(std::chrono::seconds cacheExpiration, FetchCompletion done) final;
    bool activate() final;
    RemoteValue value(std::string_view key) const final;
    FetchInfo info() const final;
    bool waitForFetch(std::chrono::milliseconds timeout) final;

protected:
    // On the worker: records the result in state() and says how the task ended. `stopping` is
    // set when the service shuts down; a long fetch should then give up soon.
    virtual FetchOutcome runFetch(std::chrono::seconds cacheExpiration,
                                  const std::atomic<bool>& stopping) = 0;

    RemoteConfigState& state() { return state_; }

    // Ends the fetch in flight and those queued, as cancelled. A back end calls this first thing
    // in its destructor, while runFetch and what it uses still exist.
    void stopFetching() { worker_.stop(); }

private:
    RemoteConfigState state_;
    SerialWorker worker_;
};

}  // namespace engine
