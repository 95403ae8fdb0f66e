/*
 * Gets the remote values from a fresh enough cache or, failing that, from the server. runFetch
 * tries the cache, then checks the library, the address and the throttle, and only then sends the
 * request, parses the body and stores the result. Each way out records a success or failure in
 * state() before returning, mostly through fail(), which also logs the problem. The stop flag is
 * passed down to the GET, so stopping can interrupt a transfer.
 */
#include "platform/http/http_remote_config.h"

#include <algorithm>

#include "platform/http/curl_library.h"
#include "platform/http/remote_address.h"
#include "platform/http/remote_cache.h"
#include "platform/http/remote_document.h"
#include "platform/log.h"

namespace engine {
namespace {

// A server asking for more than this is capped rather than trusted.
constexpr std::chrono::seconds kMaxRetryAfter = std::chrono::hours(24);

// With an expiration of 3600 s, an age of 3599 s is fresh and 3600 s is not. A fetch time in the
// future, as after the clock was set back, counts as stale, and an expiration of zero makes
// nothing fresh.
bool isFresh(WallTime fetchTime, WallTime now, std::chrono::seconds expiration) {
    return fetchTime <= now && now - fetchTime < expiration;
}

}  // namespace

HttpRemoteConfig::HttpRemoteConfig(HttpRemoteConfigSettings settings)
    : settings_(std::move(settings)) {}

// Fetching has to stop here, while settings_ still exists, because runFetch reads it.
HttpRemoteConfig::~HttpRemoteConfig() { stopFetching(); }

std::filesystem::path HttpRemoteConfig::cacheFile() const {
    return settings_.dataFolder / "remote_config.json";
}

FetchOutcome HttpRemoteConfig::runFetch(std::chrono::seconds cacheExpiration,
                                        const std::atomic<bool>& stopping) {
    // One copy serves both the cache and the new document, so both are read against the same
    // defaults.
    const RemoteValueMap defaults = state().defaults();
    const WallTime now = std::chrono::system_clock::now();
    // Values cached from another address are not used. Since this comes first, a fresh cache
    // serves even while throttled or without the HTTP library.
    if (auto cached = loadRemoteCache(cacheFile(), defaults);
        cached && cached->address == settings_.address &&
        isFresh(cached->fetchTime, now, cacheExpiration)) {
        log("remote config: using the values cached at " + formatUtc(cached->fetchTime));
        // Records the original fetch time, not the present one, so reusing the cache does not
        // extend its life.
        state().recordSuccess(std::move(cached->values), cached->fetchTime);
        return FetchOutcome::Completed;
    }
    // On the worker: the first fetch is what opens the HTTP library.
    if (const CurlLibrary& curl = curlLibrary(settings_.httpLibrary); !curl.usable())
        return fail(FetchFailureReason::Error, "the HTTP library " + curl.library.error());
    if (!isAllowedRemoteAddress(settings_.address, settings_.httpLibrary))
        return fail(FetchFailureReason::Error,
                    "the address must be https://, or http:// to this machine");
    // The same end time goes back into fail(), so a refused attempt neither lengthens nor drops
    // the throttle.
    if (const WallTime until = state().info().throttleEnd; now < until)
        return fail(FetchFailureReason::Throttled, "throttled until " + formatUtc(until), until);

    HttpResponse response =
        httpGet(settings_.address, settings_.limits, stopping, settings_.httpLibrary);
    // Recorded as a failure but returned as Cancelled, and not logged as a fetch problem.
    if (response.cancelled) {
        state().recordFailure(FetchFailureReason::Error);
        return FetchOutcome::Cancelled;
    }
    if (!response.error.empty()) return fail(FetchFailureReason::Error, response.error);
    // A wait of 120 s throttles for two minutes and one of 172800 s is cut to 86400 s. A 429
    // without a wait falls through to the status check as a plain error.
    if (response.status == 429 && response.retryAfter.count() > 0) {
        const WallTime until = std::chrono::system_clock::now() +
                               std::min<std::chrono::seconds>(response.retryAfter, kMaxRetryAfter);
        return fail(FetchFailureReason::Throttled, "throttled until " + formatUtc(until), until);
    }
    // Redirects are not followed, so a 301 or 302 fails here too.
    if (response.status < 200 || response.status > 299)
        return fail(FetchFailureReason::Error, "HTTP status " + std::to_string(response.status));

    RemoteDocument document = parseRemoteDocument(response.body, defaults);
    if (!document.problem.empty()) return fail(document.reason, document.problem);

    // Whole milliseconds, as the cache keeps it, so a later run reports the same time.
    const WallTime fetchTime =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // A failed cache write is only logged; the fetched values still take effect.
    if (std::string problem = storeRemoteCache(
            cacheFile(),
            {.address = settings_.address, .fetchTime = fetchTime, .values = document.values});
        !problem.empty())
        log("remote config: the values are not cached: " + problem);
    log("remote config: fetched " + std::to_string(document.values.size()) + " values from " +
        settings_.address);
    // The values are moved away here, so storing and counting them has to come before.
    state().recordSuccess(std::move(document.values), fetchTime);
    return FetchOutcome::Completed;
}

// Logs, records and returns Faulted in one call, so each check in runFetch can leave with a single
// return.
FetchOutcome HttpRemoteConfig::fail(FetchFailureReason reason, const std::string& problem,
                                    WallTime throttleEnd) {
    log("remote config: fetch from \"" + settings_.address + "\" failed: " + problem +
        "; the values in force are kept");
    state().recordFailure(reason, throttleEnd);
    return FetchOutcome::Faulted;
}

}  // namespace engine
