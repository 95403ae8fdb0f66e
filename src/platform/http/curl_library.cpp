/*
 * Opens and initialises libcurl once per library name, under one lock, so threads share an
 * instance.
 */
#include "platform/http/curl_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

CurlLibrary::CurlLibrary(const char* name) : library{name} {
    if (library.usable()) globalInit(CURL_GLOBAL_DEFAULT);
}

const CurlLibrary& curlLibrary(const char* name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<CurlLibrary>> opened;
    std::lock_guard lock(mutex);
    std::unique_ptr<CurlLibrary>& curl = opened[name];
    // A library that could not be opened is kept too, and not tried again.
    if (!curl) curl = std::make_unique<CurlLibrary>(name);
    return *curl;
}

}  // namespace engine
