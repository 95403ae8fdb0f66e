// Libraries opened while the game runs: the first of the names that loads is used, and what is
// missing, a file or one of its functions, is named in the error.
#include "platform/dynamic/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SharedLibrary;

struct Opening {
    const char* name;
    const char* first;
    const char* second;  // tried when the first does not load; null for none
    const char* symbol;
    bool usable;
    const char* error;  // part of the error; empty when usable
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << opening.name; }

class OpeningALibrary : public ::testing::TestWithParam<Opening> {};

TEST_P(OpeningALibrary, FindsItsFunctionOrNamesWhatIsMissing) {
    const Opening& o = GetParam();
    SharedLibrary library = o.second ? SharedLibrary{o.first, o.second} : SharedLibrary{o.first};
    double (*cosine)(double) = library.function<double(double)>(o.symbol);
    EXPECT_EQ(library.usable(), o.usable) << library.error();
    if (o.usable) {
        ASSERT_NE(cosine, nullptr);
        EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
        EXPECT_EQ(library.error(), "");
    } else {
        EXPECT_EQ(cosine, nullptr);
        EXPECT_NE(library.error().find(o.error), std::string::npos) << library.error();
    }
}

const Opening kOpenings[] = {
    {"Present", "libm.so.6", nullptr, "cos", true, ""},
    {"FirstMissingSecondPresent", "libm-gone.so.6", "libm.so.6", "cos", true, ""},
    {"Missing", "libm-gone.so.6", nullptr, "cos", false, "libm-gone.so.6"},
    {"AllMissing", "libm-gone.so.6", "libm-lost.so.6", "cos", false, "libm-lost.so.6"},
    {"FunctionMissing", "libm.so.6", nullptr, "cosine_of_nothing", false,
     "libm.so.6 has no cosine_of_nothing"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpeningALibrary, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
