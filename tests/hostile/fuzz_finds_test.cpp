// Inputs the fuzz targets (fuzz/) found to break a parser, fed to the real one: each must now be
// read or refused as the target demands.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "platform/headless/command.h"

namespace {
using engine::headless::Command;
using engine::headless::CommandError;

// command_file: a coordinate that is finite as a double but not as a float gave a tap at infinity.
TEST(FuzzFinds, TapCoordinatesOutsideFloatRangeAreRefusedOrFinite) {
    for (const char* line :
         {"tap 5222222222222222272222222222222222222222222\t7", "tap 1e39 0", "tap 0 -3.5e38"}) {
        SCOPED_TRACE(line);
        const auto parsed = engine::headless::parseCommand(line, 7);
        if (const auto* error = std::get_if<CommandError>(&parsed)) {
            EXPECT_EQ(error->line, 7);
            continue;
        }
        const auto& tap = std::get<Command>(parsed);
        ASSERT_TRUE(tap.at.has_value());
        EXPECT_TRUE(std::isfinite(tap.at->x) && std::isfinite(tap.at->y));
    }
}

}  // namespace
