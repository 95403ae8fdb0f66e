/*
 * Turns JSON text into typed remote values and back. Text is first scanned for nesting depth, then
 * parsed without exceptions, and each member is converted and compared with the kind of its
 * default. The first bad member refuses the whole document, so callers get either all the values
 * or a problem with its reason. The cache enters at readRemoteValues with JSON it has already
 * parsed, and remoteValuesToJson produces what that function accepts.
 */
#include "platform/http/remote_document.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

const char* kindName(RemoteValue::Kind kind) {
    switch (kind) {
        case RemoteValue::Kind::None:
            return "nothing";
        case RemoteValue::Kind::Integer:
            return "an integer";
        case RemoteValue::Kind::Double:
            return "a double";
        case RemoteValue::Kind::Bool:
            return "a boolean";
        case RemoteValue::Kind::Text:
            return "a text";
    }
    return "nothing";
}

// An empty result means the value cannot be represented: null, an array, an object, or an integer
// too large for int64_t.
RemoteValue fromJson(const json& value) {
    switch (value.type()) {
        case json::value_t::boolean:
            return value.get<bool>();
        case json::value_t::number_integer:
            return value.get<int64_t>();
        // The parser stores non-negative integers as unsigned, so a plain 5 arrives here while -5
        // takes the case above.
        case json::value_t::number_unsigned: {
            const auto number = value.get<uint64_t>();
            // Without this check 9223372036854775808, one past the largest int64_t, would turn
            // negative in the cast.
            if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return {};
            return static_cast<int64_t>(number);
        }
        case json::value_t::number_float:
            return value.get<double>();
        case json::value_t::string:
            return value.get<std::string>();
        default:
            return {};
    }
}

RemoteDocument refused(FetchFailureReason reason, std::string problem) {
    RemoteDocument document;
    document.problem = std::move(problem);
    document.reason = reason;
    return document;
}

RemoteDocument invalid(std::string problem) {
    return refused(FetchFailureReason::Invalid, std::move(problem));
}

}  // namespace

// Counts open brackets in one pass without recursion. With maxDepth 1, "[[1]]" returns true at the
// second bracket. Brackets inside strings do not count, and the escape flag keeps \" from ending a
// string early.
bool nestedDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; that does no harm, because the
            // parser stops with an error at the first of them.
            --depth;
        }
    }
    return false;
}

json parseBoundedJson(std::string_view text) {
    // A discarded value is not an object, so a caller's is_object check covers both excessive
    // depth and bad syntax.
    if (nestedDeeperThan(text, kMaxJsonDepth)) return json::value_t::discarded;
    return json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

RemoteDocument parseRemoteDocument(std::string_view body, const RemoteValueMap& defaults) {
    // The depth is checked here and not through parseBoundedJson, which would give the same
    // discarded result for deep and for malformed text; this way each has its own message.
    if (nestedDeeperThan(body, kMaxJsonDepth))
        return refused(FetchFailureReason::Error,
                       "document nested deeper than " + std::to_string(kMaxJsonDepth));
    const json document = json::parse(body.begin(), body.end(), nullptr, false);
    if (document.is_discarded())
        return refused(FetchFailureReason::Error, "document is not valid JSON");
    return readRemoteValues(document, defaults);
}

RemoteDocument readRemoteValues(const json& object, const RemoteValueMap& defaults) {
    if (!object.is_object()) return invalid("document is not a JSON object");
    RemoteDocument document;
    for (const auto& [key, item] : object.items()) {
        RemoteValue value = fromJson(item);
        // Returning a fresh refusal drops the values gathered so far.
        if (value.empty())
            return invalid("value of \"" + key + "\" is not a number, text or boolean");
        if (auto found = defaults.find(key); found != defaults.end()) {
            const auto wanted = found->second.kind();
            // JSON writers often drop the fraction of a whole number, so for a default of 1.5 a
            // document's 2 becomes 2.0. The reverse is refused: 2.5 does not fit an integer
            // default.
            if (wanted == RemoteValue::Kind::Double && value.kind() == RemoteValue::Kind::Integer)
                value = value.asDouble();
            if (value.kind() != wanted)
                return invalid("value of \"" + key + "\" is " + kindName(value.kind()) +
                               ", its default " + kindName(wanted));
        }
        document.values.emplace(key, std::move(value));
    }
    return document;
}

json remoteValuesToJson(const RemoteValueMap& values) {
    json object = json::object();
    for (const auto& [key, value] : values) {
        switch (value.kind()) {
            // Empty values are left out: written as null, they would make readRemoteValues refuse
            // the whole object later.
            case RemoteValue::Kind::None:
                break;
            case RemoteValue::Kind::Integer:
                object[key] = value.asInt();
                break;
            case RemoteValue::Kind::Double:
                object[key] = value.asDouble();
                break;
            case RemoteValue::Kind::Bool:
                object[key] = value.asBool();
                break;
            case RemoteValue::Kind::Text:
                object[key] = value.asText();
                break;
        }
    }
    return object;
}

}  // namespace engine
