#pragma once
// One line of a chapter script, as the story player reads it. Its texts are views into the
// chapter's bytes, which the loader keeps for as long as it holds the records (a chapter is
// read once and only indexed while it plays); copy a text to keep it longer, as the loader's
// accessors do.
#include <cstdint>
#include <string_view>
#include <vector>

namespace lovelines {

struct DialogueLine {
    std::string_view name;
    std::string_view content;
    int32_t expression = 0;
    std::string_view position;
    std::string_view popupType;
    std::vector<std::string_view> options;
    int32_t bgIndex = 0;

    DialogueLine() = default;
    DialogueLine(std::string_view name, std::string_view content, int32_t expression,
                 std::string_view position, std::string_view popupType)
        : name(name),
          content(content),
          expression(expression),
          position(position),
          popupType(popupType) {}

    friend bool operator==(const DialogueLine&, const DialogueLine&) = default;
};

}  // namespace lovelines
