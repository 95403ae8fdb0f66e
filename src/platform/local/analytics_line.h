#pragma once
// One analytics record as a line of JSON: {"t":"2024-05-01T12:34:56.789Z","event":"Home"}\n.
// Any name gives exactly one valid line: quotes and control characters are escaped, and bytes
// that are not UTF-8 are replaced by U+FFFD.
#include <string>
#include <string_view>

#include "platform/services/utc_time.h"

namespace engine {

std::string analyticsLine(WallTime time, std::string_view event);

}  // namespace engine
