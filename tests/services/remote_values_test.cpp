/*
 * Tests the game's front end for remote values, which sets defaults, starts one fetch, logs how it
 * ended and activates the new values on success. A scripted service drives each outcome by hand,
 * while the later tests use the real HTTP service against a loopback server or a closed port. Most
 * checks compare the captured log, so the order of calls matters: reading a value logs a line as
 * well.
 */
#include "services/remote_values.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/http/http_remote_config.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services/null_remote_config.h"
#include "platform/services/remote_config_state.h"
#include "platform_http/loopback_server.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using engine::FetchFailureReason;
using engine::FetchOutcome;
using engine::FetchStatus;
using lovelines::RemoteValues;

// A service whose fetch ends when the test says so, with the status the test gives.
class ScriptedRemoteConfig final : public engine::RemoteConfig {
public:
    void setDefaults(engine::RemoteValueMap defaults) override {
        ++setDefaultsCalls;
        state.setDefaults(std::move(defaults));
    }
    // Keeps the completion instead of calling it, so a test can set scriptedInfo between the start
    // of the fetch and its end.
    void fetch(std::chrono::seconds cacheExpiration, engine::FetchCompletion done) override {
        expirations.push_back(cacheExpiration);
        completion = std::move(done);
    }
    // Counts the call, then lets the real state object do the work, so defaults and activation
    // behave as they do in a service built on it.
    bool activate() override {
        ++activations;
        return state.activate();
    }
    engine::RemoteValue value(std::string_view key) const override { return state.value(key); }
    engine::FetchInfo info() const override { return scriptedInfo; }
    bool waitForFetch(std::chrono::milliseconds) override { return true; }

    engine::RemoteConfigState state;
    engine::FetchInfo scriptedInfo;
    engine::FetchCompletion completion;
    std::vector<std::chrono::seconds> expirations;
    int setDefaultsCalls = 0;
    int activations = 0;
};

class RemoteValuesTest : public ::testing::Test {
protected:
    // A fresh game whose remote values come from `service`.
    void newGame(engine::RemoteConfig& service) {
        // RemoteValues is reached through the scene, so a new scene also gives a front end that
        // has not been initialized yet.
        game_ = std::make_unique<engine::Scene>(engine::Ports{.remoteConfig = &service});
    }
    RemoteValues& values() { return RemoteValues::Instance(*game_); }

    // This front end's own lines, without their prefix.
    std::vector<std::string> remoteLines() const {
        std::vector<std::string> lines;
        // The 14 below is the length of "RemoteConfig::". Lines from other sources are left out,
        // so they cannot upset the exact comparisons.
        for (const auto& line : log.lines())
            if (line.starts_with("RemoteConfig::")) lines.push_back(line.substr(14));
        return lines;
    }

    // The game must exist before values() is used, since that dereferences game_. A true result
    // from the wait means the fetch is over, not that it succeeded: the closed-port case passes
    // through here too.
    void startAndWait(engine::RemoteConfig& service) {
        newGame(service);
        values().iniliaze();
        ASSERT_TRUE(service.waitForFetch(15s));
    }

    engine::LogCapture log;

private:
    std::unique_ptr<engine::Scene> game_;
};

using Lines = std::vector<std::string>;
const engine::WallTime kFetchTime{1714566896789ms};
// One hour after the fetch time, without its 789 ms: 12:34:56.789 becomes 13:34:56.000 in the
// expected lines.
const engine::WallTime kThrottleEnd{1714570496000ms};

// One way a fetch can end. The lines leave out "Fetching data...", which the test puts in front
// for every case.
struct CompletionCase {
    FetchOutcome outcome;
    engine::FetchInfo info;
    Lines lines;
    int activations;
};

