/*
 * Cuts a choice entry into shown text, action and argument, and derives the button's label from
 * the shown text.
 */
#include "choice_entry.h"

namespace storycheck {

namespace {
// `text` up to its first `mark`, or all of it.
std::string_view upTo(std::string_view text, char mark) { return text.substr(0, text.find(mark)); }
}  // namespace

std::string ChoiceEntry::label() const {
    if (!premium()) return shown;
    // The cut goes by length: "Go_PREMIUM" gives "Go".
    return shown.size() >= kPremium.size() ? shown.substr(0, shown.size() - kPremium.size()) : "";
}

// "Go:line,57:x" gives shown "Go", action "line" and argument "57"; without a colon only `shown`
// is filled.
ChoiceEntry splitEntry(std::string_view entry) {
    ChoiceEntry e;
    size_t colon = entry.find(':');
    e.shown = std::string(entry.substr(0, colon));
    if (colon == std::string_view::npos) return e;
    e.hasColon = true;
    std::string_view part = upTo(entry.substr(colon + 1), ':');
    e.actionPart = std::string(part);
    size_t comma = part.find(',');
    e.action = std::string(part.substr(0, comma));
    if (comma == std::string_view::npos) return e;
    e.hasComma = true;
    e.argument = std::string(upTo(part.substr(comma + 1), ','));
    return e;
}

}  // namespace storycheck
