// Every clip the game loads: present, the right length, clean at its edges and, for music,
// a loop with no seam.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "effects/level.h"

namespace synth {
namespace {

const std::vector<Clip>& clips() {
    static const std::vector<Clip> all = catalogue();
    return all;
}

std::vector<std::size_t> indicesOf(bool loops) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < clips().size(); ++i) {
        if (clips()[i].loops == loops) out.push_back(i);
    }
    return out;
}

std::string nameOf(const testing::TestParamInfo<std::size_t>& info) {
    std::string name = clips()[info.param].path;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

TEST(Catalogue, HoldsEveryClipTheScriptsCanName) {
    std::set<std::string> expected = {"Music/Main"};
    for (int n = 1; n <= 9; ++n) expected.insert("Music/Chapter" + std::to_string(n));
    for (int n = 1; n <= 12; ++n) expected.insert("Sfx/" + std::to_string(n));
    std::set<std::string> actual;
    for (const Clip& c : clips()) actual.insert(c.path);
    EXPECT_EQ(actual, expected);
}

// The typical (root-mean-square) step between neighbouring samples within `span` frames of
// the loop's seam, not counting the step across the seam itself.
float stepsNearSeam(const Mono& x, std::size_t span) {
    double sum = 0;
    for (std::size_t i = 1; i < span; ++i) {
        const double before = x[x.size() - i] - x[x.size() - i - 1];
        const double after = x[i] - x[i - 1];
        sum += before * before + after * after;
    }
    return static_cast<float>(std::sqrt(sum / (2.0 * (span - 1))));
}

class MusicTrack : public testing::TestWithParam<std::size_t> {};

TEST_P(MusicTrack, IsALongLoopWithNoSeam) {
    const Stereo s = clips()[GetParam()].make();
    EXPECT_GE(s.frames(), toFrames(60));
    EXPECT_LE(toDb(peak(s)), -1.0);
    EXPECT_GT(toDb(rms(s)), -30.0);
    // Played over and over, the step from the last sample to the first must look like the
    // steps around it; a tail cut off at the end would show as a jump.
    const std::size_t span = toFrames(0.01);
    for (const Mono* channel : {&s.left, &s.right}) {
        const float seam = std::abs(channel->front() - channel->back());
        EXPECT_LE(seam, 3.5f * stepsNearSeam(*channel, span) + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MusicTrack, testing::ValuesIn(indicesOf(true)), nameOf);

class SoundEffect : public testing::TestWithParam<std::size_t> {};

TEST_P(SoundEffect, IsShortAudibleAndStartsAndEndsInSilence) {
    const Stereo s = clips()[GetParam()].make();
    EXPECT_GE(s.frames(), toFrames(0.3));
    EXPECT_LE(s.frames(), toFrames(3.0));
    EXPECT_LE(toDb(peak(s)), -1.0);
    EXPECT_GE(toDb(peak(s)), -12.0);
    for (const Mono* channel : {&s.left, &s.right}) {
        EXPECT_LT(std::abs(channel->front()), 0.01f);
        EXPECT_LT(std::abs(channel->back()), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundEffect, testing::ValuesIn(indicesOf(false)), nameOf);

}  // namespace
}  // namespace synth
