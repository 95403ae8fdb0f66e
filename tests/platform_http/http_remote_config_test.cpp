/*
 * Runs HttpRemoteConfig against a real HTTP server on the loopback interface and checks what a
 * fetch leaves behind: its outcome, the values in force, the cache file and the log. A test
 * registers its handlers, starts the server, sets defaults on a config, then fetches and waits for
 * the completion. Fetched values stay apart from those in force until activate() is called, so
 * value() is looked at on both sides of it. The server's request count tells an answer from the
 * network from one that came out of the cache or was refused without asking.
 */
#include "platform/http/http_remote_config.h"

#include <gtest/gtest.h>

#include <future>

#include "platform/http/remote_cache.h"
#include "platform/log.h"
#include "platform_http/loopback_server.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using engine::FetchFailureReason;
using engine::FetchOutcome;
using engine::FetchStatus;
using engine::HttpRemoteConfig;
using testing_support::LoopbackServer;
using testing_support::readFile;
using testing_support::TempFolder;

// Far longer than a test runs, so a document cached a moment ago still counts as fresh; 0s is
// passed where the cache must not answer.
constexpr auto kFiveHours = std::chrono::seconds(5h);
// Added to the transfer limit when waiting, 2 s + 5 s = 7 s, so a fetch that ends at its own limit
// still completes in time on a loaded machine.
constexpr auto kSlack = 5s;
// One value of each kind. AdDelay and Ratio differ from the fixture's defaults of 60 and 0.5, so a
// look at the value shows which of the two is in force.
const char* const kGoodDocument = R"({"AdDelay": 30, "Greeting": "hi", "Ratio": 1.5, "On": true})";

// Short time limits keep the slow cases quick; the body limit is the real one.
engine::HttpLimits shortLimits() {
    // 64 * 1024 is the 65536 that the two cases with too large a body look for in the log.
    return {.connectTimeout = 2s, .transferTimeout = 2s, .maxBodyBytes = 64 * 1024};
}

// Members go in reverse order after the test body's locals, so a config made in a test is gone
// before the log capture, the server and the folder it uses.
class HttpRemoteConfigTest : public ::testing::Test {
protected:
    // Configs made in one test share the fixture's folder, so a later one finds the cache an
    // earlier one left. The port is bound when the server is constructed, so its address is known
    // even before start().
    std::unique_ptr<HttpRemoteConfig> makeConfig(const std::string& path = "/config",
                                                 engine::HttpLimits limits = shortLimits()) {
        auto config = std::make_unique<HttpRemoteConfig>(engine::HttpRemoteConfigSettings{
            .address = server.url(path), .dataFolder = folder.path(), .limits = limits});
        // A default is the value until something is activated, and it also fixes the kind a
        // fetched value must have: a text for AdDelay is refused.
        config->setDefaults({{"AdDelay", 60}, {"Ratio", 0.5}});
        return config;
    }

    // Fetches and waits for the completion, which must come within the transfer limit.
    static FetchOutcome fetchAndWait(HttpRemoteConfig& config, std::chrono::seconds expiration) {
        // The completion writes here by reference, so it must have run before this function
        // returns. A promise takes one value; setting it a second time throws.
        std::promise<FetchOutcome> outcome;
        config.fetch(expiration, [&](FetchOutcome ended) { outcome.set_value(ended); });
        EXPECT_TRUE(config.waitForFetch(shortLimits().transferTimeout + kSlack));
        auto ended = outcome.get_future();
        // A wait of zero only asks whether the value is there already: the completion must have
        // run by the time waitForFetch returns, not shortly after.
        EXPECT_EQ(ended.wait_for(0s), std::future_status::ready);
        return ended.get();
    }

    TempFolder folder;
    LoopbackServer server;
    engine::LogCapture log;
};

