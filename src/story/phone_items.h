#pragma once
// The phone-item table: which picture an Item line shows, and whether the phone turns in.
#include <optional>
#include <string>
#include <string_view>

namespace lovelines {

struct PhoneItem {
    std::string picture;  // "MobileScreen/..."
    bool rotateIn = false;
};

// None for a name that is in no row and is not a number.
std::optional<PhoneItem> phoneItemFor(std::string_view itemName);

// The background a chapter opens on when it is not resumed; none outside 1 to 9.
std::optional<int> chapterStartBackground(int chapter);

}  // namespace lovelines
