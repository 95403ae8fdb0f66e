#pragma once
// What the save tests share: a scratch folder, another SQLite client, and read-only files that
// stay read-only when the tests run as root.
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace engine::testing {

class ScratchFolder : public testing_support::TempFolder {
public:
    std::filesystem::path save() const { return path() / "save.db"; }
};

// Another SQLite client: runs sql on the file and returns the first column of the last row.
std::string foreignSql(const std::filesystem::path& file, const std::string& sql);

using testing_support::readFile;
using testing_support::writeFile;

// Root ignores file modes; while this lives it does not (it drops CAP_DAC_OVERRIDE).
class ObeyFileModes {
public:
    ObeyFileModes();
    ~ObeyFileModes();
    ObeyFileModes(const ObeyFileModes&) = delete;
    ObeyFileModes& operator=(const ObeyFileModes&) = delete;

private:
    bool dropped_ = false;
};

// Whether a new file could be made in folder right now (false once modes are obeyed).
bool canMakeFileIn(const std::filesystem::path& folder);
bool canWrite(const std::filesystem::path& file);

}  // namespace engine::testing
