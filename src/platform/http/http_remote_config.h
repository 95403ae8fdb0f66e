#pragma once
// Remote configuration fetched over HTTP(S) as one JSON document and cached in the private data
// folder. The address comes from the runner (--remote-config, LOVELINES_REMOTE_CONFIG_URL);
// there is none built in.
#include <filesystem>
#include <string>

#include "platform/http/http_get.h"
#include "platform/services/worker_remote_config.h"

namespace engine {

struct HttpRemoteConfigSettings {
    std::string address;
    std::filesystem::path dataFolder;  // holds the cache file
    HttpLimits limits;
    const char* httpLibrary = kHttpLibrary;
};

class HttpRemoteConfig final : public WorkerRemoteConfig {
public:
    explicit HttpRemoteConfig(HttpRemoteConfigSettings settings);
    // Aborts a fetch in flight; its completion runs (as cancelled) before this returns.
    ~HttpRemoteConfig() override;

    std::filesystem::path cacheFile() const;

protected:
    FetchOutcome runFetch(std::chrono::seconds cacheExpiration,
                          const std::atomic<bool>& stopping) override;

private:
    FetchOutcome fail(FetchFailureReason reason, const std::string& problem,
                      WallTime throttleEnd = {});

    const HttpRemoteConfigSettings settings_;
};

}  // namespace engine
