// The remote values fetch against servers that misbehave on purpose. Each fetch must end within
// its limit, leave the values in force and the cache file as they were, and log why it failed.
#include <gtest/gtest.h>

#include <future>
#include <iostream>

#include "hostile/raw_server.h"
#include "platform/http/http_remote_config.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using engine::FetchOutcome;
using engine::RemoteValue;
using hostile::Connection;
using hostile::RawServer;
using testing_support::readFile;

// Both values differ from the defaults the test sets, so a fall back to the defaults would show.
const std::string kGoodDocument = R"({"AdDelay": 30, "Greeting": "hi"})";
constexpr auto kSlack = 5s;

// The body limit is 65536 bytes, the number the expected log text repeats. The transfer limit is
// short so that the timeout cases end quickly.
const engine::HttpLimits kShortLimits{
    .connectTimeout = 1s, .transferTimeout = 2s, .maxBodyBytes = 64 * 1024};
const engine::HttpLimits kRealLimits{};

// Sends `bytes` again and again until the client stops taking them.
void sendForever(Connection& c, std::string_view bytes) {
    while (c.send(bytes)) {
    }
}

// One way of misbehaving, with the limits the client runs under and the evidence expected
// afterwards.
struct Hostility {
    const char* name;
    engine::HttpLimits limits;
    // What the server does once the first, good fetch is over. `elsewhere` is the port of a
    // second server that serves a good document.
    std::function<void(Connection&, int elsewhere)> serve;
    const char* logged;        // the reason, as the log line gives it
    // Counts bytes handed to the kernel, which can exceed what the client read, so the bounds in
    // the table are far above the body limit. Zero skips the check.
    size_t mostBytesSent = 0;  // when set, the client must have stopped the server before this
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const Hostility& h, std::ostream* out) { *out << h.name; }

const std::string kHeaders = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";

