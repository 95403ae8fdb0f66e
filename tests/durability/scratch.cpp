/*
 * Lists a folder's entries by name prefix; the error code makes a folder that cannot be opened
 * give an empty list instead of an exception.
 */
#include "durability/scratch.h"

#include <stdlib.h>

#include <stdexcept>
#include <vector>

namespace durability {
namespace fs = std::filesystem;

std::vector<fs::path> entriesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

}  // namespace durability
