#pragma once
// The save's files as files: making its folder, moving a damaged save out of the way with the
// journal files SQLite keeps beside it, and flushing folder entries so that a new or renamed
// file is still there after a power cut.
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

struct MoveAsideResult {
    std::filesystem::path to;  // empty when the file could not be moved
    std::string error;

    bool ok() const { return !to.empty(); }
};

// Renames file to <file>.corrupt-YYYYMMDD-HHMMSS (local time), or -HHMMSS-2, -3... when that
// name is taken, and each of its -wal, -shm and -journal files to that name plus the same suffix.
MoveAsideResult moveAside(const std::filesystem::path& file,
                          std::chrono::system_clock::time_point now);

// Makes the folder and any missing parents, flushing each new entry.
std::error_code makeFolder(const std::filesystem::path& folder);

// Flushes the folder's entries to disk; best effort, as there is nothing better to do on failure.
void syncFolder(const std::filesystem::path& folder);

}  // namespace engine
