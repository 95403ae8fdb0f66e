// The analytics record: any event name gives exactly one line of valid JSON, and a name that is
// valid UTF-8 reads back unchanged.
#include "platform/local/analytics_line.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

bool isUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();  // the strict dump refuses anything else
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string line = engine::analyticsLine(std::chrono::system_clock::now(), name);
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) std::abort();

    const auto record = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!record.is_object() || !record.contains("event") || !record["event"].is_string())
        std::abort();
    if (isUtf8(name) && record["event"].get<std::string>() != name) std::abort();
    return 0;
}
