/*
 * Feeds SaveLedger traces of writes together with the save found after each run, and checks which
 * losses it reports. A trace line holds a type, a key and a value separated by tabs, and the next
 * line gives its outcome, "done" or "refused". A write with no outcome was in flight when the run
 * was killed, so the save may hold either the old or the new value. One ledger lives through all
 * the runs of a case, since what a run leaves behind is what later runs are judged against.
 */
#include "save_ledger.h"

#include <gtest/gtest.h>

namespace crashharness {
namespace {

// A Value carries either a number or a text and leaves the other side empty. These two helpers
// keep the tables below short.
Value number(int32_t n) { return {n, std::nullopt}; }
Value text(std::string t) { return {std::nullopt, std::move(t)}; }

struct Run {
    std::string appended;  // what the run added to the trace
    std::map<std::string, Value> save;
};

struct Case {
    const char* name;
    std::vector<Run> runs;
    std::vector<std::string> losses;  // "run N: KEY holds FOUND (run M left EXPECTED)"
};

// Plays the runs in order through one ledger, adding a run's trace before checking its save, as
// the check needs to know what that run wrote. Several allowed values are joined with " or ", so
// an unfinished write of 14 over 9 reads "left 9 or 14".
std::vector<std::string> judge(const std::vector<Run>& runs) {
    SaveLedger ledger;
    std::vector<std::string> said;
    for (size_t i = 0; i < runs.size(); ++i) {
        ledger.addRun(runs[i].appended);
        for (const Loss& loss : ledger.check(runs[i].save)) {
            std::string expected;
            for (const Held& value : loss.expected)
                expected += (expected.empty() ? "" : " or ") + describe(value);
            said.push_back("run " + std::to_string(i + 1) + ": " + loss.key + " holds " +
                           describe(loss.found) + " (run " + std::to_string(loss.writtenInRun) +
                           " left " + expected + ")");
        }
    }
    // The tables hold only well-formed or cut lines, so a line named unreadable here means the
    // ledger misread a trace, even when the losses happen to match.
    EXPECT_TRUE(ledger.unreadable().empty());
    return said;
}

// Each case compares the full list of messages, so a false alarm fails just like a missed loss. A
// run with an empty trace stands for one that wrote nothing and must find the save unchanged.
TEST(SaveLedger, ReportsExactlyTheFinishedWritesTheSaveLost) {
    const std::map<std::string, Value> at9 = {{"Line", number(9)}};
    const Case cases[] = {
        // A write that reached the save but not its trace line stays expected while later runs
        // are killed before they write that key again, one of them with another write in flight.
        {"a write in flight that was kept, in later runs",
         {{"int\tLine\t14\ndone\ntext\tHistory\t1:5-9\ndone\ntext\tHistory\t1:5-14\n",
           {{"Line", number(14)}, {"History", text("1:5-14")}}},
          {"int\tLine\t0\n", {{"Line", number(0)}, {"History", text("1:5-14")}}},
          {"", {{"Line", number(0)}, {"History", text("1:5-14")}}}},
         {}},
        {"a write in flight that was not kept", {{"int\tLine\t9\ndone\nint\tLine\t14\n", at9}}, {}},
        {"a write in flight kept as something else",
         {{"int\tLine\t9\ndone\nint\tLine\t14\n", {{"Line", number(3)}}}},
         {"run 1: Line holds 3 (run 1 left 9 or 14)"}},
        {"a finished write the save went back on",
         {{"int\tLine\t9\ndone\nint\tLine\t14\ndone\n", at9}},
         {"run 1: Line holds 9 (run 1 left 14)"}},
        {"a finished write lost in a later run",
         {{"text\tName\tMia\ndone\n", {{"Name", text("Mia")}}}, {"", {}}},
         {"run 2: Name holds nothing (run 1 left \"Mia\")"}},
        {"a loss is told once",
         {{"int\tLine\t14\ndone\n", at9}, {"", at9}},
         {"run 1: Line holds 9 (run 1 left 14)"}},
        // What the save held after a kill is what it must keep until the key is written again.
        {"a write in flight that shows up a run later",
         {{"int\tLine\t9\ndone\nint\tLine\t14\n", at9}, {"", {{"Line", number(14)}}}},
         {"run 2: Line holds 14 (run 1 left 9)"}},
        {"a refused write may be kept or not",
         {{"int\tLine\t9\ndone\nint\tLine\t14\nrefused\nint\tGems\t1\ndone\n",
           {{"Line", number(14)}, {"Gems", number(1)}}}},
         {}},
        {"a write line cut by the kill was never passed on",
         {{"int\tLine\t9\ndone\nint\tLine\t1", at9}},
         {}},
        {"an outcome cut by the kill leaves its write in flight",
         {{"int\tLine\t9\ndone\nint\tLine\t14\ndo", {{"Line", number(14)}}}},
         {}},
        {"a key the trace never wrote is not judged", {{"", {{"Other", number(1)}}}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.runs), c.losses) << c.name;
}

// addRun returns how many bytes it used, up to the last complete line. The first trace ends in a
// half-written Name line, so only the 16 bytes of the two whole lines count.
TEST(SaveLedger, LeavesACutLineAndNamesLinesItCannotRead) {
    SaveLedger ledger;
    const std::string whole = "int\tLine\t9\ndone\n";
    EXPECT_EQ(ledger.addRun(whole + "text\tName\tMi"), whole.size());
    EXPECT_EQ(ledger.addRun("done\nint\tLine\tnine\nint\tLine\t10\ndone\n"),
              std::string("done\nint\tLine\tnine\nint\tLine\t10\ndone\n").size());
    // The cut line is not carried into the next run, so the leading "done" has no write to finish
    // and is named, as is the number that does not parse. The writes of 9 and 10 are still
    // counted.
    EXPECT_EQ(ledger.unreadable(), (std::vector<std::string>{"done", "int\tLine\tnine"}));
    EXPECT_EQ(ledger.writesDone(), 2);
    EXPECT_TRUE(ledger.check({{"Line", number(10)}}).empty());
}

}  // namespace
}  // namespace crashharness
