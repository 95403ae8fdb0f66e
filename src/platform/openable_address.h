#pragma once
// What the game hands to a browser or the system's opener: a plain https address, nothing a
// shell or a page could read as more than one argument or a script.
#include <string_view>

namespace engine {

bool isOpenableAddress(std::string_view address);

}  // namespace engine
