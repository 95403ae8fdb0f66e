#pragma once
// The functions of libcurl the game calls, found in the library when it is first needed: the
// library and all it pulls in are not loaded before the game's first frame, and only at all when
// remote values are fetched.
#include <curl/curl.h>

#include "platform/dynamic/shared_library.h"

namespace engine {

struct CurlLibrary {
    explicit CurlLibrary(const char* name);
    bool usable() const { return library.usable(); }

    SharedLibrary library;
    decltype(curl_global_init)* globalInit;
    decltype(curl_easy_init)* easyInit;
    decltype(curl_easy_cleanup)* easyCleanup;
    decltype(curl_easy_setopt)* easySetopt;
    decltype(curl_easy_perform)* easyPerform;
    decltype(curl_easy_getinfo)* easyGetinfo;
    decltype(curl_easy_strerror)* easyStrerror;
    decltype(curl_url)* url;
    decltype(curl_url_set)* urlSet;
    decltype(curl_url_get)* urlGet;
    decltype(curl_url_cleanup)* urlCleanup;
    decltype(curl_free)* free;
};

// Opened (and initialised) on the first call for that name, then kept for the rest of the run.
const CurlLibrary& curlLibrary(const char* name);

}  // namespace engine
