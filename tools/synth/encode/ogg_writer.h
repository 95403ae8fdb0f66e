#pragma once
// Ogg Vorbis encoding, the format the game's mixer plays.
#include <filesystem>
#include <string_view>
#include <vector>

#include "dsp/audio.h"

namespace synth {

// Variable bit rate; quality from -0.1 (smallest) to 1 (best). The same input always gives
// the same bytes: the stream's serial number is fixed.
std::vector<unsigned char> encodeOgg(const Stereo& sound, float quality, std::string_view title);

// Returns false when the file cannot be written.
bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

}  // namespace synth
