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

class RefusingStore : public MemoryStore {
public:
    bool setInt(std::string_view, int32_t) override { return false; }
    bool setString(std::string_view, std::string_view) override { return false; }
};

TEST(TracingStore, EachSuccessfulWriteAppendsOneLine) {
    ScratchFolder folder;
    const auto trace = folder.path() / "trace";
    writeFile(trace, "int\tearlier\t1\ntext\tcut\tshor");  // a run killed mid-line

    MemoryStore inner;
    {
        auto tracing = TracingStore::open(inner, trace);
        ASSERT_TRUE(tracing.store) << tracing.error;
        ASSERT_TRUE(tracing.store->setInt("chapter", 3));
        ASSERT_TRUE(tracing.store->setString("name\there", "Mia\nthe \\bold\r"));
        ASSERT_TRUE(tracing.store->setInt("low", std::numeric_limits<int32_t>::min()));
        EXPECT_EQ(tracing.store->getInt("chapter", 0), 3);
    }
    EXPECT_EQ(inner.getString("name\there", ""), "Mia\nthe \\bold\r");
    const std::string lines =
        "int\tearlier\t1\n"
        "int\tchapter\t3\n"
        "text\tname\\there\tMia\\nthe \\\\bold\\r\n"
        "int\tlow\t-2147483648\n";
    EXPECT_EQ(readFile(trace), lines);

    RefusingStore refusing;
    auto tracing = TracingStore::open(refusing, trace);
    ASSERT_TRUE(tracing.store);
    EXPECT_FALSE(tracing.store->setInt("chapter", 4));
    EXPECT_FALSE(tracing.store->setString("name", "Zoe"));
    EXPECT_EQ(readFile(trace), lines) << "a refused write leaves no line";

    EXPECT_FALSE(TracingStore::open(inner, folder.path() / "missing" / "trace").store);
}

TEST(TracingStore, LinesParseBackToTheirWrites) {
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
    for (const char* bad :
         {"int\tk", "int\tk\t12x", "int\tk\t2147483648", "int\tk\t", "text\tk\tbad\\q",
          "text\tk\tends\\", "text\tk\tv\textra", "real\tk\t1", "", "text"}) {
        EXPECT_FALSE(parseTraceLine(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine
