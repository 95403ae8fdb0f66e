#pragma once
// One font file held in memory, opened at any pixel size on demand (the sizes kept are bounded
// in bytes).
#include <map>
#include <memory>
#include <string>

#include "platform/sdl/glyph_atlas.h"

#include "platform/sdl/sdl_handles.h"

namespace engine::sdl {

class FontFile {
public:
    // Reads the file; a missing or unreadable file gives a font that opens nothing.
    explicit FontFile(std::string path);

    const std::string& path() const { return path_; }
    bool loaded() const { return !bytes_.empty(); }
    // The font at that pixel size, or null (missing file, bad size).
    TTF_Font* at(int pixelSize);
    // The glyphs of the font at that size, or null.
    GlyphAtlas* atlasAt(int pixelSize);
    // What the sizes kept hold: their glyph pages and their open fonts.
    size_t bytes() const;

private:
    std::string path_;
    std::string bytes_;
    struct Open {
        FontPtr font;
        std::unique_ptr<GlyphAtlas> atlas;
        unsigned long lastUse = 0;
    };
    std::map<int, Open> sizes_;
    unsigned long uses_ = 0;
};

}  // namespace engine::sdl
