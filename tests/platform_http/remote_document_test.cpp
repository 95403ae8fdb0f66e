/*
 * Feeds JSON bodies to parseRemoteDocument together with a set of defaults and checks whether the
 * document is usable, why not, and which kind each value ends up with.
 */
#include "platform/http/remote_document.h"

#include <gtest/gtest.h>

namespace {

using engine::FetchFailureReason;
using engine::RemoteValue;

// One default of each kind: integer, double, boolean and text. A fetched value is held to the
// kind, not to the number or text.
const engine::RemoteValueMap kDefaults = {
    {"Count", 60}, {"Ratio", 0.5}, {"On", false}, {"Name", "Kara"}};

struct DocumentCase {
    std::string body;
    bool usable;
    FetchFailureReason reason;  // when not usable
};

TEST(RemoteDocument, AcceptsOnlyAnObjectOfValuesOfTheirDefaultsKinds) {
    // One bad value spoils the whole document, even beside a good Count. 18446744073709551615 is
    // 2^64 - 1, too large for a signed 64-bit integer. The 33 closed brackets are valid JSON, yet
    // give Error and not the Invalid of a document that is no object, so depth is judged before
    // shape.
    const DocumentCase cases[] = {
        {R"({"Count": 5, "Ratio": 2.5, "On": true, "Name": "Ana"})", true, {}},
        {R"({"Ratio": 2})", true, {}},  // an integer serves a double
        {R"({"Unknown": [1], "Count": 5})", false, FetchFailureReason::Invalid},
        {R"({"NoDefault": "any", "Other": 1.25})", true, {}},
        // brackets inside a text are not nesting
        {R"({"Name": ")" + std::string(40, '[') + R"(\"{{{{"})", true, {}},
        {"{}", true, {}},
        {R"({"Count": 5.5})", false, FetchFailureReason::Invalid},
        {R"({"Count": true})", false, FetchFailureReason::Invalid},
        {R"({"On": 1})", false, FetchFailureReason::Invalid},
        {R"({"Name": 7})", false, FetchFailureReason::Invalid},
        {R"({"Count": null})", false, FetchFailureReason::Invalid},
        {R"({"Count": 18446744073709551615})", false, FetchFailureReason::Invalid},
        {R"("just text")", false, FetchFailureReason::Invalid},
        {R"({"Count": 5)", false, FetchFailureReason::Error},
        {"", false, FetchFailureReason::Error},
        {"{\"Name\": \"\xff\"}", false, FetchFailureReason::Error},
        {std::string(33, '[') + std::string(33, ']'), false, FetchFailureReason::Error},
        {std::string(1'000'000, '{'), false, FetchFailureReason::Error},
    };
    for (const auto& [body, usable, reason] : cases) {
        const auto document = engine::parseRemoteDocument(body, kDefaults);
        EXPECT_EQ(document.problem.empty(), usable)
            << body.substr(0, 80) << ": " << document.problem;
        // The reason has a meaning only when there is a problem.
        if (!usable) {
            EXPECT_EQ(document.reason, reason) << body.substr(0, 80);
        }
    }
}

TEST(RemoteDocument, KeepsEachValuesKind) {
    const auto document = engine::parseRemoteDocument(
        R"({"Count": 5, "Ratio": 2, "Name": "Ana", "New": 1.0})", kDefaults);
    ASSERT_TRUE(document.problem.empty()) << document.problem;
    EXPECT_EQ(document.values.at("Count"), RemoteValue(5));
    // Written as 2, but its default is a double, so it is stored as 2.0. New has no default and
    // keeps the kind it was written in.
    EXPECT_EQ(document.values.at("Ratio"), RemoteValue(2.0));
    EXPECT_EQ(document.values.at("Name"), RemoteValue("Ana"));
    EXPECT_EQ(document.values.at("New"), RemoteValue(1.0));
}

}  // namespace
