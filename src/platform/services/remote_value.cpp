/*
 * Reads a value by the alternative its variant holds and writes it as text. The typed reads do not
 * parse text, and the one conversion they make is integer to double.
 */
#include "platform/services/remote_value.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The shortest text that reads back as the same double.
std::string shortestText(double value) {
#if defined(__EMSCRIPTEN__)
    // The browser build's standard library has no to_chars for doubles yet.
    char buffer[32];
    // 0.5 stops at precision 1, while 17 significant digits are enough for any double. NaN never
    // equals itself, so it runs through all 17 and keeps the last text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
#else
    // The longest shortest form has 24 characters, as in -2.2250738585072014e-308, so 32 leaves
    // room.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
#endif
}

}  // namespace

int64_t RemoteValue::asInt(int64_t fallback) const {
    // A stored double gives the fallback even when it is whole: 2.0 does not read as 2.
    const auto* value = std::get_if<int64_t>(&data_);
    return value ? *value : fallback;
}

double RemoteValue::asDouble(double fallback) const {
    if (const auto* value = std::get_if<double>(&data_)) return *value;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (const auto* value = std::get_if<int64_t>(&data_)) return static_cast<double>(*value);
    return fallback;
}

bool RemoteValue::asBool(bool fallback) const {
    const auto* value = std::get_if<bool>(&data_);
    return value ? *value : fallback;
}

std::string RemoteValue::asText() const {
    switch (kind()) {
        case Kind::None:
            return {};
        case Kind::Integer:
            return std::to_string(std::get<int64_t>(data_));
        case Kind::Double: {
            return shortestText(std::get<double>(data_));
        }
        case Kind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Text:
            return std::get<std::string>(data_);
    }
    return {};
}

}  // namespace engine
