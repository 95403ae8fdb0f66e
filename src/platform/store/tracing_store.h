#pragma once
// A store that writes down every write it passes on, for the crash harness (--write-trace FILE).
// Each write is appended as one line before it is passed to the inner store, and its outcome as
// a second line once the inner store has returned, each with a single write(2) on a file opened
// O_APPEND:
//     int<TAB>key<TAB>value<LF>     the value in decimal
//     text<TAB>key<TAB>value<LF>
//     done<LF>                      the write above returned true: it must survive
//     refused<LF>                   it returned false
// So a kill leaves at most one write without its outcome: the one in flight, which the save may
// or may not hold. In keys and texts a backslash, tab, line feed or carriage return is written
// \\, \t, \n, \r. A kill can stop a write(2) between two pages of the file, so a last line without
// its line feed was cut short: readers ignore it, and opening the trace again removes it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace engine {

// The line for one write (exactly one value set), ending in a line feed.
std::string formatTraceLine(const StoreEntry& write);
// A line without its line feed; nothing when it is not a line formatTraceLine makes.
std::optional<StoreEntry> parseTraceLine(std::string_view line);
// The outcome lines, without their line feed.
inline constexpr std::string_view kTraceDone = "done";
inline constexpr std::string_view kTraceRefused = "refused";

class TracingStore;

struct TracingOpening {
    std::unique_ptr<TracingStore> store;  // null when the trace file cannot be opened
    std::string error;
};

class TracingStore final : public KeyValueStore {
public:
    // Appends to traceFile, making it when missing. inner must outlive the tracing store.
    static TracingOpening open(KeyValueStore& inner, const std::filesystem::path& traceFile);
    ~TracingStore() override;
    TracingStore(const TracingStore&) = delete;
    TracingStore& operator=(const TracingStore&) = delete;

    bool hasKey(std::string_view key) override;
    int32_t getInt(std::string_view key, int32_t fallback) override;
    std::string getString(std::string_view key, std::string_view fallback) override;
    bool setInt(std::string_view key, int32_t value) override;
    bool setString(std::string_view key, std::string_view value) override;
    std::vector<StoreEntry> entries() override;

private:
    TracingStore(KeyValueStore& inner, std::filesystem::path traceFile, int fd);
    // Passes one write on between its two lines.
    template <class Write>
    bool traced(const StoreEntry& entry, Write write);
    bool append(std::string_view line);

    KeyValueStore& inner_;
    std::filesystem::path traceFile_;
    int fd_;
};

}  // namespace engine
