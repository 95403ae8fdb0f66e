#include "services/remote_values.h"

#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/ports.h"

namespace lovelines {
namespace {

constexpr std::chrono::hours kCacheExpiration{5};

std::unique_ptr<RemoteValues>& sharedInstance() {
    static std::unique_ptr<RemoteValues> instance;
    return instance;
}

void remoteLog(std::string_view message) {
    engine::log(std::string("RemoteConfig::").append(message));
}

}  // namespace

RemoteValues& RemoteValues::Instance() {
    auto& instance = sharedInstance();
    if (!instance) instance = std::make_unique<RemoteValues>();
    return *instance;
}

void RemoteValues::ResetInstance() { sharedInstance().reset(); }

void RemoteValues::iniliaze() {
    if (is_initialized) return;
    defaults = {{"AdDelay", 60}};
    if (auto* service = engine::ports().remoteConfig) {
        service->setDefaults(defaults);
        if (service->hasAddress())
            FetchDataAsync();
        else
            remoteLog("No address set (--remote-config URL or LOVELINES_REMOTE_CONFIG_URL): the "
                      "built-in values are in force.");
    }
    is_initialized = true;
}

void RemoteValues::FetchDataAsync() {
    remoteLog("Fetching data...");
    engine::RemoteConfig* service = engine::ports().remoteConfig;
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

    const engine::FetchInfo info = service.info();
    switch (info.status) {
        case FetchStatus::Success:
            service.activate();
            remoteLog("Remote data loaded and ready (last fetch time " +
                      engine::formatUtc(info.fetchTime) + ").");
            break;
        case FetchStatus::Failure:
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

engine::RemoteValue RemoteValues::getRemoteValue(std::string_view key) {
    auto* service = engine::ports().remoteConfig;
    engine::RemoteValue value = service ? service->value(key) : engine::RemoteValue();
    remoteLog("Getting Remote Value for Key: " + std::string(key) + " Value:" + value.asText());
    return value;
}

}  // namespace lovelines
