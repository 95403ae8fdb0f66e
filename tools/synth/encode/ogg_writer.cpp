/*
 * Encodes a stereo sound as Ogg Vorbis in memory and writes bytes to disk. encodeOgg drives one
 * encoder in a fixed order: headers, the sound in chunks, an empty feed to end it, then take.
 * Samples come out of the analysis as blocks, which become packets and then pages, and each page
 * is appended to one byte vector. The libraries keep state between calls, so these steps cannot be
 * swapped.
 */
#include "encode/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

constexpr int kChunkFrames = 4096;
// Fixed rather than random, so the serial does not make two runs differ.
constexpr int kStreamSerial = 0x4C4F5645;

// Owns the encoder's C structures and frees them in the reverse order of setting up.
class VorbisEncoder {
public:
    VorbisEncoder(float quality, std::string_view title) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 2, kSampleRate, quality) != 0) {
            // A constructor that throws gets no destructor call, so info_, the only structure set
            // up by now, is freed here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis encoder refused the settings");
        }
        vorbis_comment_init(&comment_);
        // The copy supplies the terminating null that a string_view need not have.
        vorbis_comment_add_tag(&comment_, "TITLE", std::string(title).c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kStreamSerial);
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would free the same C structures twice, and its dsp_ would still point to the other
    // object's info_.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    void writeHeaders() {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        // Vorbis requires the three header packets in this order, ahead of any audio.
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio must start on a fresh page.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) append(page);
    }

    // Feeds frames [from, from + count); count 0 marks the end of the sound.
    void feed(const Stereo& sound, std::size_t from, int count) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, count);
            for (int i = 0; i < count; ++i) {
                // Samples beyond full scale are cut flat here.
                buffer[0][i] = std::clamp(sound.left[from + i], -1.0f, 1.0f);
                buffer[1][i] = std::clamp(sound.right[from + i], -1.0f, 1.0f);
            }
        }
        // A count of 0 sets dsp_.eofflag and makes libvorbis release the samples it still holds
        // back.
        vorbis_analysis_wrote(&dsp_, count);
        drain();
    }

    // Empties the encoder's buffer, so call it once, after the closing feed.
    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    void drain() {
        // Blocks do not line up with chunks: one feed may yield none or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
            }
        }
        // pageout normally waits for a full page, so whatever is left at the end is forced out.
        if (dsp_.eofflag) {
            ogg_page page;
            while (ogg_stream_flush(&stream_, &page) != 0) append(page);
        }
    }

    // The page points into memory owned by stream_ that later calls reuse, so its bytes are copied
    // at once.
    void append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    std::vector<unsigned char> bytes_;
};

}  // namespace

std::vector<unsigned char> encodeOgg(const Stereo& sound, float quality, std::string_view title) {
    VorbisEncoder encoder(quality, title);
    encoder.writeHeaders();
    // 10000 frames go in as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < sound.frames(); at += kChunkFrames) {
        const auto count =
            static_cast<int>(std::min<std::size_t>(kChunkFrames, sound.frames() - at));
        encoder.feed(sound, at, count);
    }
    encoder.feed(sound, 0, 0);
    return encoder.take();
}

bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    // A folder that cannot be made needs no check of its own: opening the file then fails and the
    // result is false.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first lets the result cover bytes that were still buffered.
    return static_cast<bool>(out.flush());
}

}  // namespace synth
