// Addresses leave the game as one argument to the desktop's opener, exactly as set, or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game_flows/game_session.h"
#include "platform/desktop_application.h"
#include "platform/log.h"

namespace game_flows {
namespace {
namespace fs = std::filesystem;

// An `xdg-open` of our own: each call writes its arguments, NUL-separated, to a file of its own.
class FakeOpener {
public:
    // The script names its output after $$, the shell's process id, so that calls running side by
    // side do not share a file. It writes to a .part name and then renames, so a record without
    // that ending is complete.
    FakeOpener() {
        fs::create_directories(folder.path() / "records");
        std::ofstream(program())
            << "#!/bin/sh\n"
               "out=\""
            << (folder.path() / "records").string()
            << "/$$\"\n"
               "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n";
        chmod(program().c_str(), 0755);
    }

    fs::path program() const { return folder.path() / "xdg-open"; }

    // The calls recorded so far, each its list of arguments; waits for `count` of them first.
    std::vector<std::vector<std::string>> calls(size_t count) const {
        // Up to 1000 tries 10 ms apart, about 10 s; after that, whatever was found is returned,
        // even if fewer than count.
        std::vector<std::vector<std::string>> found;
        // A bound on waiting for the opener's processes, not a measure of time.
        for (int tries = 0; tries < 1000; ++tries) {
            // Each pass reads the whole folder again, so records from the last pass must not be
            // counted twice.
            found.clear();
            for (const auto& entry : fs::directory_iterator(folder.path() / "records")) {
                if (entry.path().extension() == ".part") continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::vector<std::string> args;
                // Each argument ends with NUL, so an empty one or one with a line break still
                // comes back whole, and the last adds no extra entry.
                for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
                found.push_back(args);
            }
            if (found.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Directory order and the order the processes finish in are arbitrary, so the tests sort
        // their expected lists too.
        std::sort(found.begin(), found.end());
        return found;
    }

    SaveFolder folder;
};

// Each begins with https but holds characters that a shell would act on, such as semicolons,
// quotes and backticks, or spaces that would split it in two.
const std::vector<std::string> kHostileButHttps = {
    "https://example.org/a;rm -rf ~",      "https://example.org/$(touch pwned)",
    "https://example.org/it's \"quoted\"", "https://example.org/`id`",
    "https://example.org/a b&c|d>e",
};

TEST(Addresses, ReachTheOpenerAsOneUnchangedArgument) {
    FakeOpener opener;
    engine::DesktopApplication app({"/", "/", "/"});
    app.setOpener(opener.program().string());
    for (size_t i = 0; i < kHostileButHttps.size(); ++i) app.openURL(kHostileButHttps[i]);

    std::vector<std::vector<std::string>> expected;
    for (const std::string& address : kHostileButHttps) expected.push_back({address});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opener.calls(expected.size()), expected);
}

TEST(Addresses, WithControlCharactersOrAnotherSchemeAreRefused) {
    FakeOpener opener;
    engine::DesktopApplication app({"/", "/", "/"});
    app.setOpener(opener.program().string());
    const std::vector<std::string> refused = {"https://example.org/a\nb",
                                              "https://example.org/a\rb",
                                              std::string("https://x\0y", 11),
                                              "http://example.org/",
                                              "file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "https://",
                                              ""};
    engine::LogCapture log;
    for (const std::string& address : refused) app.openURL(address);
    // A good address last gives calls(1) a record to wait for; the exact comparison then fails if
    // a refused one was recorded as well.
    app.openURL("https://example.org/after");

    size_t refusals = 0;
    for (const std::string& line : log.lines())
        refusals += line.find("Refusing") != std::string::npos;
    EXPECT_EQ(refusals, refused.size());
    EXPECT_EQ(opener.calls(1),
              (std::vector<std::vector<std::string>>{{"https://example.org/after"}}));
}

TEST(Addresses, TheGameOpensTheConfiguredPrivacyStoreAndOtherGamePages) {
    FakeOpener opener;
    const std::string privacy = "https://example.org/privacy?a=1;b=$(id)";
    const std::string store = "https://example.org/store/'lovelines'";
    SaveFolder save;
    Options options;
    // Our folder comes first in PATH, so a lookup of xdg-open finds the fake before a real one.
    // The more-games address has a line break and must be refused, which is why two calls are
    // expected from three pages.
    options.environment = {
        {"PATH", opener.folder.path().string() + ":" + std::string(std::getenv("PATH"))},
        {"LOVELINES_PRIVACY_URL", privacy},
        {"LOVELINES_STORE_URL", store},
        {"LOVELINES_MORE_GAMES_URL", "https://example.org/more\n--help"},
    };
    Session s = play(save, R"(wait 0.5
click OnPrivacyButtonClicked
click AcceptedButtonClicked
click OnOkButtonClicked
wait 0.2
click SkipBtnCallBack
wait 1.2
click SetNameInFiles
wait 0.5
click RateUsBtnCallBack
click RateUsYesBtnCallBack
dump
click MoreGamesBtnCallBack
)",
                     options);
    ASSERT_EQ(s.exitCode, 0) << s.errors;
    ASSERT_EQ(s.dumps.size(), 1u);
    EXPECT_FALSE(anyVisibleUnder(s.dumps[0], "rateUsPanel"));  // hidden at once
    EXPECT_TRUE(s.logged("Refusing to open"));
    std::vector<std::vector<std::string>> expected = {{privacy}, {store}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opener.calls(2), expected);
}

}  // namespace
}  // namespace game_flows
