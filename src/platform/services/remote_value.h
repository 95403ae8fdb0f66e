#pragma once
// One remote configuration value: an integer, a double, a boolean or a text, or nothing (a key
// with neither a default nor a fetched value).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

class RemoteValue {
public:
    enum class Kind { None, Integer, Double, Bool, Text };

    RemoteValue() = default;
    RemoteValue(int value) : data_(int64_t{value}) {}
    RemoteValue(int64_t value) : data_(value) {}
    RemoteValue(double value) : data_(value) {}
    RemoteValue(bool value) : data_(value) {}
    RemoteValue(std::string value) : data_(std::move(value)) {}
    // Without this a string literal would pick the bool constructor.
    RemoteValue(const char* value) : data_(std::string(value)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool empty() const { return kind() == Kind::None; }

    // Typed reads give the fallback when the value is of another kind; a double also accepts
    // an integer.
    int64_t asInt(int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    // Decimal integers, the shortest text that reads back as the same double, "true"/"false",
    // the text itself, or "" for nothing.
    std::string asText() const;

    bool operator==(const RemoteValue&) const = default;

private:
    std::variant<std::monostate, int64_t, double, bool, std::string> data_;
};

using RemoteValueMap = std::map<std::string, RemoteValue, std::less<>>;

}  // namespace engine
