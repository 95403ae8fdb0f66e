/*
 * Turns resource names into files below the data folder by trying extensions in a set order, in
 * the current language's folder first where asked. What a picture look-up finds, or fails to find,
 * is remembered per language, and sizes read from the files are remembered by name, so repeated
 * questions leave the disk alone. Hints about coming pictures wait in reusable slots that
 * takePrepared empties, and a screen's stored list feeds the same slots.
 */
#include "platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/regular_file.h"

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(std::string dataFolder) : folder_(std::move(dataFolder)) {}

std::optional<std::string> Resources::firstExisting(
    std::string_view resource, std::initializer_list<std::string_view> extensions,
    bool localized) const {
    std::error_code ec;
    if (localized && language_) {
        std::string lang = language_();
        if (!lang.empty() && lang.find('/') == std::string::npos && lang != "..") {
            for (auto ext : extensions) {
                std::string p =
                    folder_ + "/Localized/" + lang + "/" + std::string(resource) + std::string(ext);
                if (fs::is_regular_file(p, ec)) return p;
            }
        }
    }
    for (auto ext : extensions) {
        std::string p = folder_ + "/" + std::string(resource) + std::string(ext);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

// The pointer outlives later look-ups because std::map does not move its nodes when entries are
// added; pictureFile relies on this.
const Resources::Paths::value_type* Resources::foundEntry(std::string_view resource) const {
    if (resource.empty()) return nullptr;
    Paths& paths = picturePaths_[language()];
    auto it = paths.find(resource);
    // A miss is stored too, as nullopt, so a file that appears later is not noticed for this
    // language.
    if (it == paths.end())
        it = paths.emplace(resource, firstExisting(resource, {".svg", ".png"}, true)).first;
    return &*it;
}

const std::optional<std::string>& Resources::foundPicture(std::string_view resource) const {
    static const std::optional<std::string> none;
    const Paths::value_type* entry = foundEntry(resource);
    return entry ? entry->second : none;
}

Resources::PictureFile Resources::pictureFile(std::string_view resource) const {
    const Paths::value_type* entry = foundEntry(resource);
    // Without a path the name handed back is the caller's own view, not a kept copy.
    if (!entry || !entry->second) return {resource, nullptr};
    return {entry->first, &*entry->second};
}

std::optional<std::string> Resources::audioPath(std::string_view clip) const {
    if (clip.empty()) return std::nullopt;
    return firstExisting(clip, {".ogg", ".wav"}, false);
}

std::optional<std::string> Resources::readText(std::string_view relativePath) const {
    // The single empty extension means the name is used as given, with its own extension.
    auto path = firstExisting(relativePath, {""}, true);
    if (!path) return std::nullopt;
    return readRegularFile(*path);
}

namespace {
// The leading space in the key keeps "width" from matching inside stroke-width="2". strtof stops
// at the first character that is no number, so "120px" gives 120 and plain text gives 0, which
// svgSize turns down.
std::optional<float> attribute(std::string_view tag, std::string_view name) {
    std::string key = " " + std::string(name) + "=\"";
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    at += key.size();
    return std::strtof(std::string(tag.substr(at, 32)).c_str(), nullptr);
}

std::optional<Vec2> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    // PNG stores width and height as big-endian numbers at bytes 16 and 20: 0, 0, 1, 64 reads as
    // 256 + 64 = 320.
    auto be32 = [&](int at) {
        return static_cast<float>((header[at] << 24) | (header[at + 1] << 16) |
                                  (header[at + 2] << 8) | header[at + 3]);
    };
    return Vec2{be32(16), be32(20)};
}
}  // namespace

std::optional<Vec2> svgSize(std::string_view svg) {
    size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    size_t close = svg.find('>', open);
    std::string_view tag = svg.substr(open, close - open);
    auto w = attribute(tag, "width"), h = attribute(tag, "height");
    if (w && h && *w > 0 && *h > 0) return Vec2{*w, *h};
    size_t vb = tag.find(" viewBox=\"");
    if (vb == std::string_view::npos) return std::nullopt;
    // Skips the 10 characters of the key; viewBox="0 0 200 100" gives 200 by 100, as reading stops
    // before the closing quote.
    std::istringstream nums(std::string(tag.substr(vb + 10, 64)));
    float x, y, vw, vh;
    if (nums >> x >> y >> vw >> vh && vw > 0 && vh > 0) return Vec2{vw, vh};
    return std::nullopt;
}

std::optional<Vec2> Resources::pictureSize(std::string_view resource) const {
    auto cached = sizes_.find(resource);
    if (cached != sizes_.end()) return cached->second;
    std::optional<Vec2> size;
    if (const auto& path = foundPicture(resource)) {
        if (path->ends_with(".png")) {
            size = pngSize(*path);
        } else {
            std::ifstream in(*path, std::ios::binary);
            std::string head(2048, '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            // A file shorter than 2048 bytes fails the read but still delivers its bytes; gcount
            // trims the padding, down to nothing if the file did not open.
            head.resize(static_cast<size_t>(in.gcount()));
            size = svgSize(head);
        }
    }
    sizes_.emplace(std::string(resource), size);
    return size;
}

namespace {
// Hints nobody takes stay this many: far more than one look ahead asks for.
constexpr size_t kPreparedKept = 256;
}  // namespace

void Resources::preparePicture(std::string_view resource, std::optional<Vec2> canvasSize) const {
    // Slots before this point are waiting; those after it are spent and keep their strings for
    // reuse.
    const auto waiting = prepared_.begin() + static_cast<ptrdiff_t>(preparedCount_);
    if (std::any_of(prepared_.begin(), waiting, [&](const Prepared& p) {
            return p.resource == resource && p.canvasSize == canvasSize;
        }))
        return;
    if (preparedCount_ == kPreparedKept) {
        // The oldest goes; its string is reused for the newest.
        std::rotate(prepared_.begin(), prepared_.begin() + 1, waiting);
        // With a, b, c waiting in a full list, the rotation gives b, c, a; the count drops to 2
        // and the slot of a takes the new hint.
        --preparedCount_;
    }
    if (preparedCount_ == prepared_.size()) prepared_.emplace_back();
    Prepared& slot = prepared_[preparedCount_++];
    slot.resource.assign(resource);
    slot.canvasSize = canvasSize;
}

void Resources::setScreenPictures(std::string screen, std::vector<Prepared> pictures) {
    screens_.insert_or_assign(std::move(screen), std::move(pictures));
}

void Resources::prepareScreen(std::string_view screen) const {
    auto it = screens_.find(screen);
    if (it == screens_.end()) return;
    for (const Prepared& p : it->second) preparePicture(p.resource, p.canvasSize);
}

}  // namespace engine
