#include "platform/services/utc_time.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::string formatUtc(WallTime time) {
    using namespace std::chrono;
    const auto millis = floor<milliseconds>(time).time_since_epoch();
    const auto whole = floor<seconds>(millis);
    const std::time_t seconds_since_epoch = whole.count();
    std::tm parts{};
    gmtime_r(&seconds_since_epoch, &parts);
    char text[96];  // room for any int, so the format can never be cut short
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>((millis - whole).count()));
    return text;
}

}  // namespace engine
