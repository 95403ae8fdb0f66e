#include "platform/http/remote_address.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
    return CurlString(text);
}

bool isLoopbackHost(const char* host) {
    if (strcasecmp(host, "localhost") == 0 || std::string_view(host) == "[::1]") return true;
    in_addr ipv4{};
    return inet_pton(AF_INET, host, &ipv4) == 1 &&
           reinterpret_cast<const unsigned char*>(&ipv4.s_addr)[0] == 127;
}

}  // namespace

bool isAllowedRemoteAddress(std::string_view address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return false;
    CurlString scheme = urlPart(url.get(), CURLUPART_SCHEME);
    CurlString host = urlPart(url.get(), CURLUPART_HOST);
    if (!scheme || !host || *host == '\0') return false;
    if (strcasecmp(scheme.get(), "https") == 0) return true;
    return strcasecmp(scheme.get(), "http") == 0 && isLoopbackHost(host.get());
}

}  // namespace engine
