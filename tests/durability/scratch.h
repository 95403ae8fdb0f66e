#pragma once
// A fresh folder under the temporary folder, removed with what is in it (modes restored first),
// whole-file reads and writes, and a folder's entries by name.
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace durability {

using Scratch = testing_support::TempFolder;

using testing_support::readFile;
using testing_support::writeFile;

// The entries of folder whose names start with prefix.
std::vector<std::filesystem::path> entriesStartingWith(const std::filesystem::path& folder,
                                                       const std::string& prefix);

}  // namespace durability
