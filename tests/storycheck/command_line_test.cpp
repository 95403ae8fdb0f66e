/*
 * Drives the checker's command line inside the test process and judges it by its exit status and
 * printed text. Each test goes through one helper, which puts the program name and the shipped
 * assets ahead of the test's own arguments and gathers both output streams into an Outcome. The
 * graph tests also read back the files the run leaves in the test's temporary folder. The statuses
 * expected here are 0 for a script without problems, 1 for a script with faults and 2 for a run
 * that could not do what was asked.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures.h"

namespace {

using namespace storycheck_testing;

struct Outcome {
    int status;
    std::string out;
};

Outcome storycheck(std::vector<std::string> args) {
    // The program name must come first, as in argv, so the test's own options follow these three.
    args.insert(args.begin(), {"storycheck", "--assets", kShippedAssets});
    std::ostringstream out, err;
    int status = storycheck::runCommandLine(args, out, err);
    // The two streams are joined, ordinary output first, so a test can search for a message
    // without caring which stream carried it; the order between the streams is lost.
    return {status, out.str() + err.str()};
}

TEST(CommandLine, ACleanChapterPassesInBothLanguages) {
    for (const char* language : {"English", "French"}) {
        Outcome run =
            storycheck({"--scripts", kFixtures + "clean", "--lang", language, "--chapter", "1"});
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("storycheck: no problems in 1 script"), std::string::npos)
            << run.out;
    }
}

TEST(CommandLine, AFaultIsPrintedAsFileLineAndFailsTheRun) {
    Outcome run =
        storycheck({"--scripts", kFixtures + "broken", "--lang", "English", "--chapter", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("English/Dialogue1.txt:2: error: BG line needs a background number, "
                           "not \"nine\"\n"),
              std::string::npos)
        << run.out;
}

TEST(CommandLine, GraphHasANodePerSceneAndAnEdgePerChoice) {
    const std::string dot = testing::TempDir() + "storycheck_graph.dot";
    Outcome run = storycheck(
        {"--scripts", kFixtures + "clean", "--lang", "English", "--chapter", "1", "--graph", dot});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string graph = readFile(dot);
    for (const char* part :
         {"n0 -> n7 [label=\"Wave back\"]", "n0 -> n9 [label=\"Pretend not to see her (premium)\"]",
          "n7 -> n10 [style=dashed]", "n9 [label=\"line 10\\n",
          "n10 -> n18 [label=\"Wear the red dress [dress 2]\"]",
          "n7 [label=\"lines 8-9\\nSara! I missed you.\"]", "n18 -> end"})
        EXPECT_NE(graph.find(part), std::string::npos) << part << "\n" << graph;
    // The same graph path without a chapter or a scripts folder is refused with 2.
    EXPECT_EQ(storycheck({"--lang", "English", "--graph", dot}).status, 2);
}

TEST(CommandLine, AGraphThatCannotBeWrittenFailsTheRunAndSaysSo) {
    // The two places fail at different moments: a folder cannot be opened as a file, while
    // /dev/full opens and then fails when bytes reach it. The second is noticed only if the stream
    // is checked after its buffer is flushed.
    for (const std::string& place : {testing::TempDir(), std::string("/dev/full")}) {
        SCOPED_TRACE(place);
        Outcome run = storycheck({"--scripts", kFixtures + "clean", "--lang", "English",
                                  "--chapter", "1", "--graph", place});
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find("storycheck: cannot write " + place), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("wrote"), std::string::npos) << run.out;
    }
}

// A graph too tangled to lay out keeps dot busy for hours: it is stopped, and the run says so.
TEST(CommandLine, ADotThatNeverFinishesIsStoppedAndTheRunSaysSo) {
    const std::filesystem::path bin = testing::TempDir() + "storycheck_slow_dot";
    std::filesystem::create_directories(bin);
    {
        // The inner block closes the script before it is run: until then its text may still sit in
        // the buffer, and the system can refuse to execute a file that is open for writing.
        std::ofstream dot(bin / "dot");
        // With exec, sleep takes over the shell's own process, so stopping that process leaves no
        // sleeping child behind.
        dot << "#!/bin/sh\nexec sleep 600\n";
    }
    // A newly created file has no execute permission, and the search along PATH needs it.
    std::filesystem::permissions(bin / "dot", std::filesystem::perms::owner_all);
    // Kept as a copy, because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const std::string dot = testing::TempDir() + "storycheck_slow.dot";
    Outcome run = storycheck({"--scripts", kFixtures + "clean", "--lang", "English", "--chapter",
                              "1", "--graph", dot, "--dot-seconds", "1"});
    // PATH belongs to the whole test process, so it is put back before any expectation is checked.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("storycheck: dot did not make " + testing::TempDir() +
                           "storycheck_slow.svg within 1 s and was stopped"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(readFile(dot).empty()) << "the DOT file is written all the same";
}

TEST(CommandLine, BranchesFollowTheCheckForEachLanguageThere) {
    Outcome run = storycheck({"--scripts", kFixtures + "clean", "--chapter", "1", "--branches"});
    EXPECT_EQ(run.status, 0) << run.out;
    // Without --lang both languages are checked, so the same set must be listed once under each
    // language's file name.
    for (const char* part :
         {"English/Dialogue1.txt:7: choice set of 2", "French/Dialogue1.txt:7: choice set of 2",
          "French/Dialogue1.txt:18: outfit choice"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
}

}  // namespace