const Hostility kHostilities[] = {
    {"StallsWithRealLimits", kRealLimits, [](Connection& c, int) { c.stall(); }, "timed out"},
    {"TricklesOneBytePer100ms", kShortLimits,
     [](Connection& c, int) {
         // The padding is valid JSON whitespace, so only slowness can fail this fetch: 233 bytes
         // at 100 ms each take over 23 s against a 2 s limit. Bytes keep arriving, so a limit on
         // silence alone would not end it.
         const std::string body = kGoodDocument + std::string(200, ' ');
         if (!c.send(kHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n"))
             return;
         for (char byte : body) {
             if (!c.send(std::string_view(&byte, 1))) return;
             std::this_thread::sleep_for(100ms);
         }
     },
     "timed out"},
    {"StreamsWithoutEndOrLength", kShortLimits,
     [](Connection& c, int) {
         // With no Content-Length the client can't refuse early; it has to count the body as it
         // arrives.
         if (c.send(kHeaders + "Connection: close\r\n\r\n{\"AdDelay\": \""))
             sendForever(c, std::string(16 * 1024, 'x'));
     },
     "larger than 65536 bytes", 16 << 20},
    {"StreamsHeadersWithoutEnd", kShortLimits,
     [](Connection& c, int) {
         // The blank line that ends the headers never comes, so no body starts and the body limit
         // can't apply.
         if (c.send(kHeaders)) sendForever(c, "X-Filler: " + std::string(1000, 'h') + "\r\n");
     },
     "Too large response headers", 16 << 20},
    {"Sends100MegabytesWithRealLimits", kRealLimits,
     [](Connection& c, int) {
         // The announced length is already over the limit, so the client may refuse before reading
         // any of the body.
         constexpr size_t kTotal = 100 << 20;
         if (!c.send(kHeaders + "Content-Length: " + std::to_string(kTotal) + "\r\n\r\n")) return;
         const std::string chunk(64 * 1024, ' ');
         for (size_t sent = 0; sent < kTotal && c.send(chunk);) sent += chunk.size();
     },
     "larger than 65536 bytes", 16 << 20},
    {"RedirectsToAnotherPort", kShortLimits,
     [](Connection& c, int elsewhere) {
         // The target serves a good document, so following the redirect would turn the expected
         // failure into a success.
         c.send(hostile::response(
             "302 Found", "",
             "Location: http://127.0.0.1:" + std::to_string(elsewhere) + "/config\r\n"));
     },
     "HTTP status 302"},
    {"RedirectsPermanentlyToHttpsOnAnotherPort", kShortLimits,
     [](Connection& c, int elsewhere) {
         // The second server speaks no TLS, so a followed redirect would fail as well. The
         // connection count gives it away, since the server counts a connection before reading
         // from it.
         c.send(hostile::response(
             "308 Permanent Redirect", "",
             "Location: https://127.0.0.1:" + std::to_string(elsewhere) + "/config\r\n"));
     },
     "HTTP status 308"},
};

class HostileServer : public ::testing::TestWithParam<Hostility> {};

// A good fetch first puts known values and a cache file in place, then a hostile one must change
// neither.
TEST_P(HostileServer, FetchEndsInTimeAndKeepsValuesCacheAndSaysWhy) {
    const Hostility& h = GetParam();
    testing_support::TempFolder folder;
    // Declared before the server whose handler refers to it, so that server's thread is joined
    // before this one is destroyed. The client comes last and goes first.
    RawServer elsewhere(
        [](Connection& c, int) { c.send(hostile::response("200 OK", kGoodDocument)); });
    RawServer server([&](Connection& c, int n) {
        if (n == 1)
            c.send(hostile::response("200 OK", kGoodDocument));
        else
            h.serve(c, elsewhere.port());
    });
    engine::HttpRemoteConfig config(
        {.address = server.url(), .dataFolder = folder.path(), .limits = h.limits});
    config.setDefaults({{"AdDelay", 60}, {"Greeting", "hello"}});

    // Runs one fetch to its end and returns the outcome, turning the callback into a wait with a
    // time limit.
    auto fetch = [&] {
        std::promise<FetchOutcome> ended;
        config.fetch(0s, [&](FetchOutcome outcome) { ended.set_value(outcome); });
        // Taking the future after the fetch has started loses nothing: the promise keeps an
        // outcome that was set earlier.
        auto outcome = ended.get_future();
        if (outcome.wait_for(h.limits.transferTimeout + kSlack) != std::future_status::ready) {
            ADD_FAILURE() << "the fetch did not end within its limit";
            config.waitForFetch(60s);  // so that `ended` outlives the completion
        }
        return outcome.get();
    };
    ASSERT_EQ(fetch(), FetchOutcome::Completed);
    ASSERT_TRUE(config.activate());
    // Taken after activation, so anything activation writes is not mistaken for a change made by
    // the failed fetch.
    const std::string cacheBefore = readFile(config.cacheFile());
    const auto fetchTimeBefore = config.info().fetchTime;
    ASSERT_FALSE(cacheBefore.empty());

    // Capture starts after the good fetch, so the lines checked below come from the failing one.
    engine::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(), FetchOutcome::Faulted);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, h.limits.transferTimeout + kSlack);

    EXPECT_EQ(config.value("AdDelay"), RemoteValue(30));
    EXPECT_EQ(config.value("Greeting"), RemoteValue("hi"));
    // The good values are already active, so there is something to activate only if the failed
    // fetch left it behind.
    EXPECT_FALSE(config.activate()) << "a failed fetch left values to activate";
    EXPECT_EQ(config.info().status, engine::FetchStatus::Failure);
    EXPECT_EQ(config.info().fetchTime, fetchTimeBefore);
    EXPECT_EQ(readFile(config.cacheFile()), cacheBefore);
    EXPECT_TRUE(log.contains("the values in force are kept") && log.contains(h.logged))
        << "expected a failure saying \"" << h.logged << "\"";
    EXPECT_EQ(elsewhere.connections(), 0) << "a redirect was followed";
    // One good fetch and one hostile: the second really reached the server, and it was not
    // retried.
    EXPECT_EQ(server.connections(), 2);

    // The client gave up; the server must notice soon, having sent far less than it meant to.
    const auto sent = server.sentOn(2, 2s);
    // Must stop the test here, because the count is dereferenced below.
    ASSERT_TRUE(sent.has_value()) << "the server still sends after the client gave up";
    if (h.mostBytesSent) {
        EXPECT_LT(*sent, h.mostBytesSent);
    }
    const auto lines = log.lines();
    std::cout << "[figure] " << h.name << ": ended in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
              << " ms, server sent " << *sent << " bytes; "
              << (lines.empty() ? "(no log)" : lines.back()) << "\n";
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, HostileServer, ::testing::ValuesIn(kHostilities),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
