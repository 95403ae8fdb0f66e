// The remote configuration document reader: any body is refused or read, never crashes, and what
// it reads survives the trip through the cache's JSON unchanged.
#include "platform/http/remote_document.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::RemoteValueMap defaults = {
        {"AdDelay", 60}, {"Ratio", 0.5}, {"On", false}, {"Name", "Kara"}};
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto document = engine::parseRemoteDocument(body, defaults);
    if (!document.problem.empty()) return 0;

    const auto again = engine::readRemoteValues(
        nlohmann::json::parse(engine::remoteValuesToJson(document.values).dump()), defaults);
    if (!again.problem.empty() || again.values != document.values) std::abort();
    return 0;
}
