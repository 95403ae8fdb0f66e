#pragma once
// Which remote configuration addresses we talk to: https:// anywhere, and plain http:// only to
// this machine (127.0.0.0/8, localhost, [::1]), which is how tests serve documents. The address
// is read with libcurl's parser, the one that fetches it: none is allowed without the library.
#include <string_view>

#include "platform/http/http_get.h"

namespace engine {

bool isAllowedRemoteAddress(std::string_view address, const char* library = kHttpLibrary);

}  // namespace engine