TEST_F(RemoteValuesTest, CompletionLogsTheOutcomeThenTheStatus) {
    const auto failure = [](FetchFailureReason reason) {
        return engine::FetchInfo{
            .status = FetchStatus::Failure, .failureReason = reason, .throttleEnd = kThrottleEnd};
    };
    // The outcome chooses the first line and the status the second. An Invalid failure adds no
    // second line, and only the successful fetch activates anything.
    const CompletionCase cases[] = {
        {FetchOutcome::Completed,
         {.status = FetchStatus::Success, .fetchTime = kFetchTime},
         {"Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time 2024-05-01T12:34:56.789Z)."},
         1},
        {FetchOutcome::Faulted,
         failure(FetchFailureReason::Throttled),
         {"Fetch encountered an error.", "Fetch throttled until 2024-05-01T13:34:56.000Z"},
         0},
        {FetchOutcome::Faulted,
         failure(FetchFailureReason::Error),
         {"Fetch encountered an error.", "Fetch failed for unknown reason"},
         0},
        {FetchOutcome::Faulted,
         failure(FetchFailureReason::Invalid),
         {"Fetch encountered an error."},
         0},
        {FetchOutcome::Cancelled,
         {.status = FetchStatus::Pending},
         {"Fetch canceled.", "Latest Fetch call still pending."},
         0},
    };
    for (const auto& [outcome, info, lines, activations] : cases) {
        ScriptedRemoteConfig service;
        newGame(service);
        // Drops whatever the new scene logged and the lines of the case before.
        log.clear();

        values().iniliaze();
        // Set after the fetch has begun, so the expected text appears only if the front end asks
        // for the status when the completion runs.
        service.scriptedInfo = info;
        ASSERT_TRUE(service.completion);
        service.completion(outcome);

        Lines expected = {"Fetching data..."};
        expected.insert(expected.end(), lines.begin(), lines.end());
        EXPECT_EQ(remoteLines(), expected);
        EXPECT_EQ(service.activations, activations) << lines.front();
    }
}

TEST_F(RemoteValuesTest, IniliazeRunsOncePerRunWithFiveHourCacheExpiration) {
    ScriptedRemoteConfig service;
    newGame(service);
    EXPECT_FALSE(values().is_initialized);

    values().iniliaze();
    values().iniliaze();

    EXPECT_TRUE(values().is_initialized);
    EXPECT_EQ(service.setDefaultsCalls, 1);
    // The single element proves two things: the second call started no fetch, and the first asked
    // for 5 hours, which compares equal to 18000 seconds.
    EXPECT_EQ(service.expirations, std::vector<std::chrono::seconds>{5h});
    EXPECT_EQ(values().defaults, (engine::RemoteValueMap{{"AdDelay", engine::RemoteValue(60)}}));
    EXPECT_EQ(remoteLines(), Lines{"Fetching data..."});
}

TEST_F(RemoteValuesTest, FetchFromServerActivatesTheNewValues) {
    testing_support::TempFolder folder;
    testing_support::LoopbackServer server;
    // The route is in place before the server starts, so no request can arrive ahead of it.
    server.http().Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"AdDelay": 25})", "application/json");
    });
    server.start();
    engine::HttpRemoteConfig service(
        {.address = server.url("/config"), .dataFolder = folder.path(), .limits = {}});

    startAndWait(service);
    // The time differs on each run, so it is taken from the service once the fetch is over and
    // built into the expected line.
    const std::string fetchTime = engine::formatUtc(service.info().fetchTime);
    // The built-in value is 60, so 25 shows that the fetched values were activated. This read also
    // logs the last line expected below and has to come before that check.
    EXPECT_EQ(values().getRemoteValue("AdDelay").asInt(), 25);
    EXPECT_EQ(remoteLines(),
              (Lines{"Fetching data...", "Fetch completed successfully!",
                     "Remote data loaded and ready (last fetch time " + fetchTime + ").",
                     "Getting Remote Value for Key: AdDelay Value:25"}));
}

TEST_F(RemoteValuesTest, WithoutAServerTheDefaultsStayInForce) {
    testing_support::TempFolder folder;
    testing_support::ClosedPort closedPort;
    engine::NullRemoteConfig noAddress;
    engine::HttpRemoteConfig noNetwork(
        {.address = closedPort.url(), .dataFolder = folder.path(), .limits = {}});

    // Both services must end with the default of 60. They differ in the log: without an address
    // there is not even a "Fetching data..." line.
    const std::pair<engine::RemoteConfig*, Lines> cases[] = {
        // No address: one line says so, and nothing is fetched.
        {&noAddress,
         {"No address set (--remote-config URL or LOVELINES_REMOTE_CONFIG_URL): the built-in "
          "values are in force.",
          "Getting Remote Value for Key: AdDelay Value:60"}},
        // An address that does not answer: the fetch fails and says how.
        {&noNetwork,
         {"Fetching data...", "Fetch encountered an error.", "Fetch failed for unknown reason",
          "Getting Remote Value for Key: AdDelay Value:60"}},
    };
    for (const auto& [service, lines] : cases) {
        log.clear();
        startAndWait(*service);
        EXPECT_EQ(values().getRemoteValue("AdDelay").asInt(), 60);
        EXPECT_EQ(remoteLines(), lines);
    }
}

}  // namespace
