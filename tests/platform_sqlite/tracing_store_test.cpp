/*
 * Checks that a write going through TracingStore is put in a text file first, then passed to the
 * store beneath, and then marked with its outcome. A store that reads the trace at each write it
 * receives makes that order visible. The line format is tested apart from this, by parsing
 * formatted writes back and by feeding the parser lines it must turn down.
 */
#include "platform/store/tracing_store.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/store/memory_store.h"
#include "save_fixture.h"

namespace engine {
namespace {
using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;

// Refuses when asked to, and notes what the trace held at the moment each write reached it.
class PeekingStore : public MemoryStore {
public:
    explicit PeekingStore(std::filesystem::path trace) : trace_(std::move(trace)) {}
    bool setInt(std::string_view key, int32_t value) override {
        // Read before refusing, so refused writes are noted too. The file itself is read, so a
        // line still in the tracer's buffer would be missing.
        seen.push_back(readFile(trace_));
        return !refuse && MemoryStore::setInt(key, value);
    }
    bool setString(std::string_view key, std::string_view value) override {
        seen.push_back(readFile(trace_));
        return !refuse && MemoryStore::setString(key, value);
    }
    bool refuse = false;
    std::vector<std::string> seen;

private:
    std::filesystem::path trace_;
};

TEST(TracingStore, TracesEachWriteBeforeItIsPassedOnAndItsOutcomeAfter) {
    ScratchFolder folder;
    const auto trace = folder.path() / "trace";
    writeFile(trace, "int\tearlier\t1\ndone\ntext\tcut\tshor");  // a run killed mid-line

    PeekingStore inner(trace);
    {
        auto tracing = TracingStore::open(inner, trace);
        ASSERT_TRUE(tracing.store) << tracing.error;
        ASSERT_TRUE(tracing.store->setInt("chapter", 3));
        ASSERT_TRUE(tracing.store->setString("name\there", "Mia\nthe \\bold\r"));
        inner.refuse = true;
        EXPECT_FALSE(tracing.store->setInt("low", std::numeric_limits<int32_t>::min()));
        EXPECT_EQ(tracing.store->getInt("chapter", 0), 3);
    }
    EXPECT_EQ(inner.getString("name\there", ""), "Mia\nthe \\bold\r");
    // The cut line is gone: opening the trace drops a last line without a newline, so the next
    // write starts on a line of its own.
    const std::string before = "int\tearlier\t1\ndone\n";
    const std::string chapter = before + "int\tchapter\t3\n";
    const std::string name = chapter + "done\ntext\tname\\there\tMia\\nthe \\\\bold\\r\n";
    const std::string low = name + "done\nint\tlow\t-2147483648\n";
    EXPECT_EQ(inner.seen, (std::vector<std::string>{chapter, name, low}))
        << "each write is in the trace, and without its outcome, when the store takes it";
    EXPECT_EQ(readFile(trace), low + "refused\n");

    EXPECT_FALSE(TracingStore::open(inner, folder.path() / "missing" / "trace").store);
}

TEST(TracingStore, LinesParseBackToTheirWrites) {
    // One text begins with a real backslash and a t: unless the backslash is escaped too, it would
    // read back as a tab.
    const StoreEntry writes[] = {
        {"chapter", 3, std::nullopt},  {"low", std::numeric_limits<int32_t>::min(), std::nullopt},
        {"empty", std::nullopt, ""},   {"k\t\\\n\r", std::nullopt, "\\t is not a tab\t\n\r\\"},
        {"", std::nullopt, "Élise ♥"},
    };
    for (const StoreEntry& write : writes) {
        SCOPED_TRACE(write.key);
        std::string line = formatTraceLine(write);
        ASSERT_EQ(line.back(), '\n');
        line.pop_back();
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto parsed = parseTraceLine(line);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->key, write.key);
        EXPECT_EQ(parsed->intValue, write.intValue);
        EXPECT_EQ(parsed->textValue, write.textValue);
    }
    // Among these are junk after the digits, a number one past the int32_t maximum, an unknown
    // escape and a fourth field. An empty number is refused, though an empty text is fine.
    for (const char* bad :
         {"int\tk", "int\tk\t12x", "int\tk\t2147483648", "int\tk\t", "text\tk\tbad\\q",
          "text\tk\tends\\", "text\tk\tv\textra", "real\tk\t1", "", "text"}) {
        EXPECT_FALSE(parseTraceLine(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