TEST_F(HttpRemoteConfigTest, FetchedValuesTakeEffectOnActivateAndAreCached) {
    server.http().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kGoodDocument, "application/json");
    });
    server.start();
    auto config = makeConfig();

    // Rounded down because a fetch time kept in whole milliseconds could otherwise seem to lie
    // before the fetch: 10.0007 s read here, 10.000 s kept there.
    const auto before =
        std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    EXPECT_EQ(fetchAndWait(*config, kFiveHours), FetchOutcome::Completed);
    const auto info = config->info();
    EXPECT_EQ(info.status, FetchStatus::Success);
    EXPECT_GE(info.fetchTime, before);
    EXPECT_LE(info.fetchTime, std::chrono::system_clock::now());

    EXPECT_EQ(config->value("AdDelay"), engine::RemoteValue(60)) << "not active before activate";
    EXPECT_TRUE(config->activate());
    EXPECT_EQ(config->value("AdDelay"), engine::RemoteValue(30));
    EXPECT_EQ(config->value("Greeting"), engine::RemoteValue("hi"));
    EXPECT_EQ(config->value("Ratio"), engine::RemoteValue(1.5));
    EXPECT_EQ(config->value("On"), engine::RemoteValue(true));

    // Read back from the file itself, not through the config. All four values must be there, also
    // Greeting and On, which have no default.
    auto cached = engine::loadRemoteCache(config->cacheFile(), {});
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->address, server.url("/config"));
    EXPECT_EQ(cached->values.at("AdDelay"), engine::RemoteValue(30));
    EXPECT_EQ(cached->values.size(), 4u);
}

