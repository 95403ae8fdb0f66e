#pragma once
// Which remote configuration addresses we talk to: https:// anywhere, and plain http:// only to
// this machine (127.0.0.0/8, localhost, [::1]), which is how tests serve documents.
#include <string_view>

namespace engine {

bool isAllowedRemoteAddress(std::string_view address);

}  // namespace engine
