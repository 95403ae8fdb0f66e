#pragma once
// Resources by path, below the game's data folder: pictures ("Bg/4" finds Bg/4.svg or Bg/4.png),
// audio clips ("Audio/Sfx/2" finds .ogg or .wav) and text files. A picture is looked up first
// under Localized/<language>/ for the current language, then shared.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::string dataFolder);

    const std::string& dataFolder() const { return folder_; }
    void setLanguage(std::function<std::string()> current) { language_ = std::move(current); }
    std::string language() const { return language_ ? language_() : std::string(); }

    // Where a picture is, looked for once per language: the look-ahead asks again and again.
    std::optional<std::string> picturePath(std::string_view resource) const {
        return foundPicture(resource);
    }
    bool hasPicture(std::string_view resource) const { return foundPicture(resource).has_value(); }
    // The same and the picture's name, both kept as long as these resources are (a drawing back
    // end keys its textures by them without copies); no path when there is no such picture.
    struct PictureFile {
        std::string_view resource;
        const std::string* path = nullptr;
    };
    PictureFile pictureFile(std::string_view resource) const;
    // The picture's own size, from the SVG's width and height or the PNG header.
    std::optional<Vec2> pictureSize(std::string_view resource) const;

    // A picture the game will show soon, at its size on the canvas (none: its own size): a
    // drawing back end makes it ahead of need. Only a hint: one already waiting is not repeated,
    // and when nothing takes them (a run without drawing) only the newest many are kept.
    void preparePicture(std::string_view resource, std::optional<Vec2> canvasSize = {}) const;
    struct Prepared {
        std::string resource;
        std::optional<Vec2> canvasSize;
    };
    // Hands each hint given since the last call to `take`, oldest first. The hints' strings are
    // kept for the next ones, so hinting the same few pictures again allocates nothing.
    template <class Take>
    void takePrepared(Take&& take) const {
        const size_t count = preparedCount_;
        preparedCount_ = 0;
        for (size_t i = 0; i < count; ++i) take(static_cast<const Prepared&>(prepared_[i]));
    }

    // The pictures a screen shows as it opens, at their size on the canvas, by the screen's name:
    // its set-up says them, and the game asks for them (prepareScreen) when it sees the screen
    // coming, so they are made before the screen is.
    void setScreenPictures(std::string screen, std::vector<Prepared> pictures);
    void prepareScreen(std::string_view screen) const;

    std::optional<std::string> audioPath(std::string_view clip) const;
    bool hasAudio(std::string_view clip) const { return audioPath(clip).has_value(); }

    // A text file below the data folder, read whole; with a language, Localized/<language>/ first.
    std::optional<std::string> readText(std::string_view relativePath) const;

private:
    using Paths = std::map<std::string, std::optional<std::string>, std::less<>>;
    const Paths::value_type* foundEntry(std::string_view resource) const;
    const std::optional<std::string>& foundPicture(std::string_view resource) const;
    std::optional<std::string> firstExisting(std::string_view resource,
                                             std::initializer_list<std::string_view> extensions,
                                             bool localized) const;
    std::string folder_;
    std::function<std::string()> language_;
    mutable std::map<std::string, std::optional<Vec2>, std::less<>> sizes_;
    mutable std::map<std::string, Paths, std::less<>> picturePaths_;  // by language
    std::map<std::string, std::vector<Prepared>, std::less<>> screens_;
    mutable std::vector<Prepared> prepared_;  // the first preparedCount_ are waiting
    mutable size_t preparedCount_ = 0;
};

// The size an SVG declares (width and height attributes, or its viewBox).
std::optional<Vec2> svgSize(std::string_view svgText);

}  // namespace engine
