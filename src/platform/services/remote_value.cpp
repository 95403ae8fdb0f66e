#include "platform/services/remote_value.h"

#include <charconv>

namespace engine {

int64_t RemoteValue::asInt(int64_t fallback) const {
    const auto* value = std::get_if<int64_t>(&data_);
    return value ? *value : fallback;
}

double RemoteValue::asDouble(double fallback) const {
    if (const auto* value = std::get_if<double>(&data_)) return *value;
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
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
            return ec == std::errc() ? std::string(buffer, end) : std::string();
        }
        case Kind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Text:
            return std::get<std::string>(data_);
    }
    return {};
}

}  // namespace engine
