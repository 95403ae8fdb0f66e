#pragma once
// Remote configuration in the browser: one JSON document fetched with the page's fetch under the
// desktop's limits (10 s in all, 64 KiB of body, no redirects followed, https only, or http to
// this machine), cached in the persistent folder. Fetches complete from the browser's event loop,
// never inside fetch(). Without an address every fetch fails with a log line, as on the desktop.
#include <filesystem>
#include <map>
#include <string>

#include "platform/services/remote_config.h"
#include "platform/services/remote_config_state.h"

namespace engine::web {

struct FetchResponse {
    std::string error;  // why no complete response arrived; empty when one did
    long status = 0;
    std::string body;
    std::chrono::seconds retryAfter{0};
};

class FetchRemoteConfig final : public RemoteConfig {
public:
    FetchRemoteConfig(std::string address, std::filesystem::path dataFolder,
                      std::function<void()> persist);
    ~FetchRemoteConfig() override;

    void setDefaults(RemoteValueMap defaults) override { state_.setDefaults(std::move(defaults)); }
    void fetch(std::chrono::seconds cacheExpiration, FetchCompletion done) override;
    bool activate() override { return state_.activate(); }
    RemoteValue value(std::string_view key) const override { return state_.value(key); }
    FetchInfo info() const override { return state_.info(); }
    // Nothing can be waited for on the page's one thread: true when nothing is in flight.
    bool waitForFetch(std::chrono::milliseconds) override { return inFlight_.empty(); }

    // From the page: the response to fetch `id`.
    static void delivered(int id, FetchResponse response);

private:
    FetchOutcome settle(std::chrono::seconds cacheExpiration, const FetchResponse* response);
    FetchOutcome fail(FetchFailureReason reason, const std::string& problem, WallTime until = {});

    struct Pending {
        std::chrono::seconds cacheExpiration;
        FetchCompletion done;
        bool asked = false;  // went to the network (else it settles from the cache or fails)
    };
    std::string address_;
    std::filesystem::path cacheFile_;
    std::function<void()> persist_;
    RemoteConfigState state_;
    std::map<int, Pending> inFlight_;
};

}  // namespace engine::web
