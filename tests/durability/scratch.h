#pragma once
// A fresh folder under the temporary folder, removed with what is in it (modes restored first),
// and whole-file reads and writes.
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace durability {

using Scratch = testing_support::TempFolder;

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// The entries of folder whose names start with prefix.
std::vector<std::filesystem::path> entriesStartingWith(const std::filesystem::path& folder,
                                                       const std::string& prefix);

}  // namespace durability