// One way for a fetch to fail. Many cases share the reason Error, so logged holds a piece of the
// log line that tells this failure from the others.
struct FailureCase {
    const char* name;
    std::function<void(httplib::Response&)> respond;
    FetchFailureReason reason;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

// Sends total blanks, either with the length announced in the headers or chunked, where the client
// can learn the size only by counting what arrives. Whole chunks of 16 KiB are written, so an
// announced total must be a multiple of that: 1 << 20 is 64 chunks.
void serveBytes(httplib::Response& res, size_t total, bool withLength) {
    auto provide = [total](size_t offset, httplib::DataSink& sink) {
        static const std::string chunk(16 * 1024, ' ');
        if (offset >= total) {
            sink.done();
            return true;
        }
        // The client's limit is reached after four chunks, 4 * 16384 = 65536, and passed by the
        // fifth. Once the client hangs up the write fails, and returning false ends the body
        // early.
        return sink.write(chunk.data(), chunk.size());
    };
    if (withLength) {
        res.set_content_provider(total, "application/json",
                                 [provide](size_t offset, size_t, httplib::DataSink& sink) {
                                     return provide(offset, sink);
                                 });
    } else {
        res.set_chunked_content_provider("application/json", provide);
    }
}

// A bad status, a body that cannot be parsed or one over a limit is an Error; well-formed JSON of
// the wrong shape or kind is Invalid. A 429 without Retry-After is a plain Error, not a
// throttling. NestedValue also carries a good AdDelay of 5, which must not get through beside the
// bad value.
const FailureCase kFailures[] = {
    {"ServerError", [](auto& res) { res.status = 500; }, FetchFailureReason::Error,
     "HTTP status 500"},
    {"TooManyRequestsWithoutRetryAfter", [](auto& res) { res.status = 429; },
     FetchFailureReason::Error, "HTTP status 429"},
    {"RedirectToFileIsNotFollowed", [](auto& res) { res.set_redirect("file:///etc/hostname"); },
     FetchFailureReason::Error, "HTTP status 302"},
    {"MalformedJson", [](auto& res) { res.set_content(R"({"AdDelay": 30,)", "text/plain"); },
     FetchFailureReason::Error, "not valid JSON"},
    {"DeeplyNested",
     [](auto& res) { res.set_content(std::string(20000, '[') + std::string(20000, ']'), "a/b"); },
     FetchFailureReason::Error, "nested deeper"},
    {"NotAnObject", [](auto& res) { res.set_content("[30]", "application/json"); },
     FetchFailureReason::Invalid, "not a JSON object"},
    {"WrongTypedValue", [](auto& res) { res.set_content(R"({"AdDelay": "soon"})", "a/b"); },
     FetchFailureReason::Invalid, "\"AdDelay\" is a text, its default an integer"},
    {"NestedValue", [](auto& res) { res.set_content(R"({"AdDelay": 5, "X": {"y": 1}})", "a/b"); },
     FetchFailureReason::Invalid, "\"X\" is not a number, text or boolean"},
    {"HugeBodyWithLength", [](auto& res) { serveBytes(res, 1 << 20, true); },
     FetchFailureReason::Error, "larger than 65536 bytes"},
    {"EndlessBody", [](auto& res) { serveBytes(res, 64 << 20, false); }, FetchFailureReason::Error,
     "larger than 65536 bytes"},
};

class FailedFetch : public HttpRemoteConfigTest,
                    public ::testing::WithParamInterface<FailureCase> {};

// The failure strikes a config whose values are already fetched, activated and cached, so anything
// it cleared or overwrote would show: AdDelay must stay 30, not fall back to 60.
TEST_P(FailedFetch, KeepsTheValuesInForceAndTheCache) {
    // The first request succeeds, every later one fails in this case's way.
    server.http().Get("/config",
                      [calls = 0](const httplib::Request&, httplib::Response& res) mutable {
                          // The count lives in the lambda, hence mutable. The fetches follow one
                          // another, so two calls do not meet here.
                          if (calls++ == 0)
                              res.set_content(kGoodDocument, "application/json");
                          else
                              GetParam().respond(res);
                      });
    server.start();
    auto config = makeConfig();
    // With an expiration of zero the second fetch cannot be answered from the cache this one
    // writes.
    ASSERT_EQ(fetchAndWait(*config, 0s), FetchOutcome::Completed);
    ASSERT_TRUE(config->activate());
    const std::string cacheBefore = readFile(config->cacheFile());
    const auto fetchTimeBefore = config->info().fetchTime;

    EXPECT_EQ(fetchAndWait(*config, 0s), FetchOutcome::Faulted);
    const auto info = config->info();
    EXPECT_EQ(info.status, FetchStatus::Failure);
    EXPECT_EQ(info.failureReason, GetParam().reason);
    // The fetch time is that of the last success; a failure does not move it.
    EXPECT_EQ(info.fetchTime, fetchTimeBefore);
    EXPECT_TRUE(log.contains(GetParam().logged)) << "the failure was not the expected one";
    EXPECT_FALSE(config->activate()) << "a failed fetch left values to activate";
    EXPECT_EQ(config->value("AdDelay"), engine::RemoteValue(30));
    EXPECT_EQ(readFile(config->cacheFile()), cacheBefore);
    // One request for each fetch: the failed one was not tried again.
    EXPECT_EQ(server.requests(), 2);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FailedFetch, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpRemoteConfigTest, ThrottledFetchHoldsOffLaterFetchesUntilRetryAfter) {
    server.http().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.status = 429;
        res.set_header("Retry-After", "120");
    });
    server.start();
    auto config = makeConfig();

    const auto before = std::chrono::system_clock::now();
    EXPECT_EQ(fetchAndWait(*config, 0s), FetchOutcome::Faulted);
    const auto info = config->info();
    EXPECT_EQ(info.failureReason, FetchFailureReason::Throttled);
    // The 120 s count from some moment during the fetch, so the end lies between the clock before
    // it plus 120 s and the clock after it plus 120 s.
    EXPECT_GE(info.throttleEnd, before + 120s);
    EXPECT_LE(info.throttleEnd, std::chrono::system_clock::now() + 120s);

    // Even an expiration of zero does not get past the throttling: this fetch faults without a
    // request.
    EXPECT_EQ(fetchAndWait(*config, 0s), FetchOutcome::Faulted);
    EXPECT_EQ(config->info().failureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.requests(), 1) << "a throttled client asked again";
    EXPECT_EQ(config->value("AdDelay"), engine::RemoteValue(60));
}

