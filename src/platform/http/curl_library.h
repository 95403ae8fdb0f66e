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
    LIBRARY_FUNCTION(globalInit, curl_global_init);
    LIBRARY_FUNCTION(easyInit, curl_easy_init);
    LIBRARY_FUNCTION(easyCleanup, curl_easy_cleanup);
    LIBRARY_FUNCTION(easySetopt, curl_easy_setopt);
    LIBRARY_FUNCTION(easyPerform, curl_easy_perform);
    LIBRARY_FUNCTION(easyGetinfo, curl_easy_getinfo);
    LIBRARY_FUNCTION(easyStrerror, curl_easy_strerror);
    LIBRARY_FUNCTION(url, curl_url);
    LIBRARY_FUNCTION(urlSet, curl_url_set);
    LIBRARY_FUNCTION(urlGet, curl_url_get);
    LIBRARY_FUNCTION(urlCleanup, curl_url_cleanup);
    LIBRARY_FUNCTION(free, curl_free);
};

// Opened (and initialised) on the first call for that name, then kept for the rest of the run.
const CurlLibrary& curlLibrary(const char* name);

}  // namespace engine
