/*
 * Maps the item names of scripts to phone pictures, and chapters to their opening backgrounds.
 */
#include "story/phone_items.h"

#include <array>

#include "story/script_reader.h"

namespace lovelines {

std::optional<PhoneItem> phoneItemFor(std::string_view name) {
    const std::string folder = "MobileScreen/";
    if (name == "MobileCall" || name == "MobileMessenger")
        return PhoneItem{folder + std::string(name), true};
    if (name == "MobileText" || name == "MobileSmsAlex")
        return PhoneItem{folder + std::string(name), false};
    if (name.starts_with("MobileSmsAlex")) {
        auto n = script::parseInt32(name.substr(13));
        // The length of 14 allows a single digit after the 13-letter prefix: "MobileSmsAlex3"
        // passes, "MobileSmsAlex03" does not.
        if (n && *n >= 1 && *n <= 7 && name.size() == 14)
            return PhoneItem{folder + std::string(name), false};
    }
    if (name.starts_with("MobileSms") && name.size() > 9) {
        auto n = script::parseInt32(name.substr(9));
        if (n && *n >= 9 && *n <= 19 &&
            name.substr(9).find_first_not_of("0123456789") == std::string_view::npos)
            return PhoneItem{folder + std::to_string(*n - 8), false};
    }
    if (auto n = script::parseInt32(name)) return PhoneItem{folder + std::to_string(*n), false};
    return std::nullopt;
}

std::optional<int> chapterStartBackground(int chapter) {
    // Indexed by chapter minus 1. Background 0, used by chapter 2, is a real value, so "none" has
    // to be nullopt.
    static constexpr std::array<int, 9> start{4, 0, 4, 4, 2, 1, 6, 22, 6};
    if (chapter < 1 || chapter > 9) return std::nullopt;
    return start[static_cast<size_t>(chapter - 1)];
}

}  // namespace lovelines