TEST_F(HttpRemoteConfigTest, CacheAnswersFetchesWithinExpirationForTheSameAddress) {
    // Both paths serve the same document, so only the request count can show which fetches reached
    // the server.
    for (const char* path : {"/config", "/other"}) {
        server.http().Get(path, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kGoodDocument, "application/json");
        });
    }
    server.start();
    auto firstRun = makeConfig();
    ASSERT_EQ(fetchAndWait(*firstRun, kFiveHours), FetchOutcome::Completed);
    const auto fetchTime = firstRun->info().fetchTime;
    // Ends the first run; the next config has nothing but the cache file in the shared folder to
    // go by.
    firstRun.reset();

    auto nextRun = makeConfig();
    EXPECT_EQ(fetchAndWait(*nextRun, kFiveHours), FetchOutcome::Completed);
    EXPECT_EQ(server.requests(), 1) << "a fresh cache did not answer";
    // The time is that of the original download, so using the cache does not make it look fresher.
    EXPECT_EQ(nextRun->info().fetchTime, fetchTime);
    EXPECT_TRUE(nextRun->activate());
    EXPECT_EQ(nextRun->value("AdDelay"), engine::RemoteValue(30));

    EXPECT_EQ(fetchAndWait(*nextRun, 0s), FetchOutcome::Completed);
    EXPECT_EQ(server.requests(), 2) << "an expired cache answered";

    // The cache in the folder was fetched from /config. It is still fresh, but an answer for one
    // address must not serve another.
    auto otherAddress = makeConfig("/other");
    EXPECT_EQ(fetchAndWait(*otherAddress, kFiveHours), FetchOutcome::Completed);
    EXPECT_EQ(server.requests(), 3) << "another address's cache answered";
}

TEST_F(HttpRemoteConfigTest, StalledServerFetchEndsAtTheTransferLimit) {
    server.http().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
        // Far beyond the 2 s transfer limit. The server's destructor releases the stall, so the
        // test does not last 30 s.
        server.stall(30s);
        res.set_content(kGoodDocument, "application/json");
    });
    server.start();
    auto config = makeConfig();

    EXPECT_EQ(fetchAndWait(*config, 0s), FetchOutcome::Faulted);
    EXPECT_EQ(config->info().failureReason, FetchFailureReason::Error);
    EXPECT_EQ(config->value("AdDelay"), engine::RemoteValue(60));
}

// libcurl is opened by the first fetch; without it the values in force stay and the log says why.
TEST_F(HttpRemoteConfigTest, WithoutTheHttpLibraryAFetchFailsNamingIt) {
    // The server would answer well, so the count of zero requests at the end shows that nothing
    // was sent.
    server.http().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kGoodDocument, "application/json");
    });
    server.start();
    // Built by hand because makeConfig has no parameter for the library's name.
    HttpRemoteConfig config(engine::HttpRemoteConfigSettings{.address = server.url("/config"),
                                                             .dataFolder = folder.path(),
                                                             .limits = shortLimits(),
                                                             .httpLibrary = "libcurl-gone.so.4"});
    config.setDefaults({{"AdDelay", 60}});

    EXPECT_EQ(fetchAndWait(config, 0s), FetchOutcome::Faulted);
    EXPECT_EQ(config.info().status, FetchStatus::Failure);
    EXPECT_TRUE(log.contains("libcurl-gone.so.4")) << "the log does not name the library";
    EXPECT_FALSE(config.activate());
    EXPECT_EQ(config.value("AdDelay"), engine::RemoteValue(60));
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpRemoteConfigTest, DestroyingDuringAFetchCancelsIt) {
    server.http().Get("/config",
                      [this](const httplib::Request&, httplib::Response&) { server.stall(30s); });
    server.start();
    // The default limits are used so that the time measured below can tell an abort from a fetch
    // that ran out of time.
    const engine::HttpLimits realLimits;
    auto config = makeConfig("/config", realLimits);
    std::atomic<int> cancelled{0};
    config->fetch(0s, [&](FetchOutcome ended) {
        if (ended == FetchOutcome::Cancelled) ++cancelled;
    });
    // Waits up to 500 * 10 ms = 5 s for the request to arrive, so the config is destroyed in the
    // middle of a fetch and not before it got going.
    for (int i = 0; i < 500 && server.requests() == 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server.requests(), 1);

    const auto start = std::chrono::steady_clock::now();
    // The completion must have been called with Cancelled by the time the destructor returns,
    // since the count is read without further waiting.
    config.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, realLimits.transferTimeout)
        << "the fetch ran into its time limit instead of being aborted";
    EXPECT_EQ(cancelled, 1);
}

}  // namespace
