/*
 * Builds the record in an ordered JSON object, which keeps "t" ahead of "event", and dumps it
 * without indentation.
 */
#include "platform/local/analytics_line.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string analyticsLine(WallTime time, std::string_view event) {
    nlohmann::ordered_json record;
    record["t"] = formatUtc(time);
    record["event"] = std::string(event);
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace engine
