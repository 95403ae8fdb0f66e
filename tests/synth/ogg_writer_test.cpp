// What the encoder writes must decode to the sound that went in.
#include "encode/ogg_writer.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>

#include "dsp/oscillator.h"

namespace synth {
namespace {

// The channels differ in pitch and level, the right at half the left's amplitude, so swapped or
// mixed channels would show up in the measured levels.
Stereo twoTones(double seconds) {
    Stereo s(toFrames(seconds));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s.left[i] = 0.5f * sine(440 * t);
        s.right[i] = 0.25f * sine(660 * t);
    }
    return s;
}

struct Decoded {
    int channels = 0;
    long rate = 0;
    long long frames = 0;
    double rmsLeft = 0, rmsRight = 0;
};

Decoded decode(const std::filesystem::path& path) {
    OggVorbis_File file;
    Decoded out;
    // A file that cannot be opened gives all zeros, which the caller's checks on channels and rate
    // then reject.
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    float** pcm = nullptr;
    int section = 0;
    double sumLeft = 0, sumRight = 0;
    // Each call yields at most 4096 frames, in buffers the decoder owns, so they are summed before
    // the next call. Zero means the end and a negative value an error; both end the loop, so
    // frames lost to an error show as a short count.
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;) {
        for (long i = 0; i < n; ++i) {
            sumLeft += double(pcm[0][i]) * pcm[0][i];
            // Reads the second channel directly, so the file must be stereo.
            sumRight += double(pcm[1][i]) * pcm[1][i];
        }
        out.frames += n;
    }
    ov_clear(&file);
    // Without frames the levels stay 0 and nothing is divided by zero.
    if (out.frames > 0) {
        out.rmsLeft = std::sqrt(sumLeft / out.frames);
        out.rmsRight = std::sqrt(sumRight / out.frames);
    }
    return out;
}

TEST(OggWriter, DecodesToTheSameLengthChannelsAndLevels) {
    const Stereo sound = twoTones(1.5);
    const auto path = std::filesystem::path(testing::TempDir()) / "synth_two_tones.ogg";
    ASSERT_TRUE(writeFile(path, encodeOgg(sound, 0.4f, "two tones")));

    const Decoded d = decode(path);
    std::filesystem::remove(path);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, kSampleRate);
    // Exactly as long as the input, or a loop would gain or lose a moment at every turn.
    EXPECT_EQ(d.frames, static_cast<long long>(sound.frames()));
    // A sine's RMS is its amplitude over the square root of 2, about 0.354 for the left and 0.177
    // for the right. Half a decibel allows roughly 6 percent of loss from the lossy encoding.
    EXPECT_NEAR(20 * std::log10(d.rmsLeft / (0.5 / std::sqrt(2.0))), 0, 0.5);
    EXPECT_NEAR(20 * std::log10(d.rmsRight / (0.25 / std::sqrt(2.0))), 0, 0.5);
}

// An Ogg stream carries a serial number that many encoders pick at random; equal bytes require it
// to be the same on both calls.
TEST(OggWriter, SameSoundGivesSameBytes) {
    const Stereo sound = twoTones(0.5);
    EXPECT_EQ(encodeOgg(sound, 0.3f, "x"), encodeOgg(sound, 0.3f, "x"));
}

}  // namespace
}  // namespace synth
