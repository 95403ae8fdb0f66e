#pragma once
// The game's remote values: registers the defaults with the remote configuration service,
// fetches once per run and activates what arrived. Every line it logs begins "RemoteConfig::".
#include <string_view>

#include "platform/services/remote_config.h"

namespace engine {
class Scene;
}  // namespace engine

namespace lovelines {

class RemoteValues {
public:
    // The game's instance, made on first use and kept in its registry; it asks the remote
    // configuration service of the game's ports.
    static RemoteValues& Instance(engine::Scene& game);

    bool is_initialized = false;
    engine::RemoteValueMap defaults;

    void iniliaze();
    engine::RemoteValue getRemoteValue(std::string_view key);

private:
    engine::RemoteConfig* service() const;
    void FetchDataAsync();
    // Runs on the fetch worker, so it touches only the log and the service.
    static void FetchComplete(engine::RemoteConfig& service, engine::FetchOutcome outcome);

    engine::Scene* game_ = nullptr;
};

}  // namespace lovelines
