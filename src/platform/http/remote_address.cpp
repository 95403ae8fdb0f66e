/*
 * Decides whether an address may be fetched. libcurl's URL parser splits it, scheme and host are
 * copied out into owning pointers, and https then passes with a host of any name while http needs
 * a loopback one. A library that isn't usable, text that does not parse and an empty host all
 * answer false.
 */
#include "platform/http/remote_address.h"

#include <arpa/inet.h>
#include <strings.h>

#include <memory>
#include <string>

#include "platform/http/curl_library.h"

namespace engine {
namespace {

struct UrlDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* url) const { curl->urlCleanup(url); }
};
struct CurlStringDeleter {
    const CurlLibrary* curl;
    void operator()(char* text) const { curl->free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString urlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.urlGet(url, part, &text, 0) != CURLUE_OK) text = nullptr;
    return CurlString(text, CurlStringDeleter{&curl});
}

bool isLoopbackHost(const char* host) {
    if (strcasecmp(host, "localhost") == 0 || std::string_view(host) == "[::1]") return true;
    in_addr ipv4{};
    return inet_pton(AF_INET, host, &ipv4) == 1 &&
           reinterpret_cast<const unsigned char*>(&ipv4.s_addr)[0] == 127;
}

}  // namespace

bool isAllowedRemoteAddress(std::string_view address, const char* library) {
    const CurlLibrary& curl = curlLibrary(library);
    if (!curl.usable()) return false;
    std::unique_ptr<CURLU, UrlDeleter> url(curl.url(), UrlDeleter{&curl});
    if (!url || curl.urlSet(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
        return false;
    CurlString scheme = urlPart(curl, url.get(), CURLUPART_SCHEME);
    CurlString host = urlPart(curl, url.get(), CURLUPART_HOST);
    if (!scheme || !host || *host == '\0') return false;
    if (strcasecmp(scheme.get(), "https") == 0) return true;
    return strcasecmp(scheme.get(), "http") == 0 && isLoopbackHost(host.get());
}

}  // namespace engine
