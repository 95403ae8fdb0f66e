#pragma once
// Wall-clock times as the logs and records show them.
#include <chrono>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// ISO-8601 in UTC with milliseconds: "2024-05-01T12:34:56.789Z".
std::string formatUtc(WallTime time);

}  // namespace engine
