#pragma once
// The remote configuration document: a JSON object whose values are numbers, texts or booleans,
// each of the same kind as its key's default (a double default also takes an integer). Keys
// without a default are taken as they come.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/services/remote_config.h"

namespace engine {

struct RemoteDocument {
    RemoteValueMap values;
    std::string problem;  // empty when the document is usable
    // For a problem: Error when the text is not JSON we read, Invalid when it is JSON of the
    // wrong shape or kinds.
    FetchFailureReason reason = FetchFailureReason::Error;
};

// The parser recurses once per level; anything deeper than this is refused before parsing.
inline constexpr int kMaxJsonDepth = 32;

bool nestedDeeperThan(std::string_view json, int maxDepth);

// Parses text, refusing what is nested too deeply; a discarded (null) result for bad JSON.
nlohmann::json parseBoundedJson(std::string_view text);

RemoteDocument parseRemoteDocument(std::string_view body, const RemoteValueMap& defaults);
RemoteDocument readRemoteValues(const nlohmann::json& object, const RemoteValueMap& defaults);
nlohmann::json remoteValuesToJson(const RemoteValueMap& values);

}  // namespace engine
