/*
 * Answers content lookups from one fixed cast table and from rules that turn a number into a
 * resource path. The paths are plain strings: nothing here checks that the picture or sound
 * exists. Both picture lists look the character up first and then count from 1 to that character's
 * total, so changing a total in the table changes the list.
 */
#include "design/content_tables.h"

namespace lovelines::design {

const std::vector<CastMember>& cast() {
    static const std::vector<CastMember> members{
        {"Alex", 3, 7}, {"Blake", 3, 7}, {"Kara", 5, 7},
        {"Sara", 3, 7}, {"Dad", 1, 7},   {"Max", 2, 7},
    };
    return members;
}

// Exact, case-sensitive match; null for an unknown name. The pointer leads into the static table,
// so it stays valid after the call.
const CastMember* castMember(std::string_view name) {
    for (const auto& m : cast())
        if (m.name == name) return &m;
    return nullptr;
}

namespace {
std::vector<std::string> numbered(std::string_view name, std::string_view kind, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back("Characters/" + std::string(name) + "/" + std::string(kind) +
                      std::to_string(i));
    return out;
}
}  // namespace

std::vector<std::string> dressPictures(std::string_view name) {
    const CastMember* m = castMember(name);
    return m ? numbered(name, "Dress", m->dresses) : std::vector<std::string>{};
}

std::vector<std::string> expressionPictures(std::string_view name) {
    const CastMember* m = castMember(name);
    return m ? numbered(name, "Expression", m->expressions) : std::vector<std::string>{};
}

std::vector<std::string> oneShotClips() {
    std::vector<std::string> clips;
    for (int i = 1; i <= 12; ++i) clips.push_back("Audio/Sfx/" + std::to_string(i));
    return clips;
}

std::string menuMusic() { return "Audio/Music/Main"; }

std::string chapterMusic(int chapter) { return "Audio/Music/Chapter" + std::to_string(chapter); }

std::string backgroundPicture(int number) { return "Bg/" + std::to_string(number); }

std::vector<int> interludeScenes() { return {1}; }

}  // namespace lovelines::design
