/*
 * Prepares the remote configuration once per run and answers lookups by key. The defaults are
 * registered first, then a fetch starts if the service has an address; its completion handler logs
 * the result and activates the new data on success. Lookups go through the same service, and a
 * default-constructed value stands in when there is none.
 */
#include "services/remote_values.h"

#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace lovelines {
namespace {

constexpr std::chrono::hours kCacheExpiration{5};

void remoteLog(std::string_view message) {
    engine::log(std::string("RemoteConfig::").append(message));
}

}  // namespace

// Each access renews game_, which service() dereferences, so the object has to be reached through
// here before its other methods are used.
RemoteValues& RemoteValues::Instance(engine::Scene& game) {
    RemoteValues& values = game.registry().get<RemoteValues>();
    values.game_ = &game;
    return values;
}

engine::RemoteConfig* RemoteValues::service() const { return game_->ports().remoteConfig; }

void RemoteValues::iniliaze() {
    if (is_initialized) return;
    defaults = {{"AdDelay", 60}};
    if (engine::RemoteConfig* service = this->service()) {
        // Registered before the fetch starts, so a lookup made while it is still running has the
        // built-in values to fall back on.
        service->setDefaults(defaults);
        if (service->hasAddress())
            FetchDataAsync();
        else
            remoteLog(
                "No address set (--remote-config URL or LOVELINES_REMOTE_CONFIG_URL): the "
                "built-in values are in force.");
    }
    // Set even without a service or an address, so a later call does not try again.
    is_initialized = true;
}

void RemoteValues::FetchDataAsync() {
    remoteLog("Fetching data...");
    engine::RemoteConfig* service = this->service();
    // The callback captures the service pointer and not `this`, which keeps the worker off this
    // object's fields; the service must outlive the fetch. The pointer is used unchecked because
    // iniliaze has already tested it.
    service->fetch(kCacheExpiration,
                   [service](engine::FetchOutcome outcome) { FetchComplete(*service, outcome); });
}

void RemoteValues::FetchComplete(engine::RemoteConfig& service, engine::FetchOutcome outcome) {
    using engine::FetchFailureReason;
    using engine::FetchOutcome;
    using engine::FetchStatus;

    switch (outcome) {
        case FetchOutcome::Cancelled:
            remoteLog("Fetch canceled.");
            break;
        case FetchOutcome::Faulted:
            remoteLog("Fetch encountered an error.");
            break;
        case FetchOutcome::Completed:
            remoteLog("Fetch completed successfully!");
            break;
    }

    // The outcome above only selects a log line. Whether the data is activated depends on the
    // status the service reports here.
    const engine::FetchInfo info = service.info();
    switch (info.status) {
        case FetchStatus::Success:
            service.activate();
            remoteLog("Remote data loaded and ready (last fetch time " +
                      engine::formatUtc(info.fetchTime) + ").");
            break;
        case FetchStatus::Failure:
            // A failure for a reason other than these two is not logged at this point.
            if (info.failureReason == FetchFailureReason::Throttled)
                remoteLog("Fetch throttled until " + engine::formatUtc(info.throttleEnd));
            else if (info.failureReason == FetchFailureReason::Error)
                remoteLog("Fetch failed for unknown reason");
            break;
        case FetchStatus::Pending:
            remoteLog("Latest Fetch call still pending.");
            break;
    }
}

// Each lookup is logged with its key and value, including one answered without a service.
engine::RemoteValue RemoteValues::getRemoteValue(std::string_view key) {
    engine::RemoteConfig* service = this->service();
    engine::RemoteValue value = service ? service->value(key) : engine::RemoteValue();
    remoteLog("Getting Remote Value for Key: " + std::string(key) + " Value:" + value.asText());
    return value;
}

}  // namespace lovelines
