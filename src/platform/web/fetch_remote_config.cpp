/*
 * Fetches the remote configuration through the page's fetch and settles each request on a later
 * turn of the event loop. A request gets an id, kept both in owners() and in its service's
 * inFlight_; the script side answers with that id through lovelines_remote_fetched, and
 * delivered() finds the service again. settle() then turns the response, or the lack of one, into
 * cached or fresh values or a recorded failure, and the caller's completion runs last. Fetches
 * that needed no network take the same path with an empty address.
 */
#include "platform/web/fetch_remote_config.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/http/remote_cache.h"
#include "platform/http/remote_document.h"
#include "platform/log.h"

namespace engine::web {
namespace {

// The longest wait a server's Retry-After can impose.
constexpr std::chrono::seconds kMaxRetryAfter = std::chrono::hours(24);
constexpr int kTimeoutMs = 10000;
constexpr int kMaxBodyBytes = 64 * 1024;

// The services waiting for an answer, by request id. The script side holds just the id, so an
// answer that outlives its service finds no entry instead of a dangling pointer.
std::map<int, FetchRemoteConfig*>& owners() {
    static std::map<int, FetchRemoteConfig*> map;
    return map;
}
// Shared by all services, because owners() is keyed by id alone.
int nextId = 1;

// The desktop's rule, read with the browser's own address parser: https anywhere, plain http only
// to this machine.
// clang-format off
EM_JS(int, allowedAddress, (const char* address), {
    try {
        var url = new URL(UTF8ToString(address));
        if (url.protocol === "https:") return url.hostname ? 1 : 0;
        var host = url.hostname, parts = host.split(".");
        var loopback = parts.length === 4 && parts[0] === "127" && parts.every(function(p) {
            return p !== "" && !isNaN(p) && +p >= 0 && +p <= 255;
        });
        return url.protocol === "http:" && (loopback || host === "localhost" || host === "[::1]");
    } catch (e) {
        // The URL constructor throws on an address it cannot parse, which counts as refused.
        return 0;
    }
});
// clang-format on

bool isAllowedRemoteAddress(const std::string& address) { return allowedAddress(address.c_str()); }

// The page's fetch, bounded as the desktop's transfers are; the answer comes back through
// lovelines_remote_fetched. An empty address only comes back, on a later turn of the loop.
// clang-format off
EM_JS(void, startFetch, (int id, const char* address, int timeoutMs, int maxBytes), {
    var url = UTF8ToString(address);
    var answer = function(status, body, retryAfter, error) {
        var put = function(text) {
            // lengthBytesUTF8 leaves out the closing zero, hence the extra byte.
            var size = lengthBytesUTF8(text) + 1;
            var at = _malloc(size);
            stringToUTF8(text, at, size);
            return at;
        };
        var bodyAt = put(body), errorAt = put(error);
        // The callee copies both strings into its response, so they can be freed as soon as it
        // returns.
        Module._lovelines_remote_fetched(id, status, bodyAt, retryAfter, errorAt);
        _free(bodyAt);
        _free(errorAt);
    };
    if (!url) { setTimeout(function() { answer(0, "", 0, ""); }, 0); return; }
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    fetch(url, {redirect : "error", signal : controller.signal, cache : "no-store",
                credentials : "omit"})
        .then(function(response) {
            // Only the form in seconds is understood: "120" gives 120, while a date or a missing
            // header gives 0.
            var retry = parseInt(response.headers.get("Retry-After") || "0", 10) || 0;
            var reader = response.body ? response.body.getReader() : null;
            var chunks = [], total = 0;
            var pump = function() {
                if (!reader) return Promise.resolve();
                return reader.read().then(function(part) {
                    if (part.done) return;
                    total += part.value.length;
                    // Checked as each chunk arrives, so an oversized body is cut off early: 60000
                    // bytes and then 6000 more pass the limit of 65536 and abort the transfer.
                    if (total > maxBytes) {
                        controller.abort();
                        throw new Error("the body is larger than " + maxBytes + " bytes");
                    }
                    chunks.push(part.value);
                    return pump();
                });
            };
            return pump().then(function() {
                // The chunks are joined before decoding, since a character may be split between
                // two of them.
                var bytes = new Uint8Array(total), at = 0;
                chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
                answer(response.status, new TextDecoder().decode(bytes), retry, "");
            });
        })
        .catch(function(e) {
            // An abort by the timer would otherwise surface as the browser's general abort
            // message; the flag tells it apart.
            answer(0, "", 0, timedOut ? "no answer within " + timeoutMs / 1000 + " s"
                                      : (e && e.message) || String(e));
        })
        .finally(function() { clearTimeout(timer); });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lovelines_remote_fetched(int id, int status, const char* body,
                                                              int retryAfter, const char* error) {
    FetchResponse response;
    response.status = status;
    response.body = body;
    response.error = error;
    response.retryAfter = std::chrono::seconds(std::max(retryAfter, 0));
    FetchRemoteConfig::delivered(id, std::move(response));
}

FetchRemoteConfig::FetchRemoteConfig(std::string address, std::filesystem::path dataFolder,
                                     std::function<void()> persist)
    : address_(std::move(address)),
      cacheFile_(std::move(dataFolder) / "remote_config.json"),
      persist_(std::move(persist)) {}

FetchRemoteConfig::~FetchRemoteConfig() {
    // Each open request is told it was cancelled. Its id leaves owners() first, so an answer that
    // still arrives is dropped in delivered().
    for (auto& [id, pending] : inFlight_) {
        owners().erase(id);
        state_.recordFailure(FetchFailureReason::Error);
        pending.done(FetchOutcome::Cancelled);
    }
}

void FetchRemoteConfig::fetch(std::chrono::seconds cacheExpiration, FetchCompletion done) {
    state_.markPending();
    const int id = nextId++;
    owners()[id] = this;
    // Registered before startFetch, so that the answer finds both entries.
    inFlight_[id] = {cacheExpiration, std::move(done)};
    // A fresh cache or a refusal settles without the network, but still on a later turn.
    const WallTime now = std::chrono::system_clock::now();
    bool ask =
        !address_.empty() && isAllowedRemoteAddress(address_) && now >= state_.info().throttleEnd;
    // The cache spares the network only if it came from this address, is not dated in the future
    // (the clock may have been set back) and is younger than the limit. With a limit of 3600 s, an
    // age of 3599 s is fresh and 3600 s is not; a limit of 0 makes no cache fresh.
    if (auto cached = loadRemoteCache(cacheFile_, state_.defaults());
        cached && cached->address == address_ && cached->fetchTime <= now &&
        now - cached->fetchTime < cacheExpiration)
        ask = false;
    // Tells delivered() whether the answer is a real response or just the empty one that brings
    // control back.
    inFlight_[id].asked = ask;
    startFetch(id, ask ? address_.c_str() : "", kTimeoutMs, kMaxBodyBytes);
}

void FetchRemoteConfig::delivered(int id, FetchResponse response) {
    auto owner = owners().find(id);
    if (owner == owners().end()) return;  // its service is gone
    FetchRemoteConfig& self = *owner->second;
    // Both entries are gone before the completion runs, so it sees this request as finished and
    // can start another. Nothing of the service is touched after that call.
    owners().erase(owner);
    auto entry = self.inFlight_.find(id);
    Pending pending = std::move(entry->second);
    self.inFlight_.erase(entry);
    FetchOutcome outcome =
        self.settle(pending.cacheExpiration, pending.asked ? &response : nullptr);
    pending.done(outcome);
}

FetchOutcome FetchRemoteConfig::settle(std::chrono::seconds cacheExpiration,
                                       const FetchResponse* response) {
    const RemoteValueMap defaults = state_.defaults();
    const WallTime now = std::chrono::system_clock::now();
    // No response means that the network was not asked. The reasons are worked out again here, and
    // a fresh cache is used before the address or the throttle can fail the fetch.
    if (!response) {
        if (address_.empty()) {
            log("remote config: no address set (the page's ?remote-config= parameter); the "
                "defaults stay in force");
            state_.recordFailure(FetchFailureReason::Error);
            return FetchOutcome::Faulted;
        }
        if (auto cached = loadRemoteCache(cacheFile_, defaults);
            cached && cached->address == address_ && cached->fetchTime <= now &&
            now - cached->fetchTime < cacheExpiration) {
            log("remote config: using the values cached at " + formatUtc(cached->fetchTime));
            state_.recordSuccess(std::move(cached->values), cached->fetchTime);
            return FetchOutcome::Completed;
        }
        if (!isAllowedRemoteAddress(address_))
            return fail(FetchFailureReason::Error,
                        "the address must be https://, or http:// to this machine");
        const WallTime until = state_.info().throttleEnd;
        return fail(FetchFailureReason::Throttled, "throttled until " + formatUtc(until), until);
    }
    if (!response->error.empty()) return fail(FetchFailureReason::Error, response->error);
    if (response->status == 429 && response->retryAfter.count() > 0) {
        // A Retry-After of 60 throttles for a minute; 172800 (two days) is cut to one. A 429
        // without a usable time falls through to the plain status failure below.
        const WallTime until = now + std::min(response->retryAfter, kMaxRetryAfter);
        return fail(FetchFailureReason::Throttled, "throttled until " + formatUtc(until), until);
    }
    if (response->status < 200 || response->status > 299)
        return fail(FetchFailureReason::Error, "HTTP status " + std::to_string(response->status));
    RemoteDocument document = parseRemoteDocument(response->body, defaults);
    if (!document.problem.empty()) return fail(document.reason, document.problem);
    // Cut to whole milliseconds once, so the cache file and the state get the same time.
    const WallTime fetchTime = std::chrono::floor<std::chrono::milliseconds>(now);
    // Failing to store the cache does not fail the fetch: the values still take effect in the
    // state, and only the write-back is skipped.
    if (std::string problem = storeRemoteCache(
            cacheFile_, {.address = address_, .fetchTime = fetchTime, .values = document.values});
        !problem.empty())
        log("remote config: the values are not cached: " + problem);
    else
        persist_();
    log("remote config: fetched " + std::to_string(document.values.size()) + " values from " +
        address_);
    // The values are moved out last, after the cache and the log line have used them.
    state_.recordSuccess(std::move(document.values), fetchTime);
    return FetchOutcome::Completed;
}

// Returns Faulted so that settle() can log, record and return a failure in one statement.
FetchOutcome FetchRemoteConfig::fail(FetchFailureReason reason, const std::string& problem,
                                     WallTime until) {
    log("remote config: fetch from \"" + address_ + "\" failed: " + problem +
        "; the values in force are kept");
    state_.recordFailure(reason, until);
    return FetchOutcome::Faulted;
}

}  // namespace engine::web
