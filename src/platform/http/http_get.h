#pragma once
// One bounded HTTP GET with libcurl: no redirects followed, certificates checked, the body
// capped, and a flag that aborts the transfer from another thread.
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

HttpResponse httpGet(const std::string& address, const HttpLimits& limits,
                     const std::atomic<bool>& cancel);

}  // namespace engine
