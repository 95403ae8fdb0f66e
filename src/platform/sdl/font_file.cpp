#include "platform/sdl/font_file.h"

#include "platform/regular_file.h"

namespace engine::sdl {
namespace {
// Window resizes and tweens ask for many sizes: the least recently used go once the sizes kept
// hold more than this, their glyph pages and an allowance for the open font's own cache.
constexpr size_t kSizesBudgetBytes = size_t{4} << 20;
constexpr size_t kOpenFontBytes = size_t{64} << 10;
}  // namespace

size_t FontFile::bytes() const {
    size_t total = 0;
    for (const auto& [size, open] : sizes_)
        total += kOpenFontBytes + (open.atlas ? open.atlas->bytes() : 0);
    return total;
}

// Read in one go: the fonts are read before the window opens, and byte by byte a font took
// milliseconds.
FontFile::FontFile(std::string path) : path_(std::move(path)) {
    if (std::optional<std::string> read = readRegularFile(path_)) bytes_ = std::move(*read);
}

TTF_Font* FontFile::at(int pixelSize) {
    if (bytes_.empty() || pixelSize <= 0) return nullptr;
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font.get();
    }
    while (!sizes_.empty() && bytes() + kOpenFontBytes > kSizesBudgetBytes) {
        auto oldest = sizes_.begin();
        for (auto it = sizes_.begin(); it != sizes_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        sizes_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    FontPtr font(TTF_OpenFontRW(rw, 1, pixelSize));
    TTF_Font* raw = font.get();
    if (raw) sizes_.emplace(pixelSize, Open{std::move(font), nullptr, ++uses_});
    return raw;
}

GlyphAtlas* FontFile::atlasAt(int pixelSize) {
    TTF_Font* font = at(pixelSize);
    if (!font) return nullptr;
    Open& open = sizes_.at(pixelSize);
    if (!open.atlas) open.atlas = std::make_unique<GlyphAtlas>(font);
    return open.atlas.get();
}

}  // namespace engine::sdl
