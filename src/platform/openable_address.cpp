#include "platform/openable_address.h"

namespace engine {

bool isOpenableAddress(std::string_view address) {
    if (!address.starts_with("https://") || address.size() <= 8) return false;
    for (char ch : address)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return false;
    return true;
}

}  // namespace engine
