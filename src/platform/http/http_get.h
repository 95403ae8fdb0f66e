#pragma once
// One bounded HTTP GET with libcurl: no redirects followed, certificates checked, the body
// capped, and a flag that aborts the transfer from another thread. libcurl and all it pulls in
// are opened by the first request, on the thread making it, not before the game's first frame.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds transferTimeout{10000};  // the whole exchange, connect included
    std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResponse {
    std::string error;  // why no complete response arrived; empty when one did
    bool cancelled = false;
    long status = 0;
    std::string body;
    std::chrono::seconds retryAfter{0};  // from a Retry-After header, 0 when there was none
};

inline constexpr const char* kHttpLibrary = "libcurl.so.4";

// When the library cannot be opened, the response's error says so and names it.
HttpResponse httpGet(const std::string& address, const HttpLimits& limits,
                     const std::atomic<bool>& cancel, const char* library = kHttpLibrary);

}  // namespace engine
