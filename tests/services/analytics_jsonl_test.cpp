/*
 * Pins down the analytics log format of one JSON object per line, first for a single line, then
 * through the object that appends to analytics.jsonl. Each file test works in its own temporary
 * folder, logs events, then reads the file back and parses every line on its own. The object's
 * in-memory list is compared too, and it holds the names exactly as given.
 */
#include "platform/local/analytics_jsonl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/local/analytics_line.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempFolder;

std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::istringstream in(testing_support::readFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsLine, HoldsTheUtcTimeInMillisecondsThenTheEvent) {
    EXPECT_EQ(engine::analyticsLine(engine::WallTime(1714566896789ms), "Home"),
              "{\"t\":\"2024-05-01T12:34:56.789Z\",\"event\":\"Home\"}\n");
}

TEST(JsonlAnalytics, AppendsEveryEventAsOneValidLineInOrder) {
    TempFolder folder;
    const std::string earlierRun = R"({"t":"2024-01-01T00:00:00.000Z","event":"Synopsis"})";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the logger opens the file.
    std::ofstream(folder.path() / "analytics.jsonl") << earlierRun << "\n";
    // Each name strains the one-line rule: raw quotes, newlines or control bytes would break the
    // JSON or split the record. The explicit length 8 keeps the zero byte and the text after it.
    const std::vector<std::string> names = {
        "Home",
        "say \"hi\"",
        "two\nlines\r\n",
        "back\\slash\ttab",
        std::string("nul\0byte", 8),
        "",
        "Kara \xF0\x9F\x92\x95 \xC3\xA9",
        std::string(10000, 'x'),
        "bad \xFF\xFE utf8 \xC3",
    };

    engine::JsonlAnalytics analytics(folder.path());
    for (const auto& name : names) analytics.logEvent(name);

    EXPECT_EQ(analytics.events(), names);
    const auto lines = fileLines(analytics.file());
    ASSERT_EQ(lines.size(), names.size() + 1);
    EXPECT_EQ(lines[0], earlierRun);
    const std::regex isoMillis(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < names.size(); ++i) {
        // With exceptions turned off, a broken line gives a discarded value, which fails the
        // object check below and prints the line.
        const auto record = nlohmann::json::parse(lines[i + 1], nullptr, false);
        ASSERT_TRUE(record.is_object()) << lines[i + 1];
        EXPECT_TRUE(std::regex_match(record.value("t", ""), isoMillis)) << lines[i + 1];
        // The last name is left out because its bytes are not valid UTF-8 and so cannot come back
        // unchanged.
        if (i + 1 < names.size()) {
            EXPECT_EQ(record.value("event", ""), names[i]);
        }
    }
    // Each of the three invalid bytes, FF, FE and the cut-off C3, becomes one U+FFFD.
    EXPECT_EQ(nlohmann::json::parse(lines.back()).value("event", ""),
              "bad \xEF\xBF\xBD\xEF\xBF\xBD utf8 \xEF\xBF\xBD");
}

TEST(JsonlAnalytics, WritersAtTheSameTimeNeverMixTheirLines) {
    TempFolder folder;
    engine::JsonlAnalytics first(folder.path());
    engine::JsonlAnalytics second(folder.path());
    constexpr int kPerThread = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Odd threads share one object and even threads the other, so lines compete both
            // within an object and between two objects on one file.
            auto& analytics = t % 2 ? first : second;
            for (int i = 0; i < kPerThread; ++i)
                analytics.logEvent(std::string(4000, static_cast<char>('a' + t)));
        });
    }
    for (auto& thread : threads) thread.join();

    const auto lines = fileLines(first.file());
    ASSERT_EQ(lines.size(), 4u * kPerThread);
    for (const auto& line : lines) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(record.is_object()) << line.substr(0, 80);
        const std::string event = record.value("event", "");
        // A thread writes a single letter 4000 times, so a line with another thread's text in it
        // differs from its own first letter repeated.
        ASSERT_EQ(event, std::string(4000, event.at(0)));
    }
}

TEST(JsonlAnalytics, AnUnwritableFolderIsLoggedAndTheRunGoesOn) {
    TempFolder folder;
    std::ofstream(folder.path() / "not-a-folder") << "x";
    // Capturing starts before the logger exists, so the message is caught whether opening fails on
    // construction or on the first event.
    engine::LogCapture log;

    engine::JsonlAnalytics analytics(folder.path() / "not-a-folder");
    analytics.logEvent("Home");

    EXPECT_TRUE(log.contains("analytics: cannot open"));
    EXPECT_EQ(analytics.events(), std::vector<std::string>{"Home"});
}

}  // namespace
