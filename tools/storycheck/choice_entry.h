#pragma once
// One entry of a choice set, cut the way the choice buttons cut it: shown text before the first
// ':', action part up to the second ':', action before its first ',', argument up to the second.
#include <string>
#include <string_view>

namespace storycheck {

struct ChoiceEntry {
    std::string shown;  // with the premium marker, as written
    bool hasColon = false;
    bool hasComma = false;
    std::string actionPart;  // "line,57"
    std::string action;
    std::string argument;

    static constexpr std::string_view kPremium = "_PREMIUM";
    bool premium() const { return shown.find(kPremium) != std::string::npos; }
    // The text the button shows: the last eight characters cut when the marker is anywhere.
    std::string label() const;
};

ChoiceEntry splitEntry(std::string_view entry);

}  // namespace storycheck
