#include "platform/http/curl_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

CurlLibrary::CurlLibrary(const char* name) : library{name} {
    library.resolve(globalInit, "curl_global_init");
    library.resolve(easyInit, "curl_easy_init");
    library.resolve(easyCleanup, "curl_easy_cleanup");
    library.resolve(easySetopt, "curl_easy_setopt");
    library.resolve(easyPerform, "curl_easy_perform");
    library.resolve(easyGetinfo, "curl_easy_getinfo");
    library.resolve(easyStrerror, "curl_easy_strerror");
    library.resolve(url, "curl_url");
    library.resolve(urlSet, "curl_url_set");
    library.resolve(urlGet, "curl_url_get");
    library.resolve(urlCleanup, "curl_url_cleanup");
    library.resolve(free, "curl_free");
    if (library.usable()) globalInit(CURL_GLOBAL_DEFAULT);
}

const CurlLibrary& curlLibrary(const char* name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    std::lock_guard lock(mutex);
    std::unique_ptr<CurlLibrary>& curl = opened[name];
    if (!curl) curl = std::make_unique<CurlLibrary>(name);
    return *curl;
}

}  // namespace engine
