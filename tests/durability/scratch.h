#pragma once
// A fresh folder under the temporary folder, removed with what is in it (modes restored first),
// and whole-file reads and writes.
#include <filesystem>
#include <string>
#include <vector>

namespace durability {

class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// The entries of folder whose names start with prefix.
std::vector<std::filesystem::path> entriesStartingWith(const std::filesystem::path& folder,
                                                       const std::string& prefix);

}  // namespace durability
