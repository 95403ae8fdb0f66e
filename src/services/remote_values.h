#pragma once
// The game's remote values: registers the defaults with the remote configuration service,
// fetches once per run and activates what arrived. Every line it logs begins "RemoteConfig::".
#include <string_view>

#include "platform/services/remote_config.h"

namespace lovelines {

class RemoteValues {
public:
    // The shared instance, made on first use.
    static RemoteValues& Instance();
    // Forgets the shared instance, as a new game does; a fetch in flight still completes.
    static void ResetInstance();

    bool is_initialized = false;
    engine::RemoteValueMap defaults;

    void iniliaze();
    engine::RemoteValue getRemoteValue(std::string_view key);

private:
    void FetchDataAsync();
    // Runs on the fetch worker, so it touches only the log and the service.
    static void FetchComplete(engine::RemoteConfig& service, engine::FetchOutcome outcome);
};

}  // namespace lovelines
